// The stand-ins of output/wx/stubs.h.
#include "output/wx/stubs.h"

#include "core/stubcalls.h"

int Craster::dodialog(int, wxWindow*, const wxString&) { return dialogstub("Craster"); }
int Cgprint::dodialog(wxWindow*) { return dialogstub("Cgprint"); }
int Cmovie::dodialog(int, wxWindow*) { return dialogstub("Cmovie"); }
