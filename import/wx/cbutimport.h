// "Import a File": the choice of a format from the import list.
#pragma once
#include "core/uihooks.h"
#include "core/wx/validialog.h"

class Cbutimport : public Validialog {
 public:
  // The import code of the chosen entry, or -1 when nothing was chosen.
  int dodialog(wxWindow* parent);

  int sel = 0;  // the chosen list position
};

// The import-format dialog: the chosen entry's import code, -1 for Cancel.
int importformatdialog(wxWindow* parent);

// Puts the import options dialogs, the import file chooser and the data-set chooser into the
// window hooks.
void importwindowhooks(UiHooks& hooks);
