// Z-matrix atoms into the structure.
#include "input/zmatatoms.h"

#include <cstring>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "input/zmatrix.h"

namespace {

// Converted atom k into input atom i, with clear records: the slot may hold a deleted atom.
void takeatom(int i, int k) {
  const _zinat& z = zinat[k];
  inat[i] = _inat{};
  // These arrays run parallel to inat but may not be allocated, so each record is cleared only
  // where its array exists.
  if (atvec) atvec[i] = _atvec{};
  if (elip) elip[i] = _elip{};
  if (pdbat) pdbat[i] = _pdbat{};
  std::memcpy(inat[i].xyz, z.xyz, sizeof z.xyz);
  inat[i].type = z.type;
  std::memcpy(inat[i].label, z.label, sizeof inat[i].label);
  // The copy may fill the label to its last byte, so the terminator is forced.
  inat[i].label[sizeof inat[i].label - 1] = '\0';
  atomprop(i);
}

}  // namespace

void atomprop(int n) {
  if (!inat || n < 0 || n >= bc.natommax) return;
  const int t = inat[n].type;
  if (t == 0) {
    // setdeflt, applyelement and plainelement are given the atom number from 1, while n counts
    // from 0.
    setdeflt(n + 1, true);
    return;
  }
  // Entry 0 stands for unknown atoms (numbered 999 in the shipped tables): not an element.
  const int k = elementbynumber(t);
  if (k >= 1)
    applyelement(n + 1, k, nullptr);
  else
    plainelement(n + 1);
}

void resetbase() {
  if (bc.bndoption == Boundary::molecule || bc.bndoption == Boundary::inputatoms) return;
  bc.bndoption = Boundary::molecule;
  bc.slicemode = 0;
  bc.axtype = AxesType::cartesian;
  bc.rhombaxes = 0;
  for (int i = 0; i < 3; ++i) {
    bc.transoff[i] = 1;
    bc.cellabc[i] = 1.0;
    bc.cellang[i] = 90.0;
  }
  bc.lattice = Lattice::primitive;
  bc.latletter = 'P';
  bc.noncentric = 1;
  bc.curfrag = 1;
  bc.nfrag = 1;
}

bool zmataddquestion() {
  // With no atoms the left side is already true and no message appears.
  return bc.natom <= 0 || msgbox("Add the generated atoms to the input atom list and change to Cartesian axes?", "",
                                 MB_OK | MB_CANCEL) == MB_OK;
}

bool zmatreplacequestion() {
  return bc.natom <= 0 || msgbox("Replace the current input atoms with the new atoms and change to Cartesian axes?",
                                 "", MB_OK | MB_CANCEL) == MB_OK;
}

// Converts, then makes room, and only then writes, so both failures leave the atoms alone. With 5
// atoms and 3 rows, rows 0 to 2 go to slots 5 to 7 and natom becomes 8.
bool zmataddatoms() {
  if (!zmat2xyz()) return false;
  const int natom = bc.natom > 0 ? bc.natom : 0;
  // Equality grows the arrays too, which keeps a spare slot: 10 atoms and 3 rows with natommax 13
  // call ialinat.
  if (natom + nzmatat >= bc.natommax && !ialinat(natom + nzmatat)) return false;
  for (int k = 0; k < nzmatat; ++k) takeatom(natom + k, k);
  bc.natom = natom + nzmatat;
  resetbase();
  return true;
}

bool zmatreplaceatoms() {
  if (!zmat2xyz()) return false;
  if (bc.natommax <= nzmatat && !ialinat(nzmatat)) return false;
  // Must come before takeatom, whose atomprop looks types up in the element table. A failure is
  // reported and the replacement goes on.
  if (!readelem()) msgbox("Error in file ELEMENTS - standard defaults will be used", "Message");
  for (int k = 0; k < nzmatat; ++k) takeatom(k, k);
  // Slots past the new count keep their old records; takeatom clears such a slot when it is used
  // again.
  bc.natom = nzmatat;
  resetbase();
  return true;
}
