// "Plotting Status of Generated Atoms and Bonds": restores or hides generated atoms by number
// and sets how bonds between molecules are shown.
#pragma once
#include "core/wx/validialog.h"
#include "display/plotstatus.h"

class Cplotstat : public Validialog {
 public:
  // 1 after OK (the opener recalculates), also when a question was declined; 0 after Cancel.
  int dodialog(wxWindow* parent);

  PlotStatFields fields;
  bool result = false;

 private:
  void wxDesignerfunc();
};
