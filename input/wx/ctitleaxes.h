// "Title-Axes": the structure's title, the type of its axes with the cell constants that
// type leaves free, and the lettering of the title on the plot.
#pragma once
#include "core/wx/validialog.h"
#include "input/titleaxes.h"

class CTitleAxes : public Validialog {
 public:
  // 1 after OK (everything written back and the cell made to fit its axes type), 0 after
  // Cancel or when the window cannot be made. A title font chosen with "Font" stays chosen.
  int dodialog(wxWindow* parent);

  TitleAxesFields fields;

  // Ends a run to rebuild the window for a new axes type.
  static constexpr int REOPEN = -9;

 private:
  void wxDesignerfunc();
  void setcell();
  void OnSelchangeCombo1(wxCommandEvent&);
  void OnButfont(wxCommandEvent&);
  void writefontline();
};
