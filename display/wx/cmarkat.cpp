/*
 * Runs the modal dialog for marking atoms on a working copy that is stored only after OK. Numbers,
 * colour, pattern and pen go through the DDX bindings. The choice of which atoms to mark does not:
 * dodialog sets the radio buttons by hand, and Onradiobuttons keeps them and fields.choice in
 * step.
 */
#include "display/wx/cmarkat.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/colourswatch.h"
#include "display/wx/stylecontrols.h"

using namespace StyleId;

namespace {

// The position in this list is the value of fields.choice and the offset of the button's id from
// MARKTYPE. It is not the plot code in the text: choice 3 is code 0, choice 4 is code 2 and choice
// 7 is code 5. The first three go with a number edit.
const char* const choices[MARKCHOICES] = {"Type",
                                          "Input",
                                          "Generated",
                                          "0 - Non-plotting",
                                          "2 - Polyhedron central atom",
                                          "3 - Polyhedron ligand",
                                          "4 - Wire-frame",
                                          "5 - Incomplete polyhedron"};

// Does nothing if the id is missing or is not a radio button. SetValue sends no radio event, so
// calling this from Onradiobuttons does not start it again.
void turn(wxWindow* dialog, int choice, bool on) {
  if (auto* button = dynamic_cast<wxRadioButton*>(dialog->FindWindow(MARKTYPE + choice))) button->SetValue(on);
}

}  // namespace

bool Cmarkat::dodialog(wxWindow* parent) {
  fields = loadmarks();
  initialised = false;
  if (!initvalidialog(parent, "Mark Atoms", "STR_DISPLAY_MARK")) return false;
  wxDesignerfunc();
  DDX_Check(ON, fields.on);
  DDX_Text(SIZE, fields.size, true, 0.0, OVERLAYSIZEMAX);
  DDX_Text(TYPENUMBER, fields.type);
  DDX_Text(INPUTNUMBER, fields.input);
  DDX_Text(GENNUMBER, fields.generated);
  // Relies on the ids of red, green and blue being consecutive from FRONTR, in the order of rgb.
  for (int k = 2; k >= 0; --k) DDX_Text(FRONTR + k, fields.rgb[k], true, 0, 255);
  DDX_CBIndex(FRONTSHADE, fields.pattern);
  DDX_Text(FRONTPEN, fields.pen);
  DDX_Check(REPLOT, fields.replot);
  TransferDataToWindow();
  // Done by hand because the choice has no binding. Just the button equal to fields.choice is
  // turned on; a value outside the list would leave them all off.
  for (int k = 0; k < MARKCHOICES; ++k) turn(this, k, k == fields.choice);
  SetDlgItemText(UNITCAPTION, markunitcaption());
  initialised = true;
  if (MyShowModal() != ID_DIALOG_OK) return false;
  // fields.choice follows the buttons while the dialog is open, but like the rest it reaches the
  // program only here.
  storemarks(fields);
  return fields.replot;
}

void Cmarkat::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  auto label = [this](const wxString& text, int id = wxID_ANY) { return new wxStaticText(this, id, text); };
  // One group, started by the first button; the edits between the buttons do not end it.
  auto radio = [this](int k) {
    return new wxRadioButton(this, MARKTYPE + k, choices[k], wxDefaultPosition, wxDefaultSize,
                             k == 0 ? wxRB_GROUP : 0);
  };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* line = new wxBoxSizer(wxHORIZONTAL);
  line->Add(checkbox(this, ON, "Marking on"), 0, centred, b);
  line->AddSpacer(20);
  line->Add(label("Size:"), 0, centred, b);
  line->Add(textedit(this, SIZE, "IDC_EDITSIZE", 56), 0, wxALL, b);
  line->Add(label("Staticincm", UNITCAPTION), 0, centred, b);
  left->Add(line);
  auto* which = new wxStaticBoxSizer(wxHORIZONTAL, this, "Mark which atoms");
  auto* numbers = new wxFlexGridSizer(2);
  numbers->Add(label("By atom number:"), 0, centred, b);
  // Fills the second column beside the caption, so that each button below starts a row with its
  // edit next to it.
  numbers->Add(label(""), 0, centred, b);
  const int edits[] = {TYPENUMBER, INPUTNUMBER, GENNUMBER};
  const char* const names[] = {"IDC_EDITTYPE", "IDC_EDITINPUT", "IDC_EDITGEN"};
  // These buttons must be created before those of the plot codes: button 0 opens the group and the
  // later ones join it.
  for (int k = 0; k < 3; ++k) {
    numbers->Add(radio(k), 0, centred, b);
    numbers->Add(textedit(this, edits[k], names[k], 36), 0, wxALL, b);
  }
  which->Add(numbers, 0, wxALL, b);
  auto* codes = new wxBoxSizer(wxVERTICAL);
  codes->Add(label("By plot code:"), 0, wxALL, b);
  for (int k = 3; k < MARKCHOICES; ++k) codes->Add(radio(k), 0, wxALL, b);
  which->Add(codes, 0, wxALL, b);
  left->Add(which, 0, wxALL, b);
  row1->Add(left);
  auto* right = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, right);
  right->AddSpacer(20);
  right->Add(checkbox(this, REPLOT, "Replot"), 0, wxALL, b);
  row1->Add(right, 0, wxALL, b);
  top->Add(row1, 0, wxALL, b);

  auto* colour = new wxStaticBoxSizer(wxHORIZONTAL, this, "Color - RGB 0 to 255");
  colour->Add(label("Color (RGB):"), 0, centred, b);
  ColourSwatch* swatch =
      colourrow(this, colour, {FRONTR, FRONTG, FRONTB}, {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"}, FRONTSWATCH,
                fields.rgb, 34, FRONTCOLOR, "Select Color...", wxSize(100, dialogControlHeight()));
  top->Add(colour, 0, wxALL, b);

  top->Add(patternrow(this), 0, wxALL, b);
  SetSizerAndFit(top);

  followgroup(FRONTR, swatch, FRONTCOLOR, fields.rgb, "atom marks");
  // One handler serves the whole range of ids, so the ids of the buttons must stay without gaps.
  Bind(wxEVT_RADIOBUTTON, &Cmarkat::Onradiobuttons, this, MARKTYPE, MARKLAST);
}

void Cmarkat::Onradiobuttons(wxCommandEvent& event) {
  const int k = event.GetId() - MARKTYPE;
  // Pressing the button already chosen changes nothing. Otherwise the old one is cleared while
  // fields.choice still names it: with choice 1, a press on MARKTYPE + 4 turns 1 off and 4 on, and
  // then stores 4.
  if (k < 0 || k >= MARKCHOICES || k == fields.choice) return;
  turn(this, fields.choice, false);
  turn(this, k, true);
  fields.choice = k;
}
