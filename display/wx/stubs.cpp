// The stand-ins of display/wx/stubs.h.
#include "display/wx/stubs.h"

#include <string>

#include "core/stubcalls.h"

int Crims::dodialog(wxWindow*) { return dialogstub("Crims"); }
int Clinewid::dodialog(wxWindow*) { return dialogstub("Clinewid"); }
int Cshading::dodialog(wxWindow*) { return dialogstub("Cshading"); }
int Cbckgrnd::dodialog(wxWindow*) { return dialogstub("Cbckgrnd"); }
int Cunitcell::dodialog(wxWindow*) { return dialogstub("Cunitcell"); }
int Cortep::dodialog(wxWindow*) { return dialogstub("Cortep"); }
