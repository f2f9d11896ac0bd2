// A question with OK, Cancel and a Help button, asked before the settings files are read or
// written: captioned "Query", the text above the buttons, Enter for OK and Escape for Cancel,
// centred on the window it is asked from (the active one when the caller gives none).
#pragma once
#include "core/wx/validialog.h"

class Chelpdialog : public Validialog {
 public:
  // True for OK; Help shows the page of `key`.
  bool dodialog(wxWindow* parent, const wxString& text, const wxString& key);
};
