// Arrow cones of atom vectors in the 2-D picture.
#include "render2d/cone.h"

#include <algorithm>
#include <cmath>

#include "core/geom.h"
#include "core/records.h"
#include "render2d/bonddraw.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"

namespace {

constexpr int kConeMax = 20;  // rows of bc.conetab

bool ps() { return wxgen.outdevice == OutDevice::postscript; }

// Base points in use: bc.ncone, or the table's 20 when it is not a count the table holds.
int conepoints() { return bc.ncone >= 4 && bc.ncone <= kConeMax ? bc.ncone : kConeMax; }

void place(int list, double y, double z) {
  if (ps()) {
    if (bc.npolpts == 0)
      psxmov(y, z);
    else
      psxlin(y, z);
    ++bc.npolpts;
    return;
  }
  int& n = list == 1 ? bc.npolout : bc.npolpts;
  ++n;
  addsfl(list == 1 ? 1 : 2, n, y, z);
}

void emptylist(int list) {
  if (ps()) {
    psnewpath();
    bc.npolpts = 0;
  } else {
    (list == 1 ? bc.npolout : bc.npolpts) = 0;
  }
}

// The outline drawn as it stands: stroked on PostScript, an open polyline elsewhere.
void strokelist() {
  if (ps())
    psstroke();
  else
    frpoly(2);
}

}  // namespace

void addpoint(int list, double u, double v) {
  const double* f = bc.conexform;
  place(list, f[2] + f[4] * (f[0] * u - f[1] * v), f[3] + f[4] * (f[0] * v + f[1] * u));
}

void addpt(double u, double v) {
  const double* f = bc.conexform;
  place(1, f[2] + f[4] * u, f[3] + f[4] * v);
}

void drawcone(int v, double radius, double c, double fs, double fc, double y, double z) {
  const double tol = wxgen.tol, L = bc.vecarrlen;
  // The tangent search ends at a quarter of the base points (bc.nconehalf of a sound count).
  const int n = conepoints(), half = n / 4;
  if (!std::isfinite(c)) return;
  c = std::clamp(c, -1.0, 1.0);
  const double vals[5] = {fc, fs, y, z, bc.vecarrinc + radius};
  std::copy(vals, vals + 5, bc.conexform);
  bondcolour(false, v, 1);
  const double s = std::sqrt(1 - c * c), h = std::fabs(L * s);
  const bool outside = h - std::fabs(c) > tol;
  int kind = 0;
  if (c > tol) kind = outside ? 3 : 1;
  if (c < -tol) kind = outside ? 4 : 2;
  // Base point i in the frame: on the ellipse (sin theta, c cos theta).
  auto base = [&](int i, double& bu, double& bv) {
    bu = bc.conetab[i][1];
    bv = c * bc.conetab[i][0];
    if (kind == 4) bv = -bv;
  };
  auto putbase = [&](int i) {
    double bu, bv;
    base(i, bu, bv);
    addpoint(2, bu, bv);
  };
  const bool shade = bc.shadebonds != 0, rims = bc.bondrims != 0;
  int it = 0;
  if (!shade || rims) {
    emptylist(2);
    if (kind == 0) {
      addpoint(2, 0, h);
      addpoint(2, 1, 0);
      addpoint(2, -1, 0);
      addpoint(2, 0, h);
    } else if (kind == 1 || kind == 2) {
      for (int i = 0; i < n; ++i) putbase(i);
      putbase(0);
    } else {
      // From the apex to the tangent point, round the far side of the base, to the mirror
      // tangent point and back to the apex.
      addpoint(2, 0, h);
      double best = 0;
      it = half;
      for (int i = 0; i <= half; ++i) {
        double bu, bv;
        base(i, bu, bv);
        double g = std::fabs(bu) / (h - bv);
        if (g > best) {
          best = g;
          continue;
        }
        it = std::max(i, 1);
        break;
      }
      putbase(it - 1);
      putbase(it);
      for (int i = it + 1; i <= n - 1 - it; ++i) putbase(i);
      addpoint(2, 0, h);
    }
    if (ps() && rims) psgsave();
    if (!shade) fsubnosh(0, 2, 0, 0);
  }
  if (shade) {
    // Cone frame -> (away from the viewer, drawing y, drawing z).
    const double w1[3][3] = {{s, 0, -c}, {0, 1, 0}, {c, 0, s}};
    const double w2[3][3] = {{1, 0, 0}, {0, fc, fs}, {0, -fs, fc}};
    std::copy(&w1[0][0], &w1[0][0] + 9, &wxgen.wmat1[0][0]);
    std::copy(&w2[0][0], &w2[0][0] + 9, &wxgen.wmat2[0][0]);
    // Points are rows: p M is M transposed times p.
    const Mat33 Mt = transpose(Mat33::from(w1) * Mat33::from(w2));
    auto turn = [&](const double p[3]) { return Mt * Vec3::from(p); };
    const Vec3 apex = Mt * Vec3{0, 0, L};
    const Vec3 light = Vec3::from(bc.illumvec);
    for (int k = 0; k < n; ++k) {
      Vec3 N = turn(bc.conetab2[k]);
      if (N.x > -tol) continue;  // faces away from the viewer
      emptylist(1);
      Vec3 p = turn(bc.conetab[k]), q = turn(bc.conetab[(k + 1) % n]);
      addpt(apex.y, apex.z);
      addpt(p.y, p.z);
      addpt(q.y, q.z);
      addpt(apex.y, apex.z);
      angcalc(dot(light, Vec3{-N.x, N.y, N.z}));
      fsubshad(1);
    }
    if (kind == 1 || kind == 3) {
      // The base faces the viewer and is drawn last.
      emptylist(1);
      for (int k = 0; k < n; ++k) {
        Vec3 p = turn(bc.conetab[k]);
        addpt(p.y, p.z);
      }
      angcalc(dot(light, Vec3{c, s * fs, -s * fc}));
      fsubshad(1);
    }
  }
  if (rims) {
    if (ps()) psgrestore();
    bondcolour(true, v, 0);
    setcolin();
    strokelist();
    if (kind == 3) {
      emptylist(2);
      for (int i = n - 1 - it; i <= n - 1; ++i) putbase(i);
      for (int i = 0; i <= it - 1; ++i) putbase(i);
      strokelist();
    } else if (kind == 2) {
      // The apex pointing at the viewer: a small square marks it.
      emptylist(2);
      const double d = 0.06;
      addpoint(2, d, h + d);
      addpoint(2, -d, h + d);
      addpoint(2, -d, h - d);
      addpoint(2, d, h - d);
      addpoint(2, d, h + d);
      strokelist();
    }
  }
}
