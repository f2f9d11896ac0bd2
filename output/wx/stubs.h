// The output dialogs not built yet: each reports its call and ends as Cancel.
#pragma once
#include <wx/string.h>
#include <wx/window.h>

#include "output/wx/cpostsc.h"
#include "output/wx/cpsset.h"

class Cmovie {  // movie output, kind 0 from the Rotation menu
 public:
  int dodialog(int kind, wxWindow* parent);
};
