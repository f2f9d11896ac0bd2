// A turn about an axis through the origin, as a matrix: the Z-matrix orientation and the
// placing of hydrogens both turn templates onto given directions.
#pragma once
#include <cmath>

#include "core/geom.h"

// The right-handed turn by `radians` about `axis` (counter-clockwise seen from the tip of the
// axis); a zero axis gives the identity.
inline Mat33 axisrotation(const Vec3& axis, double radians) {
  const Vec3 k = normalized(axis);
  if (norm2(k) == 0) return Mat33::identity();
  const double c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  return Mat33::fromRows({t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
                         {t * k.x * k.y + s * k.z, t * k.y * k.y + c, t * k.y * k.z - s * k.x},
                         {t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x, t * k.z * k.z + c});
}
