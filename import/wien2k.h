// WIEN2k structure files (case.struct): the inequivalent atoms with their first position,
// the cell (bohr, or Angstrom when marked so) and the file's symmetry operations.
#pragma once
#include <string>

#include "import/imprecords.h"

// The reader of import code 21. False when it was cancelled or the file ended where a line
// was expected ("Error reading file - line: %f" with the part being read).
[[nodiscard]] bool qwien(int noask);

// The lattice line: the centring of its code into sym.lattice, the space-group symbol, number
// text and number of the field from column 31; returns the number of inequivalent atoms.
int wienlattice(const std::string& line, _lsymm& sym);

// One row of an operation (three coefficients and a translation) as the part of an operator
// text it stands for: " 1-1 0 0.50000000" gives "1/2+x-y".
std::string wienrowtext(const std::string& row);
