// Added hydrogens dialog.
#include "input/wx/caddh.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/addhydrogen.h"

namespace {
// Shows a two-choice dialog that starts from the stored action and, once accepted, passes the
// choice to addhydrogenok, whose result becomes the dialog's own.
enum { ID_ACTION = 7881 };
}  // namespace

bool Caddh::dodialog(wxWindow* parent) {
  action = bc.addhaction;
  if (!initvalidialog(parent, "Add Hydrogen Atoms", "ADDHYDROGEN")) return false;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  const wxString choices[] = {"Add hydrogens", "Change types for hydrogen weights"};
  top->Add(new wxRadioBox(this, ID_ACTION, "Action", wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                          wxRA_SPECIFY_COLS),
           0, wxEXPAND | wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
  // The binding finds the radio box by its id, so the box has to exist by now; choice 0 is the
  // upper entry, 1 the lower.
  DDX_Radio(ID_ACTION, action);
  if (MyShowModal() != ID_DIALOG_OK) return false;
  return addhydrogenok(action);
}
