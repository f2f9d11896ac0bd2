// The print dialog of the OpenGL picture.
#include "output/wx/cgprint.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "gui/graxframe.h"

namespace {
// Lays out and runs the modal print dialog of the OpenGL picture. The values start in fields, are
// tied to the controls by id, and go to printok after OK; Cancel skips that step. The unit choice
// stands outside this transfer: it is set and read by hand through unitbox_. A change of unit runs
// setvals, which takes in what was typed, converts it and shows the result.
enum {
  ID_BLANK = 18462,
  ID_PATTERN = 18468,
  ID_OUTPUTTYPE = 18469,
  ID_LABELS = 18471,
  ID_BACKGROUND = 18481,
  ID_COLOR = 18485,
  ID_OFACR = 18486,
  ID_OFDWN = 18487,
  ID_SZACR = 18488,
  ID_SZDWN = 18489,
  ID_FIRSTSETTING = 18509,  // no control has these ids
  ID_SECONDSETTING = 18510,
  ID_RESOLUTION = 18511,
  ID_UNITS = 18512,
  ID_RESOLUTIONLABEL = 18513,
};
}  // namespace

// The order matters: fields is filled before the controls are built, because wxDesignerfunc
// overrides one of its values, and the controls exist before they are tied to fields, because
// unitbox_ is null until then.
int Cgprint::dodialog(wxWindow* parent) {
  recordcommand("Cgprint::dodialog");
  fields = printfields(get3D());
  if (!initvalidialog(parent, printtitle(wxgen.prkind), "HIDD_PRINTGRAPH")) return 0;
  wxDesignerfunc(true);
  DDX_Text(ID_OFACR, fields.offacross);
  DDX_Text(ID_SZACR, fields.sizeacross);
  DDX_Text(ID_OFDWN, fields.offdown);
  DDX_Text(ID_SZDWN, fields.sizedown);
  DDX_Radio(ID_OUTPUTTYPE, fields.outputtype);
  DDX_Check(ID_FIRSTSETTING, fields.firstsetting);
  DDX_Check(ID_SECONDSETTING, fields.secondsetting);
  DDX_Radio(ID_PATTERN, fields.pattern);
  DDX_Check(ID_BACKGROUND, fields.background);
  DDX_Check(ID_COLOR, fields.colour);
  // The resolution is held to the range 50 to 4800 dots per inch.
  DDX_Text(ID_RESOLUTION, fields.resolution, true, 50.0, 4800.0);
  unitbox_->SetSelection(fields.entryunit);
  // Bound to the units box by its id, so the output type and pattern boxes do not trigger a
  // conversion.
  Bind(wxEVT_RADIOBOX, &Cgprint::OnClickedAnyRadio, this, ID_UNITS);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The unit box is not tied to fields, so its final state has to be fetched before printok uses
  // it.
  fields.unitsel = unitbox_->GetSelection();
  printok(fields);
  return 1;
}

// Builds the controls row by row and stores the units box in unitbox_. The ids given here must
// match those used in dodialog.
void Cgprint::wxDesignerfunc(bool fit) {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  // The position in the list is the value of the radio box: 0 is the full page, 1 the frame.
  const wxString types[] = {"Full page", "Frame"};
  row1->Add(new wxRadioBox(this, ID_OUTPUTTYPE, "Output type", wxDefaultPosition, wxDefaultSize, 2, types, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, 5);
  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  checks->Add(new wxCheckBox(this, ID_COLOR, "Color "), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  checks->Add(new wxCheckBox(this, ID_BACKGROUND, "Background"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row1->Add(checks, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  row1->Add(okcancelhelpcolumn(this), 0, wxALL, 5);
  top->Add(row1, 0, wxALL, 2);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  // There is no entry for dots here, so 0 means inches and 1 centimeters.
  const wxString units[] = {"Inches", "Centimeters"};
  unitbox_ = new wxRadioBox(this, ID_UNITS, "Units for frame", wxDefaultPosition, wxDefaultSize, 2, units, 1,
                            wxRA_SPECIFY_COLS);
  row2->Add(unitbox_, 0, wxALL, 5);
  row2->Add(10, 20);
  auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, this, "Frame");
  // The frame's controls are children of the static box itself, not of the dialog, as wxWidgets
  // advises for a wxStaticBoxSizer.
  wxWindow* in = frame->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  // Adds a text field to the next free cell of the three-column grid, so the order of the calls
  // decides where a field lands: label, across, down.
  auto field = [&](int id, int width, const char* name) {
    grid->Add(new wxTextCtrl(in, id, "", wxDefaultPosition, wxSize(width, -1), 0, wxDefaultValidator, name), 0,
              wxALL, 2);
  };
  grid->Add(new wxStaticText(in, ID_LABELS, "Size:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  field(ID_SZACR, 84, "IDC_EDITSZACR");
  field(ID_SZDWN, 81, "IDC_EDITSZDWN");
  grid->Add(new wxStaticText(in, ID_LABELS, "Offset:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
  field(ID_OFACR, 84, "IDC_EDITOFACR");
  field(ID_OFDWN, 81, "IDC_EDITOFDWN");
  // Fills the first cell of the last row, so that the two headings stand under their columns.
  grid->Add(new wxStaticText(in, ID_BLANK, "  ", wxDefaultPosition, wxSize(-1, 10)), 0, wxALL, 2);
  grid->Add(new wxStaticText(in, ID_LABELS, "Across"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
  grid->Add(new wxStaticText(in, ID_LABELS, "Down"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
  frame->Add(grid, 0, wxALL, 2);
  row2->Add(frame, 0, wxALL, 5);
  top->Add(row2, 0, wxALL, 2);

  // The kinds of graph without patterns or a resolution of their own have neither row.
  if (wxgen.prkind <= 3) {
    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    row3->Add(new wxStaticText(this, ID_LABELS, "    "), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const wxString series[] = {"Fine", "Coarse"};
    // One row puts the two choices side by side, whereas the boxes above use one column and stack
    // them.
    row3->Add(new wxRadioBox(this, ID_PATTERN, "Pattern series", wxDefaultPosition, wxDefaultSize, 2, series, 1,
                             wxRA_SPECIFY_ROWS),
              0, wxALL, 5);
    top->Add(row3, 0, wxALL, 2);
    auto* row4 = new wxBoxSizer(wxHORIZONTAL);
    row4->Add(new wxStaticText(this, ID_RESOLUTIONLABEL, "True printer resolution(dots per inch)"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row4->Add(new wxTextCtrl(this, ID_RESOLUTION, "", wxDefaultPosition, wxSize(60, -1), 0, wxDefaultValidator,
                             "IDC_EDITMEM"),
              0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(row4, 0, wxALL, 2);
  }
  // The first print setting is on whatever was stored.
  fields.firstsetting = true;
  // Fitting also sizes the window to its contents and makes that its minimum size.
  if (fit)
    SetSizerAndFit(top);
  else
    SetSizer(top);
}

void Cgprint::OnClickedAnyRadio(wxCommandEvent&) {
  setvals();
  Refresh();
}

// The typed numbers are fetched before the conversion and written back after it; otherwise edits
// made since the last transfer would be lost. A failed transfer does not stop the conversion.
void Cgprint::setvals() {
  (void)TransferDataFromWindow();
  fields.unitsel = unitbox_->GetSelection();
  printconvert(fields);
  (void)TransferDataToWindow();
}
