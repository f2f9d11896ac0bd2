// The cavity-listing text window: CAVVAL.ORD in a text window of its own, reloaded while it is
// open. The graphics window shows the listing through it (UiHooks::showcavitylisting).
#pragma once
#include <wx/window.h>

// Shows the listing file `path`: reloads the open window, or opens one with the rectangle
// bc.wpcav under `parent` (the graphics window; null for none).
void showcavitylisting(wxWindow* parent, const char* path);

// The window while it is open, else null.
wxWindow* cavitylistingwindow();
