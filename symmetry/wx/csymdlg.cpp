// The symmetry option dialog and the symmetry input loop with the real dialogs.
#include "symmetry/wx/csymdlg.h"

#include <wx/button.h>
#include <wx/radiobox.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "symmetry/symoption.h"
#include "symmetry/wx/csymct.h"
#include "symmetry/wx/csymcu.h"
#include "symmetry/wx/csymnote.h"
#include "symmetry/wx/csympt.h"

namespace {
// Asks how the symmetry of the structure is given and connects the input loop to the real windows.
// WindowDialogs implements the loop's interface by opening a new dialog object for each call, so
// nothing passes between two openings except through the bc record. Csymdlg shows the five options
// and the no-symmetry kind, and leaves storing the choice to symoptionok.
enum { ID_OPTION = 6022, ID_NOSYMKIND = 6027 };

// Every opening is a dialog of its own; what they share lives in the structure record.
class WindowDialogs : public SymmetryDialogs {
 public:
  explicit WindowDialogs(wxWindow* parent) : parent_(parent) {}
  int spacegroup() override { return Csymnote().dodialog(parent_); }
  int pointgroup() override { return Csympt().dodialog(parent_); }
  int cartesian() override { return Csymct().dodialog(parent_); }
  int custom() override { return Csymcu().dodialog(parent_); }
  int option() override { return Csymdlg().dodialog(parent_); }

 private:
  // Not owned; the window must outlive the loop.
  wxWindow* parent_;
};
}  // namespace

int Csymdlg::dodialog(wxWindow* parent) {
  // Kept from before the dialog runs, so that Cancel returns the option that was in force,
  // including 0 if none was.
  const int entry = bc.symopt;
  // Options count from 1 and radio entries from 0, and the result is held within 0..4. Option 3
  // gives entry 2; option 0 would give -1 and becomes 0; a stray 7 would give 6 and becomes 4.
  option = bc.symopt - 1 < 0 ? 0 : bc.symopt - 1 > 4 ? 4 : bc.symopt - 1;
  // Preselects the no-symmetry kind: Molecule when bc.ptgsym is nonzero, otherwise Crystal.
  molecule = bc.ptgsym ? 1 : 0;
  if (!initvalidialog(parent, "Symmetry Option", "STR_INPUT1_SYMMETRY")) return 0;
  wxDesignerfunc();
  DDX_Radio(ID_OPTION, option);
  DDX_Radio(ID_NOSYMKIND, molecule);
  // Cancel leaves the record alone, as option and molecule are members of this dialog until
  // symoptionok stores them.
  if (MyShowModal() != ID_DIALOG_OK) return entry;
  return symoptionok(option, molecule);
}

void Csymdlg::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  // The order must match the option numbers, since the entry plus 1 is the option: "Cartesian
  // matrices" is entry 2 and option 3.
  const wxString options[] = {"Space group from table", "Point group from table", "Cartesian matrices",
                              "Custom point or space group", "Use no symmetry - "};
  top->Add(new wxRadioBox(this, ID_OPTION, "Option", wxDefaultPosition, wxDefaultSize, 5, options, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL | wxEXPAND, b);
  const wxString kinds[] = {"Crystal", "Molecule"};
  top->Add(new wxRadioBox(this, ID_NOSYMKIND, "Use no symmetry", wxDefaultPosition, wxDefaultSize, 2, kinds, 2,
                          wxRA_SPECIFY_COLS),
           0, wxALL | wxEXPAND, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, b);
  SetSizerAndFit(top);
}

void getsymmetry(wxWindow* parent) {
  WindowDialogs dialogs(parent);
  // Calls the overload that takes a SymmetryDialogs, which runs the loop; it is not a recursion.
  getsymmetry(dialogs);
}
