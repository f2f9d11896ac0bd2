// The drawing canvases of the graphics window: the 2-D canvas, which keeps the last picture
// in the cached bitmap and draws the scene anew only when it is dirty, and the OpenGL
// canvas, which renders the 3-D view.
#pragma once
#include <wx/bitmap.h>
#include <wx/glcanvas.h>
#include <wx/image.h>
#include <wx/window.h>

#include <functional>

class DrawTarget;

// The cached picture wxgen.scrbitmap (owned by the graphics window's paint code).
wxBitmap* cachedbitmap();
// Replaces the cached picture (deleting the old one); null clears it.
void setcachedbitmap(wxBitmap* bitmap);
// Shows the cached picture on `surface` at once as it is, with the pick marks drawn into it,
// instead of drawing the scene anew; without a surface the next paint only copies it.
void showcachedpicture(wxWindow* surface);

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

// The canvas of the OpenGL drawing modes: renders the scene at a dirty paint, keeps the
// rendered picture (read back with glReadPixels) as the cached picture and copies that at
// a clean paint. In a 2-D drawing mode it paints as the 2-D canvas does.
class BaseGLCanvas : public wxGLCanvas {
 public:
  BaseGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name, const int* attributes);
  ~BaseGLCanvas() override;

  // Renders one frame into the window.
  void Render();

 private:
  // The paint of the OpenGL modes.
  void OnPaintGL(wxDC& dc);
  // Set-up at the start of a paint; true when the picture is to be drawn or copied.
  bool getconstants(wxDC& dc);
  // One frame; with `picture`, the frame as it is drawn, top row first, before it is shown.
  bool renderframe(wxImage* picture);
  // The cached picture onto the window, through OpenGL (no rendering).
  bool copybitmap();
  // The window's context current for the calls that follow; false without one.
  bool makecurrent();

  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent&) {}
  void OnEnterWindow(wxMouseEvent&) {}

  wxGLContext* context = nullptr;
  wxDECLARE_EVENT_TABLE();
};

// Paints the picture of `window` (width x height at (x, 0) of the device context) through
// the cached bitmap; the frame that draws itself and the 2-D canvas share it.
void paintwindowpicture(wxDC& dc, int x, int width, int height, bool selfdrawn);
// The cached picture at (x, 0) of the device context as it is.
void paintheldpicture(wxDC& dc, int x);

// The window's picture is held while an output runs (wxgen.printing) and while a modal window
// (a dialog, a chooser, a message box) is up: its paint then shows what it showed before, the
// hint or the cached picture, and draws nothing anew; a redraw asked for meanwhile follows
// when the last modal window ends.
bool pictureheld();
// The paint of a held picture: the hint at (x, 0) of `dc`, or `picture()` to show the cached
// picture; false when the picture is not held (or a surface that has shown nothing yet paints
// under a dialog), and the paint goes on as usual.
bool paintheld(wxDC& dc, int x, const std::function<void()>& picture);
// Records what a paint that was not held shows: the hint before a calculation, else the
// picture.
void noteshown();
