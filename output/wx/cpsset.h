// "PostScript Settings" (resolution, page size and margins in the display unit, the transfer
// function) and "PostScript Transfer Function" (its eleven points).
#pragma once
#include "core/wx/validialog.h"
#include "output/psdialog.h"

class Cpsset : public Validialog {
 public:
  // 1 after OK (the settings written), 0 otherwise.
  int dodialog(wxWindow* parent);

  PsSettingsFields fields;

 private:
  void OnClickedButtrans(wxCommandEvent&);
};

class Ctransfer : public Validialog {
 public:
  // 1 after OK (wxgen.pstransfer written), 0 otherwise.
  int dodialog(wxWindow* parent);

  double values[11] = {};
};
