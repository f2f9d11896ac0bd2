#include "view/inputframe.h"

#include "core/view.h"

namespace {

Mat33 frame() {
  double m[3][3];
  inputframe(m);
  return Mat33::from(m);
}

}  // namespace

// Row vectors: the column product M a is the row a M-transposed.
Vec3 axisintoinput(const Vec3& axis) { return frame() * axis; }

void turnintoinput(double r[3][3]) {
  const Mat33 m = frame();
  (m * Mat33::from(r) * transpose(m)).to(r);
}
