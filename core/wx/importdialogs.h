// The import dialogs that the start window and the window hooks reach: they live with the
// import's windows (import/wx/cbutimport.cpp, import/wx/cimpgen.cpp, import/wx/cciflst.cpp).
#pragma once
#include <wx/window.h>

#include "core/uihooks.h"

// The import-format dialog (Cbutimport): the chosen entry's import code, -1 for Cancel.
int importformatdialog(wxWindow* parent);

// Puts the import options dialogs, the import file chooser and the data-set chooser into the
// window hooks.
void importwindowhooks(UiHooks& hooks);
