// The stand-ins of output/wx/stubs.h.
#include "output/wx/stubs.h"

#include "core/stubcalls.h"

int Cpostsc::dodialog(int, int, wxWindow*, const wxString&) { return dialogstub("Cpostsc"); }
int Cpsset::dodialog(wxWindow*) { return dialogstub("Cpsset"); }
int Craster::dodialog(int, wxWindow*, const wxString&) { return dialogstub("Craster"); }
int Cgprint::dodialog(wxWindow*) { return dialogstub("Cgprint"); }
int Cmovie::dodialog(int, wxWindow*) { return dialogstub("Cmovie"); }
