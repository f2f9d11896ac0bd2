// The raster output dialog.
#include "output/wx/craster.h"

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
#include "output/wx/framerows.h"
#include "output/wx/offscreen3d.h"
#include "output/wx/rasterfile.h"

namespace {
// Asks for the raster file's settings and, after OK, starts the drawing of the picture into a
// file. dodialog loads fields, builds the controls and ties them by id, except for the units box,
// which is read and set by hand through unitbox_. A change of unit passes through setvals, which
// has the numbers converted and shown again. After OK, rasterok turns the fields into a frame in
// dots, and the picture is written between beginrasterrun and endrasterrun.
enum {
  ID_RESOLUTION = 18465,
  ID_FILETYPE = 18468,
  ID_ACROSS = 18477,
  ID_DOWN = 18478,
  ID_COMPRESS = 18483,
  ID_UNITS = 18484,
  ID_PIXELSIZE = 18496,
  ID_DPI = 18497,
  ID_PATTERN = 18498,
};
}  // namespace

int Craster::dodialog(int source, wxWindow* parent, const wxString& title) {
  recordcommand("Craster::dodialog");
  // Kept in a member because OnInitDialog builds the window title from it, both now and after each
  // change of unit.
  title_ = title;
  fields = rasterfields();
  if (!initvalidialog(parent, "Raster Files", "STR_OUTPUT_RASTER")) return 0;
  wxDesignerfunc();
  DDX_Radio(ID_FILETYPE, fields.filetype);
  DDX_Radio(ID_PIXELSIZE, fields.pixelsize);
  DDX_Text(ID_ACROSS, fields.across);
  DDX_Text(ID_DOWN, fields.down);
  DDX_Text(ID_DPI, fields.perunit);
  DDX_Radio(ID_PATTERN, fields.pattern);
  DDX_Check(ID_COMPRESS, fields.compress);
  unitbox_->SetSelection(fields.units);
  Bind(wxEVT_RADIOBOX, &Craster::OnClickedAnyRadio, this, ID_UNITS);
  (void)OnInitDialog();
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The units box has no DDX tie, so its final selection must be copied before rasterok reads the
  // fields.
  fields.units = unitbox_->GetSelection();
  const RasterFrameDots frame = rasterok(fields);
  // The returned state has to reach endrasterrun below, so an early return between the two calls
  // would leave the run open.
  const RasterScreen screen = beginrasterrun();
  // Only the structure, source 0, can take the OpenGL route; powder and precession pictures are
  // drawn by wximgout even when a 3-D mode is on.
  if (source == 0 && get3D())
    wximgoutgl(frame.across, frame.down);
  else
    wximgout(source, frame.across, frame.down);
  endrasterrun(screen);
  // The result says that OK was pressed; the outcome of the writers is not looked at here.
  return 1;
}

void Craster::wxDesignerfunc() {
  const int b = wxgen.border;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* row1 = new wxBoxSizer(wxHORIZONTAL);
  const wxString types[] = {".BMP", ".PCX", ".TIF", ".PNG"};
  row1->Add(new wxRadioBox(this, ID_FILETYPE, "File type", wxDefaultPosition, wxDefaultSize, 4, types, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  row1->Add(20, 20);
  const wxString sizes[] = {"Black and White (1-bit)", "Color - 8-bit", "Color - 16-bit (wxgen.bmp only)",
                            "Color - 24-bit"};
  row1->Add(new wxRadioBox(this, ID_PIXELSIZE, "Pixel size", wxDefaultPosition, wxDefaultSize, 4, sizes, 1,
                           wxRA_SPECIFY_COLS),
            0, wxALL, b);
  row1->Add(20, 20);
  row1->Add(okcancelhelpcolumn(this), 0, wxALL, b);
  top->Add(row1, 0, wxALL, 0);

  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  const wxString units[] = {"Dots", "Inches", "Centimeters"};
  // The dialog owns the box as its child window; unitbox_ merely points to it and must not be
  // deleted.
  unitbox_ = frameunitsrow(this, row2, ID_UNITS, units, ID_ACROSS, ID_DOWN);
  top->Add(row2, 0, wxALL, 0);

  top->Add(new wxCheckBox(this, ID_COMPRESS, "Compress (.TIF, .BMP 4- and 8-bit only)"), 0, wxALL, b);
  // Starts empty with a width of 350, since OnInitDialog supplies the text after the sizer has
  // been fitted.
  top->Add(new wxStaticText(this, ID_RESOLUTION, "", wxDefaultPosition, wxSize(350, -1)), 0, wxALL, b);

  auto* row5 = new wxBoxSizer(wxHORIZONTAL);
  row5->Add(new wxStaticText(this, wxID_ANY, "Nominal dots per unit:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
  row5->Add(new wxTextCtrl(this, ID_DPI, "", wxDefaultPosition, wxSize(80, -1), 0,
                                    wxDefaultValidator, "IDC_EDITDPI"), 0,
            wxALIGN_CENTER_VERTICAL | wxALL, b);
  row5->Add(20, 20);
  const wxString patterns[] = {"Fine", "Coarse"};
  row5->Add(new wxRadioBox(this, ID_PATTERN, "Patterns (b/w only)", wxDefaultPosition, wxDefaultSize, 2, patterns, 1,
                           wxRA_SPECIFY_ROWS),
            0, wxALL, b);
  top->Add(row5, 0, wxALL, 0);
  SetSizerAndFit(top);
}

// Called directly by dodialog and again after a change of unit, so its steps must bear repeating.
int Craster::OnInitDialog() {
  SetTitle("Raster (Bitmap) File - " + title_);
  SetDlgItemText(ID_RESOLUTION, screenresolutiontext());
  // Only the 1-bit and 24-bit sizes can be chosen; a stored 8 or 16 stays selected.
  if (auto* box = dynamic_cast<wxRadioBox*>(FindWindow(ID_PIXELSIZE))) {
    // Hiding leaves the numbering alone: 1-bit stays 0 and 24-bit stays 3 in fields.pixelsize.
    box->Show(1, false);
    box->Show(2, false);
  }
  return 1;
}

void Craster::OnClickedAnyRadio(wxCommandEvent&) {
  setvals();
  (void)OnInitDialog();
  Refresh();
}

// The order matters: the typed numbers are read first, then the new unit is set, then
// rasterconvert works on both, and the last transfer puts the result back into the controls.
void Craster::setvals() {
  (void)TransferDataFromWindow();
  fields.units = unitbox_->GetSelection();
  rasterconvert(fields);
  (void)TransferDataToWindow();
}
