// Hexagonal fractions to Cartesian coordinates and back.
#include "input/hexcart.h"

#include <cmath>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

// Converts the input atoms, and their vectors when present, in place with one matrix built from
// the cell edges, or with its inverse for the way back. The checks all come before the loop, so a
// refusal leaves the coordinates untouched.
bool hexagonal() {
  const double* a = bc.cellabc;
  const double* ang = bc.cellang;
  return std::fabs(ang[0] - 90) <= 0.001 && std::fabs(ang[1] - 90) <= 0.001 && std::fabs(ang[2] - 120) <= 0.001 &&
         std::fabs(a[0] - a[1]) <= 0.001;
}

}  // namespace

bool dohexcart(int direction) {
  if (!hexagonal() && msgbox("Warning - current axes are not hexagonal", "", MB_OK | MB_CANCEL) != MB_OK) return false;
  // With a = b = 10 and c = 5, fractions (0.5, 0.5, 0.2) become x = 4.330127, y = -2.5 + 5 = 2.5
  // and z = 1.
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  // The factor is the rounded sine of 120 degrees that the conversion has always used.
  Mat33 m = Mat33::fromRows({0.8660254 * a, 0, 0}, {-0.5 * a, b, 0}, {0, 0, c});
  Mat33 back;
  // Computed for both directions, so a zero edge is also caught when only the forward matrix is
  // needed.
  if (!inverse(m, back)) {
    msgbox("A cell edge is zero - the coordinates cannot be transformed");
    return false;
  }
  if (direction != 0) m = back;
  const bool vectors = bc.hasvectors && atvec;
  for (int i = 0; inat && i < bc.natom; ++i) {
    (m * Vec3::from(inat[i].xyz)).to(inat[i].xyz);
    if (vectors) (m * Vec3::from(atvec[i].comp)).to(atvec[i].comp);
  }
  return true;
}
