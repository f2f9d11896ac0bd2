// "Select Color": the colour chooser every colour button opens. It offers the sixteen colours
// of the main palette and one custom colour, which starts as the caller's colour and can be
// picked in the library's colour dialog. The colour comes in and goes out through
// wxgen.curcolor; nothing else is edited.
#pragma once
#include <wx/colour.h>

#include "core/wx/validialog.h"

class Cpalcols : public Validialog {
 public:
  // True after OK, with the chosen colour in wxgen.curcolor; false after Cancel or when the
  // window cannot be made, wxgen.curcolor untouched. `what` names the item coloured.
  bool dodialog(const char* what, wxWindow* parent);

  int choice = 0;              // the radio button on: 0 custom, 1-16 palette entry choice - 1
  const char* what = nullptr;  // the caller's, for the duration of dodialog
  unsigned custcolor = 0;      // packed

  // Picks the custom colour, starting from `colour`: the library's colour dialog (full chooser)
  // unless a test put its own answer here. True with the new colour after OK.
  static bool (*pickcolour)(wxWindow* parent, wxColour& colour);

 private:
  void makecontrols();
  void labelcustom();
  void Onradiobuttons(wxCommandEvent& event);
  void OnClickedButcustom(wxCommandEvent&);

  int custrgb_[3] = {0, 0, 0};  // custcolor for its swatch
};
