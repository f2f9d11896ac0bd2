// PDB mode of an import.
#include "import/pdbmode.h"

#include "core/records.h"

// Switches on the flags of a PDB import and fills the residue record parallel to each input atom.
void setPDB() {
  pdb.present = 1;
  pdb.quickbond = 1;
  pdb.hide = 0;
  bc.impmolec = 1;
}

void addpdb(const _pdbat& p) {
  if (!pdbat || !inat || bc.natom < 1 || bc.natom > bc.natommax) return;
  pdbat[bc.natom - 1] = p;
}

int getimolec() { return bc.impmolec; }
