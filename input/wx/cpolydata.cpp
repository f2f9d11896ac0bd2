// Input polyhedron record editor.
#include "input/wx/cpolydata.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/csavechange.h"
#include "core/wx/cursors.h"
#include "core/wx/dialogutil.h"
#include "input/wx/recordcontrols.h"

namespace {
// Edits one polyhedron record through the working copy fields, which the DDX calls tie to most of
// the controls. dodialog fills the copy from record state.n, and only OK writes it back with
// storepolyfields. Last and Next both run step, which reads the controls, hands the copy and a
// save question to the paging function and loads the new record if the move took place. The
// hachure buttons have no DDX tie: Onradiobuttons keeps them and fields.hachpat in step.
enum {
  ID_HEADING = 6029,
  ID_CNLABEL = 6035, ID_CN = 6113,
  ID_DISTLABEL = 6066, ID_DIST = 6041,
  ID_LAST = 6060, ID_NEXT = 6061,
  ID_CENTLABEL = 6036, ID_CENT = 6114,
  ID_LIGLABEL = 6068, ID_LIG1 = 6115,  // to 6121
  ID_HACH0 = 6022,  // to 6027, one per hachure pattern
  ID_SPACING = 6136,
  ID_SHADE = 6137,
};

// The picture over each hachure button: built-in pictures, pattern 0 blank.
const int hachurepictures[6][2] = {{6138, 9}, {6090, 10}, {6092, 0}, {6088, 1}, {6084, 2}, {6086, 3}};
}  // namespace

// Loads the state and the fields first, then makes the controls, ties them to the fields, binds
// the events and runs the dialog. The ties refer to members of this object, so fields has to stay
// the same object throughout; paging assigns new values into it.
int Cpolydata::dodialog(int n, int isnew, wxWindow* parent) {
  if (!polyeditbegin(state, n, isnew)) return 0;
  fields = polyfieldsof(state.n);
  // Stays false while controls are made and given their first values, and turns true just before
  // the dialog is shown.
  ready = false;
  if (!initvalidialog(parent, "Input Polyhedron Data", "STR_INPUT1_POLYDAT")) return 0;
  const int b = wxgen.border;
  const wxSize field(80, dialogControlHeight()), small(50, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, ID_HEADING, "Revise polyhedron number  999", wxDefaultPosition, wxSize(320, -1)),
           0, wxALL, b);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  auto* grid = new wxFlexGridSizer(2, b, b);
  grid->Add(new wxStaticText(this, ID_CNLABEL, "Coordination number:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(this, ID_CN, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITCN"));
  grid->Add(new wxStaticText(this, ID_DISTLABEL, "Maximum bond distance:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxTextCtrl(this, ID_DIST, "", wxDefaultPosition, field, 0, wxDefaultValidator, "IDC_EDITDIST"));
  head->Add(grid, 0, wxALL, b);
  auto* buttons = new wxGridSizer(2, b, b);
  buttons->Add(new wxButton(this, ID_LAST, "Last", wxDefaultPosition, dialogButtonSize()));
  buttons->Add(new wxButton(this, ID_NEXT, "Next", wxDefaultPosition, dialogButtonSize()));
  addokcancelhelp(this, buttons, 0);  // parted by the grid's own gaps
  head->Add(buttons, 0, wxALL, b);
  top->Add(head);

  auto* types = new wxBoxSizer(wxHORIZONTAL);
  types->Add(new wxStaticText(this, ID_CENTLABEL, "Types - Central:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  types->Add(new wxTextCtrl(this, ID_CENT, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITCENT"), 0,
             wxALL, b);
  types->Add(new wxStaticText(this, ID_LIGLABEL, "Ligands:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  // Ligand k uses id 6115 + k and name IDC_EDITLIG with k + 1, so the seventh is 6121 and
  // IDC_EDITLIG7. The DDX loop and readcontrols count the same way into fields.ligands.
  for (int k = 0; k < 7; ++k)
    types->Add(new wxTextCtrl(this, ID_LIG1 + k, "", wxDefaultPosition, small, 0, wxDefaultValidator,
                              wxString::Format("IDC_EDITLIG%d", k + 1)),
               0, wxALL, b);
  top->Add(types, 0, wxALL, b);
  top->Add(colourgroup(this), 0, wxEXPAND | wxALL, b);

  top->Add(shadegroup(this, "Black-and-white patterns (shades)", true), 0, wxEXPAND | wxALL, b);
  top->Add(penrow(this), 0, wxALL, b);

  auto* hachure = new wxStaticBoxSizer(wxVERTICAL, this, "Hachure pattern");
  // Six columns filled row by row: the six pictures make the first row and the six buttons the
  // second, so picture k stands over button k only while the table keeps pattern order.
  auto* pictures = new wxGridSizer(6, b, b);
  for (const auto& p : hachurepictures)
    pictures->Add(new wxStaticBitmap(this, p[0], OrvexBitmaps(static_cast<unsigned>(p[1]))), 0, wxALIGN_CENTER);
  // wxRB_GROUP on the first button alone starts one group, which makes the six exclude each other.
  for (int k = 0; k < 6; ++k)
    pictures->Add(new wxRadioButton(this, ID_HACH0 + k, wxString::Format("%d", k), wxDefaultPosition, wxDefaultSize,
                                    k == 0 ? wxRB_GROUP : 0),
                  0, wxALIGN_CENTER);
  hachure->Add(pictures, 0, wxALL, b);
  auto* spacing = new wxBoxSizer(wxHORIZONTAL);
  spacing->Add(new wxStaticText(this, wxID_ANY, "Spacing (A):"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  spacing->Add(new wxTextCtrl(this, ID_SPACING, "", wxDefaultPosition, small, 0, wxDefaultValidator, "IDC_EDITSP"), 0,
               wxALL, b);
  spacing->Add(new wxCheckBox(this, ID_SHADE, "Use shade"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  hachure->Add(spacing);
  top->Add(hachure, 0, wxEXPAND | wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_CN, fields.cn, true, 0, 32);
  DDX_Text(ID_DIST, fields.dmax, false, -1e10, 1e10);
  DDX_Text(ID_CENT, fields.central, false, -65535, 65535);
  for (int k = 0; k < 7; ++k) DDX_Text(ID_LIG1 + k, fields.ligands[k], false, -65535, 65535);
  bindcolours(this, fields.rim, fields.fill);
  DDX_CBIndex(RecordIds::fillpat, fields.fillpat);
  DDX_CBIndex(RecordIds::rimpat, fields.rimpat);
  DDX_Text(RecordIds::pen, fields.pen, false, -65535, 65535);
  DDX_Text(RecordIds::width, fields.linewidth, false, -1e10, 1e10);
  DDX_Text(ID_SPACING, fields.hachspace, false, -1e10, 1e10);
  DDX_Check(ID_SHADE, fields.shade);

  Bind(wxEVT_BUTTON, &Cpolydata::OnClickedButlast, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Cpolydata::OnClickedButnext, this, ID_NEXT);
  bindcolourevents(fields.rim, fields.fill, "polyhedron rims", "poly fill");
  Bind(wxEVT_RADIOBUTTON, &Cpolydata::Onradiobuttons, this);
  // Called only now because it looks its controls up by id, so they must have been made.
  OnInitDialog();
  ready = true;
  if (MyShowModal() == ID_DIALOG_OK) {
    // Stores under state.n, not under the argument n: after paging from record 2 to record 3, OK
    // writes record 3.
    storepolyfields(state.n, fields);
    return 1;
  }
  // The working copy is dropped here; polyeditcancel gets the state, which also tells it how the
  // editing began.
  polyeditcancel(state);
  return 0;
}

// Sets what no DDX line covers: the heading, the text of the Next button and the hachure buttons.
// Both texts come from state, so they fit the record that state.n names at the time of the call.
void Cpolydata::OnInitDialog() {
  SetDlgItemText(ID_HEADING, wxString::FromUTF8(polyeditheading(state)));
  SetDlgItemText(ID_NEXT, polyeditonlast(state) ? "New" : "Next");
  // A hachpat of 3 switches on button 6025 and the others off. The cast gives null for a control
  // that is not found, which is then passed over.
  for (int k = 0; k < 6; ++k)
    if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(ID_HACH0 + k))) r->SetValue(k == fields.hachpat);
}

// Takes the controls over one at a time into fields, so that step can pass on what has been typed
// without ending the dialog. hachpat is not read here because Onradiobuttons has already updated
// it at each click.
void Cpolydata::readcontrols() {
  takeint(this, ID_CN, fields.cn);
  takedouble(this, ID_DIST, fields.dmax);
  takeint(this, ID_CENT, fields.central);
  for (int k = 0; k < 7; ++k) takeint(this, ID_LIG1 + k, fields.ligands[k]);
  readcolours(this, fields.rim, fields.fill);
  takechoice(this, RecordIds::fillpat, fields.fillpat);
  takechoice(this, RecordIds::rimpat, fields.rimpat);
  takeint(this, RecordIds::pen, fields.pen);
  takedouble(this, RecordIds::width, fields.linewidth);
  takedouble(this, ID_SPACING, fields.hachspace);
  if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(ID_SHADE))) fields.shade = c->GetValue();
}

// Replaces the whole working copy, so it may run only once the old values have been dealt with and
// state.n has moved.
void Cpolydata::showrecord() {
  fields = polyfieldsof(state.n);
  showfields();
}

void Cpolydata::step(bool next) {
  // Must come before the paging call, which would otherwise get the values from before the latest
  // typing.
  readcontrols();
  // Passed as a function so that the question appears only if the paging function calls it; a
  // nonzero answer counts as yes.
  auto save = [this] { return dosavechanges(this, "Save changes to current polyhedron?") != 0; };
  const bool moved = next ? polyeditnext(state, fields, save) : polyeditlast(state, fields, save);
  // Without a move the controls keep what the user typed.
  if (moved) showrecord();
}


// Bound without an id, so it gets the event of whichever radio button sends one. Button 6024 gives
// k = 2; hachureclick works out the new pattern from the old one and k, and an unchanged pattern
// ends the handler.
void Cpolydata::Onradiobuttons(wxCommandEvent& event) {
  const int k = event.GetId() - ID_HACH0;
  const int pattern = hachureclick(fields.hachpat, k);
  if (pattern == fields.hachpat) return;
  fields.hachpat = pattern;
  for (int i = 0; i < 6; ++i)
    if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(ID_HACH0 + i))) r->SetValue(i == pattern);
}
