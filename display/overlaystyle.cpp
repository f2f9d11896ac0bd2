/*
 * Copies the grid and atom-mark settings out of the record bc into plain structs and back again. A
 * dialog works on its own copy, so nothing in bc changes until a store function is called. Colours
 * are packed in bc and three components in the struct, and on/off values are stored as 1 or 0.
 */
#include "display/overlaystyle.h"

#include "core/records.h"
#include "display/letteringfields.h"

GridFields loadgrid() {
  GridFields f;
  f.on = bc.gridon != 0;
  f.pattern = choiceitem(bc.gridshade, 0, 16);
  unpackcolour(bc.gridcolor, f.rgb);
  f.pen = bc.gridpen;
  f.interval = bc.gridstep;
  f.replot = true;
  return f;
}

void storegrid(const GridFields& f) {
  bc.gridon = f.on ? 1 : 0;
  bc.gridshade = f.pattern;
  bc.gridpen = f.pen;
  bc.gridstep = f.interval;
  bc.gridcolor = packcolour(f.rgb);
}

MarkFields loadmarks() {
  MarkFields f;
  f.on = bc.markon != 0;
  f.pattern = choiceitem(bc.markshade, 0, 16);
  unpackcolour(bc.markcolor, f.rgb);
  f.pen = bc.markpen;
  // bc holds the size without the display unit. It is multiplied here and divided by the same
  // factor in storemarks, so the unit must not change between the two calls.
  f.size = bc.marksize * displayunitfactor();
  // Stored types count from 1 and buttons from 0: type 3 shows button 2. A type of 0 or 9 shows
  // button 0, and OK then stores 1.
  f.choice = bc.marktype >= 1 && bc.marktype <= MARKCHOICES ? bc.marktype - 1 : 0;
  f.type = bc.markopt[0];
  f.input = bc.markopt[1];
  f.generated = bc.markopt[2];
  f.replot = true;
  return f;
}

void storemarks(const MarkFields& f) {
  bc.markon = f.on ? 1 : 0;
  bc.markshade = f.pattern;
  bc.markcolor = packcolour(f.rgb);
  bc.markpen = f.pen;
  bc.marksize = f.size / displayunitfactor();
  bc.marktype = choiceitem(f.choice, 0, MARKCHOICES) + 1;
  bc.markopt[1] = f.input;
  bc.markopt[2] = f.generated;
  bc.markopt[0] = f.type;
}

const char* markunitcaption() { return wxgen.unitcm ? "cm." : "in."; }
