// Controls sized to the text they show: a value written into a static text or a field grows
// the control, and the layout of its window with it (within the screen), so that no value is
// cut; so do the labels of buttons, check boxes and radio buttons, the items of choices and
// radio boxes and the rows of lists.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <initializer_list>

class wxWindow;

// The size of `text` in the font of `w`: its widest line, and a line's height for each.
wxSize textextent(const wxWindow* w, const wxString& text);

// `text` is a number the user reads whole (a field that scrolls 1000000 shows "L000000"), not a
// text to type in.
bool isnumbertext(const wxString& text);

// Grows `control` to hold its text whole, and the window around it to hold the grown control:
// a sizer's layout grows, a control placed by pixels pushes the controls to its right along.
// A static text or a one-line field: its text, a field also each of `alsohold` (the widest
// values it can take); a button: its label clear of its frame; a check box, radio button or
// radio box, a choice or a list: its label, its widest item or row, as the toolkit measures
// it. Nothing for other controls. True when it grew.
bool fittext(wxWindow* control, std::initializer_list<wxString> alsohold = {});

// fittext for every control of the window `win` that shows its text (all of the above but the
// fields the user types a text in, which scroll; a field holding a number is fitted), with one
// layout; the window grows also when its layout needs more room than it has.
void fittexts(wxWindow* win);

// Grows the top-level window `top` to hold what its sizer needs (controls shown after it was
// fitted), within the screen, and lays it out; never shrinks it. True when it grew.
bool growtolayout(wxWindow* top);

// Writes `text` into `control` and fits it: a static text's label as it stands ("&"
// included), a text field's value, another control's label.
void showtext(wxWindow* control, const wxString& text);
