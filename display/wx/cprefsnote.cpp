// The preferences notebook.
#include "display/wx/cprefsnote.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "core/wx/helpconnection.h"
#include "core/wx/wxfonts.h"

namespace {

// Used inside the pages; the frame around the notebook takes its border from wxgen.
constexpr int kPageBorder = 5;

// With inrow set there are as many columns as items, so three items stand side by side; otherwise
// a single column stacks them.
wxRadioBox* radiobox(wxWindow* p, int id, const char* title, std::initializer_list<const char*> items, bool inrow) {
  wxArrayString choices;
  for (const char* item : items) choices.Add(item);
  const int columns = inrow ? static_cast<int>(items.size()) : 1;
  return new wxRadioBox(p, id, title, wxDefaultPosition, wxDefaultSize, choices, columns, wxRA_SPECIFY_COLS);
}

// Starts empty; the page's TransferDataToWindow puts the number in.
wxTextCtrl* numberfield(wxWindow* p, int id, int width) {
  return new wxTextCtrl(p, id, "", wxDefaultPosition, wxSize(width, dialogControlHeight()), wxTE_PROCESS_ENTER);
}

// Nonzero means centimetres, matching the order of the "Scaling units" choices.
const char* dashlabel(int unitcm) { return unitcm ? "Dash length (cm.):" : "Dash length (in.):"; }

}  // namespace

// Creates the frame, then for each page its controls, its ties and the first transfer, in that
// order, since a transfer needs both. The ties work on fields, so the stored preferences stay as
// they are until storeprefs runs after OK.
int Cprefsnote::dodialog(wxWindow*) {
  // Cleared because a previous run may have left addresses of its pages here; OnOk skips a page
  // that is null.
  oper = nullptr;
  cons = nullptr;
  fields = preffieldsopen();
  if (!Create(nullptr, wxID_ANY, "Preferences", wxPoint(30, 30), wxDefaultSize, wxCAPTION | wxRESIZE_BORDER))
    return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  notebook = new wxNotebook(this, wxID_ANY);
  // The proportion of 1 gives the notebook the extra height when the window is resized, while the
  // button row keeps its own.
  top->Add(notebook, 1, wxALL | wxEXPAND, b);
  top->Add(helpcancelokrow(this), 0, wxALL | wxALIGN_RIGHT, b);
  top->AddSpacer(20);

  PrefFields& f = fields;
  oper = new Valipanel(notebook);
  poperFunc(oper);
  notebook->AddPage(oper, "Operation", false);
  oper->DDX_Check(PREF_SOUNDS, f.sounds);
  oper->DDX_Check(PREF_SCALELET, f.scalelet);
  oper->DDX_Check(PREF_CALCQUERY, f.calcquery);
  oper->DDX_Check(PREF_WIZCONFIRM, f.wizconfirm);
  oper->DDX_Check(PREF_SAVEQUERY, f.showsavequery);
  oper->DDX_Check(PREF_AUTORECALC, f.autorecalc);
  oper->DDX_Check(PREF_NOHWGL, f.nohwgl);
  oper->DDX_Check(PREF_HALTQUERY, f.haltquery);
  // The radio values are positions in the choice lists of poperFunc, so the strings there must
  // keep their order.
  oper->DDX_Radio(PREF_STARTUP, f.prefflag4);
  oper->DDX_Radio(PREF_MARKPICKED, f.markpicked);
  oper->DDX_Radio(PREF_SKELROTMODE, f.skelrotmode);
  oper->DDX_Text(PREF_SKELROTMIN, f.skelrotmin);
  oper->DDX_Radio(PREF_SKELCOLMODE, f.skelcolmode);
  oper->DDX_Radio(PREF_LINEBONDCOL, f.linebondcol);
  oper->DDX_Radio(PREF_INGENSYS, f.ingensys);
  oper->TransferDataToWindow();

  cons = new Valipanel(notebook);
  pconsFunc(cons);
  notebook->AddPage(cons, "Constants", false);
  // Holds a position in the list of pconsFunc and not the angle itself: position 2 is the entry
  // "12".
  cons->DDX_CBIndex(PREF_CIRCINCR, f.circindex);
  cons->DDX_Text(PREF_ROTINCR, f.rotincr);
  cons->DDX_Text(PREF_DISPINCR, f.dispincr);
  cons->DDX_Text(PREF_RESCALE, f.rescalepct);
  cons->DDX_Text(PREF_PICKRADIUS, f.pickradius);
  cons->DDX_Text(PREF_FITFAC, f.fitfac);
  cons->DDX_Text(PREF_DASHLEN, f.dashlen);
  // The dash ratio and the list font size are the only two numbers given limits here; the other
  // text fields are tied without any.
  cons->DDX_Text(PREF_DASHRATIO, f.dashratio, true, 0.0, 1.0);
  cons->DDX_Text(PREF_LISTFONT, f.listfontsize, true, 6, 18);
  cons->DDX_Radio(PREF_COVRADII, f.covradii);
  cons->DDX_Text(PREF_RADFAC, f.radfac);
  cons->DDX_Radio(PREF_UNITCM, f.unitcm);
  cons->TransferDataToWindow();

  SetSizer(top);
  // Both pages have their sizers by now, so the window is fitted to the larger one, and that size
  // becomes the minimum.
  Fit();
  top->SetSizeHints(this);
  // By the unit in force now: the label does not follow "Scaling units" while open.
  cons->SetDlgItemText(PREF_DASHLABEL, dashlabel(wxgen.unitcm));
  // The pages were added without being selected, so the opening page is set explicitly.
  notebook->SetSelection(0);
  Bind(wxEVT_BUTTON, &Cprefsnote::OnButHelp, this, ID_DIALOG_HELP);
  Bind(wxEVT_BUTTON, &Cprefsnote::OnOk, this, ID_DIALOG_OK);
  scalelayout(this);
  if (showmodalwithdefault(this) != ID_DIALOG_OK) return 0;
  // Both pages passed their checks in OnOk before the modal loop ended. Only now do the typed
  // values reach fields; a cancelled run returns above and never gets here.
  oper->TransferDataFromWindow();
  cons->TransferDataFromWindow();
  // Has to follow the two transfers, whose results it takes, and precede the font step, which
  // reads the list font size from wxgen.
  storeprefs(fields);
  // A font record without a face stands for the built-in fixed-pitch font: name it, so
  // that the new size is the font's.
  if (wxgen.fixfont.face.empty()) wxgen.fixfont = specFromFont(makeFixedPitchFont(wxgen.listfontsize));
  return 1;
}

// The library's OK reaches only the dialog's own children: the pages are checked here, the
// Operation page first, each in the order of its controls.
void Cprefsnote::OnOk(wxCommandEvent&) {
  // Returning without EndModal keeps the window open for a correction. A failure on the first page
  // also ends the check there, so one problem is reported at a time.
  for (Valipanel* page : {oper, cons})
    if (page && !page->Validate()) return;
  EndModal(ID_DIALOG_OK);
}

void Cprefsnote::OnButHelp(wxCommandEvent&) {
  // Tab 1 is "Constants" because that page is added second. Any other value, including the -1 of a
  // notebook with no selection, leads to the help of the Operation page.
  const int tab = notebook ? notebook->GetSelection() : 0;
  ViewHelpFile(tab == 1 ? "hidd_propcons.htm" : "hidd_propoper.htm", this);
}

// Creates the controls as children of the page and not of the dialog, so that the page's own ties
// and transfers can find them. The ties themselves are made in dodialog, by id.
void Cprefsnote::poperFunc(wxPanel* p) {
  const int b = kPageBorder;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* first = new wxBoxSizer(wxHORIZONTAL);
  auto* checks = new wxBoxSizer(wxVERTICAL);
  // The table sets the order from top to bottom. A new box also needs a DDX_Check in dodialog, or
  // its state is neither shown nor stored.
  const struct {
    int id;
    const char* text;
  } boxes[] = {
      {PREF_SOUNDS, "Sounds"},
      {PREF_SCALELET, "Scale output lettering to screen"},
      {PREF_CALCQUERY, "Calculate query on file open"},
      {PREF_WIZCONFIRM, "Confirmatory alerts in New input"},
      {PREF_SAVEQUERY, "Show 'Save Changes' queries"},
      {PREF_AUTORECALC, "Automatic recalculation"},
      {PREF_NOHWGL, "No hardware OpenGL (3D)"},
      {PREF_HALTQUERY, "Query when halting motion"},
  };
  for (const auto& c : boxes) checks->Add(new wxCheckBox(p, c.id, c.text), 0, wxALL, b);
  first->Add(checks, 0, wxALL, b);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(radiobox(p, PREF_STARTUP, "Screen start-up", {"Color", "B/W"}, true), 0, wxALL, b);
  side->Add(radiobox(p, PREF_MARKPICKED, "Mark selected atoms", {"None", "Show last", "Show all"}, false), 0, wxALL, b);
  first->Add(side, 0, wxALL, b);
  top->Add(first, 0, wxALL, b);

  auto* skeletal = new wxBoxSizer(wxHORIZONTAL);
  skeletal->Add(radiobox(p, PREF_SKELROTMODE, "Skeletal mode during interactive rotation",
                         {"Never", "Always", "More than"}, true),
                0, wxALL, b);
  // Completes the third choice to its left, which reads "More than", this number, "atoms".
  skeletal->Add(numberfield(p, PREF_SKELROTMIN, 40), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  skeletal->Add(new wxStaticText(p, wxID_ANY, "atoms"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(skeletal, 0, wxALL, b);

  auto* colours = new wxBoxSizer(wxHORIZONTAL);
  colours->Add(radiobox(p, PREF_SKELCOLMODE, "Skeletal mode colors:", {"Bond colors (old)", "Atom colors (new)"}, true),
               0, wxALL, b);
  colours->Add(radiobox(p, PREF_LINEBONDCOL, "Color of line bonds", {"Fill", "Rim"}, true), 0, wxALL, b);
  top->Add(colours, 0, wxALL, b);

  top->Add(radiobox(p, PREF_INGENSYS, "Coordinate system for Input=Generated mode",
                    {"Original crystal", "Structure Cartesian"}, true),
           0, wxALL, b);
  // The page is not fitted on its own; dodialog fits the whole window once both pages are filled.
  p->SetSizer(top);
  p->SetAutoLayout(true);
}

void Cprefsnote::pconsFunc(wxPanel* p) {
  const int b = kPageBorder;
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Each row has its own sizer and is aligned right, so labels of different lengths end at
  // controls that share a right edge. The drop-down list and the number fields are all 60 wide,
  // which lines up their left edges too.
  auto addrow = [&](wxWindow* label, wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    row->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
    row->AddSpacer(10);
    top->Add(row, 0, wxALIGN_RIGHT);
  };
  wxArrayString increments;
  for (const char* s : {"8", "10", "12", "15", "20"}) increments.Add(s);
  addrow(new wxStaticText(p, wxID_ANY, "Increment for drawing circles (degrees):"),
         new wxChoice(p, PREF_CIRCINCR, wxDefaultPosition, wxSize(60, -1), increments));
  // Only the dash length label has an id of its own, since dodialog rewrites its text for the unit
  // in force.
  const struct {
    int labelid, id;
    const char* text;
  } rows[] = {
      {wxID_ANY, PREF_ROTINCR, "On-screen rotation increment(degrees):"},
      {wxID_ANY, PREF_DISPINCR, "On-screen displacement increment (A):"},
      {wxID_ANY, PREF_RESCALE, "On-screen rescaling factor (%):"},
      {wxID_ANY, PREF_PICKRADIUS, "Default radius for atom location (A):"},
      {wxID_ANY, PREF_FITFAC, "Factor for scaling to screen or frame:"},
      {PREF_DASHLABEL, PREF_DASHLEN, "Dash length (in.):"},
      {wxID_ANY, PREF_DASHRATIO, "Dash ratio:"},
      {wxID_ANY, PREF_LISTFONT, "Font size for dialog lists:"},
  };
  for (const auto& r : rows) addrow(new wxStaticText(p, r.labelid, r.text), numberfield(p, r.id, 60));

  auto* radii = new wxBoxSizer(wxHORIZONTAL);
  radii->Add(radiobox(p, PREF_COVRADII, "Atomic radii", {"Ionic", "Covalent"}, true), 0, wxALL, b);
  radii->Add(new wxStaticText(p, wxID_ANY, "Factor:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  radii->Add(numberfield(p, PREF_RADFAC, 50), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(radii, 0, wxALL, b);
  // Inches come first and centimetres second, the order that dashlabel expects of the stored unit.
  top->Add(radiobox(p, PREF_UNITCM, "Scaling units", {"Inches", "Centimeters"}, true), 0, wxALL, b);
  p->SetSizer(top);
  p->SetAutoLayout(true);
}
