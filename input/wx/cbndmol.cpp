// Unit cells with whole molecules.
#include "input/wx/cbndmol.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "input/boundaryinput.h"

namespace {
// Lets the user set how many unit cells along a, b and c are filled with whole molecules. dodialog
// copies the stored counts and the molecule choice from bc into members, ties the controls to
// those members, and passes them to bndmolok only after OK. After Cancel the members are dropped
// and nothing is written here.
enum { ID_CHANGE = 7451, ID_WHICH = 7452, ID_FIRSTCELL = 7453 };
}  // namespace

int Cbndmol::dodialog(wxWindow* parent) {
  for (int i = 0; i < 3; ++i) cells[i] = bc.molcells[i];
  which = bc.molwhich;
  if (!initvalidialog(parent, "Boundary - Unit Cells (Molecules in Crystal)", "STR_INPUT1_BNDMOL")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxButton(this, ID_CHANGE, "Change Boundary Option..."), 0, wxALL, b);
  const wxString choices[] = {"Find only symmetry-unique molecules ", "Find all molecules"};
  top->Add(new wxRadioBox(this, ID_WHICH, "Which molecules", wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  addokcancelhelp(this, buttons);
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Unit cells:");
  const char* const labels[] = {"a:  ", "b:  ", "c:  "};
  for (int i = 0; i < 3; ++i) {
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, labels[i]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
    box->Add(new wxTextCtrl(box->GetStaticBox(), ID_FIRSTCELL + i, "", wxDefaultPosition, wxSize(50, -1)),
             0, wxALL, b);
  }
  top->Add(box, 0, wxALL, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
  DDX_Radio(ID_WHICH, which);
  // The three counts use ids 7453, 7454 and 7455 for a, b and c, each bound with the limits 1 and
  // 20.
  for (int i = 0; i < 3; ++i) DDX_Text(ID_FIRSTCELL + i, cells[i], true, 1, 20);
  Bind(wxEVT_BUTTON, &Cbndmol::OnButchange, this, ID_CHANGE);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  bndmolok(cells, which);
  return 1;
}

void Cbndmol::OnButchange(wxCommandEvent&) {
  // Written at once, not after OK: WindowBoundaryDialogs::open drops the result of dodialog, so
  // the zero in bc is what tells a wish for another option from a plain Cancel.
  bc.bndoption = 0;
  EndModal(0);
}
