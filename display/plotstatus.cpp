// Non-plotting generated atoms, and the calculation output options.
#include "display/plotstatus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

// Formats with one number leave `b` unused, which printf allows. Text beyond 119 characters is
// cut.
std::string format(const char* f, int a, int b = 0) {
  char text[120];
  std::snprintf(text, sizeof text, f, a, b);
  return text;
}

// Generated atoms that exist: never past the array.
int generated() { return gnatom ? std::clamp(bc.ngnatom, 0, std::max(bc.gnatommax, 0)) : 0; }

bool confirmed(const std::string& question) { return msgbox(question, "", MB_OK | MB_CANCEL) == MB_OK; }

}  // namespace

void restoreatoms() {
  // The stored count decides here; the plot codes themselves are not searched.
  if (bc.nxad == 0) {
    msgbox("There are no non-plotting atoms");
  } else if (confirmed(format("There are %d non-plotting atoms - restore all to plotting ?", bc.nxad))) {
    const int n = generated();
    // The sign alone marks an atom as non-plotting, so the absolute value brings its old code
    // back: -3 becomes 3, and 0 stays 0.
    for (int i = 0; i < n; ++i) gnatom[i].plotcode = std::abs(gnatom[i].plotcode);
    bc.nmolfound = 0;
    bc.nxad = 0;
  }
  bc.noldnplot = 0;
}

PlotStatFields plotstatfields() { return {bc.pstatfrom, bc.pstatto, bc.pstataction, bc.interbomode}; }

bool applyplotstat(const PlotStatFields& f) {
  bc.pstatfrom = f.start;
  bc.pstatto = f.end;
  bc.pstataction = f.action;
  bc.interbomode = f.bondmode;
  // The end is fixed in three ordered steps. With start 5 and 100 atoms, an end of 0 or 3 becomes
  // 5 and an end of 250 becomes 100. The last step can put the end below a start that is too
  // large; the start check further down refuses that case.
  if (bc.pstatto == 0) bc.pstatto = bc.pstatfrom;
  if (bc.pstatto < bc.pstatfrom) bc.pstatto = bc.pstatfrom;
  if (bc.pstatto > bc.ngnatom) bc.pstatto = bc.ngnatom;

  // Restoring all needs no range, so it comes before the start check and works with an invalid
  // start too. The result is true even when the question was cancelled, which lets the dialog
  // close.
  if (bc.pstataction == 1) {
    restoreatoms();
    bc.resort = 1;
    bc.newextent = 1;
    return true;
  }
  const int n = generated();
  const int start = bc.pstatfrom;
  // `n` can be smaller than bc.ngnatom when the array is missing or shorter, hence both
  // comparisons.
  if (start < 1 || start > bc.ngnatom || start > n) {
    msgbox("Start atom number is invalid");
    return false;
  }
  // Keeps the loops below inside the array.
  const int end = std::min(bc.pstatto, n);
  if (bc.pstataction == 2) {
    if (confirmed(format("Restore generated atoms %d through %d to plotting ?", start, bc.pstatto))) {
      // Atom numbers count from 1 and the array from 0: atoms 3 through 5 are elements 2, 3 and 4.
      for (int i = start - 1; i < end; ++i) gnatom[i].plotcode = std::abs(gnatom[i].plotcode);
      bc.resort = 1;
    }
  } else if (bc.pstataction == 3) {
    if (confirmed(format("Mark generated atoms %d through %d as non-plotting ?", start, bc.pstatto))) {
      // Codes 0 (never drawn) and those already negative stay as they are.
      for (int i = start - 1; i < end; ++i)
        if (gnatom[i].plotcode > 0) gnatom[i].plotcode = -gnatom[i].plotcode;
    }
  }
  // Also reached for action 0 and after a cancelled question.
  bc.newextent = 1;
  return true;
}

CalcOutFields calcoutfields() {
  CalcOutFields f;
  // The record stores what is left out, so a 0 in noprint means a ticked box.
  f.faces = bc.noprint[0] == 0;
  f.cellcrystal = bc.noprint[1] == 0;
  f.cellcartesian = bc.noprint[2] == 0;
  f.allatoms = bc.noprint[3] == 0;
  f.polyhedra = bc.noprint[4] == 0;
  f.bonds = bc.noprint[5] == 0;
  f.angles = bc.listangles != 0;
  f.interfrag = bc.interfrag != 0;
  f.output = bc.calcout;
  // listangles holds the switch and the choice in one number: 0 is off, 1 the first atom of each
  // set, 2 all atoms. When it is off, the choice is not kept and shows as 0 next time.
  f.which = bc.listangles != 0 ? bc.listangles - 1 : 0;
  return f;
}

void storecalcout(const CalcOutFields& f) {
  // The order must match the noprint indices that calcoutfields reads.
  const bool listed[6] = {f.faces, f.cellcrystal, f.cellcartesian, f.allatoms, f.polyhedra, f.bonds};
  for (int i = 0; i < 6; ++i) bc.noprint[i] = listed[i] ? 0 : 1;
  bc.interfrag = f.interfrag ? 1 : 0;
  bc.calcout = f.output;
  bc.listangles = f.angles ? f.which + 1 : 0;
}
