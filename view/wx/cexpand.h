// "Expand Layers": factor, axis, number of planes, a plane at zero and the tolerance; OK
// expands the structure.
#pragma once
#include "core/wx/validialog.h"

class Cexpand : public Validialog {
 public:
  // 1 after OK (the structure has been expanded), 0 after Cancel or when the window cannot be
  // made.
  int dodialog(wxWindow* parent);

  bool zero = true;
  double factor = 2.0;
  int axis = 2;
  double tolerance = 0.0001;
  int planes = 1;

 private:
  // The planes field accepts what the layer tables hold with the "Expand at zero" box as it
  // stands.
  void boundplanes(bool atzero);
};
