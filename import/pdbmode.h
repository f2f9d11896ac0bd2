// The protein side of an import: the PDB display switched on for it, and the residue record
// kept with each input atom while it is on.
#pragma once

#include "core/arrays.h"

// PDB display on (all atoms shown, quick bonds) and the import marked as a molecule.
void setPDB();
// Copies `p` into the PDB record of the input atom added last; nothing without PDB records.
void addpdb(const _pdbat& p);
// The import is a molecule (bc.impmolec).
int getimolec();
