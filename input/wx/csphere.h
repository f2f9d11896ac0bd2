// "Boundary - Sphere": the centre, by fractional coordinates or an input atom, the radius and
// the axes along which translations fill the sphere.
#pragma once
#include "core/wx/validialog.h"
#include "input/spherebound.h"

class Csphere : public Validialog {
 public:
  // 1 after OK; 0 after Cancel, "Change Option" or when the dialog cannot be made.
  int dodialog(wxWindow* parent);
  // The label line from the stored centre atom; always true.
  bool OnInitDialog();

  SphereFields fields;

 private:
  void OnClickedButOK(wxCommandEvent&);
  void OnButcoor(wxCommandEvent&);
  void OnButchange(wxCommandEvent&);
};
