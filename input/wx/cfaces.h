// "Crystal Forms for Display": where the display forms come from (the boundary forms, a list
// of their own, none), that list, and their face symmetry.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class Cfaces : public Validialog {
 public:
  // fromedges 1 when the crystal edge dialog opens this one: "Display Parameters..." is then
  // disabled, so that the two cannot open each other. 1 after OK, 0 otherwise; the list's
  // buttons change the display forms at once, also when the dialog ends with Cancel.
  int dodialog(int fromedges, wxWindow* parent);

  int formschoice = 0;  // a DispFormMode
  int facesym = 0;

 private:
  void OnInitDialog();
  void OnClickedButOK(wxCommandEvent&);
  void OnClickedButadd(wxCommandEvent&);
  void OnClickedButdel(wxCommandEvent&);
  void OnClickedButmod(wxCommandEvent&);
  void OnDblclkList1(wxCommandEvent& event) { OnClickedButmod(event); }
  void OnButdisp(wxCommandEvent&);
  wxListBox* list = nullptr;
};
