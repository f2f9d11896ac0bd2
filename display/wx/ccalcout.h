// "Calculation Output": where the calculation writes its listing and which sections it holds.
#pragma once
#include "core/wx/validialog.h"
#include "display/plotstatus.h"

class Ccalcout : public Validialog {
 public:
  // 1 after OK (the settings stored), 0 otherwise.
  int dodialog(wxWindow* parent);

  CalcOutFields fields;

 private:
  void wxDesignerfunc();
};
