// "Bond Labels": whether the lengths of the generated bonds are printed, with how many
// decimals and in which lettering; three buttons act on the generated bonds at once.
#pragma once
#include "display/wx/letteringdialog.h"

class Clabbo : public LetteringDialog {
 public:
  // True after OK with "Replot" on; false otherwise.
  bool dodialog(wxWindow* parent);

  BondLabelFields fields;

 private:
  void wxDesignerfunc();
  void OnButshow(wxCommandEvent&);
  void OnButdall(wxCommandEvent&);
  void OnButzerolab(wxCommandEvent&);
};
