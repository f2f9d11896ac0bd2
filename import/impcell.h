// What every import needs once cell and symbols are in the structure: the crystal system
// from the cell, the space group from a symbol or number, and the standard boundary with the
// offer to generate bonds.
#pragma once

#include "core/geom.h"

// |a - b| <= tol.
bool fpcmp(double a, double b, double tol);

// The cell of the Cartesian-to-fractional matrix `tofrac` (PDB SCALE records, the mmCIF
// fractionalisation matrix): the edges (Angstrom) are the lengths of the columns of its
// inverse, which are the cell vectors on Cartesian axes, the angles (degrees) those between
// them; edges that agree and angles at 90 or 120 degrees within the rounding of the matrix's
// decimals are made exact. False, with the cell untouched, when the matrix has no inverse.
[[nodiscard]] bool cellfromfractional(const Mat33& tofrac, double cellabc[3], double cellang[3]);

// bc.axtype, bc.rhombaxes and (monoclinic) bc.monoaxis from the cell: edges equal within
// 0.0001, angles within 0.01 degrees.
void setisyst();

// The space group from bc.sghm (kind 0), bc.sghall (1) or bc.sgnumber (2) through the
// space-group library; the text of kinds 0 and 2 is first copied into bc.sghall, which keeps
// it when the assignment fails. On success bc.symopt 1 and the lattice of the group's Hall
// symbol; false after "Space-group assignment failed", the symmetry option unchanged.
[[nodiscard]] bool assignsym(int kind);

// The standard boundary: the unit cell (or, for a molecule, molecules in the crystal), all
// translations on; then the bond generation dialog (core/uihooks.h) when "Generate bonds" is set or the import
// is a molecule (not CCDC FDAT), else the question whether existing bonds go.
void stdbound(int);
