// Boundary input without a display: the option loop and the boundary dialogs' arithmetic.
#include "input/boundaryinput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/alerts.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "core/viewutil.h"

namespace {

// Per-atom distances exist for the first six boundary forms and the first 60 input atoms
// (the rows and columns of bc.indivdst, from 1).
constexpr int indivforms = 6;
constexpr int indivatoms = 60;

// The smaller of bc.maxformb and 60, never negative: 200 gives 60, 40 gives 40.
int atomlimit() { return std::clamp(bc.maxformb, 0, indivatoms); }
int formlimit() { return std::clamp(bc.maxform, 0, MAXFORM); }

// One flag for each axis: 1 switches lattice translation off, 0 leaves it on. The dialogs' check
// boxes mean the opposite, so the code that loads and stores them inverts the value.
void settransoff(int a, int b, int c) {
  bc.transoff[0] = a;
  bc.transoff[1] = b;
  bc.transoff[2] = c;
}

// The distance row of boundary form f (from 1) at the form's own distance, for every atom.
void filldistancerow(int f) {
  // Forms past the sixth have no row, so callers may pass any form number. Rows and atoms count
  // from 1, while the form itself is at f - 1 in infm[1], the boundary set.
  if (f < 1 || f > indivforms || f > bc.nformbnd) return;
  const int atoms = std::min(bc.natom, indivatoms);
  for (int a = 1; a <= atoms; ++a) bc.indivdst[f][a] = infm[1][f - 1].dist;
}

// Switches per-atom distances on and offers to set them all from the forms; false on Cancel.
bool indivstart() {
  // Set before the question, so it stays on after Cancel; only the filling of the rows is skipped.
  bc.indivdist = 1;
  if (msgbox("Do you want to set all atom central distances to the overall values?", "", MB_OK | MB_CANCEL) !=
      MB_OK)
    return false;
  for (int f = 1; f <= bc.nformbnd; ++f) filldistancerow(f);
  return true;
}

// Checks the slot against the array and not against the number of forms in use. Set 0 holds the
// display forms, set 1 the boundary forms.
bool validform(int set, int n) { return (set == 0 || set == 1) && n >= 1 && n <= MAXFORM; }

}  // namespace

// Tells the user which limit is exceeded, for example with a seventh form. Callers test this
// before indivstart, which does not check the limits itself.
bool individualroom() {
  if (bc.nformbnd > indivforms) {
    msgbox("Too many forms for independent distances");
    return false;
  }
  if (bc.natom > atomlimit()) {
    msgbox("Too many atoms for independent distances");
    return false;
  }
  return true;
}

// ---- the option loop

namespace {
// Chooser buttons 0 to 4 stand for options 1 to 5, buttons 5 to 9 for options 7 to 11.
const int buttonoptions[10] = {Boundary::unitcell,       Boundary::forms,          Boundary::slice,
                               Boundary::molecule,       Boundary::celllimits,     Boundary::sphere,
                               Boundary::cellsmolecules, Boundary::formsmolecules, Boundary::slicemolecules,
                               Boundary::spheremolecules};
}  // namespace

int chooserbutton(int option) {
  for (int k = 0; k < 10; ++k)
    if (buttonoptions[k] == option) return k;
  return -1;  // option 6 has no button: the chooser opens with none checked
}

// The inverse of chooserbutton; 0 stands for no option.
int chooseroption(int button) { return button >= 0 && button < 10 ? buttonoptions[button] : 0; }

int chooserclick(int current, int clicked) { return clicked >= 0 && clicked < 10 ? clicked : current; }

// Each pass opens the dialog of the current option. A dialog that leaves bc.bndoption nonzero ends
// the loop; one that sets it to 0 brings up the chooser, whose choice becomes the current option
// and has its dialog opened on the next pass.
void getboundary(BoundaryDialogs& dialogs) {
  int r = 0;  // the chooser's last result
  for (;;) {
    // Kept because a dialog may change bc.bndoption; it is needed afterwards for the comparison
    // and the chooser's preselection.
    const int saved = bc.bndoption;
    switch (saved) {
      case Boundary::unitcell:
      case Boundary::forms:
      case Boundary::slice:
      case Boundary::molecule:
      case Boundary::celllimits:
      case Boundary::sphere:
      case Boundary::cellsmolecules:
      case Boundary::spheremolecules:
        dialogs.open(saved);
        break;
      case Boundary::formsmolecules:
      case Boundary::slicemolecules:
        // Whole molecules never use per-atom distances or offsets.
        dialogs.open(saved);
        // Only when the dialog kept its option; on a return to the chooser the per-atom distances
        // stay as they were.
        if (bc.bndoption == saved) bc.indivdist = 0;
        break;
      case Boundary::inputatoms:
        if (msgbox("Special boundary condition: Input atoms = generated atoms. Do you want to change ?", "",
                   MB_YES_NO) == MB_YES) {
          // Yes leads to the chooser below with translations on; No keeps the option, switches
          // translations off and so ends the loop.
          bc.bndoption = 0;
          settransoff(0, 0, 0);
        } else {
          settransoff(1, 1, 1);
        }
        break;
      // With option 0 the chooser follows at once; any other value without a case ends the loop
      // unchanged.
      default:
        break;
    }
    if (bc.bndoption == 0) {
      bc.bndoption = saved;  // the chooser preselects the option that was current
      r = dialogs.chooser();
      // Cleared again so that the test below does not take the preselected option for a finished
      // choice; the user's choice is in r.
      bc.bndoption = 0;
    }
    if (bc.bndoption != 0) break;
    // Nothing was chosen. After a No the loop starts again with option 0, so the chooser comes
    // back without the former option preselected.
    if (r <= 0) {
      if (msgbox("A boundary option must be selected - do you want to select no bounds (molecule) ?", "",
                 MB_YES_NO) == MB_YES) {
        bc.bndoption = Boundary::molecule;
        bc.slicemode = 0;
        settransoff(1, 1, 1);
        break;
      }
      continue;
    }
    bc.nedge = 0;
    // Options up to slice keep the display faces; from molecule on they are dropped. Independent
    // faces are dropped only if the user does not want to keep them.
    if (r > Boundary::slice && bc.nformdisp != 0) {
      if (bc.dispformmode == 1) {
        if (msgbox("Keep independent display faces?", "", MB_YES_NO) != MB_YES) {
          bc.dispformmode = 0;
          bc.nformdisp = 0;
        }
      } else {
        bc.nformdisp = 0;
      }
    }
    bc.bndoption = r;
  }
  // Done once, after the option is settled, and not when independent display faces are in use.
  if (bc.nformbnd != 0 && bc.dispformmode == 0) setdcrys();
}

// ---- unit cell

UnitCellFields unitcellfieldsofbc() {
  UnitCellFields f;
  f.primcell = static_cast<int>(bc.primcell);
  f.subopt = bc.ucellsubopt;
  f.defopt = bc.bnddefopt;
  f.dist = bc.bnddist;
  return f;
}

void applyunitcell(const UnitCellFields& f) {
  bc.bndoption = Boundary::unitcell;
  bc.slicemode = 0;
  bc.primcell = f.primcell != 0 ? 1 : 0;
  bc.facesymbnd = 2;
  // Must come before the next line, which may take the cell type from bc.lattice.
  if (bc.lattice == 0) bc.lattice = Lattice::primitive;
  const int celltype = bc.primcell == 0 ? Lattice::primitive : bc.lattice;
  bc.ucellsubopt = f.subopt;
  bc.bnddist = f.dist;
  setfopt(celltype);
  settransoff(0, 0, 0);
}

std::string boundaryformline(int i) {
  if (i < 0 || i >= MAXFORM) return {};
  const _infm& f = infm[1][i];
  double d = 0;
  // The d-spacing of the plane, printed last, after the form's own distance. The row is checked
  // only against the array size, so the caller must stop at bc.nformbnd.
  dspace(f.hkl[0], f.hkl[1], f.hkl[2], d);
  char line[128];
  std::snprintf(line, sizeof line, " %4d   %5d %5d %5d    %8.4f   %8.4f", i + 1, f.hkl[0], f.hkl[1], f.hkl[2],
                f.dist, d);
  return line;
}

// ---- forms

FormsFields formsfieldsofbc() {
  FormsFields f;
  for (int i = 0; i < 3; ++i) f.trans[i] = bc.transoff[i] == 0;
  f.individual = bc.indivdist != 0;
  f.facesym = bc.facesymbnd;
  return f;
}

// Translations and face symmetry are stored first and remain even when 0 is returned because the
// limits are exceeded or the question was cancelled.
int formsok(const FormsFields& f) {
  bc.slicemode = 0;
  for (int i = 0; i < 3; ++i) bc.transoff[i] = f.trans[i] ? 0 : 1;
  bc.facesymbnd = f.facesym;
  if (!f.individual) {
    bc.indivdist = 0;
    return 1;
  }
  // Already on: return without the question, so that distances set for single atoms are not
  // overwritten.
  if (bc.indivdist) return 1;
  if (!individualroom()) {
    bc.indivdist = 0;
    return 0;
  }
  return indivstart() ? 1 : 0;
}

void formsreset(bool individual) {
  if (!individual || !individualroom()) return;
  (void)indivstart();
}

bool formsaddroom() {
  if (bc.nformbnd + 1 > formlimit()) {
    toomany(bc.nformbnd, "boundary forms");
    return false;
  }
  // The count goes up before the new form has any values; cancelling the form editor on a new form
  // takes it down again.
  ++bc.nformbnd;
  return true;
}

void formsafteredit(int before) {
  // The argument is the number of forms before the edit, so only added ones get a row: from 3 to 5
  // forms, rows 4 and 5 are filled and rows 1 to 3 keep their values.
  for (int f = std::max(before, 0) + 1; f <= bc.nformbnd; ++f) filldistancerow(f);
}

bool formsdelete(int n) {
  if (n < 1 || n > bc.nformbnd || bc.nformbnd > MAXFORM) return false;
  char question[64];
  std::snprintf(question, sizeof question, "Delete boundary form number %d ?", n);
  if (msgbox(question, "", MB_YES_NO) != MB_YES) return false;
  // The form numbers count from 1 and the array from 0: deleting form 2 of 5 moves forms 3 to 5
  // into the places of 2 to 4. The count may drop only after this loop, which still needs the old
  // one.
  for (int i = n; i < bc.nformbnd; ++i) infm[1][i - 1] = infm[1][i];
  // The distance row goes with its form.
  for (int f = n; f < indivforms; ++f)
    for (int a = 1; a <= indivatoms; ++a) bc.indivdst[f][a] = bc.indivdst[f + 1][a];
  --bc.nformbnd;
  return true;
}

// ---- form editor

int& formcount(int set) { return set == 0 ? bc.nformdisp : bc.nformbnd; }

FormFields formfieldsof(int set, int n) {
  FormFields f;
  if (!validform(set, n)) return f;
  const _infm& r = infm[set][n - 1];
  for (int i = 0; i < 3; ++i) f.hkl[i] = r.hkl[i];
  f.dist = r.dist;
  return f;
}

bool setrevform(int set, int n, const FormFields& f) {
  // Tested before anything is written, so a refused form keeps its stored values. Indices 0 0 0
  // describe no plane.
  if (f.hkl[0] == 0 && f.hkl[1] == 0 && f.hkl[2] == 0) {
    msgbox("Indices cannot all be zero");
    return false;
  }
  if (!validform(set, n)) return false;
  _infm& r = infm[set][n - 1];
  r.dist = f.dist;
  for (int i = 0; i < 3; ++i) r.hkl[i] = f.hkl[i];
  return true;
}

bool formdiffers(int set, int n, const FormFields& f) {
  const FormFields stored = formfieldsof(set, n);
  // The distance has a tolerance of 5e-6, so rounding alone does not raise the save question;
  // indices must match exactly.
  return std::fabs(stored.dist - f.dist) > 5e-6 || stored.hkl[0] != f.hkl[0] || stored.hkl[1] != f.hkl[1] ||
         stored.hkl[2] != f.hkl[2];
}

std::string formeditheading(const FormEditState& s) {
  char line[80];
  std::snprintf(line, sizeof line, "%s %s form number %d", s.isnew ? "Add" : "Revise",
                s.set == 0 ? "display" : "boundary", s.n);
  return line;
}

bool formeditonlast(const FormEditState& s) { return s.n >= formcount(s.set); }

bool formeditlast(FormEditState& s, const FormFields& shown, const std::function<bool()>& save) {
  if (s.n <= 1) return false;
  // An unchanged old form is left without a question. Declining drops a new form from the count,
  // whereas for an old one it only discards the edits. Indices refused by setrevform keep the
  // editor where it is.
  if (s.isnew || formdiffers(s.set, s.n, shown)) {
    if (save()) {
      if (!setrevform(s.set, s.n, shown)) return false;
    } else if (s.isnew) {
      --formcount(s.set);
    }
  }
  s.isnew = false;
  --s.n;
  // The list selection moves along with the form number here and in formeditnext.
  --bc.listsel;
  return true;
}

bool formeditnext(FormEditState& s, const FormFields& shown, const std::function<bool()>& save) {
  int& count = formcount(s.set);
  bool opened = false;
  // On the last form the next slot is opened before the current form is saved, and opened records
  // this so that a refused save can undo it.
  if (s.n >= count) {
    if (s.n >= formlimit()) {
      toomany(s.n, "forms");
      return false;
    }
    stpeep();
    ++count;
    opened = true;
  }
  if (s.isnew || formdiffers(s.set, s.n, shown)) {
    if (save()) {
      if (!setrevform(s.set, s.n, shown)) {
        if (opened) --count;
        return false;
      }
    } else if (s.isnew) {
      // A declined new form does not stay: the slot just opened takes its place.
      --count;
      // Example: new form 5 is declined after slot 6 was opened. The count falls from 6 back to 5
      // and the editor stays on number 5, still new.
      s.isnew = true;
      return true;
    }
  }
  ++s.n;
  ++bc.listsel;
  // The form stepped to is new only if its slot was opened in this step.
  s.isnew = opened;
  return true;
}

void formeditcancel(const FormEditState& s) {
  // Only the form being added is taken back; forms stored by earlier steps remain.
  if (s.isnew && formcount(s.set) > 0) --formcount(s.set);
}

// ---- molecule, translation limits, whole molecules

void bndnoneok() {
  // The same settings as the "no bounds" answer in getboundary; keep the two in step.
  bc.bndoption = Boundary::molecule;
  bc.slicemode = 0;
  settransoff(1, 1, 1);
}

void bndtrok(const bool enabled[3], const int lower[3], const int upper[3]) {
  for (int i = 0; i < 3; ++i) {
    // The limits are stored for every axis, including those whose translation is switched off.
    bc.transoff[i] = enabled[i] ? 0 : 1;
    bc.celllim[0][i] = lower[i];
    bc.celllim[1][i] = upper[i];
  }
  bc.bndoption = Boundary::celllimits;
  bc.slicemode = 0;
}

void bndmolok(const int cells[3], int which) {
  // Held to 1 to 20 cells along each axis: 0 becomes 1 and 25 becomes 20, without a message.
  for (int i = 0; i < 3; ++i) bc.molcells[i] = std::clamp(cells[i], 1, 20);
  bc.molwhich = which != 0 ? 1 : 0;
  bc.bndoption = Boundary::cellsmolecules;
  bc.slicemode = 0;
}
