// The palette dialog.
#include "display/wx/cpalet.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"

namespace {
// Indexed by component: entry 3, component 1 gets the control name IDC_EDITG3.
constexpr const char* kComponents = "RGB";

// Entry 2, component 1 gives 7501 + 6 + 1 = 7508; the last field, (15, 2), is 7548. OnKillfocus
// relies on the three ids of an entry being adjacent.
int fieldid(int entry, int component) { return PAL_FIELD0 + 3 * entry + component; }
}  // namespace

// Edits go through two buffers: values mirrors the fields and working is the palette that files
// are read into and written from. The selected palette itself receives the edits only after OK.
int Cpalet::dodialog(wxWindow* parent) {
  if (!initvalidialog(parent, "Palette Settings", "STR_SETTINGS_PALETTES")) return 0;
  std::memcpy(working, selectedpalette(), sizeof working);
  std::memcpy(values, working, sizeof values);
  ready = false;
  wxDesignerfunc();
  for (int n = 0; n < 16; ++n)
    for (int c = 0; c < 3; ++c) DDX_Text(fieldid(n, c), values[n][c], true, 0, 255);
  SetDlgItemText(PAL_TITLE, selectedpalettetitle());
  Bind(wxEVT_PAINT, &Cpalet::OnPaint, this);
  // One handler serves the sixteen buttons and finds the entry from the event's id, so the ids
  // have to stay consecutive.
  Bind(wxEVT_BUTTON, &Cpalet::OnClickedBut, this, PAL_SELECT0, PAL_SELECT0 + 15);
  // Bound to text changes, so despite its name the handler runs while the user types and not when
  // a field loses the focus.
  Bind(wxEVT_TEXT, &Cpalet::OnKillfocus, this, PAL_FIELD0, fieldid(15, 2));
  Bind(wxEVT_BUTTON, &Cpalet::OnClickedButread, this, PAL_READ);
  Bind(wxEVT_BUTTON, &Cpalet::OnClickedButsave, this, PAL_SAVE);
  Bind(wxEVT_BUTTON, &Cpalet::OnButdef, this, PAL_DEFAULTS);
  ready = true;
  if (MyShowModal() != ID_DIALOG_OK) return 0;
  // The order matters: values goes to working first, and working then goes to the selected
  // palette.
  setvals();
  std::memcpy(selectedpalette(), working, sizeof working);
  return 1;
}

void Cpalet::wxDesignerfunc() {
  const int b = wxgen.border;
  // A configured height of zero or less falls back to the common control height.
  const wxSize control(wxgen.ctlsize.width, wxgen.ctlsize.height > 0 ? wxgen.ctlsize.height : dialogControlHeight());
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* head = new wxBoxSizer(wxHORIZONTAL);
  head->Add(new wxStaticText(this, PAL_TITLE, "Palette for conversion of numbers"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  head->Add(130, 20);
  addhelpcancelok(this, head);
  top->Add(head, 0, wxALL | wxALIGN_RIGHT, 5);

  auto* files = new wxBoxSizer(wxHORIZONTAL);
  files->Add(new wxButton(this, PAL_READ, "Read File...", wxDefaultPosition, control), 0, wxALL, b);
  files->Add(new wxButton(this, PAL_SAVE, "Save File...", wxDefaultPosition, control), 0, wxALL, b);
  files->Add(20, 20);
  files->Add(new wxButton(this, PAL_DEFAULTS, "Defaults", wxDefaultPosition, control), 0, wxALL, b);
  files->Add(50, 20);
  files->Add(new wxStaticText(this, wxID_ANY, "RGB values from 0 to 255"), 0, wxALL | wxALIGN_CENTER_VERTICAL, b);
  top->Add(files, 0, wxALL | wxALIGN_LEFT, 5);

  auto* grids = new wxBoxSizer(wxHORIZONTAL);
  const wxSize swatch(wxgen.smlsize.width > 0 ? wxgen.smlsize.width : 40,
                      wxgen.smlsize.height > 0 ? wxgen.smlsize.height : dialogControlHeight());
  // Two grids side by side: half 0 shows entries 0 to 7, half 1 entries 8 to 15.
  for (int half = 0; half < 2; ++half) {
    if (half) grids->Add(20, 20);
    auto* grid = new wxFlexGridSizer(6, 0, 0);
    // Six headings for six columns; the empty ones keep the cells above the number, the colour box
    // and the button filled so that the rows start in the first column.
    for (const char* h : {"", "Red", "Green", "Blue", "", ""})
      grid->Add(new wxStaticText(this, wxID_ANY, h), 0, wxALL | wxALIGN_CENTER, 5);
    for (int n = 8 * half; n < 8 * half + 8; ++n) {
      grid->Add(new wxStaticText(this, wxID_ANY, std::to_string(n)), 0, wxALL | wxALIGN_CENTER, 2);
      for (int c = 0; c < 3; ++c) {
        const std::string name = std::string("IDC_EDIT") + kComponents[c] + std::to_string(n);
        grid->Add(new wxTextCtrl(this, fieldid(n, c), name, wxDefaultPosition, wxSize(36, -1), wxTE_PROCESS_ENTER,
                                 wxDefaultValidator, name),
                  0, wxALL | wxALIGN_CENTER, 2);
      }
      // An empty text that only reserves the place; OnPaint draws the colour there, finding it by
      // its id.
      grid->Add(new wxStaticText(this, PAL_BOX0 + n, "", wxDefaultPosition, swatch), 0, wxALL | wxALIGN_CENTER, 2);
      grid->Add(new wxButton(this, PAL_SELECT0 + n, "Select " + std::to_string(n), wxDefaultPosition,
                             wxSize(74, dialogControlHeight())),
                0, wxALL | wxALIGN_CENTER, b);
    }
    grids->Add(grid, 0, wxALL, 5);
  }
  top->Add(grids, 0, wxALL | wxALIGN_CENTER, 5);
  SetSizer(top);
  Fit();
  top->SetSizeHints(this);
}

// Does not read the controls itself, so the fields must have been transferred into values before
// the call.
void Cpalet::setvals() { std::memcpy(working, values, sizeof working); }

// Replaces whatever values held, so typed numbers that never reached working are given up.
void Cpalet::todlg() {
  std::memcpy(values, working, sizeof values);
  TransferDataToWindow();
  Refresh(true);
}

// The fields as typed, up to the first that holds no whole number: that one and the later
// ones keep their values.
void Cpalet::OnPaint(wxPaintEvent&) {
  // A paint handler has to create its wxPaintDC even if it draws nothing, or the area stays
  // invalid and paint events keep coming on some platforms.
  wxPaintDC dc(this);
  TransferDataFromWindow();
  for (int n = 0; n < 16; ++n) drawcolorbox(&dc, this, values[n][0], values[n][1], values[n][2], PAL_BOX0 + n);
}

void Cpalet::nucolor(int box) {
  if (!ready) return;
  TransferDataFromWindow();
  // Only marks the rectangle of this one box as stale; the drawing is left to OnPaint. Not erasing
  // the background first cuts flicker.
  if (wxWindow* w = FindWindow(box)) RefreshRect(w->GetRect(), false);
}

// Whole-number division joins the three fields of an entry: id 7508 gives 7 / 3 = 2, so box 7563
// is redrawn.
void Cpalet::OnKillfocus(wxCommandEvent& event) { nucolor(PAL_BOX0 + (event.GetId() - PAL_FIELD0) / 3); }

// The arguments are elements of values passed by reference, so the transfer on the first line
// brings them up to date with the typed numbers before they are packed.
void Cpalet::docolorbutton(int& red, int& green, int& blue) {
  TransferDataFromWindow();
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(red, green, blue));
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(wxColour(static_cast<unsigned char>(cref2rgb(wxgen.curcolor, 0)),
                          static_cast<unsigned char>(cref2rgb(wxgen.curcolor, 1)),
                          static_cast<unsigned char>(cref2rgb(wxgen.curcolor, 2))));
  wxColourDialog chooser(this, &data);
  if (chooser.ShowModal() == wxID_OK) {
    const wxColour c = chooser.GetColourData().GetColour();
    wxgen.curcolor = static_cast<unsigned>(rgb2cref(c.Red(), c.Green(), c.Blue()));
  }
  // After Cancel wxgen.curcolor still holds the colour packed above, so unpacking it gives the
  // starting colour back.
  red = cref2rgb(wxgen.curcolor, 0);
  green = cref2rgb(wxgen.curcolor, 1);
  blue = cref2rgb(wxgen.curcolor, 2);
  // Setting a field can raise a text event, and nucolor would then read the partly filled fields
  // back into values. With ready off it returns at once.
  ready = false;
  TransferDataToWindow();
  ready = true;
  Refresh(true);
}

void Cpalet::OnClickedBut(wxCommandEvent& event) {
  int* entry = values[event.GetId() - PAL_SELECT0];
  docolorbutton(entry[0], entry[1], entry[2]);
}

void Cpalet::OnClickedButread(wxCommandEvent&) {
  std::string path;
  if (!getfilename(0, "Read a Palette File", "pal", "Palette files", path)) return;
  // When the read fails the fields keep their text, and OK then refills working from them.
  if (readpalettefile(path, working)) todlg();
}

void Cpalet::OnClickedButsave(wxCommandEvent&) {
  TransferDataFromWindow();
  // Brings working up to the fields, so the file gets the numbers on screen and not the palette as
  // last stored.
  setvals();
  std::string path;
  if (!getfilename(1, "Write a Palette File", "pal", "Palette files", path)) return;
  (void)writepalettefile(path, working);
}

void Cpalet::OnButdef(wxCommandEvent&) {
  if (msgbox("Do you want to replace the current palette colors with defaults ?", "", MB_OK | MB_CANCEL) == MB_CANCEL)
    return;
  palettedefaults();
  // The defaults land in the stored palettes, so working has to be copied from there again before
  // todlg can show them.
  std::memcpy(working, selectedpalette(), sizeof working);
  todlg();
}
