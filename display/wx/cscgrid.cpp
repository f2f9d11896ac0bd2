/*
 * Edits the grid settings on a working copy that is loaded at the start and stored only after OK.
 * The base class supplies the colour row, the reading of fields while the user types, and the
 * colour chooser; this class adds its own controls and bindings. The controls are made before they
 * are filled, and the flag initialised goes up only after that.
 */
#include "display/wx/cscgrid.h"

#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/colourswatch.h"
#include "display/wx/stylecontrols.h"

using namespace StyleId;

bool Cscgrid::dodialog(wxWindow* parent) {
  fields = loadgrid();
  // Text events raised while the controls are being filled are ignored as long as this is false; a
  // second run of the same object needs the reset.
  initialised = false;
  if (!initvalidialog(parent, "Scale Grid", "STR_DISPLAY_GRID")) return false;
  wxDesignerfunc();
  DDX_Check(ON, fields.on);
  DDX_CBIndex(FRONTSHADE, fields.pattern);
  // The three field ids must be consecutive, red first: k = 2 binds the blue field, FRONTR + 2, to
  // rgb[2].
  for (int k = 2; k >= 0; --k) DDX_Text(FRONTR + k, fields.rgb[k], true, 0, 255);
  DDX_Text(FRONTPEN, fields.pen);
  DDX_Text(SIZE, fields.interval, true, 0.0, OVERLAYSIZEMAX);
  DDX_Check(REPLOT, fields.replot);
  TransferDataToWindow();
  initialised = true;
  if (MyShowModal() != ID_DIALOG_OK) return false;
  storegrid(fields);
  return fields.replot;
}

void Cscgrid::wxDesignerfunc() {
  const int b = wxgen.border;
  const int centred = wxALL | wxALIGN_CENTER_VERTICAL;
  auto label = [this](const wxString& text) { return new wxStaticText(this, wxID_ANY, text); };
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(checkbox(this, ON, "Grid plotting on"), 0, centred, b);
  row1->AddSpacer(20);
  row1->Add(checkbox(this, REPLOT, "Replot"), 0, centred, b);
  row1->AddSpacer(20);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(label("Color - RGB - 0 to 255    "), 0, centred, b);
  ColourSwatch* swatch = colourrow(this, row2, {FRONTR, FRONTG, FRONTB}, {"IDC_EDITFR", "IDC_EDITFG", "IDC_EDITFB"},
                                   FRONTSWATCH, fields.rgb, 34, FRONTCOLOR, "Select  Color...", standardcontrol());
  top->Add(row2, 0, wxALL, b);

  top->Add(patternrow(this), 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  row4->Add(label("Grid interval (A):"), 0, centred, b);
  row4->Add(textedit(this, SIZE, "IDC_EDITSIZE", 56), 0, wxALL, b);
  top->Add(row4, 0, wxALL, b);
  SetSizerAndFit(top);

  // The typing handlers need the swatch made by colourrow, so they are bound last; the chooser
  // works on the same array as the fields.
  followgroup(FRONTR, swatch, FRONTCOLOR, fields.rgb, "scale grid");
}
