// "Thermal Ellipsoid Parameters": the ORTEP drawing controls of the ellipsoids and their bonds,
// the outline widening, black-and-white fill, isotropic atoms as spheres, the default radius,
// the stripes of the 3-D drawing, and the polyhedra of the 2-D ellipsoid drawing.
#pragma once
#include "core/wx/validialog.h"
#include "display/ellipsoidstyle.h"

class Cortep : public Validialog {
 public:
  // 1 after OK (every value stored), else 0.
  int dodialog(wxWindow* parent);

  OrtepFields fields;

 private:
  void wxDesignerfunc();
};
