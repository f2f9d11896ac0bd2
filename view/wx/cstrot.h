// "Stereopair Rotation": the view turned about the vertical to an absolute stereo angle.
#pragma once
#include "core/wx/validialog.h"

class Cstrot : public Validialog {
 public:
  // The Replot state after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);
  void OnClickedButrot(wxCommandEvent& event);
  void OnClickedButrem(wxCommandEvent& event);
  // The current stereo rotation into the text 6181.
  void wrtangle();

  bool replot = true;
  double angle = 3;
};
