// What every import needs once cell and symbols are in the structure: the crystal system
// from the cell, the space group from a symbol or number, and the standard boundary with the
// offer to generate bonds.
#pragma once

#include <string>
#include <string_view>

#include "core/geom.h"

// |a - b| <= tol.
bool fpcmp(double a, double b, double tol);

// The unit of the last decimal a number is written with: 0.001 for "4.785", 1e-6 for
// "6.761e-03" and "0.000000", 1 for "0" (a standard uncertainty in brackets may follow); 0 for
// a text that is no plain number.
[[nodiscard]] double lastdecimal(std::string_view number);

// The cell of the Cartesian-to-fractional matrix `tofrac` (PDB SCALE records, the mmCIF
// fractionalisation matrix): the edges (Angstrom) are the lengths of the columns of its
// inverse, which are the cell vectors on Cartesian axes, the angles (degrees) those between
// them. `unit` holds the unit of the last decimal each element was written with (0 where not
// known). Edges are made equal and angles 90 or 120 degrees only where the matrix of that cell,
// rounded element by element to the decimals written, is the file's; the three angles are made
// equal (rhombohedral axes) only for a file that names a group of the R lattice without its
// setting (`rgroup`), as far as the decimals written allow. False, with the cell untouched,
// when the matrix has no inverse.
[[nodiscard]] bool cellfromfractional(const Mat33& tofrac, const double unit[3][3], double cellabc[3],
                                      double cellang[3], bool rgroup = false);

// The PDB's names of the rhombohedral groups on hexagonal axes, "H 3" and "H 3 2" (blanks
// and case as they come), as the symbols of those groups, "R 3" and "R 3 2", which the lookup
// takes on hexagonal axes; every other symbol as it is.
[[nodiscard]] std::string pdbsymbol(std::string_view symbol);

// bc.axtype, bc.rhombaxes and (monoclinic) bc.monoaxis from the cell: edges equal within
// 0.0001, angles within 0.01 degrees.
void setisyst();

// The space group from bc.sghm (kind 0), bc.sghall (1) or bc.sgnumber (2) through the
// space-group library; the text of kinds 0 and 2 is first copied into bc.sghall, which keeps
// it when the assignment fails. The group is checked against the axes of the cell (bc.axtype).
// On success bc.symopt 1 and the lattice of the group's Hall symbol; false after
// "Space-group assignment failed", the symmetry option unchanged.
[[nodiscard]] bool assignsym(int kind);

// The standard boundary: the unit cell (or, for a molecule, molecules in the crystal), all
// translations on; then the bond generation dialog (core/uihooks.h) when "Generate bonds" is set or the import
// is a molecule (not CCDC FDAT), else the question whether existing bonds go.
void stdbound(int);
