// "Line Widths": the widths of the edges, axes and cell, of atom and bond outlines and of
// polyhedron edges in the display unit, and whether atoms, bonds and polyhedra use their own.
#pragma once
#include "core/wx/validialog.h"
#include "display/linestyle.h"

class Clinewid : public Validialog {
 public:
  // The state of "Replot" after OK, else 0; only "Set All to 0" stores before OK.
  int dodialog(wxWindow* parent);

  LineWidthFields fields;

 private:
  void wxDesignerfunc();
  bool OnInitDialog();  // the heading by the display unit
  void OnClickedButall(wxCommandEvent&);
};
