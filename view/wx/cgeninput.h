// "Convert Generated Atoms to Input Atoms": the options of Generated to Input (geninpval).
#pragma once
#include "core/wx/validialog.h"

class Cgeninput : public Validialog {
 public:
  // true after OK, with the six options written back to geninpval; false after Cancel or
  // when the window cannot be made. The option boxes show only where they apply: molecules
  // exist, non-plotting atoms, thermal data, atoms of incomplete polyhedra, vectors.
  bool dodialog(int thermal, int nonplotting, int incomplete, bool vectors, wxWindow* parent);
  void wxDesignerfunc(wxPanel* panel, bool);

  int thermal = 0, nonplotting = 0, incomplete = 0;
  bool vectors = false;
  bool molfrag = true, nonplot = true, omit = true, keeptherm = true, keepvec = true;
  int orientation = 0;
};
