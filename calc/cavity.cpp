// The cavity grid: sizing, evaluation, release and the level crossing of one grid edge.
#include "calc/cavity.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "calc/cavsearch.h"
#include "calc/genatoms.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/geom.h"
#include "core/progress.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "symmetry/cartsym.h"
#include "symmetry/symcon.h"

namespace {

// Computes the distance to the nearest atom surface at every point of a grid over the cell, and
// finds where a grid edge crosses the drawn level. docavity runs setgrid, which sizes and
// allocates the block, then evalgrid, which gets the symmetry, builds the unit-cell atoms and
// fills the block plane by plane through a CavitySearch. interp later reads the same block and
// appends vertices to cav. All of them share cav.grid and cav.npts, and a null cav.grid means
// there is nothing to read.
constexpr double NOATOM = 1000.0;  // no atom image within half a cell

// Sets the planes from `from` to the last to NOATOM, so an evaluation that stops early leaves no
// uninitialised values there. With 3 x 4 x 5 points and from = 1, entries 20 to 59 are filled.
void fillplanes(int from) {
  if (!cav.grid || from >= cav.npts[0]) return;
  std::fill(cav.grid + cavindex(std::max(from, 0), 0, 0), cav.grid + cavindex(cav.npts[0], 0, 0), NOATOM);
}

// Without a unit-cell array n is 0, and the search then answers 1000.0 for every point. The local
// arrays may go afterwards, since build copies what it needs.
void buildsearch(CavitySearch& search) {
  const int n = uc ? std::max(bc.nucatoms, 0) : 0;
  std::vector<double> xyz(3 * static_cast<std::size_t>(n)), radius(n);
  for (int a = 0; a < n; ++a) {
    for (int k = 0; k < 3; ++k) xyz[3 * a + k] = uc[a].xyz[k];
    radius[a] = inputradius(uc[a].inatno);
  }
  search.build(reinterpret_cast<const double(*)[3]>(xyz.data()), radius.data(), n, bc.metric);
}

// Every way out of evalgrid after ucarray must pass here, or the unit-cell atoms, the watch cursor
// and the progress report would stay.
void endevaluation() {
  freeuc();
  bc.nucatoms = 0;  // no count without its array
  setwatch(0);
  progress().finish();
}

}  // namespace

bool cavitysymmetry() {
  if (bc.cartsym) return readcart() != 0;
  if (!bc.keepsymmat) {
    // The count is cleared first because the matrices are built anew from the operators.
    bc.nsymmat = 0;
    return symcon();
  }
  return true;
}

void setgrid() {
  // Written as a negated test so that a spacing that is not a number is raised to 0.1 as well.
  if (!(cav.spacing >= 0.1)) cav.spacing = 0.1;
  killgrid();
  double points = 1.0;
  long long steps[3];
  for (int a = 0; a < 3; ++a) {
    // One step more than the whole spacings that fit, so the real spacing never exceeds the one
    // asked for: an edge of 5.0 with spacing 0.5 gives 11 steps of about 0.45 and 12 points.
    double n = std::trunc(bc.cellabc[a] / cav.spacing) + 1.0;
    if (!(n >= 1.0)) n = 1.0;  // an edge of zero, negative or not a number
    // Limited while still a double, because an infinite or huge value could not be converted to an
    // integer.
    n = std::min(n, static_cast<double>(MAXCAVPOINTS));
    steps[a] = static_cast<long long>(n);
    points *= n + 1.0;
  }
  for (int a = 0; a < 3; ++a) cav.step[a] = 1.0 / static_cast<double>(steps[a]);
  // Allocates two more entries per axis than there are points: 11 steps give 12 points but room
  // for 14. The total must fit the int bc.cavgridcap.
  const long long capacity = (steps[0] + 3) * (steps[1] + 3) * (steps[2] + 3);
  if (points <= static_cast<double>(MAXCAVPOINTS) && capacity <= INT_MAX) {
    cav.grid = static_cast<double*>(std::malloc(static_cast<std::size_t>(capacity) * sizeof(double)));
  }
  if (!cav.grid) {
    cav.npts[0] = cav.npts[1] = cav.npts[2] = 0;
    msgbox("Initial allocation of memory for cavity grid FAILED", "Message");
    return;
  }
  for (int a = 0; a < 3; ++a) cav.npts[a] = static_cast<int>(steps[a] + 1);
  bc.cavgridcap = static_cast<int>(capacity);
  releasewith(ReleaseWith::Generated, killgrid);
}

int evalgrid() {
  if (!cav.grid) return 0;
  if (!cavitysymmetry()) {
    fillplanes(0);
    return 0;
  }
  ucarray();
  calcunitcell();
  CavitySearch search;
  buildsearch(search);

  progress().start("Cavities Calculation", "Cavities Calculation", cav.npts[0]);
  progress().update(0, "Calculating...");
  setwatch(1);
  for (int i = 0; i < cav.npts[0]; ++i) {
    // Cancelling at plane i keeps planes 0 to i-1 as computed; plane i and those after it become
    // NOATOM.
    if (!progress().update(i + 1)) {
      fillplanes(i);
      endevaluation();
      msgbox("Cavities calculation aborted", "Message");
      return 0;
    }
    for (int j = 0; j < cav.npts[1]; ++j) {
      // Neighbouring points along k have similar values, so each result is the search hint for the
      // next. The hint affects only speed, and each row starts afresh at 0.
      double hint = 0.0;
      for (int k = 0; k < cav.npts[2]; ++k) {
        const std::size_t idx = cavindex(i, j, k);
        if (idx >= static_cast<std::size_t>(bc.cavgridcap)) {
          fillplanes(i + 1);
          endevaluation();
          msgbox("Grid array overflow", "Message");
          return 0;
        }
        double p[3];
        cavposition(i, j, k, p);
        // Reduced into the cell first: from an offset above one half the three shifts around
        // the unreduced position would miss the nearest images.
        Vec3 f = wrapcell(Vec3::from(p));
        f.to(p);
        cav.grid[idx] = hint = search.value(p, hint);
      }
    }
  }
  endevaluation();
  return 1;
}

int docavity() {
  setgrid();
  return evalgrid();
}

// cav.npts keeps its old values, so readers must test cav.grid and not the point counts.
void killgrid() {
  std::free(cav.grid);
  cav.grid = nullptr;
  bc.cavgridcap = 0;
}

void cavposition(int i, int j, int k, double p[3]) {
  p[0] = i * cav.step[0] + cav.offset[0];
  p[1] = j * cav.step[1] + cav.offset[1];
  p[2] = k * cav.step[2] + cav.offset[2];
}

Vec3 cavcartesian(int i, int j, int k) {
  const Vec3 f{i * cav.step[0], j * cav.step[1], k * cav.step[2]};
  return transpose(Mat33::from(bc.xtocart)) * f;
}

void interp(int i1, int j1, int k1, int i2, int j2, int k2, int) {
  const int* n = cav.npts;
  // Takes at most 12 vertices, one for each edge of a cube.
  if (!cav.grid || cav.nvert < 0 || cav.nvert >= 12) return;
  if (std::min({i1, i2, j1, j2, k1, k2}) < 0) return;
  if (std::max(i1, i2) > n[0] - 1 || std::max(j1, j2) > n[1] - 1 || std::max(k1, k2) > n[2] - 1) return;
  const double level = cav.radius, t = wxgen.tol;
  const double va = cav.grid[cavindex(i1, j1, k1)], vb = cav.grid[cavindex(i2, j2, k2)];
  if (va - level < -t) {
    if (vb - level < -t) return;  // both ends below
  } else if (vb - level > t) {
    return;  // both ends above
  }
  // Fraction of the way from the first end to the second, by linear interpolation. With level 0.7
  // and ends 0.4 and 1.2 it is -0.3 / -0.8 = 0.375.
  double f = (va - level) / (va - vb);
  if (std::isnan(f)) f = 0.5;  // both ends at the level
  // Equal ends just off the level divide by zero and give an infinity, which this brings to 0 or
  // 1.
  f = std::clamp(f, 0.0, 1.0);

  // Along the edge towards the smaller value, in grid steps, then Cartesian.
  const double s = va > vb ? -1.0 : 1.0;
  const int from[3] = {i1, j1, k1}, to[3] = {i2, j2, k2};
  Vec3 dir;
  // If the first end is larger, s is -1, and an axis on which the edge ascends gets +1, pointing
  // to the second end. The resulting normal is not scaled to unit length.
  for (int m = 0; m < 3; ++m) dir[m] = from[m] > to[m] ? s : from[m] < to[m] ? -s : 0.0;
  const Vec3 normal = transpose(Mat33::from(bc.xtocart)) * dir;

  const Vec3 a = cavcartesian(i1, j1, k1), b = cavcartesian(i2, j2, k2);
  const Vec3 p = a + (b - a) * f;
  // Edges meeting at a grid point that lies on the level would each give the same vertex.
  for (int v = 0; v < cav.nvert; ++v) {
    const Vec3 q = Vec3::from(cav.vert[v]);
    if (std::fabs(q.x - p.x) < 0.002 && std::fabs(q.y - p.y) < 0.002 && std::fabs(q.z - p.z) < 0.002) return;
  }
  p.to(cav.vert[cav.nvert]);
  normal.to(cav.vnorm[cav.nvert]);
  ++cav.nvert;
}

double sign(double a, double b) { return b < 0 ? -std::fabs(a) : std::fabs(a); }
