// The pen-plot output dialog.
#include "output/wx/cpenplot.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "output/penplot.h"
#include "output/wx/cppset.h"

namespace {
// Shows the pen-plot dialog and, after OK, makes the plot with the frame it describes. The fields
// are loaded first, tied to the controls by id and passed to penplotok, whose frame goes to ppout.
// The frame's unit is kept in step by hand: setvals reads the radio box, converts the fields and
// shows them again. The Settings button opens a second dialog on top of this one.
enum {
  ID_NAME = 18466,
  ID_DESTINATION = 18468,
  ID_OUTPUTTYPE = 18469,
  ID_UNITS = 18484,
  ID_OFFACROSS = 18486,
  ID_OFFDOWN = 18487,
  ID_SIZEACROSS = 18488,
  ID_SIZEDOWN = 18489,
  ID_ORIENTATION = 18490,
  ID_SETTINGS = 18493,
};
}  // namespace

// wxDesignerfunc has to run before the rest, since it creates the controls and unitbox. Cancel
// returns before penplotok, so neither the device kind is changed nor a plot made.
int Cpenplot::dodialog(wxWindow* parent) {
  fields = penplotfields();
  if (!initvalidialog(parent, "Pen Plotter (Vector) File", "STR_OUTPUT_PENPLOT")) return 0;
  wxDesignerfunc();
  DDX_Text(ID_OFFACROSS, fields.offacross);
  DDX_Text(ID_OFFDOWN, fields.offdown);
  DDX_Text(ID_SIZEACROSS, fields.sizeacross);
  DDX_Text(ID_SIZEDOWN, fields.sizedown);
  DDX_Radio(ID_DESTINATION, fields.destination);
  DDX_Radio(ID_ORIENTATION, fields.orientation);
  DDX_Radio(ID_OUTPUTTYPE, fields.outputtype);
  // The name is a fixed-size array, so strnlen bounds the read in case no terminating null is
  // present. The text replaces the label's initial wording.
  SetDlgItemText(ID_NAME, wxString::FromUTF8(std::string(wxgen.ppname, strnlen(wxgen.ppname, sizeof wxgen.ppname))));
  SetName("Penplotter File");
  // Plots always go to a file.
  if (wxWindow* destination = FindWindow(ID_DESTINATION)) destination->Hide();
  // An index outside the list is not passed on, because a radio box accepts valid positions only;
  // the box then keeps its initial choice. Index 1 selects inches.
  if (fields.unitindex >= 0 && fields.unitindex < static_cast<int>(unitbox->GetCount()))
    unitbox->SetSelection(fields.unitindex);
  // Bound by id, so other buttons keep their own handling.
  Bind(wxEVT_BUTTON, &Cpenplot::OnClickedButsetting, this, ID_SETTINGS);
  // Limited to the units box: the output type and orientation boxes cause no conversion.
  Bind(wxEVT_RADIOBOX, &Cpenplot::OnClickedRadio8, this, ID_UNITS);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  const PenPlotFrame frame = penplotok(fields);
  // The device kind is set before ppout starts the plot.
  wxgen.devkind = DevKind::plotter;
  // The lengths are passed with y first, while the offsets go in with x first.
  ppout(frame.xoff, frame.yoff, frame.ylen, frame.xlen);
  return 1;
}

// Builds the window from top to bottom. The ids must agree with those dodialog ties to fields.
void Cpenplot::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(helpcancelokrow(this), 0, wxALIGN_CENTER | wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "Current pen plotter:"), 0, wxALIGN_CENTER | wxALL, b);
  auto* plotter = new wxBoxSizer(wxHORIZONTAL);
  plotter->Add(new wxStaticText(this, ID_NAME, "HPGL plotter", wxDefaultPosition, wxSize(210, -1)), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, b);
  plotter->Add(new wxButton(this, ID_SETTINGS, "Settings...", wxDefaultPosition, wxSize(75, -1)), 0, wxALL, b);
  top->Add(plotter, 0, wxALIGN_CENTER | wxALL, b);

  auto* choices = new wxBoxSizer(wxHORIZONTAL);
  // Makes a box of two choices in one row; the first choice has the value 0, the second 1. The
  // caller adds it to a sizer.
  auto radio = [this](int id, const char* title, const wxString& a, const wxString& c) {
    const wxString items[] = {a, c};
    return new wxRadioBox(this, id, title, wxDefaultPosition, wxDefaultSize, 2, items, 1, wxRA_SPECIFY_ROWS);
  };
  choices->Add(radio(ID_DESTINATION, "Destination", "Plotter", "File"), 0, wxALL, b);
  choices->Add(10, 20);
  choices->Add(radio(ID_OUTPUTTYPE, "Output type", "Full page", "Frame"), 0, wxALL, b);
  choices->Add(10, 20);
  choices->Add(radio(ID_ORIENTATION, "Orientation", "Portrait", "Landscape"), 0, wxALL, b);
  top->Add(choices, 0, wxALIGN_CENTER | wxALL, b);

  auto* framerow = new wxBoxSizer(wxHORIZONTAL);
  // The order gives fields.unitindex its meaning: 0 dots, 1 inches, 2 centimeters.
  const wxString units[] = {"Dots", "Inches", "Centimeters"};
  unitbox = new wxRadioBox(this, ID_UNITS, "Units for frame", wxDefaultPosition, wxDefaultSize, 3, units, 1,
                           wxRA_SPECIFY_COLS);
  framerow->Add(unitbox, 0, wxALL, b);
  auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, "Frame");
  wxWindow* box = frame->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  // Creates the text field inside the static box but does not place it; the grid's Add calls do
  // that, in the order label, across, down.
  auto field = [box](int id, int width) { return new wxTextCtrl(box, id, "", wxDefaultPosition, wxSize(width, -1)); };
  grid->Add(new wxStaticText(box, wxID_ANY, "Size:"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(field(ID_SIZEACROSS, 80), 0, wxALL, b);
  grid->Add(field(ID_SIZEDOWN, 78), 0, wxALL, b);
  grid->Add(new wxStaticText(box, wxID_ANY, "Offset:"), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(field(ID_OFFACROSS, 80), 0, wxALL, b);
  grid->Add(field(ID_OFFDOWN, 78), 0, wxALL, b);
  // Takes up the cell below the labels, so that Across and Down stand under the number columns.
  grid->Add(new wxStaticText(box, wxID_ANY, " "), 0, wxALL, b);
  grid->Add(new wxStaticText(box, wxID_ANY, "Across"), 0, wxALIGN_CENTER | wxALL, b);
  grid->Add(new wxStaticText(box, wxID_ANY, "Down"), 0, wxALIGN_CENTER | wxALL, b);
  frame->Add(grid, 0, wxALL, 0);
  framerow->Add(frame, 0, wxALL, b);
  top->Add(framerow, 0, wxALIGN_CENTER | wxALL, b);
  SetSizerAndFit(top);
}

void Cpenplot::setvals() {
  (void)TransferDataFromWindow();  // a field that does not convert keeps its value
  // The conversion works towards the unit now selected, so the selection must be stored before
  // penplotunits runs.
  fields.unitindex = unitbox->GetSelection();
  penplotunits(fields);
  TransferDataToWindow();
}

// The selection has already changed when this event arrives, so setvals reads the new unit.
void Cpenplot::OnClickedRadio8(wxCommandEvent&) {
  setvals();
  Refresh(true);
}

// The settings dialog is a local object that is gone when the handler ends; its result is not used
// here.
void Cpenplot::OnClickedButsetting(wxCommandEvent&) {
  Cppset settings;
  (void)settings.dodialog(this);
}
