// The stand-ins of display/wx/stubs.h.
#include "display/wx/stubs.h"

#include <string>

#include "core/stubcalls.h"

int Cprotdat::dodialog(int atom, wxWindow*) {
  recordcommand("Cprotdat::dodialog(" + std::to_string(atom) + ")");
  return 0;
}
int CProtein::dodialog(wxWindow*) { return dialogstub("CProtein"); }
int Ccrysedges::dodialog(int, wxWindow*) { return dialogstub("Ccrysedges"); }
int Crims::dodialog(wxWindow*) { return dialogstub("Crims"); }
int Clinewid::dodialog(wxWindow*) { return dialogstub("Clinewid"); }
int Cshading::dodialog(wxWindow*) { return dialogstub("Cshading"); }
int Cbckgrnd::dodialog(wxWindow*) { return dialogstub("Cbckgrnd"); }
int Caxesunit::dodialog(wxWindow*) { return dialogstub("Caxesunit"); }
int Cunitcell::dodialog(wxWindow*) { return dialogstub("Cunitcell"); }
int Cortep::dodialog(wxWindow*) { return dialogstub("Cortep"); }
int Cscgrid::dodialog(wxWindow*) { return dialogstub("Cscgrid"); }
int Cmarkat::dodialog(wxWindow*) { return dialogstub("Cmarkat"); }
