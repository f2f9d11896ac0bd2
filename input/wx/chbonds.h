// The hydrogen-bond table dialog: the rows of the hydrogen-bond table, edited one at a time;
// every change of a field goes into the table at once.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"
#include "input/hbtable.h"

class Chbonds : public Validialog {
 public:
  // 1 after OK (the edited row stored), 0 otherwise; the table keeps every change made before.
  int dodialog(wxWindow* parent);

  HbFields fields;

 private:
  void OnInitDialog();
  void readcontrols();
  void showfields();
  void OnButadd(wxCommandEvent&);
  void OnButdel(wxCommandEvent&);
  void OnSelchangeList1(wxCommandEvent&);
  void OnKillfocusEdit(wxCommandEvent&);
  bool initialising = true;
  wxListBox* list = nullptr;
};
