// "Boundary - Unit Cells (Molecules in Crystal)": whole molecules repeated over a block of
// unit cells.
#pragma once
#include "core/wx/validialog.h"

class Cbndmol : public Validialog {
 public:
  // 1 after OK (option 8 stored); 0 otherwise.
  int dodialog(wxWindow* parent);

  int cells[3] = {1, 1, 1};
  int which = 0;  // 0 symmetry-unique molecules, 1 all

 private:
  void OnButchange(wxCommandEvent&);
};
