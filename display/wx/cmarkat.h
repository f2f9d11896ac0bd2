// "Mark Atoms": square marks on chosen generated atoms of the 2-D drawing, their size,
// colour, pattern and pen.
#pragma once
#include "display/overlaystyle.h"
#include "display/wx/letteringdialog.h"

class Cmarkat : public LetteringDialog {
 public:
  // True after OK with "Replot" on; nothing is stored unless OK.
  bool dodialog(wxWindow* parent);

  MarkFields fields;

 private:
  void wxDesignerfunc();
  void Onradiobuttons(wxCommandEvent& event);
};
