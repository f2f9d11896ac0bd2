/*
 * Converts the unit-cell settings in bc to plain dialog values and back: flags become bools and
 * packed colours three components. Storing does not check ranges, so the dialog must hand back
 * valid items. The vector text reads the records and not the fields, so it shows only what has
 * been stored.
 */
#include "display/cellstyle.h"

#include <algorithm>
#include <cstdio>

#include "core/cnumeric.h"
#include "core/records.h"
#include "display/letteringfields.h"
#include "render2d/cellgeom.h"

CellDisplayFields loadunitcell() {
  CellDisplayFields f;
  f.replot = true;
  f.dashed = bc.celldashed != 0;
  f.pattern = choiceitem(bc.ucpattern, 0, 16);
  unpackcolour(bc.uccol, f.edge);
  f.pen = bc.ucpen;
  f.celltype = bc.primdisp != 0 ? 1 : 0;
  f.inscaling = bc.axinscale != 0;
  f.shown = bc.axcell > 1;
  unpackcolour(bc.ucfacecol, f.face);
  f.opacity = bc.ucopac;
  f.show = choiceitem(bc.ucshow, 0, 3);
  f.radius = bc.uc3drad;
  f.style3d = choiceitem(bc.uc3dstyle, 0, 2);
  return f;
}

// Hiding the cell turns 3 into 1 and 2 into 0; showing it turns 1 into 3.
int axcellwithcell(int axcell, bool shown) {
  const bool axes = axcell == 1 || axcell == 3;
  if (axes) return shown ? 3 : 1;
  return shown ? 2 : 0;
}

void storecelltype(const CellDisplayFields& f) { bc.primdisp = f.celltype != 0 ? 1 : 0; }

void storeunitcell(const CellDisplayFields& f) {
  bc.celldashed = f.dashed ? 1 : 0;
  storecelltype(f);
  bc.uccol = packcolour(f.edge);
  bc.ucpattern = f.pattern;
  bc.ucpen = f.pen;
  bc.axinscale = f.inscaling ? 1 : 0;
  bc.ucfacecol = packcolour(f.face);
  bc.ucopac = f.opacity;
  bc.ucshow = f.show;
  bc.axcell = axcellwithcell(bc.axcell, f.shown);
  bc.uc3drad = f.radius;
  bc.uc3dstyle = f.style3d;
  bc.newextent = 1;
}

int ucdisplattice() {
  const int lattice = celllattice();
  return lattice >= 1 && lattice <= 7 ? lattice : 1;
}

std::string ucdispvector(int row) {
  row = std::clamp(row, 0, 2);
  // Lattice types count from 1 and the table from 0, so type 1 reads entry 0.
  const double* v = bc.lattrans[ucdisplattice() - 1][row];
  const CNumeric numbers;
  char text[96];
  std::snprintf(text, sizeof text, "Vector %d: %8.3f %8.3f %8.3f", row + 1, v[0], v[1], v[2]);
  return text;
}
