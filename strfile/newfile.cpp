#include "strfile/newfile.h"

#include <algorithm>
#include <string>

#include "calc/calccommand.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/commandchanges.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/viewdata.h"
#include "core/viewutil.h"
#include "strfile/layout.h"
#include "strfile/readfile.h"

namespace {

// The fields of the structure as the file expects them; the changes stay in memory. False
// when memory ran out.
bool prepareforsave() {
  if (atvec) testvec();  // all-zero vectors are dropped, with hasvectors
  if (bc.ngnatom != 0) nonplotlist();  // deletions and moved labels by identity key
  if (bc.ortbw != 0) bc.ortbw = 1;
  bc.hastfac = taniso();
  strtfform = !bc.hastfac ? 0 : bc.tfacton ? 2 : 1;
  if (bc.nfrag == 0) bc.nfrag = 1;
  // The fragment count is written with the fragments' records, so fragment mode needs one.
  if (bc.bndoption == Boundary::inputatoms && (!frag || bc.fragcap < 1 || bc.nfrag < 1) && !wholefragment())
    return false;
  if (bc.dispformmode == 1 && bc.nformdisp == 0) bc.dispformmode = 2;
  if (bc.dispformmode == 2) bc.nformdisp = 0;
  // A letter the file cannot hold as itself (a control character of a damaged file) would be
  // written "@" and read back as a blank: the lattice gives it.
  if (!charkept(bc.latletter))
    bc.latletter =
        bc.lattice >= Lattice::primitive && bc.lattice <= Lattice::rhombohedral ? "PABCFIR"[bc.lattice - 1] : 'P';
  for (int i = 0; planegen && i < bc.nplanegen && i < bc.planegencap; ++i)
    planegen[i].bwpat = std::clamp(planegen[i].bwpat, 0, 15);
  for (int i = 0; cylgen && i < bc.ncylgen && i < bc.cylgencap; ++i)
    cylgen[i].bwpat = std::clamp(cylgen[i].bwpat, 0, 15);
  return true;
}

// Every row, the reals taking the values the file gives them; `moved` is set when one did.
bool writerecords(AtomicFile& out, bool& moved) {
  std::string line;
  return strwalk([&](const StrRecord& rec, int item, int sub) {
    line.clear();
    return strformat(rec, item, sub, line, &moved) && out.puts(line);
  });
}

// The structure whose values have just become those of its file, made as a reopening of the
// file makes it: what the reading derives from them and, once calculated, the calculation and
// the picture measured as the next paint measures it. True when that changed what the file
// holds. The calculation's messages were shown when it was made first: they go to the log.
bool asreopened() {
  const bool inverted = mainfragmentinverse();
  if (wxgen.datastate != DataState::calculated) return inverted;
  ScopedLoggedUi quiet;
  const int calcout = bc.calcout, recalc = bc.recalc;
  bc.calcout = 0;  // a save writes no calculation output
  calculatekeptview();
  bc.calcout = calcout;
  bc.recalc = recalc;
  bc.newextent = 1;
  uihooks().measurepicture();
  tell(Told::keptasfile);
  return true;
}

}  // namespace

int nfinoutw(const char* path) {
  // A structure whose values hold more digits than the file keeps is written once more after
  // taking the file's values, so that the file is the one its reopening saves.
  for (bool again = false;;) {
    AtomicFile out(path);
    if (!out.open()) {
      msgbox("File open for write failed");
      return 0;
    }
    if (!prepareforsave()) return 0;  // the allocation has said why
    bool moved = false;
    bool ok = out.puts("ORUNIV2\n") && writerecords(out, moved) && out.puts("    \n");
    if (ok && moved && !again && asreopened()) {
      out.abandon();
      again = true;
      continue;
    }
    if (!ok || !out.commit()) {
      out.abandon();
      msgbox("Error writing data file - probably out of space on disk");
      return 0;
    }
    return 1;
  }
}

void finoutw(const char* path, int& error) { error = nfinoutw(path) == 1 ? 0 : 1; }
