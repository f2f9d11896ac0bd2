// "Align Face or Vector": a face into the picture plane with a vector upright, or the view
// along a vector with a face normal upright.
#pragma once
#include "core/wx/validialog.h"
#include "view/alignment.h"

class Calign : public Validialog {
 public:
  // The Replot state after an accepted OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);
  void Onradiobuttons(wxCommandEvent& event);
  void Onradiobox(wxCommandEvent& event);
  void settext();

  bool replot = true;
  AlignFields fields;

 private:
  void OnClickedButOK(wxCommandEvent& event);
};
