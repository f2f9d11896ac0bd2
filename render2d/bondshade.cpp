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
#include "render2d/bondgeom.h"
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

void BondPath::back() {
  if (ps_ && started_) put(y0_, z0_);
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

// ---- shaded cylinders

namespace {

constexpr int kNear = 0, kFar = 1;  // columns of the bond-end tables

struct BandPoint {
  double y = 0, z = 0, t = 0;  // drawing point and its polar angle on an elliptic end
};

// The zone table's sines and cosines, with the band count held to the table.
int zones() { return std::clamp(bc.nshadezone, 0, 16); }

// Point of boundary j (from 1) on side s at end `col`.
BandPoint boundary(const int* flags, int col, int j, int s, double nc, double ns) {
  const double w = j == 1 ? 0 : bc.bondedgesin[j - 1];
  const double c = std::sqrt(std::max(0.0, 1 - w * w));
  const bool elliptic = flags[col == kNear ? 0 : 1] != 0;
  BandPoint p;
  if (!elliptic) {
    const double e2y = bc.boendpt[0][col], e2z = bc.boendpt[1][col];
    const double e1y = bc.boendpt[2][col], e1z = bc.boendpt[3][col];
    p.y = (e1y + e2y) / 2 + s * w / 2 * (e1y - e2y);
    p.z = (e1z + e2z) / 2 + s * w / 2 * (e1z - e2z);
    return p;
  }
  const double a = bc.boendell[0][col], b = bc.boendell[1][col];
  const double cy = bc.boendell[2][col], cz = bc.boendell[3][col];
  double A = 0, B = b, t = wxgen.halfpi;
  if (j > 1) {
    A = a * w;
    B = b * c;
    t = A > 0 ? std::atan(B / A) : wxgen.halfpi;
    if (s < 0) t = wxgen.pi - t;
  }
  // m is n turned by a right angle; the near end bulges the other way.
  const double my = -ns, mz = nc;
  const double sign = col == kFar ? 1 : -1;
  p.y = cy + s * A * nc + sign * B * my;
  p.z = cz + s * A * ns + sign * B * mz;
  p.t = col == kFar ? t : wxgen.pi - t;
  return p;
}

// The end piece from boundary point `from` to `to` of end `col`: on PostScript the arc of its
// ellipse (from the larger polar angle down to the smaller), elsewhere the chord. A piece that
// closes the band (`to` is its first point) leaves the chord to the closing point.
void endpiece(BondPath& path, const int* flags, int col, const BandPoint& from, const BandPoint& to,
              bool closing, double hy = 0, double hz = 0) {
  const bool ps = wxgen.outdevice == OutDevice::postscript;
  if (!flags[col == kNear ? 0 : 1] || !ps) {
    if (closing)
      path.back();
    else
      path.to(to.y + hy, to.z + hz);
    return;
  }
  double t1 = std::min(from.t, to.t), t2 = std::max(from.t, to.t);
  path.arc(col, hy, hz, t1, t2, to.y + hy, to.z + hz, false);
}

// The light of band j (from 2) on side s: the cylinder normal at the middle of the band.
void bandlight(int a, int b, int j, int s, double yb, double zb, double ya, double za) {
  Vec3 t{xyzgen(b - 1, 0) - xyzgen(a - 1, 0), xyzgen(b - 1, 1) - xyzgen(a - 1, 1),
         xyzgen(b - 1, 2) - xyzgen(a - 1, 2)};
  Vec3 u{0, zb - za, ya - yb};
  Vec3 q = cross(u, t);
  t.to(bc.tvec1);
  u.to(wxgen.wvec);
  q.to(bc.tvec2);
  const double cs = bc.zonetab12[ZONETAB12_COS + j - 1], sn = bc.zonetab12[j - 1];
  Vec3 N = normalized(q) * cs - normalized(u) * (s * sn);
  double g = norm(N) > 0 ? dot(Vec3::from(bc.illumvec), normalized(N)) : 0;
  angcalc(g);
}

void shadefraction() {
  bc.shadefrac = 1;
  if (wxgen.bwout && bc.initshades && bc.shadeang != 0) bc.shadefrac = 1 - bc.curcolor / bc.shadeang;
}

const _inat* inputof(int n) {
  int in = gnatom ? gnatom[n - 1].inatno - 1 : -1;
  return inat && in >= 0 && in < bc.natom ? &inat[in] : nullptr;
}

void halfcolour(int n) {
  const _inat* in = inputof(n);
  const _inbo& rec = bondspec();
  colsetinit(in ? in->fillcol : rec.fillcol, in ? in->fillpat : rec.fillpat, bc.initshades != 0);
  if (bc.dimresult) dimcol();
  shadefraction();
}

// Walks the bands of both sides: `band` gets side s, band j, and the points of the previous
// (P) and this (N) boundary at the far and near ends.
template <class Band>
void bands(const int* flags, double nc, double ns, Band band) {
  const int nz = zones();
  for (int s : {-1, 1}) {
    BandPoint pf, pn;
    for (int j = 1; j <= nz + 1; ++j) {
      BandPoint nf = boundary(flags, kFar, j, s, nc, ns), nn = boundary(flags, kNear, j, s, nc, ns);
      if (j > 1) band(s, j, pf, pn, nf, nn);
      pf = nf;
      pn = nn;
    }
  }
}

}  // namespace

void shadebo(int* flags, int& a, int& b, double& yb, double& zb, double& ya, double& za, double& nc,
             double& ns, int v) {
  if (vectorbond() && vect.colsrc) {
    bondcolour(false, v, 1);
  } else {
    colsetinit(bondspec().fillcol, bondspec().fillpat, bc.initshades != 0);
    if (bc.dimresult) dimcol();
  }
  shadefraction();
  bands(flags, nc, ns, [&](int s, int j, const BandPoint& pf, const BandPoint& pn, const BandPoint& nf,
                           const BandPoint& nn) {
    BondPath p(1);
    if (s > 0) {
      p.to(pn.y, pn.z);
      p.to(pf.y, pf.z);
      endpiece(p, flags, kFar, pf, nf, false);
      p.to(nn.y, nn.z);
      endpiece(p, flags, kNear, nn, pn, true);
    } else {
      p.to(pf.y, pf.z);
      p.to(pn.y, pn.z);
      endpiece(p, flags, kNear, pn, nn, false);
      p.to(nf.y, nf.z);
      endpiece(p, flags, kFar, nf, pf, true);
    }
    p.close();
    bandlight(a, b, j, s, yb, zb, ya, za);
    fsubshad(1);
  });
}

void shadebohalf(double hy, double hz, int* flags, int& a, int& b, double& yb, double& zb, double& ya,
                 double& za, double& nc, double& ns, int v) {
  (void)v;
  const bool ps = wxgen.outdevice == OutDevice::postscript;
  bands(flags, nc, ns, [&](int s, int j, const BandPoint& pf, const BandPoint& pn, const BandPoint& nf,
                           const BandPoint& nn) {
    bandlight(a, b, j, s, yb, zb, ya, za);
    const double light = bc.shademax;
    // The seam: the far-end boundary points moved to the middle of the bond.
    BandPoint sp = pf, sn = nf;
    sp.y += hy;
    sp.z += hz;
    sn.y += hy;
    sn.z += hz;
    // From the far point `from` to `to`, both moved by h.
    auto seam = [&](BondPath& p, const BandPoint& from, const BandPoint& to, bool closing) {
      if (ps && flags[1])
        endpiece(p, flags, kFar, from, to, closing, hy, hz);
      else if (closing)
        p.back();
      else
        p.to(to.y + hy, to.z + hz);
    };
    for (int half : {kFar, kNear}) {
      halfcolour(half == kFar ? a : b);
      bc.shademax = light;
      BondPath p(1);
      if (s > 0 && half == kFar) {
        p.to(sp.y, sp.z);
        p.to(pf.y, pf.z);
        endpiece(p, flags, kFar, pf, nf, false);
        p.to(sn.y, sn.z);
        p.back();
      } else if (s > 0) {
        p.to(pn.y, pn.z);
        p.to(sp.y, sp.z);
        seam(p, pf, nf, false);
        p.to(nn.y, nn.z);
        endpiece(p, flags, kNear, nn, pn, true);
      } else if (half == kFar) {
        p.to(pf.y, pf.z);
        p.to(sp.y, sp.z);
        p.to(sn.y, sn.z);
        p.to(nf.y, nf.z);
        endpiece(p, flags, kFar, nf, pf, true);
      } else {
        p.to(sp.y, sp.z);
        p.to(pn.y, pn.z);
        endpiece(p, flags, kNear, pn, nn, false);
        p.to(sn.y, sn.z);
        seam(p, nf, pf, true);
      }
      p.close();
      fsubshad(1);
    }
  });
}
