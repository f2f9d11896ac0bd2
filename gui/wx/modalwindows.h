// Whether a modal window is up over the program: a dialog, a file chooser or a message box.
// Every one of them passes the library's modal hook as it opens and as it ends. While one is
// up the keyboard is not the graphics window's, and the window's picture stays as it was
// (gui/wx/canvas.h).
#pragma once

// Counts the modal windows from now on: at the program's start, with the other installers,
// before any window opens. Installing again changes nothing; removemodalwindows stops the
// count.
void installmodalwindows();
void removemodalwindows();
bool modalwindowsinstalled();

// A modal window is up.
bool modalwindowup();
