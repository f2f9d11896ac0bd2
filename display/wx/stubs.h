// The display-style, preference, palette and 3-D settings dialogs not built yet: each reports
// its call and ends as Cancel.
#pragma once
#include <wx/window.h>

class Cprefsnote {  // preferences notebook
 public:
  int dodialog(wxWindow* parent);
};
class Cpalet {  // palette
 public:
  int dodialog(wxWindow* parent);
};
class Cpalcols {  // colour chooser: 1 after OK with the colour in wxgen.curcolor
 public:
  int dodialog(const char* what, wxWindow* parent);
};
class Cmaglab {  // Shubnikov labels
 public:
  int dodialog(wxWindow* parent);
};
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
class Clabel {  // atom labels
 public:
  int dodialog(wxWindow* parent);
};
class Clabbo {  // bond labels
 public:
  int dodialog(wxWindow* parent);
};
class Clabang {  // angle labels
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
class Cglgeneral {  // general 3-D settings
 public:
  int dodialog(wxWindow* parent);
};
class Cgllight {  // light sources
 public:
  int dodialog(wxWindow* parent);
};
class Cglmater {  // materials
 public:
  int dodialog(wxWindow* parent);
};
class Cglfog {  // fog
 public:
  int dodialog(wxWindow* parent);
};
class Cglpoly {  // 3-D polyhedra
 public:
  int dodialog(wxWindow* parent);
};
