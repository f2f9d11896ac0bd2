// Finishing an import: the last call of every filter. It removes duplicate atoms, moves title,
// cell, lattice and symbols of the file into the structure, decides the symmetry (space group
// by symbol or number, the file's operators, a lattice alone, or P1), sets the boundary,
// treats a few formats apart, and offers the bond generation.
#pragma once

#include "import/imprecords.h"

// Set by the CIF reader when its data block's name begins with "CSD_CIF_".
extern bool isCSD;

// `forcexyz`: the file's operators are used even when "Use positions as xyz" is off (SHELX,
// ORTEP, RIETAN and other formats that list operators alone). True when the import is
// complete; false when it had to stop, and the structure in memory before the import is back:
// a file without atoms ("No atoms found in import file") or with a cell the structure file
// cannot keep is refused.
[[nodiscard]] bool endimport(bool forcexyz, _lsymm ls);

// The input atoms' labels as one word of the structure file: blanks and control characters
// dropped at their ends and "_" inside (labelfield).
void cleanlabels();

// The single operator `text` (such as "X,Y,Z;") as the structure's operator list.
void setoperators(const char* text);
// The view and boundary options a structure shown as a molecule starts from: no slice, no
// display or boundary forms, no initial rotation.
void moleculereset();

// Removes every input atom that lies closer than wxgen.tol along x, y and z (as stored, no
// lattice translation) to an earlier atom that stays, with its thermal, vector and PDB
// records; says so once ("Duplicate atoms (multiple occupancies?) are being removed").
void remdup();
// The work of the last remdup: the positions it compared and the atoms it moved down. A test
// watches it stay linear in the number of atoms, whatever they are copies of.
[[nodiscard]] long long remdupwork();
