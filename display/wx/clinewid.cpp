/*
 * Runs the modal dialog for line widths. dodialog loads `fields`, builds a table with one row per
 * kind of line, binds the controls to the fields and stores them after OK. "Set All to 0" works on
 * the same fields while the dialog is open and then refills the controls from them.
 */
#include "display/wx/clinewid.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/letteringdialog.h"

namespace {
// Controls are found by these ids when they are bound or given text, so each id that is looked up
// must belong to one control. ID_LABEL is shared by the plain captions, which nothing here looks
// up.
enum {
  ID_LABEL = 6001,
  IDC_EDITSP = 6136,
  IDC_REPLOT = 6170,
  IDC_EDITSC = 6177,
  IDC_EDITSA = 6178,
  IDC_EDITSB = 6179,
  ID_SETALL = 6180,
  ID_HEADING = 6181,
  ID_ATOMSON = 6182,
  ID_BONDSON = 6183,
  ID_POLYSON = 6184,
  ID_NOSWITCH = 8068,
};
}  // namespace

int Clinewid::dodialog(wxWindow* parent) {
  fields = loadlinewidths();
  if (!initvalidialog(parent, "Line Widths", "STR_INPUT2_LINEWID")) return 0;
  wxDesignerfunc();
  // A reference, not a copy: the bindings and OnClickedButall must work on the same member.
  LineWidthFields& f = fields;
  DDX_Check(IDC_REPLOT, f.replot);
  DDX_Text(IDC_EDITSA, f.atom);
  DDX_Text(IDC_EDITSB, f.bond);
  DDX_Text(IDC_EDITSC, f.edge);
  DDX_Text(IDC_EDITSP, f.poly);
  DDX_Check(ID_ATOMSON, f.atomon);
  DDX_Check(ID_POLYSON, f.polyon);
  DDX_Check(ID_BONDSON, f.bondon);
  (void)OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storelinewidths(f);
  return f.replot ? 1 : 0;
}

bool Clinewid::OnInitDialog() {
  SetDlgItemText(ID_HEADING, linewidthheading());
  return true;
}

void Clinewid::OnClickedButall(wxCommandEvent&) {
  zerolinewidths(fields);
  // Every control from the working values: the switches go back to their state at the opening.
  TransferDataToWindow();
}

void Clinewid::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  auto label = [this](const wxString& text, int id = ID_LABEL) { return new wxStaticText(this, id, text); };
  auto* top = new wxBoxSizer(wxHORIZONTAL);

  auto* grid = new wxFlexGridSizer(3);
  // The heading has an id of its own because OnInitDialog replaces its text with the one for the
  // display unit.
  grid->Add(label("Line widths  (in.)", ID_HEADING), 0, centred, b);
  grid->Add(label("Overall"), 0, centred, b);
  grid->Add(label("Use Individual"), 0, centred, b);
  const struct {
    const char* text;
    int field;
    const char* name;
    int individual;  // 0: no switch
  } rows[] = {
      {"Edges, axes/cell:", IDC_EDITSC, "IDC_EDITSC", 0},
      {"Atom outlines:", IDC_EDITSA, "IDC_EDITSA", ID_ATOMSON},
      {"Bond outlines:", IDC_EDITSB, "IDC_EDITSB", ID_BONDSON},
      {"Polyhedron edges:", IDC_EDITSP, "IDC_EDITSP", ID_POLYSON},
  };
  for (const auto& r : rows) {
    grid->Add(label(r.text), 0, centred, b);
    grid->Add(LetteringDialog::textedit(this, r.field, r.name, 72), 0, wxALL, b);
    // The grid fills its three columns in the order of adding, so a row without a switch still
    // needs a third cell. Without the blank text after "Edges, axes/cell:", the caption "Atom
    // outlines:" would slide into the switch column and shift all later rows.
    if (r.individual)
      grid->Add(new wxCheckBox(this, r.individual, ""), 0, centred | wxALIGN_CENTER_HORIZONTAL, b);
    else
      grid->Add(label("  ", ID_NOSWITCH), 0, centred, b);
  }
  top->Add(grid, 0, wxALL, b);

  auto* buttons = okcancelhelpcolumn(this);
  buttons->Add(new wxCheckBox(this, IDC_REPLOT, "Replot"), 0, wxALL, b);
  buttons->Add(new wxButton(this, ID_SETALL, "Set All to 0", wxDefaultPosition, wxSize(-1, dialogControlHeight())), 0,
               wxALL | wxEXPAND, b);
  top->Add(buttons, 0, wxALL, b);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &Clinewid::OnClickedButall, this, ID_SETALL);
}
