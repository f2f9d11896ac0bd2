// A question with OK, Cancel and a Help button, asked before the settings files are read or
// written.
#pragma once
#include "core/wx/validialog.h"

class Chelpdialog : public Validialog {
 public:
  // True for OK; Help shows the page of `key`.
  bool dodialog(wxWindow* parent, const wxString& text, const wxString& key);
};
