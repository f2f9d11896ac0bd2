// "Initial Orientation": the initial rotations about x, y, z and the clinographic turn,
// recorded at once without turning the picture.
#pragma once
#include "core/wx/validialog.h"
#include "view/initialorient.h"

class Cinitor : public Validialog {
 public:
  // 1 when OK changed the settings and the new initial orientation was recorded; 0 after
  // Cancel, when nothing changed or when the window cannot be made.
  int dodialog(wxWindow* parent);
  void OnButclear(wxCommandEvent& event);

  InitorFields fields{};
  bool cleared = false;  // Clear answered with Yes: OK records the orientation anew
};
