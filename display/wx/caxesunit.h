// "Display of Crystal Axes": movable or corner axes, their colour, pattern, pen, size, line
// style and letters, their form in 3-D, and "Locate With Mouse", which arms the graphics
// window so that its next press places the movable axes.
#pragma once
#include "display/crystalstyle.h"
#include "display/wx/letteringdialog.h"

class Caxesunit : public LetteringDialog {
 public:
  // True after OK with "Replot" on; false after Cancel and after "Locate With Mouse".
  bool dodialog(wxWindow* parent);

  AxesFields fields;

 private:
  void wxDesignerfunc();
  void OnButmouse(wxCommandEvent&);
  // Every bound control into its value, also past one that does not convert.
  void transfereach();
};
