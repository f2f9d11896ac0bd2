// "Palette Settings": the 16 entries of the main or the conversion palette (bc.palsel), with a
// colour box and a colour chooser per entry, the palette file and the built-in defaults.
#pragma once
#include <wx/dcclient.h>

#include "core/wx/validialog.h"
#include "display/palette.h"

class Cpalet : public Validialog {
 public:
  Cpalet() = default;
  ~Cpalet() override = default;
  // 1 after OK (the selected palette written), 0 otherwise. A confirmed Defaults has changed
  // both palettes already, whatever follows.
  int dodialog(wxWindow* parent);

  void wxDesignerfunc();
  void setvals();  // field values -> working palette
  void todlg();    // working palette -> field values -> fields, then the whole dialog repainted
  void nucolor(int box);
  void docolorbutton(int& red, int& green, int& blue);

  PaletteRGB values{};   // what the 48 fields hold
  PaletteRGB working{};  // the palette being edited
  bool ready = false;    // the text-change handlers wait while the fields are filled

 private:
  void OnPaint(wxPaintEvent& event);
  void OnClickedBut(wxCommandEvent& event);
  void OnKillfocus(wxCommandEvent& event);
  void OnClickedButread(wxCommandEvent& event);
  void OnClickedButsave(wxCommandEvent& event);
  void OnButdef(wxCommandEvent& event);
};

// Control ids, for the tests: field (entry n, component c) is PAL_FIELD0 + 3 n + c.
enum : int {
  PAL_FIELD0 = 7501,  // to 7548
  PAL_BOX0 = 7561,     // to 7576
  PAL_SELECT0 = 7581,  // to 7596
  PAL_TITLE = 7601, PAL_READ, PAL_SAVE, PAL_DEFAULTS,
};
