// The controls the scene-object editors (planes, lines and cylinders) share: their rows of
// labels, fields and buttons, and the colour row with its swatch and chooser.
#pragma once
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

// Controls added to `s` with the dialogs' border, centred across the row in a horizontal row.
void addbutton(wxWindow* dialog, wxSizer* s, int id, const char* text, wxSize size = wxDefaultSize);
void addfield(wxWindow* dialog, wxSizer* s, int id, const char* name, int width);
wxStaticText* addlabel(wxWindow* dialog, wxSizer* s, int id, const char* text, wxSize size = wxDefaultSize);
// The top row: the count label `countwidth` wide, the placeholder radio box, Help, Cancel, OK.
wxStaticText* addheadrow(wxWindow* dialog, wxSizer* top, int countid, int countwidth);
// A heading between two static lines `linewidth` long.
void addtitlerow(wxWindow* dialog, wxSizer* top, int lineid, int labelid, const char* text, int linewidth);

// The components as typed in the fields `ids` (red, green, blue); a field that does not hold
// a whole number keeps its component.
void typedcolour(wxWindow* dialog, const int ids[3], int& red, int& green, int& blue);
// Opens the colour chooser on (red, green, blue), naming `what`; true with the chosen colour
// in the three after OK.
bool choosecolour(wxWindow* dialog, const char* what, int& red, int& green, int& blue);
