// The pieces the rotation dialogs are laid out from: the row of a check box and the buttons, a
// labelled number field, the two columns side by side.
#pragma once
#include <wx/sizer.h>
#include <wx/window.h>

// A row of the check box `checkid` and the buttons Help, Cancel and OK, as the view dialogs
// open.
wxSizer* checkandbuttons(wxWindow* dialog, int checkid, const char* check);

// A row of `label` and a text field `id` of `width`.
wxSizer* labelledfield(wxWindow* dialog, const char* label, int id, int width);

// The row "Current fragment number:" with the text `id` showing "%d of %d" of the selected
// fragment, as the dialogs of one fragment open.
wxSizer* fragmentnumberrow(wxWindow* dialog, int id);

// `left` and `right` side by side as the dialog's layout, fitted.
void settwocolumns(wxWindow* dialog, wxSizer* left, wxSizer* right);
