// Lines of the ellipsoid orientation dialog.
#include "render2d/ellorient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/records.h"

namespace {

// Builds the text lines for one atom's principal axes. ellipsoidlines has paxes fill the shared
// record bc with the axis vectors and amplitudes, then turns each axis into crystal components and
// into angles with the bond and the cell edges. The header and heading are set before paxes can
// fail, so a false result still leaves those two filled.
double length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Degrees of the angle whose cosine is (u . v) / scale; rounding can step past 1.
double angle(const double u[3], const double v[3], double scale) {
  // A zero scale, as from an axis without length, gives cosine 0 and so 90 degrees instead of a
  // division by zero.
  double c = scale > 0 ? vv(u, v) / scale : 0;
  return std::acos(std::clamp(c, -1.0, 1.0)) / wxgen.degrad;
}

}  // namespace

bool ellipsoidlines(int atom, const double bond[3], EllipsoidLines& out) {
  out = EllipsoidLines{};
  const int ia = gnatom && atom >= 0 && atom < bc.ngnatom ? gnatom[atom].inatno : 0;
  char label[9] = "";
  if (inat && ia >= 1 && ia <= bc.natom) std::snprintf(label, sizeof label, "%.7s", inat[ia - 1].label);
  char line[256];
  std::snprintf(line, sizeof line, "Ellipsoid axes for input atom no. %d   %s      ", ia, label);
  out.header = line;
  out.heading =
      "   Magnitude      Cartesian vector          Crystal Vector        Angle with bond    Angles with axes (a, b, c)";
  paxes(atom + 1, 2);
  // The flag is cleared once read, so this atom's failure does not carry over into a later check.
  if (bc.orterr != 0) {
    bc.orterr = 0;
    return false;
  }
  const _frag* f = bc.bndoption == Boundary::inputatoms && bc.ingensys == 0 && frag && bc.nfrag >= 1 ? &frag[0]
                                                                                                     : nullptr;
  const double(*m)[3] = f ? f->mat2 : bc.carttox;
  for (int k = 0; k < 3; ++k) {
    const double* e = bc.ellaxes[k];
    double cv[3];
    // The view vector multiplies the matrix from the left: component j is column j weighted by e.
    for (int j = 0; j < 3; ++j) cv[j] = e[0] * m[0][j] + e[1] * m[1][j] + e[2] * m[2][j];
    const double lc = length(cv), le = length(e);
    double unitcv[3] = {0, 0, 0};
    if (lc > 0)
      for (int j = 0; j < 3; ++j) unitcv[j] = cv[j] / lc;
    char bondfield[16] = "        ";
    if (bc.pickdist[0] > 0) std::snprintf(bondfield, sizeof bondfield, "%8.2f", angle(bond, e, bc.pickdist[0] * le));
    double edge[3];
    for (int j = 0; j < 3; ++j) edge[j] = angle(bc.xtocart[j], e, bc.cellabc[j] * le);
    std::snprintf(line, sizeof line,
                  "   %7.4f   %7.4f %7.4f %7.4f    %7.4f %7.4f %7.4f     %s      %8.2f  %8.2f  %8.2f", bc.elleigval[k],
                  e[0], e[1], e[2], unitcv[0], unitcv[1], unitcv[2], bondfield, edge[0], edge[1], edge[2]);
    out.axis[k] = line;
  }
  return true;
}
