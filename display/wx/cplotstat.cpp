// The plotting status of generated atoms.
#include "display/wx/cplotstat.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/reset.h"
#include "core/wx/dialogutil.h"

namespace {
// ID_LABEL is shared by several texts, which is possible because none of them is looked up by id.
// ID_COUNT is, so it needs its own.
enum {
  ID_COUNT = 6181,
  ID_ACTION = 6022,
  ID_LABEL = 6001,
  ID_START = 6030,
  ID_END = 6057,
  ID_BONDMODE = 6003,
};
}  // namespace

int Cplotstat::dodialog(wxWindow* parent) {
  result = false;
  fields = plotstatfields();
  if (!initvalidialog(parent, "Plotting Status of Generated Atoms and Bonds", "STR_INPUT2_ATOMSTATUS")) return 0;
  wxDesignerfunc();
  DDX_Text(ID_START, fields.start);
  DDX_Text(ID_END, fields.end);
  // Action and bond mode stand for positions in the lists of wxDesignerfunc, so the order of those
  // strings is part of their meaning.
  DDX_Radio(ID_ACTION, fields.action);
  DDX_CBIndex(ID_BONDMODE, fields.bondmode);
  // Called before the message is built, so the count shown is the one that holds after this call.
  nonplotlist();
  SetDlgItemText(ID_COUNT, wxString::Format("There are %d non-plotting atoms", bc.nxad));
  // An invalid start shows the dialog again with the entries as typed.
  do {
    // The controls and their ties are made once, ahead of the loop, and each round shows the same
    // window. Cancel in a later round still returns 0 and leaves result false.
    if (MyShowModal() != ID_DIALOG_OK) return 0;
  } while (!applyplotstat(fields));
  result = true;
  return 1;
}

void Cplotstat::wxDesignerfunc() {
  const int b = wxgen.border;
  const int h = dialogControlHeight();
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  // Created empty because the count is filled in after the layout is fitted; the fixed width of
  // 220 reserves room for it.
  left->Add(new wxStaticText(this, ID_COUNT, "", wxDefaultPosition, wxSize(220, -1)), 0, wxALL, b);
  wxArrayString actions;
  for (const char* a : {"No change", "Restore all atoms to plotting", "Restore a sequence of atoms to plotting",
                        "Mark a sequence of atoms for non-plotting"})
    actions.Add(a);
  left->Add(new wxRadioBox(this, ID_ACTION, "Action", wxDefaultPosition, wxDefaultSize, actions, 1, wxRA_SPECIFY_COLS),
            0, wxALL, b);
  left->Add(new wxStaticText(this, ID_LABEL, "Generated atom numbers of sequence:"), 0, wxALL, b);
  auto* sequence = new wxBoxSizer(wxHORIZONTAL);
  // Adds a caption and its field to the row as a pair, so the calls below set the order from left
  // to right.
  auto number = [&](const char* text, int id) {
    sequence->Add(new wxStaticText(this, ID_LABEL, text), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    sequence->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(48, h), wxTE_PROCESS_ENTER), 0, wxALL, b);
  };
  number("Start:", ID_START);
  sequence->Add(20, 20);
  number("End:", ID_END);
  left->Add(sequence);
  auto* bonds = new wxBoxSizer(wxHORIZONTAL);
  bonds->Add(new wxStaticText(this, ID_LABEL, "Intermolecule/fragment bonds: "), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  wxArrayString modes;
  for (const char* m : {"Normal", "Highlight", "Dim", "Hide"}) modes.Add(m);
  bonds->Add(new wxChoice(this, ID_BONDMODE, wxDefaultPosition, wxSize(72, -1), modes), 0, wxALL, b);
  left->Add(bonds);
  top->Add(left, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, buttons);
  buttons->Add(20, 10);
  top->Add(buttons, 0, wxALL, b);
  // Fits the window to its contents, so it has to follow the last Add.
  SetSizerAndFit(top);
}
