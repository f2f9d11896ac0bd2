// The buttons "OK", "Cancel", "Help" one under the other, as the small display dialogs place
// them beside their switches.
#pragma once
#include <wx/sizer.h>
#include <wx/window.h>

wxBoxSizer* okcolumn(wxWindow* dialog);
