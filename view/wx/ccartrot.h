// "Rotate on Cartesian Axis": turns about the screen axes, or those of the view without its
// clinographic tilt, step by step.
#pragma once
#include "view/wx/steprotationdialog.h"

class Ccartrot : public StepRotationDialog {
 public:
  // The Replot state after Done; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);
  void OnClickedButrot(wxCommandEvent& event);

  double angle = 90;
  int axis = 0;
  int axisset = 0;  // CartAxisSet
};
