// Input bond record editor.
#include "input/wx/cbonddat.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/csavechange.h"
#include "core/wx/dialogutil.h"
#include "input/wx/recordcontrols.h"

namespace {
// Edits one bond record at a time, either one of the bond list or the style record. state holds
// which record is open and of what kind, and fields is the working copy that the controls are
// bound to. Stepping reads the controls into fields, lets the step function move state, and
// reloads fields from the new record. OK writes fields to the record that state names, while
// Cancel hands state to bondeditcancel, so state must be kept current through every step.
enum {
  ID_HEADING = 6029,
  ID_AT1LABEL = 6035, ID_AT1 = 6143,
  ID_AT2LABEL = 6031, ID_AT2 = 6144,
  ID_RADLABEL = 6066, ID_RAD = 6110,
  ID_MINLABEL = 6036, ID_MIN = 6145,
  ID_DASHED = 6111,
  ID_MAXLABEL = 6068, ID_MAX = 6146,
  ID_INTERMOL = 6147,
  ID_LAST = 6060, ID_NEXT = 6061,
};
}  // namespace

int Cbonddat::dodialog(int n, int isnew, int kind, wxWindow* parent) {
  // Comes before everything else, because the fields, the heading and the visible controls are all
  // taken from state. If it refuses, no window is made.
  if (!bondeditbegin(state, n, isnew, kind)) return 0;
  fields = bondfieldsof(state.n);
  // Stays false until the controls are bound and OnInitDialog has run; it is set here too, so that
  // a second run of the same object starts the same way.
  ready = false;
  if (!initvalidialog(parent, "Input Bond Data", "STR_INPUT1_BONDDAT")) return 0;
  const int b = wxgen.border;
  const wxSize field(80, dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, ID_LAST, "Last", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_NEXT, "Next", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  addhelpcancelok(this, buttons);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, b);
  top->Add(new wxStaticText(this, ID_HEADING, "Static1", wxDefaultPosition, wxSize(320, -1)), 0, wxALL, b);

  auto* grid = new wxFlexGridSizer(4, b, b);
  // Each call fills two cells of the four-column grid, a label and its field, so two calls make a
  // full row.
  auto textrow = [&](int labelid, const char* label, int id, const char* name) {
    grid->Add(new wxStaticText(this, labelid, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, field, 0, wxDefaultValidator, name));
  };
  textrow(ID_AT1LABEL, "Atom type 1:", ID_AT1, "IDC_EDITAT1");
  textrow(ID_AT2LABEL, "Atom type 2:", ID_AT2, "IDC_EDITAT2");
  textrow(ID_RADLABEL, "Radius (0.0 for single-line):", ID_RAD, "IDC_EDITRAD");
  // The grid is filled strictly in the order of adding. The two spacers take the third and fourth
  // cell beside the radius, so that the minimum distance starts a new row; leaving one out would
  // shift every later control by a column.
  grid->AddSpacer(1);
  grid->AddSpacer(1);
  textrow(ID_MINLABEL, "Min. distance (A):", ID_MIN, "IDC_EDITMIN");
  grid->AddSpacer(1);
  grid->Add(new wxCheckBox(this, ID_DASHED, "Dashed"));
  textrow(ID_MAXLABEL, "Max. distance (A):", ID_MAX, "IDC_EDITMAX");
  grid->AddSpacer(1);
  grid->Add(new wxCheckBox(this, ID_INTERMOL, "Inter-molecule"));
  top->Add(grid, 0, wxALL, b);

  top->Add(colourgroup(this), 0, wxEXPAND | wxALL, b);

  top->Add(shadegroup(this, "Black-and-white patterns", false), 0, wxEXPAND | wxALL, b);
  top->Add(penrow(this), 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Text(ID_AT1, fields.type1, false, -65535, 65535);
  DDX_Text(ID_AT2, fields.type2, false, -65535, 65535);
  DDX_Text(ID_RAD, fields.radius, false, -1e10, 1e10);
  DDX_Text(ID_MIN, fields.dmin, false, -1e10, 1e10);
  DDX_Text(ID_MAX, fields.dmax, false, -1e10, 1e10);
  DDX_Check(ID_DASHED, fields.dashed);
  DDX_Check(ID_INTERMOL, fields.intermol);
  bindcolours(this, fields.rim, fields.fill);
  DDX_CBIndex(RecordIds::rimpat, fields.rimpat);
  DDX_CBIndex(RecordIds::fillpat, fields.fillpat);
  DDX_Text(RecordIds::pen, fields.pen, false, -65535, 65535);
  DDX_Text(RecordIds::width, fields.linewidth, false, -1e10, 1e10);

  Bind(wxEVT_BUTTON, &Cbonddat::OnClickedButlast, this, ID_LAST);
  Bind(wxEVT_BUTTON, &Cbonddat::OnClickedButnext, this, ID_NEXT);
  bindcolourevents(fields.rim, fields.fill, "bond rims", "bond fill");
  OnInitDialog();
  ready = true;
  if (MyShowModal() == ID_DIALOG_OK) {
    // Stores under state.n, not under the n passed in. Opened on record 2 and moved on twice with
    // "Next", the dialog writes record 4.
    storebondfields(state.n, fields);
    return 1;
  }
  // Reached by every ending of the modal run other than OK. A plain return would not do, because
  // Cbonds::OnClickedButadd appends the record before the editor opens, and state was begun with
  // that isnew mark.
  bondeditcancel(state);
  return 0;
}

// Shows only the controls that fit the kind of record. An ordinary bond has them all; the style
// record loses atom types, distances, radius and the two step buttons. A kind that is neither
// would keep the radius and the step buttons but lose types and distances.
void Cbonddat::OnInitDialog() {
  const bool ordinary = state.kind == BondKind::ordinary;
  for (int id : {ID_AT1LABEL, ID_AT1, ID_AT2LABEL, ID_AT2, ID_MINLABEL, ID_MIN, ID_MAXLABEL, ID_MAX})
    if (wxWindow* w = FindWindow(id)) w->Show(ordinary);
  const bool style = state.kind == BondKind::style;
  for (int id : {ID_RADLABEL, ID_RAD})
    if (wxWindow* w = FindWindow(id)) w->Show(!style);
  // Stepping would leave the style record for the list's records.
  for (int id : {ID_LAST, ID_NEXT})
    if (wxWindow* w = FindWindow(id)) w->Show(!style);
  SetDlgItemText(ID_HEADING, wxString::FromUTF8(bondeditheading(state)));
  SetDlgItemText(ID_NEXT, bondeditonlast(state) ? "New" : "Next");
  Layout();
}

// Reads control by control, with no early return, so each one is read whatever the earlier ones
// held; TransferDataFromWindow would stop at the first that does not convert. A control added to
// dodialog has to be added here as well, or its change would be missing from fields when the user
// steps to another record.
void Cbonddat::readcontrols() {
  takeint(this, ID_AT1, fields.type1);
  takeint(this, ID_AT2, fields.type2);
  takedouble(this, ID_RAD, fields.radius);
  takedouble(this, ID_MIN, fields.dmin);
  takedouble(this, ID_MAX, fields.dmax);
  takedouble(this, RecordIds::width, fields.linewidth);
  takeint(this, RecordIds::pen, fields.pen);
  readcolours(this, fields.rim, fields.fill);
  if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(ID_DASHED))) fields.dashed = c->GetValue();
  if (auto* c = dynamic_cast<wxCheckBox*>(FindWindow(ID_INTERMOL))) fields.intermol = c->GetValue();
  takechoice(this, RecordIds::rimpat, fields.rimpat);
  takechoice(this, RecordIds::fillpat, fields.fillpat);
}

// Call it only once state.n names the new record: it overwrites fields, and with it everything
// just read from the controls.
void Cbonddat::showrecord() {
  fields = bondfieldsof(state.n);
  showfields();
}

// The controls are read first so that the step function works with what is on the screen. If it
// reports no move, fields and the controls are left alone and the user stays on the same record.
void Cbonddat::step(bool next) {
  readcontrols();
  // Passed as a function so that the question appears only if the step function calls it; any
  // answer other than 0 counts as true.
  auto save = [this] { return dosavechanges(this, "Save changes to current bond?") != 0; };
  const bool moved = next ? bondeditnext(state, fields, save) : bondeditlast(state, fields, save);
  if (moved) showrecord();
}

