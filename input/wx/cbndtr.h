// "Boundary - Translation Limits": lattice translation on or off along each axis, with the
// range of whole cells along it.
#pragma once
#include "core/wx/validialog.h"

class Cbndtr : public Validialog {
 public:
  // 1 after OK (option 5 stored); 0 otherwise.
  int dodialog(wxWindow* parent);

  bool enabled[3] = {true, true, true};
  int lower[3] = {0, 0, 0}, upper[3] = {0, 0, 0};

 private:
  void OnClickedButchange(wxCommandEvent&);
};
