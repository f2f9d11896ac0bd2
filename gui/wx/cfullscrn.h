// "Fullscreen Options": the menu a click that hits no atom opens in full-screen mode. It only
// reports the button pressed; the graphics window carries out the command.
#pragma once
#include "core/wx/validialog.h"

class Cfullscrn : public Validialog {
 public:
  // 1 for Continue, leaving `code` as it was; otherwise 0 with the button's code in `code`
  // (1 to 11, 20 for Quit), or the library's cancel code after the close box.
  int dodialog(int& code, wxWindow* parent);

 private:
  void wxDesignerfunc();
  void OnClickedButX(wxCommandEvent&) { EndModal(1); }
  void OnClickedButY(wxCommandEvent&) { EndModal(2); }
  void OnClickedButZ(wxCommandEvent&) { EndModal(3); }
  void OnClickedButUp(wxCommandEvent&) { EndModal(4); }
  void OnClickedButDn(wxCommandEvent&) { EndModal(5); }
  void OnClickedButClose(wxCommandEvent&) { EndModal(6); }
  void OnClickedButFar(wxCommandEvent&) { EndModal(7); }
  void OnClickedButVib(wxCommandEvent&) { EndModal(8); }
  void OnClickedButTherm(wxCommandEvent&) { EndModal(9); }
  void OnClickedButMore(wxCommandEvent&) { EndModal(10); }
  void OnClickedButLess(wxCommandEvent&) { EndModal(11); }
  void OnClickedButQuit(wxCommandEvent&) { EndModal(20); }
  wxDECLARE_EVENT_TABLE();
};
