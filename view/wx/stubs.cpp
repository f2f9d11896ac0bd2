// The stand-ins of view/wx/stubs.h.
#include "view/wx/stubs.h"

#include "core/stubcalls.h"

int Cmulstr::dodialog(wxWindow*) { return dialogstub("Cmulstr"); }
