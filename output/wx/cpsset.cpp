// PostScript settings and transfer-function dialogs.
#include "output/wx/cpsset.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "core/records.h"
#include "core/stubcalls.h"
#include "core/wx/dialogutil.h"

namespace {
// Runs two modal dialogs, the PostScript settings and the eleven-point transfer function. Each
// works on its own copy of the stored values, builds its controls, ties them to that copy by id
// and writes the copy back after OK. The second dialog opens from a button in the first and stores
// its points on its own OK, so cancelling the first afterwards does not undo them.
enum {
  ID_DPILABEL = 18466,
  ID_DPI = 18497,
  ID_TRANSFER = 18468,
  ID_SETCUSTOM = 18539,
  ID_PAGEBOX = 18534,
  ID_SZACR = 18488,
  ID_SZDWN = 18489,
  ID_OFACR = 18486,
  ID_OFDWN = 18487,
};

// The fields of the transfer function by their label: ids 18541 and 18542 are swapped.
const int transferids[11] = {18540, 18542, 18541, 18543, 18544, 18545, 18546, 18547, 18548, 18549, 18550};

// A nonzero unitcm of whatever size selects entry 1, so the index stays within 0 and 1.
wxString unitname() { return wxString::FromUTF8(wxgen.unitname[wxgen.unitcm ? 1 : 0]); }

}  // namespace

int Cpsset::dodialog(wxWindow* parent) {
  recordcommand("Cpsset::dodialog");
  fields = pssettingsfields();
  if (!initvalidialog(parent, "PostScript Settings", "STR_OUTPUT_PSSET")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* band = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* dpirow = new wxBoxSizer(wxHORIZONTAL);
  // This text is a placeholder: once the sizer is set, it is replaced through ID_DPILABEL with one
  // that names the unit in use.
  dpirow->Add(new wxStaticText(this, ID_DPILABEL, "Dots per inch:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  dpirow->Add(new wxTextCtrl(this, ID_DPI, "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
  dpirow->AddSpacer(20);
  left->Add(dpirow, 0, wxALL, 0);
  auto* tfrow = new wxBoxSizer(wxHORIZONTAL);
  const wxString choices[] = {"Linear", "Custom"};
  tfrow->Add(new wxRadioBox(this, ID_TRANSFER, "Transfer function", wxDefaultPosition, wxDefaultSize, 2, choices, 1,
                            wxRA_SPECIFY_COLS),
             0, wxALL, b);
  tfrow->AddSpacer(10);
  tfrow->Add(new wxButton(this, ID_SETCUSTOM, "Set Custom Function..."), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  left->Add(tfrow, 0, wxALL, 0);
  band->Add(left, 0, wxALL, b);
  band->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  top->Add(band, 0, wxALL, 0);
  auto* page = new wxStaticBoxSizer(new wxStaticBox(this, ID_PAGEBOX, "Page"), wxVERTICAL);
  // The page fields are created as children of the static box, not of the dialog, as wxWidgets
  // advises for controls inside such a box.
  wxWindow* in = page->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 0, 0);
  grid->Add(new wxStaticText(in, wxID_ANY, "Size:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_SZACR, "", wxDefaultPosition, wxSize(84, -1)), 0, wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_SZDWN, "", wxDefaultPosition, wxSize(81, -1)), 0, wxALL, b);
  grid->Add(new wxStaticText(in, wxID_ANY, "Margin:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_OFACR, "", wxDefaultPosition, wxSize(84, -1)), 0, wxALL, b);
  grid->Add(new wxTextCtrl(in, ID_OFDWN, "", wxDefaultPosition, wxSize(81, -1)), 0, wxALL, b);
  // Fills the first cell of the third row; without it "Across" would land under the row labels and
  // both captions would sit one column too far left.
  grid->AddSpacer(1);
  grid->Add(new wxStaticText(in, wxID_ANY, "Across"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
  grid->Add(new wxStaticText(in, wxID_ANY, "Down"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, b);
  page->Add(grid, 0, wxALL, b);
  top->Add(page, 0, wxALL, b);
  top->Add(new wxStaticText(this, wxID_ANY, "Note: units (in/cm) for this dialog are set in the"), 0,
           wxLEFT | wxRIGHT, b);
  top->Add(new wxStaticText(this, wxID_ANY, "Settings/Preferences dialog not the PostScript dialog"), 0,
           wxLEFT | wxRIGHT | wxBOTTOM, b);
  SetSizerAndFit(top);

  DDX_Text(ID_DPI, fields.dpi);
  DDX_Text(ID_OFACR, fields.marginx);
  DDX_Text(ID_OFDWN, fields.marginy);
  DDX_Text(ID_SZACR, fields.pagex);
  DDX_Text(ID_SZDWN, fields.pagey);
  // The value is the position in choices: 0 for Linear, 1 for Custom.
  DDX_Radio(ID_TRANSFER, fields.customtf);
  SetDlgItemText(ID_DPILABEL, "Dots per " + unitname());
  SetDlgItemText(ID_PAGEBOX, "Page (" + unitname() + ")");
  Bind(wxEVT_BUTTON, &Cpsset::OnClickedButtrans, this, ID_SETCUSTOM);
  // The label and the box title have changed length since SetSizerAndFit, so the window is fitted
  // once more.
  Fit();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // Reached after OK alone; on Cancel the edited fields are dropped with the dialog.
  pssettingsok(fields);
  return 1;
}

void Cpsset::OnClickedButtrans(wxCommandEvent&) {
  Ctransfer transfer;
  (void)transfer.dodialog(this);
}

int Ctransfer::dodialog(wxWindow* parent) {
  // Editing works on this copy, so Cancel leaves wxgen.pstransfer as it was.
  for (int i = 0; i < 11; ++i) values[i] = wxgen.pstransfer[i];
  if (!initvalidialog(parent, "PostScript Transfer Function", "STR_TRANSFER")) return 0;
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(new wxStaticText(this, wxID_ANY, "Nominal white value - transmitted value"), 0, wxALL, b);
  auto* grids = new wxBoxSizer(wxHORIZONTAL);
  // The eleven points are split over two grids: part 0 takes points 0 to 5 and part 1 takes 6 to
  // 10.
  for (int part = 0; part < 2; ++part) {
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (int i = part == 0 ? 0 : 6; i <= (part == 0 ? 5 : 10); ++i) {
      char label[8];
      // The label is the point's index in tenths: i = 7 gives "0.7" and i = 10 gives "1.0", which
      // fit the buffer easily.
      std::snprintf(label, sizeof label, "%.1f", i / 10.0);
      grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
      // The id comes from the table and not from adding i to the first id, because the ids do not
      // run in order: point 1 has 18542 and point 2 has 18541.
      grid->Add(new wxTextCtrl(this, transferids[i], "", wxDefaultPosition, wxSize(60, -1)), 0, wxALL, b);
    }
    grids->Add(grid, 0, wxALL, 0);
    if (part == 0) grids->AddSpacer(10);
  }
  left->Add(grids, 0, wxALL, 0);
  top->Add(left, 0, wxALL, b);
  top->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  SetSizerAndFit(top);
  // Uses the same id table as the layout, so field i stays tied to values[i] in spite of the
  // swapped pair.
  for (int i = 0; i < 11; ++i) DDX_Text(transferids[i], values[i], true, 0.0, 1.0);
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  for (int i = 0; i < 11; ++i) wxgen.pstransfer[i] = values[i];
  return 1;
}
