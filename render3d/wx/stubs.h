// The dialogs of the scene files not built yet: each reports its call and ends as Cancel.
#pragma once
#include <wx/window.h>

// VRML (target 0) or POV-Ray (target 1) output.
class Cvrml {
 public:
  int dodialog(int target, wxWindow* parent);
};
