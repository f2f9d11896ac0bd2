// "Save Graphics Window": asks where a copy of the graphics window goes and hands it on.
#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

// Destination 0 a PNG file the user chooses, 1 the clipboard. The previous choice is offered
// again; Cancel writes nothing and keeps it. What is written is `bitmap` as it is at the call,
// whatever happens to it while the dialogs are up.
void doscreentobitmap(wxWindow* window, const wxBitmap& bitmap);

// The raster output installs the writer of the copy; without one the copy goes nowhere.
using ScreenFileWriter = std::function<void(int destination, const wxBitmap& bitmap)>;
void setScreenFileWriter(ScreenFileWriter writer);
const ScreenFileWriter& screenFileWriter();  // empty while none is installed
