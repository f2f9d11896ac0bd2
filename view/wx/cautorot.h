// "Continuous Rotation": the axis and the increment of the animated rotation.
#pragma once
#include "core/wx/validialog.h"

class Cautorot : public Validialog {
 public:
  // 1 after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);

  double step = 1;
  int axis = 2;
};
