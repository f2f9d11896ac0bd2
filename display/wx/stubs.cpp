// The stand-ins of display/wx/stubs.h.
#include "display/wx/stubs.h"

#include <string>

#include "core/stubcalls.h"

int Cprefsnote::dodialog(wxWindow*) { return dialogstub("Cprefsnote"); }
int Cpalet::dodialog(wxWindow*) { return dialogstub("Cpalet"); }
int Cpalcols::dodialog(const char* what, wxWindow*) {
  recordcommand(std::string("Cpalcols::dodialog(") + (what ? what : "") + ")");
  return 0;
}
int Cmaglab::dodialog(wxWindow*) { return dialogstub("Cmaglab"); }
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
int Clabel::dodialog(wxWindow*) { return dialogstub("Clabel"); }
int Clabbo::dodialog(wxWindow*) { return dialogstub("Clabbo"); }
int Clabang::dodialog(wxWindow*) { return dialogstub("Clabang"); }
int Cscgrid::dodialog(wxWindow*) { return dialogstub("Cscgrid"); }
int Cmarkat::dodialog(wxWindow*) { return dialogstub("Cmarkat"); }
int Cglgeneral::dodialog(wxWindow*) { return dialogstub("Cglgeneral"); }
int Cgllight::dodialog(wxWindow*) { return dialogstub("Cgllight"); }
int Cglmater::dodialog(wxWindow*) { return dialogstub("Cglmater"); }
int Cglfog::dodialog(wxWindow*) { return dialogstub("Cglfog"); }
int Cglpoly::dodialog(wxWindow*) { return dialogstub("Cglpoly"); }
