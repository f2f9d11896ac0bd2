// "List Input Data": which sections of the input data INPUT.ORD lists; OK writes it.
#pragma once
#include <array>

#include "calc/listinput.h"
#include "core/wx/validialog.h"

class Clstinp : public Validialog {
 public:
  // True when INPUT.ORD was written; false after Cancel, when the window cannot be made or
  // the listing could not be written (said so).
  bool dodialog(wxWindow* parent);

  std::array<bool, NINPUTSECTIONS> sections{};  // every opening starts with all clear

 private:
  void OnClickedButtonon(wxCommandEvent&);
  void OnClickedButtonoff(wxCommandEvent&);
  void setall(bool on);
};
