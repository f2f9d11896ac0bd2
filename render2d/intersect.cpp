// Circle and line intersections.
#include "render2d/intersect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/records.h"

namespace {

constexpr double kTwoPi = 6.2831853;  // the literal of the rim angles, not wxgen.twopi

// Rim angle from the cosine u and the sign of the point's first coordinate offset.
double rimangle(double u, double dx) {
  double a = std::acos(u);
  return dx < 0 ? kTwoPi - a : a;
}

// Parameter of point (px, py) along the line, from its longer extent.
double lineparam(double px, double py, double lx1, double ly1, double lx2, double ly2) {
  if (std::fabs(ly2 - ly1) > std::fabs(lx2 - lx1)) return (py - ly1) / (ly2 - ly1);
  return (px - lx1) / (lx2 - lx1);
}

}  // namespace

void circles(int mode, double& x1, double& y1, double& r1, double& x2, double& y2, double& r2,
             int& count, double& a1, double& a2, double& ac, double& lx1, double& ly1,
             double& lx2, double& ly2, double& p1x, double& p1y, double& p2x, double& p2y,
             double& t1, double& t2) {
  const double tol = wxgen.tol;
  count = 0;
  double A, B, c, d = 0;
  if (mode == 0) {
    d = std::hypot(x2 - x1, y2 - y1);
    if (r1 + d - r2 <= tol) {
      count = -1;
      return;
    }
    if (r2 + d - r1 <= tol) return;
    if (r1 + r2 - d <= tol) {
      count = 1;
      return;
    }
    // The radical line A x + B y = c.
    A = x1 - x2;
    B = y1 - y2;
    c = (r2 * r2 - r1 * r1 + x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2) / 2;
  } else {
    A = ly2 - ly1;
    B = lx1 - lx2;
    c = lx1 * A + ly1 * B;
    if (std::fabs(A) <= tol && std::fabs(B) <= tol) return;
    if (!(r1 > 0)) return;  // a circle without radius has no rim to cross
  }

  // The line against circle 1: a quadratic in the coordinate the line depends on less.
  bool iny = std::fabs(A) > std::fabs(B);
  double m, k, qa, qb, qc;
  if (iny) {  // x = m y + k
    m = -B / A;
    k = c / A;
    qa = m * m + 1;
    qb = 2 * m * k - 2 * m * x1 - 2 * y1;
    qc = x1 * x1 + k * k - 2 * x1 * k + y1 * y1 - r1 * r1;
  } else {  // y = m x + k
    m = -A / B;
    k = c / B;
    qa = m * m + 1;
    qb = 2 * m * k - 2 * m * y1 - 2 * x1;
    qc = x1 * x1 + k * k - 2 * y1 * k + y1 * y1 - r1 * r1;
  }
  auto place = [&](double root, double& px, double& py) {
    if (iny) {
      py = root;
      px = m * root + k;
    } else {
      px = root;
      py = m * root + k;
    }
  };
  double disc = qb * qb - 4 * qa * qc;
  bool lines = mode != 0;
  if (disc < -tol) return;

  if (disc > tol) {
    double root = std::sqrt(disc);
    place((-qb - root) / (2 * qa), p1x, p1y);
    place((root - qb) / (2 * qa), p2x, p2y);
    count = 2;
    double u = (p1y - y1) / r1;
    if (u <= -1) u = -0.9999;
    if (u > 1) u = 1;
    a1 = rimangle(u, p1x - x1);
    t1 = lines ? lineparam(p1x, p1y, lx1, ly1, lx2, ly2) : 0;
  } else {
    // Touching: the one point goes into both slots, so its place does not depend on what
    // the caller left in t1.
    place(-qb / (2 * qa), p2x, p2y);
    count = 1;
  }

  a2 = rimangle(std::clamp((p2y - y1) / r1, -1.0, 1.0), p2x - x1);
  ac = mode == 0 ? rimangle(std::clamp((y2 - y1) / d, -1.0, 1.0), x2 - x1) : 0;
  t2 = lines ? lineparam(p2x, p2y, lx1, ly1, lx2, ly2) : 0;
  if (count == 1) {
    p1x = p2x;
    p1y = p2y;
    a1 = a2;
    t1 = t2;
    return;
  }
  if (t1 >= t2) {
    std::swap(p1x, p2x);
    std::swap(p1y, p2y);
    std::swap(a1, a2);
    std::swap(t1, t2);
  }
}

void inter(int& status, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
           double& x4, double& y4, double& xi, double& yi, double& t1, double& t2) {
  const double tol2 = wxgen.tol2, tol = wxgen.tol;
  bool vert1 = std::fabs(x2 - x1) <= tol2;
  bool hor1 = std::fabs(y2 - y1) <= tol2;
  if (vert1 && hor1) {
    status = -1;
    return;
  }
  if (vert1) xi = (x1 + x2) / 2;
  if (hor1) yi = (y1 + y2) / 2;
  // Line 1 as x = x1 + (y - y1) s1.
  double s1 = hor1 ? 0 : (x2 - x1) / (y2 - y1);

  bool hor2 = std::fabs(y4 - y3) <= tol2;
  if (hor2) {
    if (hor1) {
      status = 1;
      return;
    }
    yi = (y3 + y4) / 2;
  }
  bool vert2 = std::fabs(x4 - x3) <= tol2;
  if (vert2) {
    if (vert1) {
      status = 1;
      return;
    }
    if (hor2) {
      status = -1;
      return;
    }
    xi = (x3 + x4) / 2;
  }
  double s2 = 0;
  if (!hor2) {
    s2 = (x4 - x3) / (y4 - y3);
    if (!hor1) {
      if (std::fabs(s2 - s1) < tol) {
        status = 1;
        return;
      }
      yi = (x3 - x1 + y1 * s1 - y3 * s2) / (s1 - s2);
    }
  }
  if (!vert1 && !vert2) xi = hor1 ? (yi - y3) * s2 + x3 : (yi - y1) * s1 + x1;

  t1 = !vert1 ? (xi - x1) / (x2 - x1) : !hor1 ? (yi - y1) / (y2 - y1) : 0;
  t2 = !vert2 ? (xi - x3) / (x4 - x3) : !hor2 ? (yi - y3) / (y4 - y3) : 0;
  status = 0;
}

void inpi(double& angle) {
  const double turn = wxgen.twopi;
  if (!std::isfinite(angle)) return;
  // Far from the turn, whole turns at once: adding one turn at a time would not change a
  // huge value and the loops would never end.
  if (std::fabs(angle) > 1e6 * turn) angle = std::fmod(angle, turn);
  while (angle < 0) angle += turn;
  while (angle >= turn) angle -= turn;
}
