// The colour row of the scene-object editors.
#include "display/wx/colourrow.h"

#include <wx/textctrl.h>

#include "core/colour.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "display/wx/stubs.h"

// Each component is handled separately: with 5, 6, 7 passed in and "12", "x", "40" typed, the
// result is 12, 6, 40. A missing field also keeps its component.
void typedcolour(wxWindow* dialog, const int ids[3], int& red, int& green, int& blue) {
  int* component[3] = {&red, &green, &blue};
  for (int c = 0; c < 3; ++c) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(ids[c]));
    int v = 0;
    if (field && parseIntField(std::string(field->GetValue().utf8_str()), v)) *component[c] = v;
  }
}

// wxgen.curcolor carries the colour both ways: it is set before the chooser opens and read after
// OK. On Cancel the three arguments keep their values, but curcolor has been overwritten.
bool choosecolour(wxWindow* dialog, const char* what, int& red, int& green, int& blue) {
  wxgen.curcolor = static_cast<unsigned>(rgb2cref(red, green, blue));
  if (!Cpalcols().dodialog(what, dialog)) return false;
  red = cref2rgb(wxgen.curcolor, 0);
  green = cref2rgb(wxgen.curcolor, 1);
  blue = cref2rgb(wxgen.curcolor, 2);
  return true;
}
