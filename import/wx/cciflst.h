// "Data Sets in Import File": the choice of one data set, phase or crystal of a file that
// holds several (their names in wxgen.dsname).
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class Cciflst : public Validialog {
 public:
  // The chosen data set from 1, or 0 when none was chosen.
  int dodialog(wxWindow* parent);
  void OnInitDialog();
  void OnDblclkList1(wxCommandEvent& event);

  wxListBox* list = nullptr;
  int chosen = 0;
};
