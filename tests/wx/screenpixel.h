// The colours a window shows on the screen, read back from the X display.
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

// The client area of `window` as the screen shows it (whatever covers it included), or an
// invalid image when it cannot be read.
inline wxImage screenimage(wxWindow* window) {
  const wxSize size = window->GetClientSize();
  const wxPoint at = window->ClientToScreen(wxPoint(0, 0));
  if (size.x <= 0 || size.y <= 0) return wxImage();
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxImage();
  XImage* image = XGetImage(display, DefaultRootWindow(display), at.x, at.y, static_cast<unsigned>(size.x),
                            static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
  wxImage picture;
  if (image) {
    picture.Create(size.x, size.y, false);
    unsigned char* rgb = picture.GetData();
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x, rgb += 3) {
        const unsigned long p = XGetPixel(image, x, y);
        rgb[0] = static_cast<unsigned char>((p >> 16) & 255);
        rgb[1] = static_cast<unsigned char>((p >> 8) & 255);
        rgb[2] = static_cast<unsigned char>(p & 255);
      }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return picture;
}

// The rightmost column of `w` on the screen, counted from its left edge, that holds a pixel
// darker than mid-grey: where the ink of its text ends. -1 when there is none.
inline int inkright(wxWindow* w) {
  for (int i = 0; i < 20; ++i) {
    w->Update();
    wxYield();
    wxMilliSleep(10);
  }
  const wxImage picture = screenimage(w);
  if (!picture.IsOk()) return -1;
  int right = -1;
  for (int x = 0; x < picture.GetWidth(); ++x)
    for (int y = 0; y < picture.GetHeight(); ++y)
      if (picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 128) right = x;
  return right;
}

// Xlib's macros that take common words would clash with the names of the files compiled
// after this one in the same unit.
#undef None
#undef Bool
#undef Status
