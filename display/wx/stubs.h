// The display-style and 3-D settings dialogs not built yet: each reports
// its call and ends as Cancel.
#pragma once
#include <wx/window.h>

class Cprotdat {  // protein attributes of an atom (from 0)
 public:
  int dodialog(int atom, wxWindow* parent);
};
class CProtein {  // protein display
 public:
  int dodialog(wxWindow* parent);
};
class Ccrysedges {  // crystal edges and faces; mode 1 from the faces dialog
 public:
  int dodialog(int mode, wxWindow* parent);
};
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
class Caxesunit {  // crystal axes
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
class Cscgrid {  // scale grid
 public:
  int dodialog(wxWindow* parent);
};
class Cmarkat {  // atom marks
 public:
  int dodialog(wxWindow* parent);
};
