// The working values of the unit-cell display dialog and its displacements dialog: copied
// from ct_bc when a dialog opens, written back by OK ("Displacements..." writes the cell type
// at once); and the lattice vectors the displacements dialog shows.
#pragma once
#include <string>

struct CellDisplayFields {
  bool replot = true, dashed = false;
  int pattern = 0;         // choice item = black-and-white pattern
  int edge[3] = {0, 0, 0};  // red, green, blue
  int pen = 0;
  int celltype = 0;  // 0 Bravais, 1 primitive
  bool inscaling = false;
  bool shown = false;       // the cell part of bc.axcell
  int face[3] = {0, 0, 0};
  double opacity = 0;
  int show = 0;     // 0 edges only, 1 faces only, 2 both
  double radius = 0;
  int style3d = 0;  // 0 lines, 1 cylinders
};
// A stored choice outside its items shows the nearest item.
CellDisplayFields loadunitcell();
// OK: every field into ct_bc; sets bc.newextent.
void storeunitcell(const CellDisplayFields& f);
// "Displacements...": the cell type chosen so far into bc.primdisp, so that the displacements
// dialog shows its vectors.
void storecelltype(const CellDisplayFields& f);

// ct_bc.axcell with the unit cell shown or not: the axes part of `axcell` (1 or 3) is kept;
// any other stored value counts as no axes.
int axcellwithcell(int axcell, bool shown);

// The centring whose lattice vectors the drawn cell has: 1 for the Bravais cell, else that of
// the structure (of the vibration data while they are attached); a type outside 1-7 is 1, as
// the drawing takes it.
int ucdisplattice();
// "Vector <row + 1>: %8.3f %8.3f %8.3f", vector `row` (0-2) of that lattice.
std::string ucdispvector(int row);
