// The button rows and columns of the rotation dialogs, in the dialogs' button size.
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
