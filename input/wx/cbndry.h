// "Boundary Option": the chooser of the boundary option, and the boundary input that runs it
// with the dialog of each option.
#pragma once
#include <wx/radiobut.h>

#include "core/wx/validialog.h"

// The boundary input of the Boundary command and the new-data wizard: the option loop with
// the real dialogs, each made for one modal run on `parent`.
void getboundary(wxWindow* parent);

class Cbndry : public Validialog {
 public:
  // After OK the chosen option (0 with nothing checked); after Cancel bc.bndoption as it
  // was; 0 when the dialog cannot be made. Writes nothing.
  int dodialog(wxWindow* parent);

 private:
  void Onradiobuttons(wxCommandEvent& event);
  void setchecked(int button, bool on);
  int current = -1;  // the checked button, -1 for none
};
