// Removing rotations; clinographic viewing.
#include "view/wx/cremrot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/matrix.h"
#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"
#include "view/clinoview.h"
#include "view/steprotation.h"

namespace {
// Both dialogs give their radio box the id ID_CHOICE; each window creates just one control with
// it, so the two do not meet.
enum : int { ID_CHOICE = 6022, ID_FRAGTITLE = 6181, ID_REPLOTREMOVE = 6148, ID_REPLOT = 6170 };
}  // namespace

int Cremrot::dodialog(wxWindow* parent) {
  // Both members are set again at each opening, so a choice made earlier in the same object is not
  // carried over.
  replot = true;
  choice = 0;
  if (!initvalidialog(parent, "Remove Rotations", "STR_ROTATE_REMOVE")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxCheckBox(this, ID_REPLOTREMOVE, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(70, 20);
  addhelpcancelok(this, head);
  top->Add(head, 0, wxALL, b);
  // Created empty but 270 wide, so that the layout leaves room for the fragment title, which is
  // set only after the sizer has been fitted.
  top->Add(new wxStaticText(this, ID_FRAGTITLE, "", wxDefaultPosition, wxSize(270, -1)), 0, wxALL, b);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The order of these texts gives the meaning of choice: the first button is 0, the second 1, and
  // that number goes to remorot unchanged.
  const wxString choices[] = {"Return to original orientation", "Return to initial orientation "};
  row->Add(new wxRadioBox(this, ID_CHOICE, "-", wxDefaultPosition, wxDefaultSize, 2, choices, 1, wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* note = new wxBoxSizer(wxVERTICAL);
  note->Add(new wxStaticText(this, wxID_ANY, "Initial orientation is after slice, initial "), 0, wxALL, b);
  note->Add(new wxStaticText(this, wxID_ANY, "and clinographic rotations"), 0, wxALL, b);
  row->Add(note, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(row, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOTREMOVE, replot);
  DDX_Radio(ID_CHOICE, choice);
  SetDlgItemText(ID_FRAGTITLE, fragmenttitle());
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The rotations are removed whether or not Replot is ticked. A result of 0 therefore does not
  // tell a caller that nothing changed: OK with Replot cleared gives it as well.
  remorot(choice);
  return replot ? 1 : 0;
}

int Cclino::dodialog(wxWindow* parent) {
  replot = true;
  // The radio box lists On first, so the flag is turned round: clinoon 1 gives state 0 (On),
  // clinoon 0 gives state 1 (Off).
  state = 1 - wxgen.clinoon;
  if (!initvalidialog(parent, "Clinographic Viewing", "STR_ROTATE_CLINO")) return 0;
  const int b = wxgen.border;
  auto* left = new wxBoxSizer(wxVERTICAL);
  const wxString states[] = {"On", "Off"};
  left->Add(new wxRadioBox(this, ID_CHOICE, "-", wxDefaultPosition, wxDefaultSize, 2, states, 1, wxRA_SPECIFY_COLS),
            0, wxALL, b);
  left->Add(20, 10);
  left->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALL, b);
  auto* right = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, right);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 0, wxALL, b);
  top->Add(20, 20);
  top->Add(right, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOT, replot);
  DDX_Radio(ID_CHOICE, state);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // When clinoapply returns false the result is 0 even with Replot ticked, so no redraw is asked
  // for.
  if (!clinoapply(state)) return 0;
  return replot ? 1 : 0;
}
