// The stand-ins of view/wx/stubs.h.
#include "view/wx/stubs.h"

#include "core/stubcalls.h"

int Cfindgrp::dodialog(wxWindow*) { return dialogstub("Cfindgrp"); }
int Cgrpfnd::dodialog(wxWindow*) { return dialogstub("Cgrpfnd"); }
int Cmulstr::dodialog(wxWindow*) { return dialogstub("Cmulstr"); }
int Cexpand::dodialog(wxWindow*) { return dialogstub("Cexpand"); }
