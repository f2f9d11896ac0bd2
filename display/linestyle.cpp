/*
 * Copies rim switches, line widths and the background colour between the global records and small
 * field structs for editing. Widths are scaled to the display unit on loading and divided by the
 * same factor on storing, so the unit must not change in between. Integer flags become bools and
 * return as 1 or 0.
 */
#include "display/linestyle.h"

#include "core/records.h"
#include "display/letteringfields.h"

RimFields loadrims() {
  RimFields f;
  f.atoms = bc.atomrims != 0;
  f.bonds = bc.bondrims != 0;
  f.polys = bc.polyedges != 0;
  f.replot = true;
  return f;
}

void storerims(const RimFields& f) {
  bc.atomrims = f.atoms ? 1 : 0;
  bc.bondrims = f.bonds ? 1 : 0;
  bc.polyedges = f.polys ? 1 : 0;
}

LineWidthFields loadlinewidths() {
  const double unit = displayunitfactor();
  LineWidthFields f;
  f.replot = true;
  f.atom = bc.lwatom * unit;
  f.bond = bc.lwbond * unit;
  f.edge = bc.lwedge * unit;
  f.poly = bc.lwpoly * unit;
  f.atomon = bc.lwatomon != 0;
  f.polyon = bc.lwpolyon != 0;
  f.bondon = bc.lwbondon != 0;
  return f;
}

void storelinewidths(const LineWidthFields& f) {
  const double unit = displayunitfactor();
  bc.lwatom = f.atom / unit;
  bc.lwbond = f.bond / unit;
  bc.lwedge = f.edge / unit;
  bc.lwpoly = f.poly / unit;
  bc.lwatomon = f.atomon ? 1 : 0;
  bc.lwbondon = f.bondon ? 1 : 0;
  bc.lwpolyon = f.polyon ? 1 : 0;
}

// Clears the records at once as well as the shown values, without waiting for storelinewidths. The
// on/off switches keep their state.
void zerolinewidths(LineWidthFields& f) {
  bc.lwedge = bc.lwatom = bc.lwbond = bc.lwpoly = 0;
  f.edge = f.atom = f.bond = f.poly = 0;
}

const char* linewidthheading() { return wxgen.unitcm ? "Line Widths (cm.)" : "Line Widths (in.)"; }

BackgroundFields loadbackground() {
  BackgroundFields f;
  f.replot = true;
  unpackcolour(wxgen.backcolor, f.rgb);
  return f;
}

void storebackground(const BackgroundFields& f) { wxgen.backcolor = packcolour(f.rgb); }
