// "Import Quavern .MOT File": the options of the motion-file import, shown before its file
// chooser.
#pragma once
#include "core/wx/validialog.h"
#include "import/vibmot.h"

class Cimpvib : public Validialog {
 public:
  // 1 after OK (the options stored), 0 otherwise.
  int dodialog(wxWindow* parent);
  void OnButvec(wxCommandEvent& event);

  VibOptions options;
};
