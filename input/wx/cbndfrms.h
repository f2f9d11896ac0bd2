// "Boundary - Enter Forms": the crystal polyhedron of the boundary forms, with the symmetry
// of their faces, the lattice translations and per-atom central distances.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class Cbndfrms : public Validialog {
 public:
  // 1 after OK with every setting in place; 0 otherwise. The list's buttons change the forms
  // at once, also when the dialog ends with Cancel.
  int dodialog(wxWindow* parent);

  bool trans[3] = {true, true, true};
  bool individual = false;
  int facesym = 0;

 private:
  void OnInitDialog();
  void OnClickedButadd(wxCommandEvent&);
  void OnClickedButmod(wxCommandEvent&);
  void OnDblclkList1(wxCommandEvent&);
  void OnClickedButdel(wxCommandEvent&);
  void OnButreset(wxCommandEvent&);
  void OnClickedButchange(wxCommandEvent&);
  void edit(int number, int adding);
  int selected();  // the selected row into bc.listsel; -1 for none
  wxListBox* list = nullptr;
};
