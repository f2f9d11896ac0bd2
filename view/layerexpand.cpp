// Expand layers.
#include "view/layerexpand.h"

#include <cmath>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/viewutil.h"

double expfac = 2.0;
int iexpand = 2;
int nxdiv = 1;
bool atzero = true;
double toler = 0.0001;

namespace {

// One layer, as fractions of the edge in single precision: the moves use these values.
struct Layer {
  float lower, upper, centre;
};

// The layers of n planes; 0 when the tables do not hold them.
int layers(int n, bool zero, Layer (&table)[MAXLAYERS]) {
  if (n < 1 || n > maxplanes(zero)) return 0;
  if (zero) {
    for (int k = 0; k < n; ++k)
      table[k] = {static_cast<float>(k) / n, static_cast<float>(k + 1) / n, static_cast<float>(2 * k + 1) / (2 * n)};
    return n;
  }
  table[0] = {0.0f, 1.0f / (2 * n), 0.0f};
  for (int k = 1; k < n; ++k)
    table[k] = {static_cast<float>(2 * k - 1) / (2 * n), static_cast<float>(2 * k + 1) / (2 * n),
                static_cast<float>(k) / n};
  table[n] = {static_cast<float>(2 * n - 1) / (2 * n), 1.0f, 1.0f};
  return n + 1;
}

bool planebounded(int option) {
  return option == Boundary::unitcell || option == Boundary::forms || option == Boundary::slice ||
         option == Boundary::formsmolecules || option == Boundary::slicemolecules;
}

}  // namespace

int maxplanes(bool zero) { return zero ? MAXLAYERS : MAXLAYERS - 1; }

void layerexpand() {
  if (iexpand < 0 || iexpand > 2) return;
  const double f = expfac, t = toler;
  const bool usable = f > 0 && std::isfinite(f);
  if (usable) bc.cellabc[iexpand] *= f;
  Layer table[MAXLAYERS];
  const int count = usable ? layers(nxdiv, atzero, table) : 0;
  for (int i = 0; inat && i < bc.natom; ++i) {
    double& x = inat[i].xyz[iexpand];
    if (!std::isfinite(x)) continue;
    // Cell by cell, as near the cell as atoms lie; whole cells at once far from it.
    if (x < -1024) x -= std::floor(x);
    while (x < 0) x += 1;
    if (x > 1024) x -= std::floor(x);
    while (x > 0.999999) x -= 1;
    for (int k = 0; k < count; ++k) {
      const double d = x - table[k].lower, e = x - table[k].upper;
      if (d < -t) continue;
      if (d < t) break;  // on the lower plane
      if (e > -t) continue;
      const double c = table[k].centre;
      x = c - (c - x) / f;
      break;
    }
  }
  if (planebounded(bc.bndoption)) setfopt(bc.primcell ? bc.lattice : 1);
  setdcrys();
}
