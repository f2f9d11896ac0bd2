// Shaded bond cylinders and the ellipse outlines of bond ends.
#include "render2d/bondshade.h"

#include <algorithm>
#include <cmath>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/bonddraw.h"
#include "render2d/bondpath.h"
#include "render2d/itemstyle.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"

// ---- paths of bond pieces

BondPath::BondPath(int list, bool silent)
    : list_(list), ps_(wxgen.outdevice == OutDevice::postscript), silent_(silent) {
  if (ps_)
    psnewpath();
  else
    (list_ == 1 ? bc.npolout : bc.npolpts) = 0;
}

void BondPath::put(double y, double z) {
  if (ps_) {
    if (!started_)
      psxmov(y, z);
    else
      psxlin(y, z);
  } else if (!silent_) {
    int& n = list_ == 1 ? bc.npolout : bc.npolpts;
    ++n;
    addsfl(list_, n, y, z);
  }
}

void BondPath::to(double y, double z) {
  if (!started_) {
    y0_ = y;
    z0_ = z;
  }
  put(y, z);
  started_ = true;
}

void BondPath::arc(int col, double hy, double hz, double t1, double t2, double y, double z, bool exact) {
  double a = bc.boendell[0][col], b = std::min(bc.boendell[1][col], a);
  double cy = bc.boendell[2][col] + hy, cz = bc.boendell[3][col] + hz;
  double ca = bc.boendell[4][col], sa = bc.boendell[5][col];
  if (!started_) {
    // A path begun by an arc starts at the arc's first point.
    double e = a > 0 ? std::sqrt(a * a - b * b) / a : 0, q = b * b, t = t2;
    ellpt(cy, cz, ca, sa, t, e, q, y0_, z0_);
  }
  if (ps_) {
    psell(a, b, cy, cz, ca, sa, ellparam(a, b, t1), ellparam(a, b, t2));
    started_ = true;
    return;
  }
  if (silent_) return;
  if (!exact) {
    to(y, z);
    return;
  }
  fiell(list_, a, b, cy, cz, ca, sa, t1, t2);
  started_ = true;
}

void BondPath::arc(int col, double t1, double t2, bool exact) {
  arc(col, 0, 0, t1, t2, 0, 0, exact);
}

void BondPath::close() {
  if (!ps_ && started_) put(y0_, z0_);
}

double ellparam(double a, double b, double t) {
  if (!(a > 0) || !(b > 0)) return t;
  double p = std::atan2(std::sin(t) / b, std::cos(t) / a);
  // Same quadrant as t, so the turn is the nearest whole one.
  return p + wxgen.twopi * std::round((t - p) / wxgen.twopi);
}

// ---- ellipse outlines

void ellpt(double& cy, double& cz, double& ca, double& sa, double& t, double& e, double& q, double& y,
           double& z) {
  double ct = std::cos(t), st = std::sin(t);
  double den = 1 - e * e * ct * ct;
  double r = den > 0 ? std::sqrt(q / den) : 0;
  double dy = r * ct, dz = r * st;
  y = cy + ca * dy - sa * dz;
  z = cz + sa * dy + ca * dz;
}

namespace {

// Table size N and bisection depth from the outline step table: 32 points in 3 levels or 16
// in 2; anything else (the table not set up) counts as 32.
void tablesize(int& n, int& depth) {
  n = bc.radstep[1] == 16 ? 16 : 32;
  depth = n == 16 ? 2 : 3;
}

double* entry(int k) { return &bc.ellwork[3 * (k - 1)]; }

}  // namespace

void radial(double& a, double& b) {
  int n, depth;
  tablesize(n, depth);
  auto set = [](int k, double x, double y) {
    entry(k)[0] = x;
    entry(k)[1] = y;
  };
  set(1, 0, -b);
  set(n + 1, 0, -b);
  set(n / 4 + 1, a, 0);
  set(n / 2 + 1, 0, b);
  set(3 * n / 4 + 1, -a, 0);
  // Halving the parameter step between two table points: their mean moved out by the level's
  // factor lies on the ellipse again.
  for (int level = 1; level <= depth; ++level) {
    int step = 1 << (depth + 1 - level);
    double f = bc.bisfac[level - 1];
    if (!(f > 0)) f = 1 / (2 * std::cos(wxgen.pi / (1 << (level + 1))));
    for (int k = step + 1; k <= n / 2 + 1; k += step) {
      double x = (entry(k - step)[0] + entry(k)[0]) * f, y = (entry(k - step)[1] + entry(k)[1]) * f;
      set(k - step / 2, x, y);
      set(k - step / 2 + n / 2, -x, -y);
    }
  }
  for (int k = 2; k <= n / 4; ++k) {
    // atan(-x / y) in the first quadrant; also defined for a flat ellipse (y = 0).
    double phi = std::atan2(entry(k)[0], -entry(k)[1]);
    entry(k)[2] = phi;
    entry(n / 2 + 2 - k)[2] = wxgen.pi - phi;
    entry(n / 2 + k)[2] = wxgen.pi + phi;
    entry(n + 2 - k)[2] = wxgen.twopi - phi;
  }
  entry(1)[2] = 0;
  entry(n / 4 + 1)[2] = wxgen.halfpi;
  entry(n / 2 + 1)[2] = wxgen.pi;
  entry(3 * n / 4 + 1)[2] = wxgen.pi + wxgen.halfpi;
  entry(n + 1)[2] = wxgen.twopi;
}

void fiell(int list, double a, double b, double cy, double cz, double ca, double sa, double t1, double t2) {
  // The bond code passes a minor axis |c| a; rounding must not make it the longer one.
  b = std::min(std::fabs(b), std::fabs(a));
  a = std::fabs(a);
  double e = a > 0 ? std::sqrt(a * a - b * b) / a : 0, q = b * b;
  int& count = list < 2 ? bc.npolout : bc.npolpts;
  auto put = [&](double y, double z) {
    ++count;
    addsfl(list, count, y, z);
  };
  double y, z;
  ellpt(cy, cz, ca, sa, t2, e, q, y, z);
  put(y, z);
  radial(a, b);
  int n, depth;
  tablesize(n, depth);
  const double lo = t1 + wxgen.halfpi, hi = t2 + wxgen.halfpi;
  for (int k = n + 1; k >= 1; --k) {
    const double* p = entry(k);
    if (p[2] >= hi) continue;
    if (p[2] <= lo) break;
    put(cy + ca * p[0] - sa * p[1], cz + sa * p[0] + ca * p[1]);
  }
  // The arc always ends at its exact end point, also when it reaches below the table.
  ellpt(cy, cz, ca, sa, t1, e, q, y, z);
  put(y, z);
}
