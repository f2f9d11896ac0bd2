// "Precession Pattern": the settings of the precession photograph, asked before each one.
#pragma once
#include "core/wx/validialog.h"
#include "diffraction/precessionsettings.h"

class Cprecess : public Validialog {
 public:
  // True after OK with input atoms present; the settings are stored after any OK.
  bool dodialog(wxWindow* parent);
  void OnClickedButOK(wxCommandEvent&);
  void wxDesignerfunc(wxPanel* parent, bool fit);

  PrecessionFields fields{};
};
