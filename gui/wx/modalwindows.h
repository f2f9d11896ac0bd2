// Whether a modal window is up over the program: a dialog, a file chooser or a message box.
// Every one of them passes the library's modal hook as it opens and as it ends. While one is
// up the keyboard is not the graphics window's, and the window's picture stays as it was
// (gui/wx/canvas.h).
#pragma once

bool modalwindowup();
