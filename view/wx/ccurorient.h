// "Current Orientationn": the screen's depth axis and vertical in the structure's axes, as a
// vector and as a face each.
#pragma once
#include "core/wx/validialog.h"

class Ccurorient : public Validialog {
 public:
  // 1 after OK; 0 when closed otherwise or when the window cannot be made.
  int dodialog(wxWindow* parent);
  void setvals();
  void Onradiobox(wxCommandEvent& event);

  int system = 0;  // bc.ingensys
};
