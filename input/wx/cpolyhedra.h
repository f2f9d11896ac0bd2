// "Polyhedra": the input polyhedron records as a list, with their editor, and the options of
// all polyhedra.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"
#include "input/polyinput.h"

class CPolyhedra : public Validialog {
 public:
  // 1 after OK (the options stored), 0 otherwise; the list's buttons change the polyhedra at
  // once, also when the dialog ends with Cancel.
  int dodialog(wxWindow* parent);

  PolyOptions options;

 private:
  void OnInitDialog();
  void OnClickedButadd(wxCommandEvent&);
  void OnClickedButdel(wxCommandEvent&);
  void OnClickedButrevise(wxCommandEvent&);
  void OnDblclkList1(wxCommandEvent& event) { OnClickedButrevise(event); }
  void OnBut3d(wxCommandEvent&);
  void OnButell(wxCommandEvent&);
  wxListBox* list = nullptr;
};
