// "Generate Bonds from Atomic Radii": the options of the bond search from radii, the style of
// the generated bonds and the hydrogen-bond table; OK runs the search.
#pragma once
#include "core/uihooks.h"
#include "core/wx/validialog.h"
#include "input/bondgen.h"

class Cgenbond : public Validialog {
 public:
  // 1 after OK once the bonds were generated; 0 after Cancel, or when the style record could
  // not be made or RADII could not be read.
  int dodialog(wxWindow* parent);

  GenbondOptions options;
  bool defcolors = false;  // "Default Colors..." was used

 private:
  void OnClickedButdefcol(wxCommandEvent&);
  void OnButhyd(wxCommandEvent&);
};

// Puts the bond-generation dialog into the window hooks.
void bondwindowhooks(UiHooks& hooks);
