/*
 * Turns corner and edge numbers into points of the view frame in two steps: the lattice matrix and
 * a shift give cell fractions, and the cell vectors turn these into view coordinates. Axis ends
 * skip the fractions and are built from a cell vector directly. Results go into the shared vectors
 * wxgen.wvec and bc.tvec1 to tvec3, so a caller must use or copy them before the next call.
 * Numbers out of range fall back to the first edge, corner, axis or lattice.
 */
#include "render2d/cellgeom.h"

#include <cmath>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"

namespace {

// Unit-cell edges by their two corners, and the eight corners, in cell fractions.
const int celledges[12][2][3] = {
    {{0, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {1, 1, 0}},
    {{1, 0, 0}, {1, 0, 1}}, {{0, 1, 0}, {1, 1, 0}}, {{0, 1, 0}, {0, 1, 1}}, {{0, 0, 1}, {1, 0, 1}},
    {{0, 0, 1}, {0, 1, 1}}, {{1, 1, 1}, {1, 1, 0}}, {{1, 1, 1}, {1, 0, 1}}, {{1, 1, 1}, {0, 1, 1}},
};
const int cellcorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                               {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};

const double (*lattmatrix(int lat))[3] {
  if (lat < 1 || lat > 7) lat = 1;
  return bc.lattrans[lat - 1];
}

// p := f M + shift (row vectors).
void tocell(const double f[3], const double m[3][3], const double shift[3], double p[3]) {
  for (int i = 0; i < 3; ++i) p[i] = f[0] * m[0][i] + f[1] * m[1][i] + f[2] * m[2][i] + shift[i];
}

void toview(const double p[3], double v[3]) {
  const double(*x)[3] = cellvectors(false);
  for (int i = 0; i < 3; ++i) v[i] = p[0] * x[0][i] + p[1] * x[1][i] + p[2] * x[2][i];
}

}  // namespace

const double (*cellvectors(bool axes))[3] {
  bool fragmentframe =
      bc.bndoption == Boundary::inputatoms && (!axes || bc.axesgenmode) && frag && bc.nfrag >= 1 && bc.fragcap >= 1;
  // The pointer leads into the live records, not to a copy. Without a stored fragment the general
  // cell vectors serve instead.
  return fragmentframe ? frag[0].mat1 : bc.xtocart;
}

void celedg(int edge, int lat) {
  if (edge < 1 || edge > 12) edge = 1;
  const double(*m)[3] = lattmatrix(lat);
  double f[2][3];
  for (int e = 0; e < 2; ++e)
    for (int i = 0; i < 3; ++i) f[e][i] = celledges[edge - 1][e][i];
  tocell(f[0], m, bc.celldisp, wxgen.wvec);
  tocell(f[1], m, bc.celldisp, bc.tvec1);
  toview(wxgen.wvec, bc.tvec2);
  toview(bc.tvec1, bc.tvec3);
}

void celcor(int corner, int lat, int cavity) {
  if (corner < 0 || corner > 7) corner = 0;
  double f[3];
  for (int i = 0; i < 3; ++i) f[i] = cellcorners[corner][i];
  // Scaling comes before the shift: corner 6, (1, 1, 0), of a block of 2 x 3 x 1 cells becomes (2,
  // 3, 0), and then cav.offset is added.
  if (cavity)
    for (int i = 0; i < 3; ++i) f[i] *= cav.ncells[i];
  tocell(f, lattmatrix(lat), cavity ? cav.offset : bc.celldisp, wxgen.wvec);
  toview(wxgen.wvec, bc.tvec1);
}

void axend(int axis) {
  if (axis < 0 || axis > 2) axis = 0;
  const double* row = cellvectors(true)[axis];
  double o[3] = {bc.axdisp, wxgen.axorgx, wxgen.axorgy};
  for (int i = 0; i < 3; ++i) {
    // d is the negative half axis, so subtracting it gives the plus end: a row (8, 0, 0) with
    // scale 0.5 gives d = -4 and ends at +4 and -4 from the origin.
    double d = -bc.axscale * row[i];
    double shift = wxgen.autocentre ? wxgen.wvec0[i] : 0.0;
    bc.tvec1[i] = o[i] - d + shift;
    wxgen.wvec[i] = o[i] + d + shift;
  }
}

int celllattice() {
  if (!bc.primdisp) return 1;
  return bc.hasvib ? bc.mdlattice : bc.lattice;
}
