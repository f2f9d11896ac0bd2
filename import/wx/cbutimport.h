// "Import a File": the choice of a format from the import list.
#pragma once
#include "core/wx/validialog.h"

class Cbutimport : public Validialog {
 public:
  // The import code of the chosen entry, or -1 when nothing was chosen.
  int dodialog(wxWindow* parent);

  int sel = 0;  // the chosen list position
};
