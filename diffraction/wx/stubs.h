// The diffraction, vibration and thermal-motion dialogs and windows not built yet: each reports
// its call and ends as Cancel.
#pragma once
#include <wx/frame.h>
#include <wx/window.h>

class Cprecess {  // precession photograph
 public:
  int dodialog(wxWindow* parent);
};

// A pattern window (the powder pattern, or the precession pattern when `precession`), shown
// by its caller; it keeps bc.powopen or bc.precopen set while it lives. Here an empty frame
// with the title.
wxFrame* newpatternwindow(bool precession, wxWindow* parent, const wxString& title, const wxPoint& pos,
                          const wxSize& size);
