// "Symmetry Option": how the symmetry of the structure is given; and getsymmetry, the symmetry
// input loop over the dialogs of the options.
#pragma once
#include "core/wx/validialog.h"

class Csymdlg : public Validialog {
 public:
  // The option chosen (1..5) after OK, bc.symopt as it was after Cancel, 0 when the dialog
  // could not be set up.
  int dodialog(wxWindow* parent);

  int option = 0;    // radio entry: option - 1
  int molecule = 0;  // no-symmetry kind: 0 crystal, 1 molecule

 private:
  void wxDesignerfunc();
};

// Opens the dialog of the structure's symmetry option, and the option dialog when the user
// goes back to it, until the symmetry is settled.
void getsymmetry(wxWindow* parent);
