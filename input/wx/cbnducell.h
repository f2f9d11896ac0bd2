// "Boundary - Unit Cell": the conventional or primitive cell with its cut, the list of the
// boundary faces, and "Get Faces..." to build them at once.
#pragma once
#include <wx/listbox.h>

#include "core/wx/validialog.h"

class Cbnducell : public Validialog {
 public:
  // 1 after OK; 0 after Cancel, "Change Option..." or when the dialog cannot be made.
  int dodialog(wxWindow* parent);

  int primcell = 0, subopt = 0, defopt = 0;
  double dist = 0;

 private:
  void OnInitDialog();
  void OnClickedButchange(wxCommandEvent&);
  void OnClickedButconvert(wxCommandEvent&);
  void apply();
  wxListBox* list = nullptr;
};
