// "Bonds": the input bond records as a list, with their editor, the bond search from
// radii, and the options of all bonds (colour mode, PDB quick bond search).
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class Cbonds : public Validialog {
 public:
  // 1 after OK (the two options stored), 0 otherwise; the list's buttons change the bonds at
  // once, also when the dialog ends with Cancel.
  int dodialog(wxWindow* parent);

  bool quickbond = false;
  int colourmode = 0;

 private:
  void OnInitDialog();
  void OnClickedButadd(wxCommandEvent&);
  void OnClickedButdel(wxCommandEvent&);
  void OnClickedButgen(wxCommandEvent&);
  void OnClickedButrevise(wxCommandEvent&);
  void OnDblclkList1(wxCommandEvent&);
  void OnButclear(wxCommandEvent&);
  wxListBox* list = nullptr;
};
