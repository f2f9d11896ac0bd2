// "Read Structure Fragment from File": the options of reading a structure file as further
// fragments, then the file chooser and the reading.
#pragma once
#include "core/wx/validialog.h"

class Creadind : public Validialog {
 public:
  // 1 when the file was read as fragments (whatever came of it); 0 when the window cannot be
  // made, or the dialog or the file chooser was cancelled. The options chosen are kept in
  // bc.readind once the dialog ended with OK, also when the chooser is cancelled.
  int dodialog(wxWindow* parent);

  bool invert = false, bonds = false, polyhedra = false;
};
