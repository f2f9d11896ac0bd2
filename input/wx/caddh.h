// "Add Hydrogen Atoms": the choice between adding hydrogen atoms and counting them into the
// atom types.
#pragma once
#include "core/wx/validialog.h"

class Caddh : public Validialog {
 public:
  // True when OK was pressed and the work done; false after Cancel (also at the connectivity
  // question) or when the window cannot be made.
  bool dodialog(wxWindow* parent);

  int action = 0;  // 0 add hydrogens, 1 change types for hydrogen weights
};
