// "Atom Labels": what the labels of the generated atoms show and how they are lettered, which
// atoms get none, and three buttons that act on the generated atoms at once.
#pragma once
#include "display/wx/letteringdialog.h"

class Clabel : public LetteringDialog {
 public:
  // True after OK with "Replot" on; false after Cancel, after OK with it off, or when the
  // window cannot be made.
  bool dodialog(wxWindow* parent);

  AtomLabelFields fields;

 private:
  void wxDesignerfunc();
  void OnButrestore(wxCommandEvent&);
  void OnButdelall(wxCommandEvent&);
  void OnButzerolab(wxCommandEvent&);
};
