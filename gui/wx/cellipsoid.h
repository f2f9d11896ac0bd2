// "Ellipsoid Orientation": the principal axes of the thermal ellipsoid of a picked atom, with
// their directions, the angle with the bond to the previous pick and the angles with the cell
// edges. Edits nothing; Help and OK only.
#pragma once
#include "core/wx/validialog.h"

class CEllipsoid : public Validialog {
 public:
  CEllipsoid() = default;
  ~CEllipsoid() override = default;

  // `atom` from 0; `bond` the vector from it to the previously picked atom (view components).
  // 1 when closed with OK; 0 otherwise and when the window cannot be made.
  int dodialog(int atom, double* bond, wxWindow* parent);
  // The controls; with `fit` the dialog takes the size of its contents.
  void wxDesignerfunc(wxPanel* panel, bool fit);

  wxString header, heading, axis1, axis2, axis3;
};
