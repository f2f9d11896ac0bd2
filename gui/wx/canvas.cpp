// The 2-D canvas and the stand-in of the OpenGL canvas.
#include "gui/wx/canvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/wx.h>


#include "core/alerts.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/wx/cursors.h"
#include "core/wx/wxfonts.h"
#include "gui/animcommands.h"
#include "gui/graxframe.h"
#include "gui/viewcommands.h"
#include "gui/wx/cursorpick.h"
#include "gui/wx/glpicture.h"
#include "gui/wx/graxframe.h"
#include "gui/wx/modalwindows.h"
#include "gui/wx/picturemouse.h"
#include "output/wx/offscreen3d.h"
#include "render2d/driver.h"
#include "render2d/wx/wxdctarget.h"
#include "render3d/frame.h"
#include "render3d/glprims.h"
// Last: Xlib's macros.
#include <GL/glx.h>

namespace {
// What the surface of the window's picture showed at its last paint that was not held; a new
// canvas, and a window without a cached picture, has shown nothing yet.
enum class Shown : unsigned char { nothing, hint, picture };
Shown shown = Shown::nothing;
}  // namespace

wxBitmap* cachedbitmap() { return static_cast<wxBitmap*>(wxgen.scrbitmap); }

void setcachedbitmap(wxBitmap* bitmap) {
  forgetpickmarks();
  delete cachedbitmap();
  wxgen.scrbitmap = bitmap;
  if (!bitmap) shown = Shown::nothing;
}

void showcachedpicture(wxWindow* surface) {
  wxgen.dirty = 0;
  if (!surface) return;
  surface->Refresh(false);
  surface->Update();
}

namespace {

const char* const hinttext = "Hit Calculate to see structure";

void drawhint(wxDC& dc, int x) {
  dc.SetBackground(*wxLIGHT_GREY_BRUSH);
  dc.Clear();
  dc.DrawText(hinttext, x + 40, 40);
}

// The picture of a window through the cached bitmap, drawn at (x, 0) of `dc`.
class WindowSurface : public PictureSurface {
 public:
  WindowSurface(wxDC& dc, int x, bool selfdrawn) : dc_(dc), x_(x), selfdrawn_(selfdrawn) {}
  ~WindowSurface() override { release(); }

  bool hasbitmap() override { return cachedbitmap() && cachedbitmap()->IsOk(); }
  void hint() override { drawhint(dc_, x_); }
  DrawTarget* newbitmap(int width, int height) override {
    release();
    setcachedbitmap(new wxBitmap(width, height, wxDisplayDepth()));
    memdc_ = new wxMemoryDC(*cachedbitmap());
    target_ = new WxDcTarget(*memdc_);
    return target_;
  }
  DrawTarget* window() override {
    release();
    dc_.SetDeviceOrigin(x_, 0);
    target_ = new WxDcTarget(dc_);
    return target_;
  }
  bool copybitmap() override {
    if (!hasbitmap()) return false;
    delete target_;
    target_ = nullptr;
    if (!memdc_) memdc_ = new wxMemoryDC(*cachedbitmap());
    const bool copied = dc_.Blit(x_, 0, wxgen.drawwid, wxgen.drawhgt, memdc_, 0, 0, wxCOPY);
    release();
    return copied;
  }
  bool draw3d(int width, int height) override {
    // Only the window that draws itself renders the 3-D view off-screen; a failed picture
    // leaves the previous one to be shown.
    if (!selfdrawn_ || !wxgen.bmcache) return false;
    release();
    forgetpickmarks();
    wxgen.devdpi = wxgen.scaledpi = 72;
    screenglbmGTK(width, height);
    return true;
  }

 private:
  void release() {
    delete target_;
    target_ = nullptr;
    if (memdc_) memdc_->SelectObject(wxNullBitmap);
    delete memdc_;
    memdc_ = nullptr;
  }
  wxDC& dc_;
  int x_;
  bool selfdrawn_;
  wxMemoryDC* memdc_ = nullptr;
  WxDcTarget* target_ = nullptr;
};

// Both canvases: the hint before a calculation, and a tool's overlay over the picture it
// draws on (the scene is not drawn meanwhile).
bool canvasready(wxDC& dc) {
  noteshown();
  if (wxgen.datastate < DataState::calculated) {
    drawhint(dc, 0);
    return false;
  }
  if (mlabel.active && mlabel.grabbed) {
    drawmovlab(&dc);
    return false;
  }
  if (wxgen.lassoon) {
    drawlasso(&dc);
    return false;
  }
  return true;
}

}  // namespace

bool pictureheld() { return wxgen.printing || modalwindowup(); }

void noteshown() { shown = wxgen.datastate < DataState::calculated ? Shown::hint : Shown::picture; }

bool paintheld(wxDC& dc, int x, const std::function<void()>& picture) {
  if (!pictureheld()) return false;
  switch (shown) {
    case Shown::hint: drawhint(dc, x); return true;
    case Shown::picture: picture(); return true;
    default:
      // A surface that has shown nothing yet paints as usual under a dialog; an output draws
      // nothing anew.
      if (!wxgen.printing) return false;
      picture();
      return true;
  }
}

void paintwindowpicture(wxDC& dc, int x, int width, int height, bool selfdrawn) {
  WindowSurface surface(dc, x, selfdrawn);
  paintpicture(surface, width, height, wxDisplayDepth());
}

void paintheldpicture(wxDC& dc, int x) {
  const wxBitmap* bitmap = cachedbitmap();
  if (!bitmap || !bitmap->IsOk()) return;
  wxMemoryDC from;
  from.SelectObjectAsSource(*bitmap);
  (void)dc.Blit(x, 0, bitmap->GetWidth(), bitmap->GetHeight(), &from, 0, 0, wxCOPY);
  from.SelectObject(wxNullBitmap);
}

// ---- BaseCanvas

wxBEGIN_EVENT_TABLE(BaseCanvas, wxWindow)
  EVT_SIZE(BaseCanvas::OnSize)
  EVT_PAINT(BaseCanvas::OnPaint)
  EVT_ERASE_BACKGROUND(BaseCanvas::OnEraseBackground)
  EVT_ENTER_WINDOW(BaseCanvas::OnEnterWindow)
  EVT_MENU(wxID_ANY, BaseCanvas::OnMenuEvent)
  EVT_CHAR(BaseCanvas::OnChar)
wxEND_EVENT_TABLE()

BaseCanvas::BaseCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxWindow(parent, id, pos, size, style, name) {
  shown = Shown::nothing;
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // never cleared before a paint: no flicker
  bindcanvasmouse(this);
  if (wxgen.mousetool == MouseTool::rotate) {
    SetCursor(cursorOf(wxgen.curcust2));
    wxgen.edgecursor = 0;
  } else {
    SetCursor(cursorOf(wxgen.curcross));
  }
}

bool BaseCanvas::getconstants(wxDC& dc) { return canvasready(dc); }

void BaseCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (paintheld(dc, 0, [&dc] { paintheldpicture(dc, 0); })) return;
  if (!getconstants(dc)) return;
  const wxSize client = GetClientSize();
  paintwindowpicture(dc, 0, client.x, client.y, false);
  if (mlabel.active && !mlabel.grabbed) {
    dc.SetFont(fontFromSpec(wxgen.fixfont));
    dc.DrawText("Moving Labels", static_cast<int>(wxgen.toolx + 20), 20);
  }
}

void BaseCanvas::OnSize(wxSizeEvent& event) {
  if (!get3D()) {
    wxgen.dirty = 1;
    Refresh(true);
  }
  event.Skip();
}

void BaseCanvas::copyscreentobm() {
  // The window cannot be read back reliably: its picture is the cached one, drawn again
  // when it is missing or of another size.
  const wxSize client = GetClientSize();
  if (client.x <= 0 || client.y <= 0) return;
  wxBitmap* bm = cachedbitmap();
  if (bm && bm->IsOk() && bm->GetWidth() == client.x && bm->GetHeight() == client.y) return;
  wxgen.dirty = 1;
  Refresh(false);
  Update();
}

void BaseCanvas::OnMenuEvent(wxCommandEvent& event) {
  if (realcontinuous) haltmess();
  event.Skip();
}

void BaseCanvas::OnChar(wxKeyEvent& event) {
  // Leaving by the flag alone would strand the window without its bars.
  if (event.GetKeyCode() == WXK_ESCAPE && wxgen.fullscreen && !realcontinuous && grframe) grframe->leavefullscreen(true);
  event.Skip();
}

// ---- BaseGLCanvas

wxBEGIN_EVENT_TABLE(BaseGLCanvas, wxGLCanvas)
  EVT_SIZE(BaseGLCanvas::OnSize)
  EVT_PAINT(BaseGLCanvas::OnPaint)
  EVT_ERASE_BACKGROUND(BaseGLCanvas::OnEraseBackground)
  EVT_ENTER_WINDOW(BaseGLCanvas::OnEnterWindow)
wxEND_EVENT_TABLE()

BaseGLCanvas::BaseGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, const int* attributes)
    : wxGLCanvas(parent, id, attributes, pos, size, style, name, wxNullPalette) {
  shown = Shown::nothing;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  bindcanvasmouse(this);
  // The context belongs to the canvas; it can be made current once the window is shown.
  if (GetXVisualInfo()) context = new wxGLContext(this);
  if (context && !context->IsOK()) {
    delete context;
    context = nullptr;
  }
  if (wxgen.mousetool == MouseTool::rotate) {
    SetCursor(cursorOf(wxgen.curcust2));
    wxgen.edgecursor = 0;
  } else {
    SetCursor(cursorOf(wxgen.curcross));
  }
}

BaseGLCanvas::~BaseGLCanvas() {
  droppedglcontext(context);
  delete context;
}

bool BaseGLCanvas::getconstants(wxDC& dc) {
  if (!canvasready(dc)) return false;
  const wxSize client = GetClientSize();
  screensetup(client.x, client.y, wxDisplayDepth());
  return true;
}

void BaseGLCanvas::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // The held picture through OpenGL whatever the drawing mode (a device context draws nothing
  // that shows on this window), and only between off-screen pictures: while one is made, its
  // context is current.
  const auto held = [this] {
    const void* current = glcontextkey();
    if ((current == nullptr || current == context) && !copybitmap()) painterr("blit failed 2");
  };
  if (paintheld(dc, 0, held)) return;
  if (!getconstants(dc)) return;
  if (get3D()) {
    OnPaintGL(dc);
    return;
  }
  const wxSize client = GetClientSize();
  paintwindowpicture(dc, 0, client.x, client.y, false);
}

void BaseGLCanvas::OnPaintGL(wxDC& dc) {
  const GlPaint step = glpaintstep(cachedbitmap() && cachedbitmap()->IsOk());
  if (step.render) {
    wxgen.pickmark = 0;
    if (!step.keep) {
      Render();
    } else {
      wxImage picture;
      if (renderframe(&picture)) {
        auto* bitmap = new wxBitmap(picture, wxDisplayDepth());
        if (bitmap->IsOk()) {
          setcachedbitmap(bitmap);
          wxgen.dirty = 0;
        } else {
          delete bitmap;
          painterr("blit failed 1");
        }
      }
    }
  } else if (step.copy && !copybitmap()) {
    painterr("blit failed 2");
  }
  if (mlabel.active && !mlabel.grabbed) {
    dc.SetFont(fontFromSpec(wxgen.fixfont));
    dc.DrawText("Moving Labels", static_cast<int>(wxgen.toolx + 20), 20);
  }
}

bool BaseGLCanvas::makecurrent() {
  if (!context) return false;
  // An off-screen picture made its own context current behind the window system's back, which
  // still takes the window's for current and would skip binding it again: it is let go first.
  if (glcontextkey() != context)
    if (Display* display = glXGetCurrentDisplay()) (void)glXMakeCurrent(display, 0, nullptr);
  if (!SetCurrent(*context)) return false;
  currentglcontext(context);
  return true;
}

void BaseGLCanvas::Render() { (void)renderframe(nullptr); }

bool BaseGLCanvas::renderframe(wxImage* picture) {
  // No context yet: nothing is rendered and nothing reported.
  if (!makecurrent()) return false;
  const wxSize client = GetClientSize();
  const int width = client.x, height = client.y;
  wxgen.clientw = width;
  wxgen.clienth = height;
  wxgen.xcen = width / 2.0;
  wxgen.ycen = height / 2.0;
  wxgen.ycen2 = wxgen.ycen;
  wxgen.gldpi = wxgen.devdpi;
  wxgen.devkind = DevKind::screen;
  if (width <= 0 || height <= 0) return false;
  glViewport(0, 0, width, height);
  setup3d(wxgen.xcen, wxgen.ycen);
  ComDraw3d(0, width / 2, height / 2, 0.0, height, 1);
  glFlush();
  bool read = true;
  if (picture) {
    // The back buffer holds the frame until the swap.
    picture->Create(width, height, false);
    read = readglpicture(width, height, picture->GetData());
  }
  SwapBuffers();
  cleanup3d();
  return read;
}

bool BaseGLCanvas::copybitmap() {
  wxBitmap* bitmap = cachedbitmap();
  if (!bitmap || !bitmap->IsOk() || !makecurrent()) return false;
  const wxImage image = bitmap->ConvertToImage();
  const wxSize client = GetClientSize();
  // What the picture does not cover shows the background.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(cref2rgb(wxgen.backcolor, 0) / 255.0f, cref2rgb(wxgen.backcolor, 1) / 255.0f,
               cref2rgb(wxgen.backcolor, 2) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const bool drawn = drawglpicture(image.GetWidth(), image.GetHeight(), image.GetData(), client.x, client.y);
  glFlush();
  SwapBuffers();
  return drawn;
}

void BaseGLCanvas::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize client = GetClientSize();
  if (get3D()) {
    // The viewport only: the next paint copies the picture unless the scene is dirty.
    if (IsShownOnScreen() && makecurrent()) glViewport(0, 0, client.x, client.y);
  } else {
    wxgen.dirty = 1;
    Refresh(true);
  }
}
