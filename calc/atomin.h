// The "Calculate" command: turns the input structure into the generated structure (unit-cell
// atoms, the atoms of the boundary, crystal shape, bonds, polyhedra, vectors, orientation) and
// writes the calculation output file.
#pragma once

// Callers set bc.recalc, call atomin, and take the data as calculated (datastate 2) only when
// wxgen.calcerr is still 0. Returns 0.
int atomin();

// Shows the calculation output file in the graphics window's text window (created or
// reloaded). The graphics window installs it; without it the file is only written.
using CalcOutputViewer = void (*)(const char* path);
void setcalcoutputviewer(CalcOutputViewer viewer);  // nullptr: none
