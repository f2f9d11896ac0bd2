// "Centering": the picture centred automatically, moved by a constant displacement, or
// neither.
#pragma once
#include "core/wx/validialog.h"

class Ccentering : public Validialog {
 public:
  // The Replot state after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);

  bool replot = true;
  double horizontal = 0, vertical = 0;  // Angstrom
  int choice = 0;                       // CentringChoice
};
