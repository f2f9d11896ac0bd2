// The stand-ins of output/wx/stubs.h.
#include "output/wx/stubs.h"

#include "core/stubcalls.h"

int Cmovie::dodialog(int, wxWindow*) { return dialogstub("Cmovie"); }
