// "Background Color": the background of the picture as red, green and blue, with a swatch
// that follows the typing and the colour chooser.
#pragma once
#include "display/linestyle.h"
#include "display/wx/letteringdialog.h"

class Cbckgrnd : public LetteringDialog {
 public:
  // The state of "Replot" after OK, else 0; nothing is stored unless OK.
  int dodialog(wxWindow* parent);

  BackgroundFields fields;

 private:
  void wxDesignerfunc();
};
