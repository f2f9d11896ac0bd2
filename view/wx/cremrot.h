// "Remove Rotations" and its companion "Clinographic Viewing": the recorded orientation taken
// back as a whole, and the clinographic turn added or removed.
#pragma once
#include "core/wx/validialog.h"

class Cremrot : public Validialog {
 public:
  // The Replot state after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);

  bool replot = true;
  int choice = 0;  // 0 back to the standard setting, 1 to the orientation of the calculation
};

class Cclino : public Validialog {
 public:
  // The Replot state when OK changed the clinographic state, else 0.
  int dodialog(wxWindow* parent);

  bool replot = true;
  int state = 0;  // 0 on, 1 off
};
