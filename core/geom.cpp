// Symmetry operations applied to fractional positions.
#include "core/geom.h"

#include "core/records.h"

// Rotates a fractional position, then adds the translation; matrix element (0, 1) is read from
// rot[3], (1, 0) from rot[1].
Mat33 oprotation(const _smat& op) {
  Mat33 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = op.rot[3 * j + i];
  return r;
}

Vec3 applyop(const _smat& op, const Vec3& frac) {
  return oprotation(op) * frac + optranslation(op.trans);
}
