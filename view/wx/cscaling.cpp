// Scaling.
#include "view/wx/cscaling.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/fieldtext.h"
#include "core/records.h"
#include "view/wx/buttonrows.h"

namespace {
enum : int {
  // The device rows reach their controls as ID_FIXED + k and ID_UNIVERSAL + k with k from 0 to 2,
  // so each group of three ids must stay consecutive and unused by other controls.
  ID_REPLOT = 6170,
  ID_MODE = 6022,
  ID_RESCALE = 6030,
  ID_UNIT = 6181,
  ID_FIXED = 6257,    // 6257, 6258, 6259: screen, printer, pen
  ID_UNIVERSAL = 6261  // 6261, 6262, 6263
};
// The order here is the index k of the whole table: row k pairs this label with fields.fixed[k]
// and with values[k] of the universal maximum.
const char* const devices[3] = {"Screen/Metafiles:", "Printer/Raster files:", "Pen plot:"};
}  // namespace

int Cscaling::dodialog(wxWindow* parent) {
  // The dialog edits a copy taken from wxgen at each opening; the copy is handed back through
  // scalingok after OK, and Cancel returns before that call.
  fields = scalingfieldsofwxgen();
  replot = true;
  if (!initvalidialog(parent, "Scaling", "STR_INPUT2_SCALING")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(checkandbuttons(this, ID_REPLOT, "Replot"), 0, wxALL, b);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const wxString modes[] = {"Maximize size for each view", "Universal maximum", "Fixed scale factors (below)"};
  row->Add(new wxRadioBox(this, ID_MODE, "Scale mode", wxDefaultPosition, wxDefaultSize, 3, modes, 1,
                          wxRA_SPECIFY_COLS),
           0, wxALL, b);
  auto* rescale = new wxBoxSizer(wxVERTICAL);
  rescale->Add(new wxStaticText(this, wxID_ANY, "Rescale factor:"), 0, wxALL, b);
  rescale->Add(new wxTextCtrl(this, ID_RESCALE, "", wxDefaultPosition, wxSize(80, -1)), 0, wxALL, b);
  row->Add(rescale, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  top->Add(row, 0, wxALL, b);

  auto* units = new wxBoxSizer(wxHORIZONTAL);
  units->Add(new wxStaticText(this, wxID_ANY, "Fixed scale factors -"), 0, wxALL, b);
  // The text "in." only holds the place; OnInitDialog puts in the label from scaleunitlabel before
  // the dialog is shown.
  units->Add(new wxStaticText(this, ID_UNIT, "in.", wxDefaultPosition, wxSize(30, -1)), 0, wxALL, b);
  units->Add(new wxStaticText(this, wxID_ANY, "per Angstrom"), 0, wxALL, b);
  top->Add(units, 0, wxALL, b);

  // Three columns, with rows added as cells arrive: three heading cells and three for each of the
  // three devices make four rows. The 1 by 1 spacer fills the corner above the device names;
  // without it every later cell would move one column to the left.
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  grid->Add(1, 1);
  grid->Add(new wxStaticText(this, wxID_ANY, "Current"), 0, wxALL, b);
  grid->Add(new wxStaticText(this, wxID_ANY, "For univ. max."), 0, wxALL, b);
  for (int k = 0; k < 3; ++k) {
    grid->Add(new wxStaticText(this, wxID_ANY, devices[k]), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    grid->Add(new wxTextCtrl(this, ID_FIXED + k, "", wxDefaultPosition, wxSize(90, -1)), 0, wxALL, b);
    grid->Add(new wxStaticText(this, ID_UNIVERSAL + k, "", wxDefaultPosition, wxSize(90, -1), wxST_NO_AUTORESIZE),
              0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  }
  top->Add(grid, 0, wxALL, b);
  SetSizerAndFit(top);

  DDX_Check(ID_REPLOT, replot);
  // The factors in the user's unit and the factor the rescale buttons multiply are computed:
  // shown as "%g", as the universal values beside them.
  for (int k = 0; k < 3; ++k) DDX_Text(ID_FIXED + k, fields.fixed[k], false, 0, 0, ddx::SIXDIGITS);
  DDX_Radio(ID_MODE, fields.radio);
  DDX_Text(ID_RESCALE, fields.rescale, false, 0, 0, ddx::SIXDIGITS);
  // Called by hand after the controls are made, because it finds them by id to set their texts.
  OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  scalingok(fields);
  return replot ? 1 : 0;
}

int Cscaling::OnInitDialog() {
  SetDlgItemText(ID_UNIT, scaleunitlabel());
  double values[3] = {0, 0, 0};
  // The universal factors are asked for only in the calculated state. In another state the column
  // is filled with empty strings, so the zeros in values are not shown as if they were factors.
  const bool calculated = wxgen.datastate == DataState::calculated;
  if (calculated) universalmaximum(values);
  for (int k = 0; k < 3; ++k) SetDlgItemText(ID_UNIVERSAL + k, calculated ? formatG(values[k]) : std::string());
  return 1;
}
