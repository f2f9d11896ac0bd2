// The colour row of the scene-object editors: three component fields, a swatch and a button
// that opens the colour chooser.
#pragma once
#include <wx/window.h>

// The components as typed in the fields `ids` (red, green, blue); a field that does not hold
// a whole number keeps its component.
void typedcolour(wxWindow* dialog, const int ids[3], int& red, int& green, int& blue);
// Opens the colour chooser on (red, green, blue), naming `what`; true with the chosen colour
// in the three after OK.
bool choosecolour(wxWindow* dialog, const char* what, int& red, int& green, int& blue);
