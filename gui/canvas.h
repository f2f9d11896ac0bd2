// The drawing canvases of the graphics window: the 2-D canvas, which keeps the last picture
// in the cached bitmap and draws the scene anew only when it is dirty, and the OpenGL
// canvas's place, a child window cleared to the background until the 3-D view exists.
#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

class DrawTarget;

// The cached picture wxgen.scrbitmap (owned by the graphics window's paint code).
wxBitmap* cachedbitmap();
// Replaces the cached picture (deleting the old one); null clears it.
void setcachedbitmap(wxBitmap* bitmap);

class BaseCanvas : public wxWindow {
 public:
  BaseCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name);

  // The window's contents into a new cached picture.
  void copyscreentobm();

 private:
  // Set-up at the start of a paint; true when the picture is to be drawn or copied.
  bool getconstants(wxDC& dc);

  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnEnterWindow(wxMouseEvent&) {}
  void OnMenuEvent(wxCommandEvent& event);
  void OnChar(wxKeyEvent& event);

  wxDECLARE_EVENT_TABLE();
};

// Stands in for the OpenGL canvas: the OpenGL drawing modes show the background colour.
class BaseGLCanvas : public wxWindow {
 public:
  BaseGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name, const int* attributes);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  wxDECLARE_EVENT_TABLE();
};

// Paints the picture of `window` (width x height at (x, 0) of the device context) through
// the cached bitmap; the frame that draws itself and the 2-D canvas share it.
void paintwindowpicture(wxDC& dc, int x, int width, int height, bool selfdrawn);
