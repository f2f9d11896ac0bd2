// Cell conversion: crystal coordinates to Cartesian ones and back.
#include "calc/conver.h"

#include <cmath>
#include <cstring>

#include "core/matrix.h"
#include "core/records.h"

// Builds the cell matrix from edges and angles in closed form, turns it when the axes are
// rhombohedral, and only then inverts it, so that bc.carttox matches the final bc.xtocart.
int conver() {
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  const double alpha = bc.cellang[0] * wxgen.degrad;
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  const double cb = std::cos(bc.cellang[1] * wxgen.degrad);
  const double cg = std::cos(bc.cellang[2] * wxgen.degrad);
  const double v2 = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;

  // The negated comparisons also catch NaN, and they come before the division by sa and the root
  // of v2.
  if (!(std::fabs(sa) > 1e-12) || !(v2 > 1e-12) || !(a > 0.0) || !(b > 0.0) || !(c > 0.0)) {
    rdiag(bc.xtocart);
    rdiag(bc.carttox);
    return 0;
  }
  const double V = std::sqrt(v2);
  double x[3][3] = {{a * V / sa, a * (cg - ca * cb) / sa, a * cb},
                    {0.0, b * sa, b * ca},
                    {0.0, 0.0, c}};
  std::memcpy(bc.xtocart, x, sizeof x);

  if (bc.rhombaxes) {
    // rotmat turns wxgen.rotinc in place, hence the copy in here and out again below.
    std::memcpy(wxgen.rotinc, bc.xtocart, sizeof wxgen.rotinc);
    wxgen.wvec[0] = 1.0;
    wxgen.wvec[1] = 0.0;
    wxgen.wvec[2] = 0.0;
    rotmat(bc.cellang[0] / 2.0);
    wxgen.wvec[0] = 0.0;
    wxgen.wvec[1] = 1.0;
    double sine = std::tan(alpha / 2.0) * wxgen.rsqrt3;
    sine = sine > 1.0 ? 1.0 : sine < -1.0 ? -1.0 : sine;  // alpha beyond 120 spans no cell
    // For alpha 90 the tangent is 1, sine is 0.57735 and theta about -35.26 degrees.
    double theta = -std::asin(sine) / wxgen.degrad;
    rotmat(theta);
    std::memcpy(bc.xtocart, wxgen.rotinc, sizeof bc.xtocart);
  }

  double det;
  determ(bc.xtocart, det);
  minv(bc.xtocart, bc.carttox, det);
  return 1;
}
