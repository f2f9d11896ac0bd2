// Alignment on a face or a vector.
#include "view/wx/calign.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "view/wx/buttonrows.h"
#include "view/steprotation.h"

namespace {
// ID_H and ID_U each start a run of three ids, 6260 to 6262 and 6257 to 6259, so the numbers after
// them must stay free. ID_DEFAULT has to follow ID_GIVEN directly: the radio button handler takes
// the difference as 0 or 1.
enum : int {
  ID_FRAGTITLE = 6181,
  ID_REPLOT = 6170,
  ID_MODE = 6022,
  ID_FIRSTLABEL = 6029,
  ID_SECONDLABEL = 6036,
  ID_H = 6260,
  ID_U = 6257,
  ID_GIVEN = 8133,
  ID_DEFAULT = 8134,
  ID_NOTE = 8068,
  ID_SYSTEM = 8193,
};
}  // namespace

// Works on the copy in `fields`, which reaches alignapply after an accepted OK. A 0 can also mean
// that OK was accepted with Replot unticked, so callers cannot read it as Cancel.
int Calign::dodialog(wxWindow* parent) {
  replot = true;
  fields = alignfieldsofbc();
  if (!initvalidialog(parent, "Align Face or Vector", "STR_ROTATE_ALIGN")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticText(this, ID_FRAGTITLE, "", wxDefaultPosition, wxSize(130, -1)), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, b);
  head->Add(new wxCheckBox(this, ID_REPLOT, "Replot"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  // A blank of 20 by 20 pixels between the check box and the buttons.
  head->Add(20, 20);
  addhelpcancelok(this, head);
  top->Add(head, 0, wxALL, b);

  auto* firstrow = new wxBoxSizer(wxHORIZONTAL);
  const wxString modes[] = {"Face", "Vector"};
  firstrow->Add(new wxRadioBox(this, ID_MODE, "Align on:", wxDefaultPosition, wxDefaultSize, 2, modes, 1,
                               wxRA_SPECIFY_COLS),
                0, wxALL, b);
  auto* first = new wxBoxSizer(wxVERTICAL);
  // The fixed width and wxST_NO_AUTORESIZE keep the label's size when settext changes its text, so
  // the boxes below stay in place.
  first->Add(new wxStaticText(this, ID_FIRSTLABEL, "", wxDefaultPosition, wxSize(160, -1), wxST_NO_AUTORESIZE), 0,
             wxALL, b);
  auto* firstboxes = new wxBoxSizer(wxHORIZONTAL);
  // The loop index is added to the id, so the third box is 6262, and the binding loop further down
  // must count the same way.
  for (int i = 0; i < 3; ++i)
    firstboxes->Add(new wxTextCtrl(this, ID_H + i, "", wxDefaultPosition, wxSize(54, -1)), 0, wxALL, b);
  first->Add(firstboxes, 0);
  firstrow->Add(first, 0, wxALL, b);
  top->Add(firstrow, 0, wxALL, b);

  auto* secondrow = new wxBoxSizer(wxHORIZONTAL);
  auto* choices = new wxBoxSizer(wxVERTICAL);
  // Laid out with the longer texts that settext replaces.
  choices->Add(new wxRadioButton(this, ID_GIVEN, "Use given alignment vector XX", wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP),
               0, wxALL, b);
  choices->Add(new wxRadioButton(this, ID_DEFAULT, "Use default alignment vector XX"), 0, wxALL, b);
  secondrow->Add(choices, 0, wxALL, b);
  auto* second = new wxBoxSizer(wxVERTICAL);
  second->Add(new wxStaticText(this, ID_SECONDLABEL, "Given alignment vector (uvw) XX"), 0, wxALL, b);
  auto* secondboxes = new wxBoxSizer(wxHORIZONTAL);
  for (int i = 0; i < 3; ++i)
    secondboxes->Add(new wxTextCtrl(this, ID_U + i, "", wxDefaultPosition, wxSize(42, -1)), 0, wxALL, b);
  second->Add(secondboxes, 0);
  secondrow->Add(second, 0, wxALL, b);
  top->Add(secondrow, 0, wxALL, b);
  top->Add(new wxStaticText(this, ID_NOTE, "For valid face and vector, hu + kv +lw = 0"), 0, wxALL, b);
  const wxString systems[] = {"Original crystal", "Structure Cartesian"};
  top->Add(new wxRadioBox(this, ID_SYSTEM, "Coordinate system (Input=Generated)", wxDefaultPosition, wxDefaultSize, 2,
                          systems, 1, wxRA_SPECIFY_ROWS),
           0, wxALL, b);
  // Measures the window with the placeholder texts still in it, so the fit has to come before
  // settext puts in the real ones.
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOT, replot);
  for (int i = 0; i < 3; ++i) DDX_Text(ID_H + i, fields.first[i], true, -65535, 65535);
  for (int i = 0; i < 3; ++i) DDX_Text(ID_U + i, fields.second[i], true, -65535, 65535);
  DDX_Radio(ID_MODE, fields.mode);
  DDX_Radio(ID_SYSTEM, fields.system);
  if (auto* given = dynamic_cast<wxRadioButton*>(FindWindow(ID_GIVEN))) given->SetValue(true);
  // One handler serves the whole id range from ID_GIVEN to ID_DEFAULT and tells the two buttons
  // apart by the event's id.
  Bind(wxEVT_RADIOBUTTON, &Calign::Onradiobuttons, this, ID_GIVEN, ID_DEFAULT);
  Bind(wxEVT_RADIOBOX, &Calign::Onradiobox, this, ID_MODE);
  Bind(wxEVT_RADIOBOX, &Calign::Onradiobox, this, ID_SYSTEM);
  // Routes OK through the checks of OnClickedButOK, so MyShowModal returns ID_DIALOG_OK from there
  // once the fields have passed.
  Bind(wxEVT_BUTTON, &Calign::OnClickedButOK, this, ID_DIALOG_OK);
  SetDlgItemText(ID_FRAGTITLE, fragmenttitle());
  settext();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  alignapply(fields);
  return replot ? 1 : 0;
}

// The wording follows bc.alignmode, not fields.mode, so a change of mode must be stored in bc
// before this is called.
void Calign::settext() {
  const AlignLabels& l = alignlabels(bc.alignmode);
  SetDlgItemText(ID_FIRSTLABEL, l.first);
  SetDlgItemText(ID_GIVEN, l.given);
  SetDlgItemText(ID_DEFAULT, l.fallback);
  SetDlgItemText(ID_SECONDLABEL, l.second);
}

void Calign::Onradiobuttons(wxCommandEvent& event) {
  const int index = event.GetId() - ID_GIVEN;
  // The offset is 0 for the given vector and 1 for the default one: 8134 - 8133 = 1. A click on
  // the choice already held in fields.usedefault changes nothing.
  if ((index != 0 && index != 1) || index == fields.usedefault) return;
  // fields.usedefault doubles as the offset of the button to clear, so it is updated last; set
  // earlier, both lookups would find the same button.
  auto* old = dynamic_cast<wxRadioButton*>(FindWindow(ID_GIVEN + fields.usedefault));
  auto* now = dynamic_cast<wxRadioButton*>(FindWindow(ID_GIVEN + index));
  if (old) old->SetValue(false);
  if (now) now->SetValue(true);
  fields.usedefault = index;
}

void Calign::Onradiobox(wxCommandEvent&) {
  // Read from the boxes themselves: a number field that does not read stops a whole transfer.
  if (auto* box = dynamic_cast<wxRadioBox*>(FindWindow(ID_MODE)); box && box->GetSelection() >= 0)
    fields.mode = box->GetSelection();
  // A box that is not found, or one without a selection (-1), leaves the field at its former
  // value.
  if (auto* box = dynamic_cast<wxRadioBox*>(FindWindow(ID_SYSTEM)); box && box->GetSelection() >= 0)
    fields.system = box->GetSelection();
  // Stored before settext, which picks its labels by this value.
  bc.alignmode = fields.mode;
  settext();
  Refresh();
}

void Calign::OnClickedButOK(wxCommandEvent&) {
  // Values that fail to read or lie out of range keep the dialog open. The order matters:
  // aligncheck looks at `fields`, which hold what was typed once the transfer has run.
  if (!Validate() || !TransferDataFromWindow()) return;
  // A refused pair of face and vector also leaves the dialog open for correction, with the entries
  // kept.
  if (!aligncheck(fields)) return;
  EndModal(ID_DIALOG_OK);
}
