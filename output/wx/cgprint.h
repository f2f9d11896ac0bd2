// "Print Structure Image": full page or frame, the frame in inches or centimetres, colour,
// background, the pattern series and the printer's true resolution. It prints nothing itself;
// its caller prints after OK.
#pragma once
#include <wx/radiobox.h>

#include "core/wx/validialog.h"
#include "output/printdialog.h"

class Cgprint : public Validialog {
 public:
  // 1 after OK (the settings stored), 0 after Cancel.
  int dodialog(wxWindow* parent);

  PrintFields fields;

 private:
  void wxDesignerfunc(bool fit);
  void OnClickedAnyRadio(wxCommandEvent&);
  void setvals();

  wxRadioBox* unitbox_ = nullptr;  // "Units for frame"
};
