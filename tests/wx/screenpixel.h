// The colour a window shows on the screen, read back from the X display.
#pragma once
#include <wx/wx.h>

// Last: its macros (None, Bool, Status) would clash with names included before.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The colour on the screen in the middle of the child `id` of `page`, once painted.
inline wxColour onscreen(wxWindow* page, int id) {
  wxWindow* box = page->FindWindow(id);
  if (!box) return wxNullColour;
  for (int i = 0; i < 50; ++i) {
    page->Update();
    wxYield();
    wxMilliSleep(10);
  }
  const wxRect r = box->GetScreenRect();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxNullColour;
  XImage* image = XGetImage(display, DefaultRootWindow(display), r.x + r.width / 2, r.y + r.height / 2, 1, 1,
                            AllPlanes, ZPixmap);
  wxColour c;
  if (image) {
    const unsigned long p = XGetPixel(image, 0, 0);
    c.Set(static_cast<unsigned char>((p >> 16) & 255), static_cast<unsigned char>((p >> 8) & 255),
          static_cast<unsigned char>(p & 255));
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return c;
}

// Xlib's macros that take common words would clash with the names of the files compiled
// after this one in the same unit.
#undef None
#undef Bool
#undef Status
