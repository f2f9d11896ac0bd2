// The "Calculate" command: turns the input structure into the generated structure (unit-cell
// atoms, the atoms of the boundary, crystal shape, bonds, polyhedra, vectors, orientation) and
// writes the calculation output file.
#pragma once

// Callers set bc.recalc, call atomin, and take the data as calculated (datastate 2) only when
// wxgen.calcerr is still 0. With the output shown (bc.calcout 2), a recalculation opens the
// output file in the text window (showcalcoutput of core/uihooks.h). Returns 0.
int atomin();
