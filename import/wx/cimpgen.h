// "Import File": the general import options, shown before the file chooser of an import. The
// groups that the current format cannot use are hidden.
#pragma once
#include "core/wx/validialog.h"
#include "import/impoptions.h"

class Cimpgen : public Validialog {
 public:
  // 1 after OK (the options stored), 0 after Cancel.
  int dodialog(wxWindow* parent);
  void wxDesignerfunc(wxWindow* panel, bool);
  int OnInitDialog();

  ImpgenOptions options;
  wxString ext;
};
