// "Boundary - None": confirms the boundary of a molecule, without lattice translations.
#pragma once
#include "core/wx/validialog.h"

class Cbndnone : public Validialog {
 public:
  // 1 after OK (option 4 stored); 0 otherwise. The loop passes 0 for both integers.
  int dodialog(int, int, wxWindow* parent);

 private:
  void OnClickedButchange(wxCommandEvent&);
};
