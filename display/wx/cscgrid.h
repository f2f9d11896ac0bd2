// "Scale Grid": the grid of the 2-D drawing, its colour, pattern, pen and interval.
#pragma once
#include "display/overlaystyle.h"
#include "display/wx/letteringdialog.h"

class Cscgrid : public LetteringDialog {
 public:
  // True after OK with "Replot" on; nothing is stored unless OK.
  bool dodialog(wxWindow* parent);

  GridFields fields;

 private:
  void wxDesignerfunc();
};
