/*
 * Moves the shading settings between bc and the dialog's struct, limiting and normalising values
 * on the way. It also works out a fading factor from the first and last entries of the sorted
 * depth list, whose depths come from the generated atoms, bonds and angle triangles. That factor
 * is only as current as the last sort.
 */
#include "display/shadingstyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "render2d/depthsort.h"

namespace {

// The number of zones of each choice item.
const int zonecounts[] = {8, 16, 32};

// The depth of generated atom `number` (from 1); false when there is no such atom.
bool atomdepth(int number, double& depth) {
  // Both the count and the array size limit the number, so a count larger than the array cannot
  // lead past its end.
  if (!gnatom || number < 1 || number > std::min(bc.ngnatom, bc.gnatommax)) return false;
  depth = gnatom[number - 1].depth;
  return true;
}

// The depth of a depth-list entry: an atom's own, the mean of a bond's two atoms or of an
// angle triangle's three; false when the entry names nothing that exists.
bool entrydepth(int entry, double& depth) {
  // One number names three kinds of item: up to bc.nsortat an atom, from bc.itembase on an angle
  // triangle, between them a bond. With nsortat 100, entry 103 is bond element 2; with itembase
  // 200, entry 201 is triangle element 0.
  if (entry <= bc.nsortat) return atomdepth(entry, depth);
  if (entry >= bc.itembase) {
    const int k = entry - bc.itembase - 1;
    if (!gnang || k < 0 || k >= std::min(bc.ngnang, bc.gnangcap)) return false;
    double sum = 0;
    for (int at : gnang[k].atoms) {
      double d;
      // Triangles hold atom indices from 0, unlike at1 and at2 of a bond, which are numbers from
      // 1; hence the + 1.
      if (!atomdepth(at + 1, d)) return false;
      sum += d;
    }
    depth = sum / 3;
    return true;
  }
  const int k = entry - bc.nsortat - 1;
  if (!gnbond || k < 0 || k >= std::min(bc.ngnbond, bc.gnbondmax)) return false;
  double d1, d2;
  if (!atomdepth(gnbond[k].at1, d1) || !atomdepth(gnbond[k].at2, d2)) return false;
  depth = (d1 + d2) / 2;
  return true;
}

}  // namespace

int zoneitem(int nshadezones) {
  // A count between the choices goes to the next larger one: 10 shows as 16 zones, and OK then
  // stores 16.
  if (nshadezones <= 8) return 0;
  return nshadezones <= 16 ? 1 : 2;
}

int zonesofitem(int item) { return zonecounts[std::clamp(item, 0, 2)]; }

ShadingFields loadshading() {
  ShadingFields f;
  f.zones = zoneitem(bc.nshadezones);
  f.atoms = bc.shadeatoms != 0;
  f.bonds = bc.shadebonds != 0;
  f.polys = bc.shadepolys != 0;
  f.initial = bc.initshades != 0;
  f.fading = bc.fading != 0;
  f.replot = true;
  f.darkangle = std::clamp(bc.darkangle, 0.0, DARKANGLEMAX);
  f.darkest = std::clamp(bc.darkest, 0.0, DARKESTMAX);
  f.fadefactor = bc.fadefactor;
  for (int i = 0; i < 3; ++i) f.illum[i] = bc.illumvec[i];
  return f;
}

void normaliseillum(double v[3]) {
  // The negative component is cleared before the length is measured. So (-1, 0.1, 0.2) has a
  // square sum of 0.05 and becomes (1, 0.1, 0.2), not scaled, while (3, 0, 4) becomes (0.6, 0,
  // 0.8).
  if (v[0] < 0) v[0] = 0;
  const double s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  if (s < 0.1) {
    v[0] = 1.0;
    return;
  }
  const double length = std::sqrt(s);
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

void storeshading(const ShadingFields& f) {
  bc.shadeatoms = f.atoms ? 1 : 0;
  bc.shadebonds = f.bonds ? 1 : 0;
  bc.shadepolys = f.polys ? 1 : 0;
  bc.initshades = f.initial ? 1 : 0;
  bc.fading = f.fading ? 1 : 0;
  bc.nshadezones = zonesofitem(f.zones);
  // Keeps the stored angle below 180 degrees; loadshading shows it as 179.99 afterwards.
  bc.darkangle = f.darkangle >= DARKANGLEMAX ? 179.99 : f.darkangle;
  bc.darkest = f.darkest;
  bc.fadefactor = f.fadefactor;
  // A working copy, because normaliseillum changes its argument and the fields are const.
  double v[3] = {f.illum[0], f.illum[1], f.illum[2]};
  normaliseillum(v);
  for (int i = 0; i < 3; ++i) bc.illumvec[i] = bc.illumcopy[i] = v[i];
  // Depends on the zone count stored above: 16 zones give 8.
  bc.halfzones = bc.nshadezones / 2;
  bc.shadinit = 0;
}

double completefading() {
  const std::vector<int>& list = sortlist();
  // Uses no more entries than the list really has, even if bc.nsort is larger.
  const size_t n = std::min(static_cast<size_t>(std::max(bc.nsort, 0)), list.size());
  if (n == 0) return 0;
  double farthest, nearest;
  // The list runs from the farthest item to the nearest, so its two ends give the depth range.
  if (!entrydepth(list[0], farthest) || !entrydepth(list[n - 1], nearest)) return 0;
  const double range = nearest - farthest;
  // Depths from -2 to 3 give 1 / 5 = 0.2. The tolerance test prevents a division by zero for a
  // flat picture or a single item.
  return std::fabs(range) > wxgen.tol ? 1 / range : 0;
}
