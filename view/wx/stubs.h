// The view and transform dialogs not built yet: each reports its call and ends as
// Cancel.
#pragma once
#include <wx/window.h>

class Cmulstr {  // multiple structures
 public:
  int dodialog(wxWindow* parent);
};
