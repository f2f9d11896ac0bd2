// The powder settings dialog.
#include "diffraction/wx/cpowder.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"

namespace {
// Asks for the settings of a powder diffraction pattern and starts its calculation. dopowder hands
// the dialog as a callback to the calculation, and dodialog fills fields from the records, builds
// and binds the controls and stores fields after OK. The radiation choice stands outside the
// bindings: its five separate buttons are kept in step with fields.radiation by Onradiobuttons. OK
// closes the window only when the fields pass their own checks and then powderfieldsok, so the
// records stay untouched until the whole set is accepted.
enum {
  ID_OUTPUT = 6022, ID_GRAPH = 6025, ID_SCALING = 6024, ID_THMIN = 6588, ID_THMAX = 6589, ID_MAGNIF = 6177,
  ID_FWHM = 6590, ID_ANODE = 6582, ID_BETAINT = 6591, ID_XLAMBDA = 6592, ID_NLAMBDA = 8028, ID_DEFAULTB = 6585,
  ID_LWLABEL = 6251, ID_LINEWIDTH = 6593, ID_DEGLABEL = 6181, ID_DEGPERUNIT = 6594, ID_INDEX = 6595,
  ID_RADIATION = 8133,  // five buttons, 8133 to 8137
};
constexpr double ANY = 1e10;  // the fields take any number
}  // namespace

bool Cpowder::dodialog(wxWindow* parent) {
  // Every edit goes to this copy, so leaving by Cancel needs nothing undone.
  fields = powderfields();
  if (!initvalidialog(parent, "Powder Diffraction", "STR_POWDER")) return false;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Adds a label and its number field to a row. A label gets an id of its own only when its text
  // must change later, as the line width label does with the unit.
  auto field = [&](wxSizer* row, const char* label, int id, int labelid = wxID_ANY) {
    row->Add(new wxStaticText(this, labelid, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
    row->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(70, -1)), 0, wxALL, b);
  };
  auto* first = new wxBoxSizer(wxHORIZONTAL);
  const wxString outputs[] = {"Listing", "Graph"}, graphs[] = {"Bars", "Curve"};
  first->Add(new wxRadioBox(this, ID_OUTPUT, "Type of output", wxDefaultPosition, wxDefaultSize, 2, outputs, 1,
                            wxRA_SPECIFY_ROWS), 0, wxALL, b);
  first->Add(new wxRadioBox(this, ID_GRAPH, "Type of graph", wxDefaultPosition, wxDefaultSize, 2, graphs, 1,
                            wxRA_SPECIFY_ROWS), 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addhelpcancelok(this, buttons);
  first->Add(buttons, 0, wxALL, b);
  top->Add(first);
  auto* range = new wxBoxSizer(wxHORIZONTAL);
  field(range, "2 Theta minimum: ", ID_THMIN);
  field(range, "2 Theta maximum: ", ID_THMAX);
  top->Add(range);
  auto* scale = new wxBoxSizer(wxHORIZONTAL);
  field(scale, "Vertical scale factor: ", ID_MAGNIF);
  field(scale, "FWHM (deg):", ID_FWHM);
  top->Add(scale);
  // Cells fill from left to right, four to a row, so each radiation kind must add exactly four
  // items. The spacers and blank texts make up the number; leaving one out would shift all the
  // later rows.
  auto* rad = new wxFlexGridSizer(4);
  // The button's id is ID_RADIATION plus its index, which Onradiobuttons turns back into the
  // index. Only button 0 carries wxRB_GROUP, so the other four belong to its group.
  auto radio = [&](int index, const char* label) {
    rad->Add(new wxRadioButton(this, ID_RADIATION + index, label, wxDefaultPosition, wxDefaultSize,
                               index == 0 ? wxRB_GROUP : 0), 0, wxALL, b);
  };
  // The chosen entry travels as its index in fields.anode, Cu being 4, and the number in the text
  // is only a label. The count 7 given to wxChoice must follow the length of this array.
  const wxString anodes[] = {"Cr 2.29", "Fe 1.94", "Co 1.79", "Ni 1.66", "Cu 1.54", "Mo 0.71", "Ag 0.56"};
  radio(0, "Ka - average");
  rad->Add(new wxStaticText(this, wxID_ANY, "Radiation:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
  rad->Add(new wxChoice(this, ID_ANODE, wxDefaultPosition, wxDefaultSize, 7, anodes), 0, wxALL, b);
  rad->Add(new wxStaticText(this, wxID_ANY, "  "));
  radio(1, "Ka1/Ka2");
  rad->AddSpacer(0);
  rad->AddSpacer(0);
  rad->AddSpacer(0);
  radio(2, "Ka/Kb");
  rad->Add(new wxStaticText(this, wxID_ANY, "Beta Intensity:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
  rad->Add(new wxTextCtrl(this, ID_BETAINT, "", wxDefaultPosition, wxSize(70, -1)), 0, wxALL, b);
  rad->Add(new wxStaticText(this, wxID_ANY, "  "));
  radio(3, "Specified X-ray    ");
  rad->Add(new wxStaticText(this, wxID_ANY, "Wavelength:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
  rad->Add(new wxTextCtrl(this, ID_XLAMBDA, "", wxDefaultPosition, wxSize(70, -1)), 0, wxALL, b);
  rad->AddSpacer(0);
  radio(4, "Neutrons");
  rad->Add(new wxStaticText(this, wxID_ANY, "Wavelength:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
  rad->Add(new wxTextCtrl(this, ID_NLAMBDA, "", wxDefaultPosition, wxSize(70, -1)), 0, wxALL, b);
  rad->AddSpacer(0);
  top->Add(rad);
  auto* temp = new wxBoxSizer(wxHORIZONTAL);
  field(temp, "Default temperature factor (B):", ID_DEFAULTB);
  top->Add(temp);
  auto* lw = new wxBoxSizer(wxHORIZONTAL);
  field(lw, "Line width (in.): ", ID_LINEWIDTH, ID_LWLABEL);
  top->Add(lw);
  auto* fixed = new wxBoxSizer(wxHORIZONTAL);
  const wxString scalings[] = {"Fit in window", "Fixed scale - "};
  fixed->Add(new wxRadioBox(this, ID_SCALING, "Scaling", wxDefaultPosition, wxDefaultSize, 2, scalings, 1,
                            wxRA_SPECIFY_ROWS), 0, wxALL, b);
  fixed->Add(new wxTextCtrl(this, ID_DEGPERUNIT, "", wxDefaultPosition, wxSize(70, -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, b);
  fixed->Add(new wxStaticText(this, ID_DEGLABEL, "deg./in. "), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, b);
  top->Add(fixed);
  top->Add(new wxCheckBox(this, ID_INDEX, "Index graph"), 0, wxALL, b);
  SetSizerAndFit(top);

  // The wide limits leave the field check to establish little more than that a number was typed;
  // whether the values will do is decided by powderfieldsok.
  DDX_Text(ID_FWHM, fields.fwhm, false, -ANY, ANY);
  DDX_Text(ID_MAGNIF, fields.magnif, false, -ANY, ANY);
  DDX_Text(ID_THMAX, fields.tthmax, false, -ANY, ANY);
  DDX_Text(ID_THMIN, fields.tthmin, false, -ANY, ANY);
  DDX_CBIndex(ID_ANODE, fields.anode);
  DDX_Text(ID_BETAINT, fields.betaint, false, -ANY, ANY);
  DDX_Text(ID_XLAMBDA, fields.xlambda, false, -ANY, ANY);
  DDX_Text(ID_NLAMBDA, fields.nlambda, false, -ANY, ANY);
  DDX_Text(ID_DEFAULTB, fields.defaultb, false, -ANY, ANY);
  DDX_Text(ID_LINEWIDTH, fields.linewidth, false, -ANY, ANY);
  DDX_Text(ID_DEGPERUNIT, fields.degperunit, false, -ANY, ANY);
  DDX_Check(ID_INDEX, fields.indexgr);
  DDX_Radio(ID_OUTPUT, fields.powout);
  DDX_Radio(ID_SCALING, fields.powfixed);
  DDX_Radio(ID_GRAPH, fields.graphtype);
  // The value is used as an offset to a control id, so it is brought into 0 to 4 first. A stored 7
  // would look for id 8140, which is none of the buttons; it becomes 0, and OK then stores that 0.
  if (fields.radiation < 0 || fields.radiation > 4) fields.radiation = 0;
  if (auto* r = dynamic_cast<wxRadioButton*>(FindWindow(ID_RADIATION + fields.radiation))) r->SetValue(true);
  // This receives the event of any radio button in the dialog, so the handler sorts out the five
  // by id.
  Bind(wxEVT_RADIOBUTTON, &Cpowder::Onradiobuttons, this);
  // Handlers added by Bind are tried before the event tables, and this one does not call Skip, so
  // it alone decides whether OK ends the dialog.
  Bind(wxEVT_BUTTON, &Cpowder::OnClickedButOK, this, ID_DIALOG_OK);
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return false;
  // A false here, after an accepted OK, tells the caller that there is nothing to calculate.
  return storepowderfields(fields);
}

// Only the wording follows the unit. The numbers in the two fields are shown as powderfields gave
// them and are not converted here.
bool Cpowder::OnInitDialog() {
  SetDlgItemText(ID_LWLABEL, wxgen.unitcm ? "Line width (cm):" : "Line width (in):");
  SetDlgItemText(ID_DEGLABEL, wxgen.unitcm ? "deg/cm" : "deg/in");
  return true;
}

// A value OK refuses is told with the dialog still open, its text there to be corrected.
void Cpowder::OnClickedButOK(wxCommandEvent&) {
  // The transfer has to come before powderfieldsok, which reads fields and not the controls.
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!powderfieldsok(fields)) return;
  EndModal(ID_DIALOG_OK);
}

// Keeps one button set and records its index. Going from the first button to Neutrons, the event
// id 8137 gives index 4, button 8133 is cleared, 8137 is set and fields.radiation becomes 4.
void Cpowder::Onradiobuttons(wxCommandEvent& event) {
  const int index = event.GetId() - ID_RADIATION;
  if (index < 0 || index > 4) return;
  if (index != fields.radiation) {
    // fields.radiation still names the previous button here, so it may be updated only after that
    // button has been cleared.
    if (auto* old = dynamic_cast<wxRadioButton*>(FindWindow(ID_RADIATION + fields.radiation))) old->SetValue(false);
    if (auto* now = dynamic_cast<wxRadioButton*>(FindWindow(event.GetId()))) now->SetValue(true);
    fields.radiation = index;
  }
}

int dopowder(wxWindow* parent) {
  recordcommand("dopowder()");
  // This calls the overload that takes a callable, not itself. Each call of the lambda makes a new
  // Cpowder, so no state is carried from one dialog to the next.
  return dopowder([parent] { return Cpowder().dodialog(parent); });
}
