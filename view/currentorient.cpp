#include "view/currentorient.h"

#include <cmath>
#include <cstdio>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"

namespace {

std::string unitrow(const Vec3& v) {
  Vec3 u = normalized(v);
  // The noise of the cell and turn matrices (cos 90 degrees is -2e-8 with wxgen.degrad) is no
  // direction and prints as 0.000; a real small negative component still prints -0.000.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(u[i]) < 1e-7) u[i] = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%6.3f %6.3f %6.3f", u.x, u.y, u.z);
  return text;
}

}  // namespace

OrientRows currentorientation(int system) {
  const bool original = bc.bndoption == Boundary::inputatoms && system == 0 && frag && bc.nfrag >= 1 &&
                        bc.fragcap >= 1;
  const Mat33 f = Mat33::from(original ? frag[0].mat1 : bc.xtocart);
  const Mat33 g = Mat33::from(original ? frag[0].mat2 : bc.carttox);
  // Rows of G: the fractional components of a screen axis; columns of F: its scalar products
  // with the cell vectors, proportional to the indices of the plane across it.
  return {unitrow(g.row(0)), unitrow(f.col(0)), unitrow(g.row(2)), unitrow(f.col(2))};
}
