// Pairs of nearby points, bucket by bucket.
#include "calc/nearpairs.h"

#include <cmath>

NearPairs::NearPairs(const int periodic[3], double reach, long long expected) : buckets_(claim()) {
  for (int i = 0; i < 3; ++i) periodic_[i] = periodic[i];
  margin_ = static_cast<float>(reach);
  // About one fine bin per point, and bins no narrower than the reach, so that a match lies
  // in a point's own bin or in the next one. The buckets repeat with period 1. A few points
  // fit the cache in one bucket, added in their order without a sort.
  const bool one = expected <= 2LL * ONEBUCKET * ONEBUCKET * ONEBUCKET;
  int nbin = 2 * FINE;
  while (nbin < (one ? ONEBUCKET : 8 * FINE) && static_cast<long long>(nbin) * nbin * nbin < expected) nbin *= 2;
  while (nbin > FINE && reach * nbin * (1 + 1e-6) >= 1.0) nbin /= 2;
  allpairs_ = !(reach * nbin * (1 + 1e-6) < 1.0);
  scale_ = nbin;
  fine_ = one ? nbin : FINE;
  shift_ = 0;
  while ((1 << shift_) < fine_) ++shift_;
  side_ = nbin / fine_;
  reach_ = reach * nbin * (1 + 1e-9) + 1e-9;
  const std::size_t n = allpairs_ ? 0 : static_cast<std::size_t>(side_ * side_ * side_);
  buckets_.resize(n);
  const std::size_t each = n ? static_cast<std::size_t>(std::clamp<long long>(expected / static_cast<long long>(n), 0, 1 << 20)) : 0;
  for (Bucket& b : buckets_) {
    b.home.clear();
    b.halo.clear();
    if (b.home.capacity() > 4 * each + 64) std::vector<Point>().swap(b.home);  // from a far larger search
    b.home.reserve(each + each / 4 + 8);
  }
}

NearPairs::~NearPairs() {
  if (shared_) storageused() = false;
}

std::vector<NearPairs::Bucket>& NearPairs::storage() {
  static std::vector<Bucket> kept;
  return kept;
}

bool& NearPairs::storageused() {
  static bool used = false;
  return used;
}

std::vector<NearPairs::Bucket>& NearPairs::claim() {
  if (storageused()) return own_;
  storageused() = true;
  shared_ = true;
  return storage();
}

namespace {
std::vector<int>& keptheads() {
  static std::vector<int> kept;
  return kept;
}
bool& keptheadsused() {
  static bool used = false;
  return used;
}
}  // namespace

NearPairs::HeadTable::HeadTable(std::size_t size) : heads_(&own_) {
  if (!keptheadsused()) {
    keptheadsused() = true;
    shared_ = true;
    heads_ = &keptheads();
  }
  if (heads_->size() < size) heads_->resize(size, -1);
}

NearPairs::HeadTable::~HeadTable() {
  if (shared_) keptheadsused() = false;
}

void NearPairs::addaside(const Point& p, bool far) {
  if (far) {
    far_.push_back(p);
  } else {
    all_.push_back(p);
  }
}

void NearPairs::addhalo(const Point& p, const int b[3], const int low[3], const int high[3]) {
  for (int da = low[0]; da <= high[0]; ++da)
    for (int db = low[1]; db <= high[1]; ++db)
      for (int dc = low[2]; dc <= high[2]; ++dc) {
        if (da == 0 && db == 0 && dc == 0) continue;
        const int d[3] = {da, db, dc};
        int nb[3];
        Point h = p;
        for (int i = 0; i < 3; ++i) {
          nb[i] = (b[i] + d[i]) & (side_ - 1);
          h.local[i] = static_cast<signed char>(p.local[i] - d[i] * fine_);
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
