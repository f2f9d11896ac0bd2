// The X server's core fonts as the font source of the OpenGL lettering: fonts loaded on the
// X display of the GUI toolkit, each glyph drawn by the server into a bitmap and compiled
// into a display list of one glBitmap call. The lists work in any current context, a
// window's or an off-screen one (the server's own GLX font lists would need GLX).
#pragma once

// Makes the X font source the one of the lettering; at the program's start.
void installxfontsource();
