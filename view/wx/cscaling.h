// "Scaling": the scale mode, the rescale factor and the fixed scale factors, beside the
// factors that reproduce the universal maximum.
#pragma once
#include "core/wx/validialog.h"
#include "view/scaling.h"

class Cscaling : public Validialog {
 public:
  // The Replot state after OK; 0 after Cancel or when the window cannot be made.
  int dodialog(wxWindow* parent);
  // The unit label and the "For univ. max." column; 1.
  int OnInitDialog();

  bool replot = true;
  ScalingFields fields{};
};
