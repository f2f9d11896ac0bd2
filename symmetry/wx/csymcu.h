// "Symmetry - Custom": the symmetry typed as operator texts, with the lattice centring, the
// centric flag and the monoclinic unique axis.
#pragma once
#include "core/wx/validialog.h"
#include "symmetry/customsym.h"

class wxListBox;

class Csymcu : public Validialog {
 public:
  // 1 after OK (option 4 and the matrices built), 0 otherwise.
  int dodialog(wxWindow* parent);
  // Refills the list from the operator texts; 0 while the controls are being filled.
  int OnInitDialog();

  CustomFields fields;
  bool ready = false;  // false while the list or the edit line is filled by the program

 private:
  void wxDesignerfunc();
  void fillList();
  void OnButgetsym(wxCommandEvent&);
  void OnClickedButchange(wxCommandEvent&);
  void OnSelchangeList1(wxCommandEvent&);
  void OnKillfocusEditline(wxCommandEvent&);
  void OnClickedButdelete(wxCommandEvent&);
  void OnClickedButadd(wxCommandEvent&);

  wxListBox* list_ = nullptr;
};
