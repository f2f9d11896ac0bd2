// PostScript output dialog.
#include "output/wx/cpostsc.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"
#include "output/wx/cpsset.h"

namespace {
// Runs the PostScript output dialog and hands the chosen settings to psoutputok. psoutputfields
// supplies the starting values, the controls are tied to them by id, and OK passes them on
// together with the source of the graph. The unit of the frame is read from unitbox_ by hand, both
// when it changes and after OK. The window title is put together from values saved at the start of
// dodialog.
enum {
  ID_COLOR = 18485,
  ID_BACKGROUND = 18481,
  ID_DESTINATION = 18468,
  ID_OUTPUTTYPE = 18469,
  ID_ORIENTATION = 18490,
  ID_SETTINGS = 18493,
  ID_UNITS = 18484,
  ID_LABELS = 18471,
  ID_SZACR = 18488,
  ID_OFACR = 18486,
  ID_SZDWN = 18489,
  ID_OFDWN = 18487,
};
}  // namespace

int Cpostsc::dodialog(int toprinter, int source, wxWindow* parent, const wxString& title) {
  recordcommand("Cpostsc::dodialog");
  // Kept along with the title text because OnInitDialog, which takes no arguments, builds the
  // window title from both.
  toprinter_ = toprinter;
  title_ = title;
  // Set before the fields are loaded, and not put back after Cancel.
  wxgen.outgraph = source;
  fields = psoutputfields();
  if (!initvalidialog(parent, "PostScript Output", "STR_OUTPUT_POSTSCRIPT")) return 0;
  wxDesignerfunc();
  DDX_Check(ID_COLOR, fields.color);
  // The frame array holds the size first and the offset second, across before down: 0 and 1 are
  // the size, 2 and 3 the offset. The calls here are not in that order, so check the index when
  // changing one.
  DDX_Text(ID_OFACR, fields.frame[2]);
  DDX_Text(ID_OFDWN, fields.frame[3]);
  DDX_Text(ID_SZACR, fields.frame[0]);
  DDX_Text(ID_SZDWN, fields.frame[1]);
  DDX_Radio(ID_DESTINATION, fields.destination);
  DDX_Radio(ID_ORIENTATION, fields.landscape);
  DDX_Radio(ID_OUTPUTTYPE, fields.frametype);
  DDX_Check(ID_BACKGROUND, fields.background);
  // A unit outside the list leaves the box at its initial choice instead of passing an invalid
  // position to it.
  if (fields.units >= 0 && fields.units < static_cast<int>(unitbox_->GetCount())) unitbox_->SetSelection(fields.units);
  // The handlers are bound to single ids, so the unit box is the one radio box that starts a
  // conversion.
  Bind(wxEVT_BUTTON, &Cpostsc::OnClickedButsetting, this, ID_SETTINGS);
  Bind(wxEVT_RADIOBOX, &Cpostsc::OnClickedAnyRadio, this, ID_UNITS);
  // Replaces the plain title given to initvalidialog above with the one for this destination and
  // graph.
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // Fetched by hand because the unit box is not tied to fields like the other controls.
  fields.units = unitbox_->GetSelection();
  psoutputok(fields, source);
  return 1;
}

// Creates the controls in two parts, the choices and buttons above, the frame below, and sets
// unitbox_, which dodialog uses right afterwards.
void Cpostsc::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* upper = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxCheckBox(this, ID_COLOR, "Color"), 0, wxALL, b);
  left->Add(new wxCheckBox(this, ID_BACKGROUND, "Background (color only)"), 0, wxALL, b);
  auto* radios = new wxBoxSizer(wxHORIZONTAL);
  // List positions are the stored values: printer 0 and file 1, full page 0 and frame 1, portrait
  // 0 and landscape 1. Reordering a list would change what a stored setting means.
  const wxString destinations[] = {"Printer", "File"};
  const wxString types[] = {"Full page", "Frame"};
  const wxString orientations[] = {"Portrait", "Landscape"};
  radios->Add(new wxRadioBox(this, ID_DESTINATION, "Destination", wxDefaultPosition, wxDefaultSize, 2, destinations,
                             1, wxRA_SPECIFY_COLS),
              0, wxALL, b);
  radios->Add(new wxRadioBox(this, ID_OUTPUTTYPE, "Output type", wxDefaultPosition, wxDefaultSize, 2, types, 1,
                             wxRA_SPECIFY_COLS),
              0, wxALL, b);
  radios->Add(new wxRadioBox(this, ID_ORIENTATION, "Orientation", wxDefaultPosition, wxDefaultSize, 2, orientations,
                             1, wxRA_SPECIFY_COLS),
              0, wxALL, b);
  left->Add(radios, 0, wxALL, 0);
  upper->Add(left, 0, wxALL, b);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  addokcancelhelp(this, buttons);
  buttons->Add(new wxButton(this, ID_SETTINGS, "Settings...", wxDefaultPosition, dialogButtonSize()), 0, wxALL, b);
  upper->Add(buttons, 0, wxALL, b);
  top->Add(upper, 0, wxALL, 0);

  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  // Position 0 is dots, 1 inches and 2 centimeters, the values kept in fields.units.
  const wxString units[] = {"Dots", "Inches", "Centimeters"};
  unitbox_ = new wxRadioBox(this, ID_UNITS, "Units for frame", wxDefaultPosition, wxDefaultSize, 3, units, 1,
                            wxRA_SPECIFY_COLS);
  lower->Add(unitbox_, 0, wxALL, b);
  auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, this, "Frame");
  // The frame's fields belong to the static box, so it is their parent window.
  wxWindow* in = frame->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  grid->Add(new wxStaticText(in, ID_LABELS, "Size:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_SZACR, "", wxDefaultPosition, wxSize(84, -1)), 0, wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_SZDWN, "", wxDefaultPosition, wxSize(81, -1)), 0, wxALL, b);
  grid->Add(new wxStaticText(in, ID_LABELS, "Offset:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_OFACR, "", wxDefaultPosition, wxSize(84, -1)), 0, wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_OFDWN, "", wxDefaultPosition, wxSize(81, -1)), 0, wxALL, b);
  // Uses up one cell of the three-column grid, which moves the headings under the across and down
  // fields.
  grid->AddSpacer(1);
  grid->Add(new wxStaticText(in, wxID_ANY, "Across"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
  grid->Add(new wxStaticText(in, wxID_ANY, "Down"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
  frame->Add(grid, 0, wxALL, b);
  lower->Add(frame, 0, wxALL, b);
  top->Add(lower, 0, wxALL, 0);
  SetSizerAndFit(top);
}

void Cpostsc::OnInitDialog() {
  // The parentheses are needed: + binds tighter than ?:, so without them the graph's title would
  // be added to the second text alone. A nonzero toprinter_ and the title "Powder" give "Printing
  // (PostScript) - Powder".
  SetTitle((toprinter_ ? "Printing (PostScript) - " : "Direct PostScript Output - ") + title_);
}

// The settings dialog opens with this one as its parent; its return value is ignored.
void Cpostsc::OnClickedButsetting(wxCommandEvent&) {
  Cpsset settings;
  (void)settings.dodialog(this);
}

void Cpostsc::OnClickedAnyRadio(wxCommandEvent&) {
  setvals();
  Refresh();
}

// Typed numbers come in first, then the new unit, and only then does psconvertframe run, so it
// works on what the user sees. Writing back last shows the converted frame.
void Cpostsc::setvals() {
  (void)TransferDataFromWindow();
  fields.units = unitbox_->GetSelection();
  psconvertframe(fields);
  (void)TransferDataToWindow();
}
