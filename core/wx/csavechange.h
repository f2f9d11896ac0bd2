// "Save Changes": whether to save the record being edited before a record-by-record editor
// moves on, with a check box that switches these questions off for good.
#pragma once
#include "core/wx/validialog.h"

class Csavechange : public Validialog {
 public:
  // True for Yes. The check box's state is taken over (into wxgen.nosavequery) only with Yes.
  bool dodialog(wxWindow* parent, const wxString& question);
  bool omit = false;
};

// 1 = save the edited record, 0 = do not. With the questions switched off (wxgen.nosavequery)
// it returns 1 at once and shows nothing.
int dosavechanges(wxWindow* parent, const wxString& question);
