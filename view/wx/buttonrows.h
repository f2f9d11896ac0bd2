// The pieces the rotation dialogs are laid out from: button rows and columns in the dialogs'
// button size, a labelled number field, the two columns side by side.
#pragma once
#include <wx/sizer.h>
#include <wx/window.h>

#include <initializer_list>

struct DialogButton {
  int id;
  const char* label;
};

// Adds the buttons to `sizer` in the order given.
void addbuttons(wxWindow* dialog, wxSizer* sizer, std::initializer_list<DialogButton> buttons);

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
