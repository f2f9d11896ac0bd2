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

// The rightmost column of `w` on the screen, counted from its left edge, that holds a pixel
// darker than mid-grey: where the ink of its text ends. -1 when there is none.
inline int inkright(wxWindow* w) {
  for (int i = 0; i < 20; ++i) {
    w->Update();
    wxYield();
    wxMilliSleep(10);
  }
  const wxRect r = w->GetScreenRect();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return -1;
  XImage* image = XGetImage(display, DefaultRootWindow(display), r.x, r.y, static_cast<unsigned>(r.width),
                            static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
  int right = -1;
  if (image) {
    for (int x = 0; x < r.width; ++x)
      for (int y = 0; y < r.height; ++y) {
        const unsigned long p = XGetPixel(image, x, y);
        if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 3 * 128) right = x;
      }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return right;
}
