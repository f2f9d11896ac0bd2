// The point-group dialog.
#include "symmetry/wx/csympt.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "symmetry/pointgroup.h"

namespace {
// Lets the user pick one of the tabulated point groups from radio buttons boxed by crystal system.
// The choice is held in selected as an index from 0, which Onradiobuttons keeps in step with the
// buttons. After OK dodialog writes the option and the group number to the bc record and calls
// setsympoint; any other end returns 0 without that.
enum { ID_NOTE = 6181, ID_HEADING = 6001, ID_CHANGE = 6278, ID_FIRSTGROUP = 8133 };
// Indexed by the system number of the PointGroups entries, so the order must agree with that
// table.
const char* const SystemTitles[7] = {"Triclinic", "Monoclinic", "Orthorhombic", "Trigonal",
                                     "Tetragonal", "Hexagonal",  "Cubic"};
}  // namespace

int Csympt::dodialog(wxWindow* parent) {
  selected = pointgroupnumber() - 1;
  if (!initvalidialog(parent, "Symmetry - Point Group from Table", "STR_INPUT1_SYMPOINT")) return 0;
  wxDesignerfunc();
  SetDlgItemText(ID_NOTE, "");
  // Finds the button by adding the index to the first id, so the radioid values of the table must
  // run upward from 8133 without gaps, in table order.
  if (auto* button = dynamic_cast<wxRadioButton*>(FindWindow(ID_FIRSTGROUP + selected))) button->SetValue(true);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  bc.symopt = SymOption::pointgroup;
  // The record counts from 1: the button with id 8140 is index 7 and is stored as group 8. The
  // number must be in place before setsympoint is called, which takes no argument.
  bc.ptgroupno = selected + 1;
  setsympoint();
  return 1;
}

void Csympt::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, ID_HEADING, "Symbols: International - Schoenflies"), 0, wxALL, b);
  auto* boxes = new wxFlexGridSizer(4);
  for (int system = 0; system < 7; ++system) {
    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, SystemTitles[system]), wxVERTICAL);
    for (int i = 0; i < NPOINTGROUPS; ++i) {
      // The whole table is searched for each system, so the entries of a system need not be
      // adjacent. Entry 0 alone opens the radio group, so it has to be the first button created;
      // one made earlier would fall outside the group.
      if (PointGroups[i].system != system) continue;
      // Siblings of the boxes, not their children, so that the 32 are one group across them.
      auto* button = new wxRadioButton(this, PointGroups[i].radioid, PointGroups[i].label, wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
      box->Add(button, 0, wxALL, 2);
      Bind(wxEVT_RADIOBUTTON, &Csympt::Onradiobuttons, this, PointGroups[i].radioid);
    }
    boxes->Add(box, 0, wxALL | wxEXPAND, b);
  }
  top->Add(boxes, 0, wxALL, b);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, ID_NOTE, ""), 1, wxALL | wxALIGN_CENTER_VERTICAL, b);
  bottom->Add(new wxButton(this, ID_CHANGE, "Change Symmetry Option"), 0, wxALL, b);
  addokcancelhelp(this, bottom);
  top->Add(bottom, 0, wxALL | wxEXPAND, b);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &Csympt::OnClickedButchange, this, ID_CHANGE);
}

void Csympt::Onradiobuttons(wxCommandEvent& event) {
  const int k = event.GetId() - ID_FIRSTGROUP;
  // An id outside the table is ignored, which keeps selected usable as an index.
  if (k < 0 || k >= NPOINTGROUPS) return;
  // The old button is switched off by hand before the new one goes on, but not when the same
  // button is clicked again.
  if (k != selected)
    if (auto* old = dynamic_cast<wxRadioButton*>(FindWindow(ID_FIRSTGROUP + selected))) old->SetValue(false);
  if (auto* clicked = dynamic_cast<wxRadioButton*>(FindWindow(event.GetId()))) clicked->SetValue(true);
  selected = k;
}

void Csympt::OnClickedButchange(wxCommandEvent&) {
  // Cleared before the dialog ends, so that the loop finds option 0 and opens the option dialog.
  bc.symopt = SymOption::notchosen;
  EndModal(ID_DIALOG_CANCEL);
}
