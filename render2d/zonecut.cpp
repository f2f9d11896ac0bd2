// Cuts of the shading table by ellipses and chords.
#include "render2d/zonecut.h"

#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "render2d/intersect.h"

namespace {

// The zones a cut works on: all built ones for 0, else the one named (if it exists).
void zonerange(int zone, int& first, int& last) {
  int z = std::clamp(bc.curzone, 0, MAXZONES);
  if (zone == 0) {
    first = 1;
    last = z;
  } else {
    first = last = zone;
    if (zone < 1 || zone > MAXZONES) last = 0;
  }
}

int rimcount() { return std::clamp(bc.nshadtab, 0, MAXRIMPTS); }

// A mid of one full turn is 0; then the arc from angA up to angB is made to pass through mid.
void orientarc(double& angA, double& angB, double& mid) {
  const double tol2 = wxgen.tol2, twopi = wxgen.twopi;
  if (std::fabs(twopi - mid) < tol2) mid = 0;
  double m = angB - angA;
  if (angA > angB) m += twopi;
  m = m / 2 + angA;
  inpi(m);
  double d = std::fabs(m - mid);
  if (d >= tol2 && std::fabs(d - twopi) >= tol2) std::swap(angA, angB);
}

// Whether rim angle t lies on the arc from a up to b. An arc through 0 includes its ends
// only when `ends` is set.
bool onarc(double t, double a, double b, bool ends) {
  if (a <= b) return t >= a && t <= b;
  return ends ? (t >= a || t <= b) : (t > a || t < b);
}

void lower(int j, int k, double d) {
  double& r = zonereach(j, k);
  r = std::min(r, d);
}

}  // namespace

double& zonereach(int j, int k, bool saved) {
  j = std::clamp(j, 1, MAXRIMPTS);
  k = std::clamp(k, 1, MAXZONES);
  return bc.shadtab[j - 1][k - 1][saved ? 1 : 0];
}

void restorereaches() {
  int n = rimcount(), z = std::clamp(bc.curzone, 0, MAXZONES);
  for (int k = 1; k <= z; ++k)
    for (int j = 1; j <= n; ++j) zonereach(j, k) = zonereach(j, k, true);
}

void esgcut(int zone, double angA, double angB, double mid, double s, double w, double s2,
            double w2, double& sA, double& cA, double& cy, double& cz) {
  (void)s;
  (void)w;
  const double tol = wxgen.tol, tol2 = wxgen.tol2;
  orientarc(angA, angB, mid);
  const double A = sA * sA * s2 + cA * cA * w2;
  const double B = 2 * (w2 - s2) * sA * cA;
  const double C = cA * cA * s2 + sA * sA * w2;
  const double rhs = s2 * w2;
  const double hy = bc.shadlight[0], hz = bc.shadlight[1];
  int first, last;
  zonerange(zone, first, last);
  const int n = rimcount();
  for (int j = 1; j <= n; ++j) {
    if (onarc(bc.shadrow[6][j - 1], angA, angB, false)) continue;
    const double dy = bc.shadrow[0][j - 1] - hy, dz = bc.shadrow[1][j - 1] - hz;
    double a, b, c, base, extent, stretch = 1;
    if (std::fabs(dz) <= tol2) {  // horizontal ray
      double e = hz - cz;
      a = A;
      b = -2 * A * cy + B * e;
      c = A * cy * cy - B * e * cy + C * e * e - rhs;
      base = hy;
      extent = dy;
    } else if (std::fabs(dy) > tol2) {
      double m = dz / dy, nn = m * hy + cz - hz;
      a = A + B * m + C * m * m;
      b = -2 * A * cy - B * nn - B * m * cy - 2 * C * m * nn;
      c = A * cy * cy + B * nn * cy + C * nn * nn - rhs;
      base = hy;
      extent = dy;
      stretch = std::sqrt(1 + m * m);
    } else {  // vertical ray
      double e = hy - cy;
      a = C;
      b = -2 * C * cz + B * e;
      c = C * cz * cz - B * e * cz + A * e * e - rhs;
      base = hz;
      extent = dz;
    }
    if (std::fabs(a) < tol) continue;
    double disc = b * b - 4 * a * c;
    if (disc < 0) continue;
    double sq = std::sqrt(disc);
    double d1 = (-b - sq) / (2 * a) - base, d2 = (sq - b) / (2 * a) - base;
    // Only crossings between the highlight and the rim point count.
    auto within = [extent](double d) {
      double f = d / extent;
      return f >= -0.0001 && f <= 1.0001 ? d : 0.0;
    };
    d1 = within(d1);
    d2 = within(d2);
    if (d1 == 0 && d2 == 0) continue;
    double d = std::max(std::fabs(d1), std::fabs(d2)) * stretch;
    for (int k = first; k <= last; ++k) lower(j, k, d);
  }
}

void linecut(int& zone, double& y1, double& z1, double& y2, double& z2, double& angA, double& angB,
             double& mid) {
  orientarc(angA, angB, mid);
  double hy = bc.shadlight[0], hz = bc.shadlight[1];
  int first, last;
  zonerange(zone, first, last);
  const int n = rimcount();
  for (int j = 1; j <= n; ++j) {
    if (onarc(bc.shadrow[6][j - 1], angA, angB, true)) continue;
    double ry = bc.shadrow[0][j - 1], rz = bc.shadrow[1][j - 1];
    int status;
    double xi, yi, t1, t2;
    inter(status, y1, z1, y2, z2, hy, hz, ry, rz, xi, yi, t1, t2);
    if (status != 0 || t2 < -0.0001 || t2 > 1.0001) continue;
    double d = t2 * bc.shadrow[2][j - 1];
    for (int k = first; k <= last; ++k) lower(j, k, d);
  }
}
