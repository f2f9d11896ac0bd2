// Static texts and fields sized to the text they show: a value written into one grows the
// control, and the layout of its window with it (within the screen), so that no value is cut.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>

class wxWindow;

// The size of `text` in the font of `w`: its widest line, and a line's height for each.
wxSize textextent(const wxWindow* w, const wxString& text);

// Grows `control`, a static text or a one-line text field, to hold its text whole, a field also
// each of `alsohold` (the widest values it can take), and the window around it to hold the
// grown control: a sizer's layout grows, a control placed by pixels pushes the controls to its
// right along. Nothing for other controls. True when it grew.
bool fittext(wxWindow* control, std::initializer_list<wxString> alsohold = {});

// fittext for every static text and read-only field of the window `win`, with one layout.
void fittexts(wxWindow* win);

// Writes `text` into `control` and fits it: a static text's label as it stands ("&"
// included), a text field's value, another control's label.
void showtext(wxWindow* control, const wxString& text);
