// "Symmetry - Point Group from Table": one of the 32 crystallographic point groups.
#pragma once
#include "core/wx/validialog.h"

class Csympt : public Validialog {
 public:
  // 1 after OK (option 2 and the operators of the point group), 0 otherwise.
  int dodialog(wxWindow* parent);

  int selected = 0;  // index of the point group, 0..31

 private:
  void wxDesignerfunc();
  void Onradiobuttons(wxCommandEvent& event);
  void OnClickedButchange(wxCommandEvent&);
};
