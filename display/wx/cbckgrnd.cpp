/*
 * Lets the user edit the background colour as three numbers, with a swatch beside them and a
 * colour chooser. The stored colour is copied into the field record, the controls work on that
 * copy, and only OK writes it back, so Cancel needs no undo.
 */
#include "display/wx/cbckgrnd.h"

#include <wx/stattext.h>

#include "core/records.h"
#include "core/wx/dialogutil.h"
#include "display/wx/colourswatch.h"

namespace {
// The blue id lies apart from red and green, so the three edits are tied and bound one by one and
// not by counting up from the first.
enum {
  ID_LABEL = 6001,
  IDC_EDITB = 6011,
  IDC_REPLOT = 6170,
  IDC_EDITR = 6196,
  IDC_EDITG = 6197,
  ID_SWATCH = 6199,
  ID_SELECT = 6200,
};
}  // namespace

int Cbckgrnd::dodialog(wxWindow* parent) {
  fields = loadbackground();
  initialised = false;
  if (!initvalidialog(parent, "Background Color", "STR_INPUT2_BCKGRND")) return 0;
  wxDesignerfunc();
  DDX_Check(IDC_REPLOT, fields.replot);
  DDX_Text(IDC_EDITB, fields.rgb[2], true, 0, 255);
  DDX_Text(IDC_EDITG, fields.rgb[1], true, 0, 255);
  DDX_Text(IDC_EDITR, fields.rgb[0], true, 0, 255);
  TransferDataToWindow();
  initialised = true;
  // Any other end code returns before the store, whatever the controls have already written into
  // the fields.
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storebackground(fields);
  return fields.replot ? 1 : 0;
}

void Cbckgrnd::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(checkbox(this, IDC_REPLOT, "Replot"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->AddSpacer(20);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL | wxALIGN_RIGHT, b);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(new wxStaticText(this, ID_LABEL, "Background color (RGB - 0-255):"), 0, wxALL | wxALIGN_CENTER_VERTICAL,
            b);
  ColourSwatch* swatch = colourrow(this, row2, {IDC_EDITR, IDC_EDITG, IDC_EDITB}, {"IDC_EDITR", "IDC_EDITG", "IDC_EDITB"},
                                   ID_SWATCH, fields.rgb, 48, ID_SELECT, "Select Color...", standardcontrol());
  top->Add(row2, 0, wxALL, b);
  SetSizerAndFit(top);

  // Each change in any of the three edits runs followtyping(). The lambda holds the swatch pointer
  // by value, since the local variable is gone when the event arrives.
  for (int id : {IDC_EDITB, IDC_EDITG, IDC_EDITR})
    Bind(wxEVT_TEXT, [this, swatch](wxCommandEvent&) { followtyping(swatch); }, id);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { choosecolour(fields.rgb, "background"); }, ID_SELECT);
}
