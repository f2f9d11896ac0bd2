// Nearest atom surface of a point over binned atom images.
#include "calc/cavsearch.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"

namespace {

constexpr double NOATOM = 1000.0;

// Upper triangular m with m^T m = g; false when g is not positive definite.
bool choleskyupper(const double g[3][3], double m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = 0.0;
  double t = g[0][0];
  if (!(t > 0)) return false;
  m[0][0] = std::sqrt(t);
  m[0][1] = g[0][1] / m[0][0];
  m[0][2] = g[0][2] / m[0][0];
  t = g[1][1] - m[0][1] * m[0][1];
  if (!(t > 0)) return false;
  m[1][1] = std::sqrt(t);
  m[1][2] = (g[1][2] - m[0][1] * m[0][2]) / m[1][1];
  t = g[2][2] - m[0][2] * m[0][2] - m[1][2] * m[1][2];
  if (!(t > 0)) return false;
  m[2][2] = std::sqrt(t);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!std::isfinite(m[i][j])) return false;
  return true;
}

void tocartesian(const double m[3][3], const double f[3], double y[3]) {
  for (int i = 0; i < 3; ++i) y[i] = m[i][0] * f[0] + m[i][1] * f[1] + m[i][2] * f[2];
}

// Room for the rounding between the binned Cartesian distance and the metric one.
double slack(double r) { return 1e-9 * (1.0 + r); }

}  // namespace

void CavitySearch::build(const double (*xyz)[3], const double* radius, int n, const double metric[3][3]) {
  images_.clear();
  bins_.clear();
  binned_ = false;
  maxradius_ = -INFINITY;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) metric_[i][j] = metric[i][j];
  for (int a = 0; a < n; ++a) {
    if (!(std::isfinite(xyz[a][0]) && std::isfinite(xyz[a][1]) && std::isfinite(xyz[a][2]) &&
          std::isfinite(radius[a])))
      continue;
    maxradius_ = std::max(maxradius_, radius[a]);
    for (int s1 = -1; s1 <= 1; ++s1)
      for (int s2 = -1; s2 <= 1; ++s2)
        for (int s3 = -1; s3 <= 1; ++s3)
          images_.push_back({{xyz[a][0] + s1, xyz[a][1] + s2, xyz[a][2] + s3}, radius[a]});
  }
  if (images_.empty() || !choleskyupper(metric_, tocart_)) return;

  // Half a cell along every axis reaches at most the longest half body diagonal.
  static const double signs[4][3] = {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {-1, 1, 1}};
  reachmax_ = 0.0;
  for (const auto& s : signs) {
    double y[3];
    tocartesian(tocart_, s, y);
    reachmax_ = std::max(reachmax_, 0.5 * std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]));
  }
  std::vector<std::array<double, 3>> cart(images_.size());
  for (std::size_t e = 0; e < images_.size(); ++e) tocartesian(tocart_, images_[e].frac, cart[e].data());
  // Bins of about one image each: the volume of the 27 cells over their images.
  const double volume = 27.0 * tocart_[0][0] * tocart_[1][1] * tocart_[2][2];
  bins_.build(cart, std::cbrt(volume / static_cast<double>(images_.size())));
  binned_ = true;
}

double CavitySearch::measure(const double p[3], int image) const {
  const Image& im = images_[image];
  double d[3];
  for (int k = 0; k < 3; ++k) {
    d[k] = p[k] - im.frac[k];
    if (std::fabs(d[k]) > 0.5) return NOATOM;
  }
  const double q = vmv(d, metric_, d);
  return (q > 0 ? std::sqrt(q) : 0.0) - im.radius;
}

double CavitySearch::scan(const double p[3]) const {
  double best = NOATOM;
  for (int e = 0; e < static_cast<int>(images_.size()); ++e) best = std::min(best, measure(p, e));
  return best;
}

double CavitySearch::value(const double p[3], double hint) const {
  if (images_.empty()) return NOATOM;
  if (!binned_) return scan(p);
  double y[3];
  tocartesian(tocart_, p, y);
  // Every image that counts lies within reachmax_; beyond the searched radius r an image
  // gives more than r minus the largest radius.
  const double last = reachmax_ + 2.0 * slack(reachmax_);
  const double first = std::min(bins_.cell(), last);
  double r = std::clamp(hint + maxradius_ + first, first, last);
  double best = NOATOM;
  for (;;) {
    bins_.forEachCandidate(y, r * (1.0 + 1e-9) + 1e-9, [&](int e) { best = std::min(best, measure(p, e)); });
    if (r >= last || best <= r - maxradius_ - slack(r)) return best;
    r = std::min(2.0 * r, last);
  }
}
