// "Add/Revise Form": one crystal form {hkl} of the display or boundary forms, paging through
// the set with "Last Form" and "Next Form", and "New Form" at its end.
#pragma once
#include "core/wx/validialog.h"
#include "input/boundaryinput.h"

class Crevform : public Validialog {
 public:
  // number from 1; adding 1 when the caller has just raised the set's count for a new form;
  // set 0 display forms, 1 boundary forms. 1 after OK (the form stored), 0 otherwise.
  int dodialog(int number, int adding, int set, wxWindow* parent);

  int hkl[3] = {0, 0, 0};
  double dist = 0;

 private:
  bool setrevform();
  bool waschange();
  void OnInitDialog();
  void OnClickedButlast(wxCommandEvent&);
  void OnClickedButnext(wxCommandEvent&);
  void OnClickedButOK(wxCommandEvent&);
  FormFields fields() const;
  void showform();  // form state.n from the table into the fields
  FormEditState state;
};
