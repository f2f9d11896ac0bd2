// "Rotate on Structure Vector": turns about a lattice direction [uvw] by an angle, step by step.
#pragma once
#include "view/wx/steprotationdialog.h"

class Cvecrot : public StepRotationDialog {
 public:
  // The Replot state after Done; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);
  void OnClickedButrot(wxCommandEvent& event);

  double angle = 90;
  int uvw[3] = {1, 0, 0};
};
