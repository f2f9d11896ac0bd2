// The view and transform dialogs not built yet: each reports its call and ends as
// Cancel.
#pragma once
#include <wx/window.h>

class Cfindgrp {  // locate groups
 public:
  int dodialog(wxWindow* parent);
};
class Cgrpfnd {  // the groups located
 public:
  int dodialog(wxWindow* parent);
};
class Cmulstr {  // multiple structures
 public:
  int dodialog(wxWindow* parent);
};
class Cexpand {  // expand layers
 public:
  int dodialog(wxWindow* parent);
};
