// Pairs of nearby points, bucket by bucket.
#include "calc/nearpairs.h"

#include <cmath>

NearPairs::NearPairs(const int periodic[3], double reach, long long expected) : buckets_(storage()) {
  for (int i = 0; i < 3; ++i) periodic_[i] = periodic[i];
  margin_ = static_cast<float>(reach);
  // About one fine bin per point, and bins no narrower than the reach, so that a match lies
  // in a point's own bin or in the next one. The buckets repeat with period 1.
  int nbin = 2 * FINE;
  while (nbin < 8 * FINE && static_cast<long long>(nbin) * nbin * nbin < expected) nbin *= 2;
  while (nbin > FINE && reach * nbin * (1 + 1e-6) >= 1.0) nbin /= 2;
  allpairs_ = !(reach * nbin * (1 + 1e-6) < 1.0);
  scale_ = nbin;
  side_ = nbin / FINE;
  reach_ = reach * nbin * (1 + 1e-9) + 1e-9;
  const std::size_t n = allpairs_ ? 0 : static_cast<std::size_t>(side_ * side_ * side_);
  // The buckets of the last search keep their room for the next one of that size.
  buckets_.resize(n);
  const std::size_t each = n ? static_cast<std::size_t>(std::clamp<long long>(expected / static_cast<long long>(n), 0, 1 << 20)) : 0;
  for (Bucket& b : buckets_) {
    b.home.clear();
    b.halo.clear();
    if (b.home.capacity() > 4 * each + 64) std::vector<Point>().swap(b.home);  // from a far larger search
    b.home.reserve(each + each / 4 + 8);
  }
}

std::vector<NearPairs::Bucket>& NearPairs::storage() {
  static std::vector<Bucket> kept;
  return kept;
}

void NearPairs::add(const double x[3], int group, int ref) {
  Point p{{static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])}, group, ref, {0, 0, 0}, 0};
  if (!(std::fabs(x[0]) < FAR && std::fabs(x[1]) < FAR && std::fabs(x[2]) < FAR)) {
    far_.push_back(p);
    return;
  }
  if (allpairs_) {
    all_.push_back(p);
    return;
  }
  int b[3], low[3], high[3];
  for (int i = 0; i < 3; ++i) {
    const double u = x[i] * scale_;
    const double f = std::floor(u);
    const long long fine = static_cast<long long>(f);
    const long long bucket = fine >> 3;  // FINE bins to a bucket, also below 0
    b[i] = static_cast<int>(bucket & (side_ - 1));
    p.local[i] = static_cast<signed char>(fine & (FINE - 1));
    const double within = u - static_cast<double>(bucket * FINE);
    low[i] = within <= reach_ ? -1 : 0;
    high[i] = FINE - within <= reach_ ? 1 : 0;
    const double inbin = u - f;
    if (inbin <= reach_) p.faces |= static_cast<unsigned char>(1 << (2 * i));
    if (1.0 - inbin <= reach_) p.faces |= static_cast<unsigned char>(2 << (2 * i));
  }
  buckets_[index(b)].home.push_back(p);
  if (low[0] == high[0] && low[1] == high[1] && low[2] == high[2]) return;
  for (int da = low[0]; da <= high[0]; ++da)
    for (int db = low[1]; db <= high[1]; ++db)
      for (int dc = low[2]; dc <= high[2]; ++dc) {
        if (da == 0 && db == 0 && dc == 0) continue;
        const int d[3] = {da, db, dc};
        int nb[3];
        Point h = p;
        for (int i = 0; i < 3; ++i) {
          nb[i] = (b[i] + d[i]) & (side_ - 1);
          h.local[i] = static_cast<signed char>(p.local[i] - d[i] * FINE);
        }
        buckets_[index(nb)].halo.push_back(h);
      }
}

// Within the reach, as far as positions rounded to float tell: the margin is above their
// rounding, and the pairs that pass are compared again exactly.
bool NearPairs::near(const float a[3], const float b[3]) const {
  for (int i = 0; i < 3; ++i) {
    float d = std::fabs(a[i] - b[i]);
    if (periodic_[i] && d > 0.5f) d = 1.0f - d;
    if (!(d <= margin_ + 2e-7f * (2.0f + std::fabs(a[i])))) return false;
  }
  return true;
}
