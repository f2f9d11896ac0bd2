// The display-style and 3-D settings dialogs not built yet: each reports
// its call and ends as Cancel.
#pragma once
#include <wx/window.h>

class Crims {  // rims or edges
 public:
  int dodialog(wxWindow* parent);
};
class Clinewid {  // line widths
 public:
  int dodialog(wxWindow* parent);
};
class Cshading {  // shading
 public:
  int dodialog(wxWindow* parent);
};
class Cbckgrnd {  // background colour
 public:
  int dodialog(wxWindow* parent);
};
class Cunitcell {  // unit-cell display
 public:
  int dodialog(wxWindow* parent);
};
class Cortep {  // thermal ellipsoid parameters
 public:
  int dodialog(wxWindow* parent);
};
