// "Reset Scaling and Centering": shows the current and the last saved scaling and centring of
// the graphics window; keeps the current state, returns to the saved one or to the defaults.
#pragma once
#include "core/wx/validialog.h"

class Cresetsc : public Validialog {
 public:
  // True when the scaling or centring changed and the picture must be redrawn.
  bool dodialog(wxWindow* parent);

  wxString curscale, curcentre, lastscale, lastcentre;

 private:
  void OnClickedButCur(wxCommandEvent&);
  void OnClickedButLast(wxCommandEvent&);
  void OnClickedButDef(wxCommandEvent&);
};
