// The stand-ins of view/wx/stubs.h.
#include "view/wx/stubs.h"

#include "core/stubcalls.h"

int Cinitor::dodialog(wxWindow*) { return dialogstub("Cinitor"); }
int Cscaling::dodialog(wxWindow*) { return dialogstub("Cscaling"); }
int Ccentering::dodialog(wxWindow*) { return dialogstub("Ccentering"); }
int Cperspec::dodialog(wxWindow*) { return dialogstub("Cperspec"); }
int Cstpairs::dodialog(wxWindow*) { return dialogstub("Cstpairs"); }
int Cfindgrp::dodialog(wxWindow*) { return dialogstub("Cfindgrp"); }
int Cgrpfnd::dodialog(wxWindow*) { return dialogstub("Cgrpfnd"); }
int Cmulstr::dodialog(wxWindow*) { return dialogstub("Cmulstr"); }
int Cexpand::dodialog(wxWindow*) { return dialogstub("Cexpand"); }
