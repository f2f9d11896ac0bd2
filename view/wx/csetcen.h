// "Reset Rotation Center of Fragment": the point of the view about which the selected
// fragment turns, typed or taken from the mean position of its atoms.
#pragma once
#include "core/wx/validialog.h"

class Csetcen : public Validialog {
 public:
  // 1 when it ended with OK (the centre then stored in both frames), 0 otherwise.
  int dodialog(wxWindow* parent);
  void OnClickedButav(wxCommandEvent& event);
  // The fragment's rotcen from its centre.
  void to_original();

  double centre[3] = {0, 0, 0};
  double average[3] = {0, 0, 0};
  bool hasaverage = false;  // the fragment's atoms were calculated
};
