// The stand-ins of render3d/wx/stubs.h.
#include "render3d/wx/stubs.h"

#include "core/stubcalls.h"

int Cvrml::dodialog(int target, wxWindow*) { return dialogstub(target == 1 ? "Cvrml(povray)" : "Cvrml"); }
