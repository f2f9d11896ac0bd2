// The 2-D canvas and the stand-in of the OpenGL canvas.
#include "gui/canvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include "core/records.h"
#include "core/wx/cursors.h"
#include "core/wx/wxfonts.h"
#include "graphics/graphrules.h"
#include "render2d/wx/wxdctarget.h"

// The cached picture lives in wxgen.scrbitmap as an untyped pointer; null means that no picture is
// held.
wxBitmap* cachedbitmap() { return static_cast<wxBitmap*>(wxgen.scrbitmap); }

// Takes ownership of `bitmap` and deletes the one held before, so the old bitmap must no longer be
// selected into a memory DC, and passing the held bitmap again would leave a dangling pointer.
void setcachedbitmap(wxBitmap* bitmap) {
  delete cachedbitmap();
  wxgen.scrbitmap = bitmap;
}

namespace {

const char* const hinttext = "Hit Calculate to see structure";

// The picture of a window through the cached bitmap, drawn at (x, 0) of `dc`.
class WindowSurface : public PictureSurface {
 public:
  WindowSurface(wxDC& dc, int x, bool selfdrawn) : dc_(dc), x_(x), selfdrawn_(selfdrawn) {}
  ~WindowSurface() override { release(); }

  bool hasbitmap() override { return cachedbitmap() && cachedbitmap()->IsOk(); }
  void hint() override {
    dc_.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc_.Clear();
    dc_.DrawText(hinttext, x_ + 40, 40);
  }
  // release() comes first: it takes the old bitmap out of the memory DC before setcachedbitmap
  // deletes it. The returned target belongs to this surface and lasts only until release() or
  // copybitmap deletes it.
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
  // Right after newbitmap the memory DC still holds the bitmap and is reused; for a repaint from
  // the cache a new one is made. The target goes before the copy, since it may still refer to that
  // DC.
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
    // Only the window that draws itself renders the 3-D view off-screen; until that
    // renderer exists the picture is the background.
    if (!selfdrawn_ || !wxgen.bmcache) return false;
    WxDcTarget& target = *static_cast<WxDcTarget*>(newbitmap(width, height));
    target.clear(wxgen.backcolor);
    return true;
  }

 private:
  // The target goes first, as it refers to the DC, then the bitmap is deselected before the DC is
  // deleted. The pointers end null, so a repeated call does nothing; the cached bitmap itself
  // stays.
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

void setcursor(wxWindow* w, void* cursor) { w->SetCursor(cursorOf(cursor)); }

// Only the left and top edges count: with a margin of 20, (19, 300) is inside and (20, 20) is not.
bool inmargin(const wxPoint& pt) { return pt.x < wxgen.margin || pt.y < wxgen.margin; }

}  // namespace

void paintwindowpicture(wxDC& dc, int x, int width, int height, bool selfdrawn) {
  WindowSurface surface(dc, x, selfdrawn);
  paintpicture(surface, width, height, wxDisplayDepth());
}

// ---- BaseCanvas

wxBEGIN_EVENT_TABLE(BaseCanvas, wxWindow)
  EVT_SIZE(BaseCanvas::OnSize)
  EVT_PAINT(BaseCanvas::OnPaint)
  EVT_ERASE_BACKGROUND(BaseCanvas::OnEraseBackground)
  EVT_ENTER_WINDOW(BaseCanvas::OnEnterWindow)
  EVT_LEFT_DOWN(BaseCanvas::Onleftdown)
  EVT_LEFT_UP(BaseCanvas::Onleftup)
  EVT_RIGHT_DOWN(BaseCanvas::Onrightdown)
  EVT_RIGHT_UP(BaseCanvas::Onrightup)
  EVT_MOTION(BaseCanvas::Onmousemove)
  EVT_LEFT_DCLICK(BaseCanvas::Ondclick)
  EVT_MENU(wxID_ANY, BaseCanvas::OnMenuEvent)
  EVT_CHAR(BaseCanvas::OnChar)
wxEND_EVENT_TABLE()

BaseCanvas::BaseCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : wxWindow(parent, id, pos, size, style, name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // never cleared before a paint: no flicker
  if (wxgen.mousetool == MouseTool::rotate) {
    setcursor(this, wxgen.curcust2);
    wxgen.edgecursor = 0;
  } else {
    setcursor(this, wxgen.curcross);
  }
}

// True when a picture may be drawn. Before anything is calculated it paints the hint itself, so
// the caller just returns on false.
bool BaseCanvas::getconstants(wxDC& dc) {
  if (wxgen.printing) return false;
  if (wxgen.datastate < DataState::calculated) {
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
    dc.DrawText(hinttext, 40, 40);
    return false;
  }
  return true;
}

void BaseCanvas::OnPaint(wxPaintEvent& event) {
  if (wxgen.printing) {
    event.Skip();
    return;
  }
  wxPaintDC dc(this);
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

void BaseCanvas::Onleftdown(wxMouseEvent& event) {
  if (realcontinuous) return;
  wxgen.rightpress = 0;
  if (wxgen.lassoon || mlabel.active) return;  // the delete and label tools come later
  Buttonhandler(event.GetPosition());
}

void BaseCanvas::Onrightdown(wxMouseEvent& event) {
  if (wxgen.inmotion) return;
  wxgen.rightpress = 1;
  Buttonhandler(event.GetPosition());
}

// A press either starts a rotation drag, which Onmousemove continues and endrotation closes, or
// acts as one click according to wxgen.mousemode.
void BaseCanvas::Buttonhandler(const wxPoint& pt) {
  if (wxgen.datastate < DataState::calculated) return;
  if (shouldrotate()) {
    wxgen.lastmouse = {pt.x, pt.y};
    wxgen.leftdown = 1;
    // The sound setting is saved only on the first entry: with sounds at 1, a second save would
    // store the muted 0 and endrotation would then leave the sound off.
    if (!wxgen.continuous) {
      wxgen.savedsounds = wxgen.sounds;
      wxgen.sounds = 0;
      wxgen.continuous = 1;
    }
    const bool edge = inmargin(pt);
    setcursor(this, edge ? wxgen.curcust1 : wxgen.curcust2);
    wxgen.edgecursor = edge ? 1 : 0;
    if (!HasCapture()) CaptureMouse();
    wxgen.inmotion = 1;
    wxgen.tempskel = 0;
    return;
  }
  // Pixels become picture coordinates: the offset from the centre, divided by the scale, less the
  // shift. Screen y grows downward, hence the minus below: with ycen2 300, scale 50 and dispv 0, y
  // 200 gives v = 2.
  const double h = (pt.x - getycenter()) / wxgen.scrscale - wxgen.disph;
  const double v = -(pt.y - wxgen.ycen2) / wxgen.scrscale - wxgen.dispv;
  bool redraw = false;
  switch (wxgen.mousemode) {
    case MouseMode::identify:
      redraw = get3D();  // atom identification comes with the picking tools
      break;
    case MouseMode::centre:
      redraw = centreclick(h, v);
      break;
    case MouseMode::axes:
      redraw = axesclick(h, v);
      break;
    case 3:
      cursorsize(h, v);
      break;
    default:
      break;
  }
  if (redraw) {
    wxgen.dirty = 1;
    Refresh(false);
  }
}

// edgecursor must match the cursor shown, because Onmousemove changes the cursor only when this
// flag differs from the pointer's side of the margin.
void BaseCanvas::restorecursor(const wxPoint& pt) {
  if (wxgen.mousetool == MouseTool::identify || wxgen.lassoon) {
    setcursor(this, wxgen.curcross);
    return;
  }
  const bool edge = inmargin(pt);
  setcursor(this, edge ? wxgen.curcust1 : wxgen.curcust2);
  wxgen.edgecursor = edge ? 1 : 0;
}

// Undoes what Buttonhandler set up for a drag. Onrightup calls it even when no drag ran, so the
// capture and the saved sounds are handled only if held; dirty is set regardless.
void BaseCanvas::endrotation() {
  if (HasCapture()) ReleaseMouse();
  wxgen.leftdown = 0;
  if (wxgen.continuous) {
    wxgen.sounds = wxgen.savedsounds;
    wxgen.continuous = 0;
  }
  wxgen.inmotion = 0;
  wxgen.dirty = 1;
}

void BaseCanvas::Onmousemove(wxMouseEvent& event) {
  const wxPoint pt = event.GetPosition();
  if (wxgen.mousetool == MouseTool::identify && !wxgen.inmotion) {
    setcursor(this, wxgen.curcross);
  } else if (wxgen.mousetool == MouseTool::rotate) {
    if (inmargin(pt)) {
      if (wxgen.edgecursor != 1) setcursor(this, wxgen.curcust1);
      wxgen.edgecursor = 1;
    } else {
      if (wxgen.edgecursor) setcursor(this, wxgen.curcust2);
      wxgen.edgecursor = 0;
    }
  }
  if (!wxgen.leftdown) return;
  if (dragstep(pt.x, pt.y)) {
    wxgen.dirty = 1;
    Refresh(false);
    iaxflg = 0;
    // With bc.dbleft set, the parent's top-left square of panewid pixels is repainted as well.
    if (bc.dbleft && GetParent()) GetParent()->RefreshRect(wxRect(0, 0, panewid, panewid), false);
  }
}

void BaseCanvas::Onleftup(wxMouseEvent& event) {
  if (wxgen.mousemode != MouseMode::rotate) return;
  endrotation();
  // Only the 3-D view renews the cached picture here, and not while tempskel is set; Buttonhandler
  // clears that flag at the start of each drag.
  if (get3D() && !wxgen.tempskel) copyscreentobm();
  restorecursor(event.GetPosition());
  Refresh(false);
}

void BaseCanvas::Onrightup(wxMouseEvent& event) {
  endrotation();
  restorecursor(event.GetPosition());
  if (get3D() && !wxgen.tempskel) copyscreentobm();
  Refresh(false);
}

void BaseCanvas::Ondclick(wxMouseEvent&) {}

void BaseCanvas::OnMenuEvent(wxCommandEvent& event) { event.Skip(); }

// Esc leaves full-screen mode only while no animation loop runs. The key is passed on either way,
// so other handlers can still see it.
void BaseCanvas::OnChar(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE && wxgen.fullscreen && !realcontinuous) wxgen.fullscreen = 0;
  event.Skip();
}

// ---- BaseGLCanvas

wxBEGIN_EVENT_TABLE(BaseGLCanvas, wxWindow)
  EVT_PAINT(BaseGLCanvas::OnPaint)
  EVT_ERASE_BACKGROUND(BaseGLCanvas::OnEraseBackground)
wxEND_EVENT_TABLE()

BaseGLCanvas::BaseGLCanvas(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, const int*)
    : wxWindow(parent, id, pos, size, style, name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

// Only fills the window with the background colour; while printing it draws nothing and passes the
// event on.
void BaseGLCanvas::OnPaint(wxPaintEvent& event) {
  if (wxgen.printing) {
    event.Skip();
    return;
  }
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(cref2wx(wxgen.backcolor)));
  dc.Clear();
}
