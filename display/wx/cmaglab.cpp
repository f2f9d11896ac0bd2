/*
 * Runs the modal dialog for the lettering of magnetic labels. dodialog loads a working copy, has
 * the LetteringDialog base bind and show it, and stores it only after OK. The class adds no
 * handlers or DDX bindings of its own.
 */
#include "display/wx/cmaglab.h"

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"

int Cmaglab::dodialog(wxWindow* parent) {
  recordcommand("Cmaglab::dodialog");
  fields = loadmaglabels();
  initialised = false;
  uselettering(&fields.let, &maglet, "Select Font for Magnetic Symbols");
  if (!initvalidialog(parent, "Shubnikov Labels", "STR_INPUT_MAGLAB")) return 0;
  wxDesignerfunc();
  // The true flag goes with the sequenceradio made in wxDesignerfunc.
  bindlettering(PSFONTMAX, true);
  TransferDataToWindow();
  captionoffsets();
  // Set before showfont here, while the bond and atom dialogs set it after; the controls already
  // hold their values by now.
  initialised = true;
  showfont();
  Refresh();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  storemaglabels(fields);
  // Reports OK itself, whatever the state of "Replot".
  return 1;
}

void Cmaglab::wxDesignerfunc() {
  const int b = wxgen.border;
  const wxSize control = standardcontrol();
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  row1->Add(checkbox(this, ID_REPLOT, "Replot"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->Add(checkbox(this, ID_SCALE, "Scale"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  row1->Add(helpcancelokrow(this), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row1, 0, wxALL, b);

  top->Add(fontrow(this, "Times New Roman abcdefghijkl special 9999 pt", dialogButtonSize(), 0), 0, wxALL, b);
  top->Add(psfontrow(this, 215), 0, wxALL, b);

  auto* row4 = new wxBoxSizer(wxHORIZONTAL);
  row4->Add(offsetgroup(this, "Offset(cm.)    ", 60), 0, wxALL, b);
  row4->Add(backgroundradio(this), 0, wxALL, b);
  row4->Add(sequenceradio(this, "After each atom", "After all atoms"), 0, wxALL, b);
  top->Add(row4, 0, wxALL, b);

  top->Add(coloursgroup(this, "Colors - RGB 0-255", "Select Letter Color...", "Select Background Color...", 30,
                        control),
           0, wxALL, b);
  SetSizerAndFit(top);
  SetMinSize(GetSize());
}
