// The cursors of the program, the built-in bitmaps, and the busy cursor on the windows.
#pragma once
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/window.h>

// Fills the cursor fields of wxgen once at start-up: curcust1 (rotation in the margin strips),
// curcust2 (mouse tool 1, drag rotation) and curcust3 (four-way sizing arrow) are made here and
// owned by the program; curcross, curarrow and curwait are the library's stock cursors.
void makecursors();
// Deletes the cursors makecursors made and clears every cursor field (at exit, while wx lives).
void freecursors();
// A cursor field of wxgen as a cursor; the standard arrow while the field is empty.
wxCursor cursorOf(void* field);

// Built-in picture k as a bitmap: 0-10 hatching samples (32 x 32), 11-18 arrows of the dialog
// bars (30 x 30, on light grey), 19-22 the two rotation cursors and their inverses; a null
// bitmap for k above 22.
wxBitmap OrvexBitmaps(unsigned k);

// The windows whose cursor the busy cursor changes. They put themselves here when they open
// and take themselves out (nullptr) when they close.
void setStartWindowForCursor(wxWindow* window);
void setGraphicsWindowForCursor(wxWindow* window);
// The busy cursor on those windows: the setwatch entry of the window hooks (core/uihooks.h).
void windowsetwatch(int on);
