// "Rotate Structure Fragment": runs one of the rotation dialogs on the selected fragment
// alone, or takes its present orientation as its default.
#pragma once
#include "core/wx/validialog.h"

class Cindrot : public Validialog {
 public:
  // The rotation dialogs, in the order of the "Operation" choices.
  enum : int { cartesianaxes = 0, structurevector = 1, alignment = 2, removal = 3 };

  // 1 when it ended with Done, 0 otherwise; every effect happens in the buttons.
  int dodialog(wxWindow* parent);
  void OnClickedButrot(wxCommandEvent& event);
  void OnClickedButdefault(wxCommandEvent& event);

  int operation = cartesianaxes;
};
