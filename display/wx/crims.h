// "Rims or Edges": whether atoms, bonds and polyhedra of the 2-D drawing have outlines.
#pragma once
#include "core/wx/validialog.h"
#include "display/linestyle.h"

class Crims : public Validialog {
 public:
  // The state of "Replot" after OK, else 0; nothing is stored unless OK.
  int dodialog(wxWindow* parent);

  RimFields fields;

 private:
  void wxDesignerfunc();
};
