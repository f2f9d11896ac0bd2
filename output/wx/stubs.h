// The output dialogs not built yet: each reports its call and ends as Cancel.
#pragma once
#include <wx/string.h>
#include <wx/window.h>

#include "output/wx/cpostsc.h"
#include "output/wx/cpsset.h"

// Raster-file output of a drawing (kind 0 structure, 1 powder, 2 precession pattern).
class Craster {
 public:
  int dodialog(int kind, wxWindow* parent, const wxString& title);
};
class Cgprint {  // print options of an OpenGL picture
 public:
  int dodialog(wxWindow* parent);
};
class Cmovie {  // movie output, kind 0 from the Rotation menu
 public:
  int dodialog(int kind, wxWindow* parent);
};
