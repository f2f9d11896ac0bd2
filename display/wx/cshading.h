// "Shading (Standard Mode)": which items of the 2-D drawing are shaded, in how many zones,
// how dark and from which light, the initial patterns, front-back fading, and the fading
// factor at which the farthest item of the picture would fade out.
#pragma once
#include "core/wx/validialog.h"
#include "display/shadingstyle.h"

class Cshading : public Validialog {
 public:
  // The state of "Replot" after OK, else 0; nothing is stored unless OK.
  int dodialog(wxWindow* parent);

  ShadingFields fields;

 private:
  void wxDesignerfunc();
  bool OnInitDialog();  // the factor for complete fading
};
