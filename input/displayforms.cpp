// Crystal forms for display.
#include "input/displayforms.h"

#include <algorithm>
#include <cstdio>

#include "core/alerts.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/viewutil.h"

namespace {
// Maintains the display forms, infm[0] with its count bc.nformdisp, for a dialog: it prints rows,
// grows and shrinks the list and stores the choice made with OK. Reading and deleting go by the
// count clamped to the table size, which keeps row indices inside infm. The warning test belongs
// before displayformsok, which can replace or drop independent forms.
int formlimit() { return std::clamp(bc.maxform, 0, MAXFORM); }
int formsshown() { return std::clamp(bc.nformdisp, 0, MAXFORM); }
}  // namespace

std::string displayformline(int i) {
  if (i < 0 || i >= formsshown()) return {};
  const _infm& f = infm[0][i];
  char line[96];
  std::snprintf(line, sizeof line, " %4d   %5d %5d %5d    %8.4f", i + 1, f.hkl[0], f.hkl[1], f.hkl[2], f.dist);
  return line;
}

bool displayformsaddroom() {
  if (bc.nformdisp + 1 > formlimit()) {
    toomany(bc.nformdisp, "display forms");
    return false;
  }
  ++bc.nformdisp;
  return true;
}

bool displayformdelete(int n) {
  if (n < 1 || n > formsshown()) return false;
  char question[64];
  std::snprintf(question, sizeof question, "Delete display form number %d ?", n);
  if (msgbox(question, "", MB_YES_NO) != MB_YES) return false;
  // Form n sits at index n - 1, so later forms move down one: deleting 2 of 5 copies indices 2 to
  // 4 onto 1 to 3.
  std::copy(infm[0] + n, infm[0] + formsshown(), infm[0] + n - 1);
  --bc.nformdisp;
  return true;
}

bool displayformswarning(int choice) {
  return bc.dispformmode == DispFormMode::independent && bc.nformdisp > 0 &&
         (choice == DispFormMode::sameAsBoundary || choice == DispFormMode::none);
}

void displayformsok(int choice, int facesym) {
  // Stored before the switch, because copying the boundary forms also brings their face symmetry.
  bc.facesymdisp = facesym;
  switch (choice) {
    case DispFormMode::sameAsBoundary:
      // Without boundary forms the display forms stay as they are.
      if (bc.nformbnd != 0) setdcrys();
      bc.dispformmode = DispFormMode::sameAsBoundary;
      break;
    case DispFormMode::independent:
      bc.dispformmode = DispFormMode::independent;
      break;
    case DispFormMode::none:
      bc.dispformmode = DispFormMode::none;
      bc.nformdisp = 0;
      bc.nedge = 0;
      bc.ncorner = 0;
      break;
    default:
      break;
  }
}
