// The cavity dialog's values and its OK.
#include "calc/cavfields.h"

#include <algorithm>
#include <cmath>

#include "calc/cavity.h"
#include "core/colour.h"
#include "core/records.h"

// Moves the cavity settings between the record cav and the dialog's fields. cavityfields repairs
// the record and copies it out; storecavityfields copies the fields back, notes what changed and
// evaluates the grid again if it is marked for that.
void cavitylimits() {
  for (int a = 0; a < 3; ++a) {
    cav.ncells[a] = std::clamp(cav.ncells[a], 1, 20);
    if (!std::isfinite(cav.offset[a])) cav.offset[a] = 0.0;
  }
  if (!std::isfinite(cav.radius)) cav.radius = 0.7;
}

CavityFields cavityfields() {
  // Repairs cav itself, not just the copy, so opening the dialog already changes values that are
  // out of range.
  cavitylimits();
  CavityFields f{};
  f.spacing = cav.spacing;
  f.radius = cav.radius;
  f.red1 = cref2rgb(cav.outcolor, 0);
  f.green1 = cref2rgb(cav.outcolor, 1);
  f.blue1 = cref2rgb(cav.outcolor, 2);
  f.red2 = cref2rgb(cav.facecolor, 0);
  f.green2 = cref2rgb(cav.facecolor, 1);
  f.blue2 = cref2rgb(cav.facecolor, 2);
  f.facepat = cav.facepat;
  f.surfpat = cav.surfpat;
  for (int a = 0; a < 3; ++a) {
    f.cells[a] = cav.ncells[a];
    f.offset[a] = cav.offset[a];
  }
  f.showfaces = cav.nofaces == 0;
  return f;
}

int storecavityfields(const CavityFields& f) {
  int changed = 0;
  const double t = wxgen.tol;
  // A difference below wxgen.tol leaves the old spacing and spares a new grid evaluation; a
  // spacing that is not a number fails the test too and is not stored.
  if (std::fabs(f.spacing - cav.spacing) >= t) {
    cav.spacing = f.spacing;
    changed = 1;
    cav.regrid = 1;
  }
  // The radius does not set regrid: the grid holds distances to atom surfaces, and the radius is
  // only the level drawn through them.
  if (std::fabs(f.radius - cav.radius) >= t) {
    cav.radius = f.radius;
    changed = 1;
  }
  const unsigned outer = static_cast<unsigned>(rgb2cref(f.red1, f.green1, f.blue1));
  const unsigned inner = static_cast<unsigned>(rgb2cref(f.red2, f.green2, f.blue2));
  if (outer != cav.outcolor) {
    cav.outcolor = outer;
    changed = 1;
  }
  if (inner != cav.facecolor) {
    cav.facecolor = inner;
    changed = 1;
  }
  if (f.facepat != cav.facepat) {
    cav.facepat = f.facepat;
    changed = 1;
  }
  if (f.surfpat != cav.surfpat) {
    cav.surfpat = f.surfpat;
    changed = 1;
  }
  // A new offset takes effect with the next calculation, which evaluates the grid again.
  for (int a = 0; a < 3; ++a) {
    cav.ncells[a] = f.cells[a];
    cav.offset[a] = f.offset[a];
  }
  cav.nofaces = f.showfaces ? 0 : 1;
  // Comes last so that the evaluation sees the new spacing and offsets. The mark is cleared even
  // if docavity fails or is cancelled.
  if (cav.regrid) {
    docavity();
    cav.regrid = 0;
  }
  return changed;
}
