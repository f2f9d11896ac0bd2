// The walk of a dashed segment, shared by the OpenGL and the scene-file back ends.
#pragma once
#include <cmath>

#include "core/geom.h"
#include "core/records.h"

// The dashes from p1 to p2: `before`(t, f) ahead of each dash of the loop (t the covered
// fraction, f one period), `dash`(from, to) for each. 0.1 A or shorter draws nothing; a
// period that is no length draws the segment whole.
template <typename Before, typename Dash>
void dashes(const Vec3& p1, const Vec3& p2, Before before, Dash dash) {
  const Vec3 d = p2 - p1;
  const auto finite = [](const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
  // 0.1 A or shorter, with room for the rounding of the points.
  if (!finite(p1) || !finite(p2) || !(norm2(d) > 0.01 + 1e-12)) return;
  const double period = wxgen.dashlen, ratio = wxgen.dashratio;
  // More than a million dashes in one bond is no dashing any more.
  if (!(period > 0) || !std::isfinite(period) || norm(d) / period > 1e6) {
    dash(p1, p2);
    return;
  }
  const double f = period / norm(d);
  const Vec3 step = f * d, piece = ratio * step;
  double t = 0;
  Vec3 a = p1;
  for (;;) {
    t += f;
    if (t > 0.999) break;
    before(t, f);
    dash(a, a + piece);
    a += step;
  }
  const Vec3 end = t - (1 - ratio) * f > 0.999 ? p2 : a + piece;
  dash(a, end);
}
