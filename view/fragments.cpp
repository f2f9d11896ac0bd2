// Fragment list operations.
#include "view/fragments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewdata.h"
#include "view/modeltrial.h"

namespace {

// Fragment numbers count from 1 while the records count from 0, so a number accepted here makes
// frag[n - 1] an allocated record even if the count exceeds the capacity.
bool isfragment(int n) { return frag && n >= 1 && n <= bc.nfrag && n <= bc.fragcap; }

bool refusednumber(int n) {
  if (isfragment(n)) return false;
  char text[64];
  std::snprintf(text, sizeof text, "Fragment number %d does not exist", n);
  msgbox(text, "Message");
  return true;
}

// The question is itself the format string and must hold exactly one %d for the fragment number.
bool asked(const char* question, int n) {
  char text[64];
  std::snprintf(text, sizeof text, question, n);
  return msgbox(text, "", MB_OK | MB_CANCEL) == MB_OK;
}

// The input atoms of fragment k (from 1) that exist: first and last, from 1.
struct AtomRange {
  int first, last;
  int size() const { return std::max(last - first + 1, 0); }
};
// Clamping to the atoms in memory keeps callers inside the arrays; an empty fragment, such as
// first 6 and last 5, gives size 0.
AtomRange atomsof(const _frag& f) { return {std::max(f.first, 1), std::min(f.last, bc.natom)}; }

// Input atom `to` (from 0) takes atom `from`'s place with every parallel record.
void copyatom(int from, int to) {
  inat[to] = inat[from];
  if (bc.hastfac && elip) elip[to] = elip[from];
  // The vector array can hold fewer records than there are atoms, so both indices are checked
  // against its own length.
  if (atvec && std::max(from, to) < atvecrecords()) atvec[to] = atvec[from];
  if (pdb.present && pdbat) pdbat[to] = pdbat[from];
}

// The connectivity entries of the deleted atoms go; the atoms after them move down.
void renumberconnectivity(const AtomRange& gone) {
  if (bc.conntab <= 0 || !bc.ibctab) return;
  const int d = gone.size();
  const int n = std::min(bc.conntab, bc.ibcmax);
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    _ibc e = bc.ibctab[k];
    auto inside = [&](int a) { return a >= gone.first && a <= gone.last; };
    // An entry goes when either of its ends is deleted, since a bond to a missing atom has no
    // meaning.
    if (inside(e.at1) || inside(e.at2)) continue;
    if (e.at1 > gone.last) e.at1 -= d;
    if (e.at2 > gone.last) e.at2 -= d;
    // Compacting in place works because kept never passes k, so no unread entry is overwritten.
    bc.ibctab[kept++] = e;
  }
  bc.conntab = kept;
}

}  // namespace

int delstr(int n) {
  recordcommand("delstr(" + std::to_string(n) + ")");
  if (bc.nfrag <= 1) {
    msgbox("The only fragment cannot be deleted", "Message");
    return 0;
  }
  if (refusednumber(n)) return 0;
  // The fragment is selected before the question, so it stays selected when the user cancels.
  bc.curfrag = n;
  if (!asked("Delete fragment number %d ?", n)) return 0;
  const AtomRange gone = atomsof(frag[n - 1]);
  const int d = gone.size();
  // Ascending order matters because source and target may overlap. Deleting atoms 4 to 6 of 10
  // moves index 6 to 3, then 7 to 4, up to 9 to 6.
  for (int a = gone.last + 1; d > 0 && a <= bc.natom; ++a) copyatom(a - 1, a - 1 - d);
  renumberconnectivity(gone);
  // Later records move down one place and their ranges by d, so with d = 3 a fragment of atoms 7
  // to 10 becomes 4 to 7 and the tiling holds.
  for (int k = n; k < bc.nfrag; ++k) {
    frag[k - 1] = frag[k];
    frag[k - 1].first -= d;
    frag[k - 1].last -= d;
  }
  --bc.nfrag;
  changenstr();
  tell(Told::fragmentdeleted);
  bc.curfrag = 1;
  // The last remaining fragment ends at the new atom count, 7 in that example.
  bc.natom = std::clamp(frag[bc.nfrag - 1].last, 0, bc.natom);
  bc.ngnatom = bc.natom;
  return 1;
}

int dupstr(int n) {
  recordcommand("dupstr(" + std::to_string(n) + ")");
  if (refusednumber(n)) return 0;
  bc.curfrag = n;
  if (!asked("Duplicate fragment number %d ?", n)) return 0;
  const AtomRange source = atomsof(frag[n - 1]);
  const int d = source.size();
  static const ModelBytes changed[] = {modelbytes(wxgen.dirty)};
  ModelTrial trial;
  if (!trial.begin(changed)) return 0;
  // Each allocation reports its own failure; the structure then goes back as it was.
  if (!ialinat(bc.natom + d + 20)) return 0;
  if (bc.nfrag >= bc.fragcap && !growblock(frag, bc.fragcap, bc.fragcap + 1)) return 0;
  const bool invert = askyesno("Invert the structure ?", "") == MB_YES;
  nonplotlist();
  ++bc.nfrag;
  stpeep();
  // The reference is taken only after the list has grown, as growing may move the records.
  _frag& copy = frag[bc.nfrag - 1];
  copy = frag[n - 1];
  // The fragments tile the input atoms: the copy follows the last atom.
  copy.first = bc.natom + 1;
  // An empty source gives last = first - 1, which still tiles.
  copy.last = bc.natom + d;
  for (int i = 0; i < d; ++i) {
    const int to = copy.first - 1 + i;
    copyatom(source.first - 1 + i, to);
    if (invert)
      for (double& c : inat[to].xyz) c = -c;
  }
  if (bc.conntab > 0) {
    bc.conntab = 0;
    msgbox("Connectivity table for the fragment has been deleted", "Message");
  }
  bc.nucatoms = 0;
  bc.ncalcatoms = 0;
  // The count rises only now because the copy's range was worked out from the old one: with 10
  // atoms, duplicating 4 to 6 fills 11 to 13.
  bc.natom = copy.last;
  bc.curfrag = bc.nfrag;
  bc.resort = 1;
  msgbox("Fragment duplicated - must recalculate to show new atoms", "Message");
  // Every failure return lies above this call, so the trial is kept only once the copy is
  // complete.
  trial.keep();
  enpeep();
  changenstr();
  tell(Told::fragmentduplicated);
  return 1;
}

// Returns 0 only when the user declines; 1 means the caller may go on, whether or not anything was
// cleared.
int zerotf() {
  if (!bc.hastfac) {
    bc.tfacton = 0;
    return 1;
  }
  if (bc.nfrag > 1 || !taniso()) return 1;
  if (msgbox("Using multiple structure fragments will destroy all temperature factors - do you want to proceed?", "",
             MB_OK | MB_CANCEL) != MB_OK)
    return 0;
  // The whole allocated capacity is cleared, not just the atoms in use, and a negative capacity
  // counts as 0 rather than turning into a huge size.
  if (elip) std::memset(static_cast<void*>(elip), 0, sizeof(_elip) * static_cast<std::size_t>(std::max(bc.natommax, 0)));
  bc.tfacton = 0;
  return 1;
}

int consolidatefragments() {
  if (msgbox("Consolidate all fragments into single structure ?", "", MB_OK | MB_CANCEL) != MB_OK) return 0;
  if (!frag || bc.fragcap < 1) return 0;
  // One range over all atoms satisfies the tiling without moving any atom record.
  frag[0].first = 1;
  frag[0].last = bc.natom;
  bc.nfrag = 1;
  bc.newextent = 1;
  changenstr();
  tell(Told::fragmentsconsolidated);
  return 1;
}

// Called once bc.nfrag has its new value.
void changenstr() {
  recordcommand("changenstr()");
  uihooks().fragmentsbar();
}
