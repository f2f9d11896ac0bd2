// The mouse handlers of the picture and the overlays of the delete tool and label moving.
#include "gui/wx/picturemouse.h"

#include <wx/dcmemory.h>
#include <wx/wx.h>

#include "core/commandchanges.h"
#include "core/uimessages.h"
#include "core/wx/cursors.h"
#include "gui/animcommands.h"
#include "gui/graxframe.h"
#include "gui/picturemouse.h"
#include "gui/tooloverlay.h"
#include "gui/wx/canvas.h"
#include "gui/wx/cursorpick.h"
#include "gui/wx/graxframe.h"
#include "render2d/wx/wxdctarget.h"

namespace {

void setcursor(wxWindow& w, void* cursor) { w.SetCursor(cursorOf(cursor)); }

}  // namespace

// ---- presses

bool PictureMouse::inmargin(wxPoint p) const {
  const double left = selfdrawn_ ? wxgen.toolx : 0;
  return p.x < wxgen.margin + left || p.y < wxgen.margin;
}

_point PictureMouse::picture(wxPoint p) const {
  return {selfdrawn_ ? p.x - static_cast<int>(wxgen.toolx) : p.x, p.y};
}

void PictureMouse::capture() {
  if (!window_.HasCapture()) window_.CaptureMouse();
}

void PictureMouse::release() {
  if (window_.HasCapture()) window_.ReleaseMouse();
}

void PictureMouse::paintnow() {
  window_.Refresh(false);
  window_.Update();
}

void PictureMouse::redraw(Told told) {
  tell(told);
  // A canvas outside the graphics window refreshes itself.
  if (!grframe) window_.Refresh(false);
}

void PictureMouse::leftdown(wxPoint p) {
  // A press during an animation asks it to stop, and does nothing else.
  if (realcontinuous) {
    haltmess();
    return;
  }
  wxgen.rightpress = 0;
  if (wxgen.lassoon) {
    // The lasso's own rule takes the bar off in the window that draws itself.
    lassoleftclick({p.x, p.y});
    window_.Refresh(false);
    return;
  }
  if (mlabel.active) {
    if (movlableftclick(picture(p))) {
      wxgen.leftdown = 1;
      capture();
      wxgen.inmotion = 1;
    }
    return;
  }
  Buttonhandler(p);
}

void PictureMouse::rightdown(wxPoint p) {
  if (realcontinuous) {
    haltmess();
    return;
  }
  wxgen.rightpress = 1;
  Buttonhandler(p);
}

void PictureMouse::Buttonhandler(wxPoint p) {
  if (wxgen.datastate < DataState::calculated) return;
  // The window that draws itself drags on any right press; the canvases leave the one-shot
  // modes to their click.
  const bool drag = selfdrawn_ ? wxgen.mousemode == MouseMode::rotate || wxgen.rightpress : shouldrotate();
  if (drag) {
    startdrag(p);
    return;
  }
  double h, v;
  if (selfdrawn_) {
    if (wxgen.stereo && !wxgen.fullscreen) {
      msgbox("No atom location for stereopairs");
      return;
    }
    h = (p.x - wxgen.toolx - wxgen.xcen) / wxgen.scrscale - wxgen.disph;
  } else {
    h = (p.x - getycenter()) / wxgen.scrscale - wxgen.disph;
  }
  v = -(p.y - wxgen.ycen2) / wxgen.scrscale - wxgen.dispv;
  bool redrawn = false;
  switch (wxgen.mousemode) {
    case MouseMode::centre:
      redrawn = centreclick(h, v);
      break;
    case MouseMode::axes:
      redrawn = axesclick(h, v);
      break;
    case 3:
      if (!selfdrawn_) {
        cursorsize(h, v);
        break;
      }
      [[fallthrough]];
    default:
      if (selfdrawn_) {
        redrawn = pickhere(h, v);
        break;
      }
      redrawn = cursorpick(h, v);
      // The OpenGL canvas shows no cached marks: its picture is rendered again.
      if (wxgen.mousemode == MouseMode::identify && get3D()) redrawn = true;
      break;
  }
  if (redrawn) redraw();
}

bool PictureMouse::pickhere(double h, double v) {
  const PickList picks = pickatoms(h, v);
  static PixelRect saved{0, 0, 0, 0};  // this window's "Show last" region
  markpicks(picks, saved);
  // The marks show from the cached picture, before the dialog opens.
  showcachedpicture(&window_);
  return pickoutcome(picks, &window_) != 0;
}

void PictureMouse::startdrag(wxPoint p) {
  wxgen.lastmouse = {p.x, p.y};
  wxgen.leftdown = 1;
  const bool edge = inmargin(p);
  setcursor(window_, edge ? wxgen.curcust1 : wxgen.curcust2);
  wxgen.edgecursor = edge ? 1 : 0;
  capture();
  wxgen.inmotion = 1;
  if (!wxgen.continuous) {
    wxgen.savedsounds = wxgen.sounds;
    wxgen.sounds = 0;
    wxgen.continuous = 1;
  }
  wxgen.tempskel = 0;
  temskelon();
}

// ---- motion

void PictureMouse::toolcursor(wxPoint p) {
  if (wxgen.mousetool == MouseTool::identify) {
    if (!wxgen.inmotion) setcursor(window_, wxgen.curcross);
    return;
  }
  if (wxgen.mousetool != MouseTool::rotate) {
    setcursor(window_, wxgen.curcust3);
    return;
  }
  // The cursor is set again only when it changes between the strips and the interior.
  const unsigned char edge = inmargin(p) ? 1 : 0;
  if (edge != wxgen.edgecursor || selfdrawn_) setcursor(window_, edge ? wxgen.curcust1 : wxgen.curcust2);
  wxgen.edgecursor = edge;
}

void PictureMouse::motion(wxPoint p) {
  if (mlabel.active && mlabel.grabbed) {
    movlabmousemove(picture(p));
    paintnow();
    return;
  }
  if (wxgen.lassoon) {
    setcursor(window_, wxgen.curcross);
    if (wxgen.lassocnt == 0) return;
    lassomousemove({p.x, p.y});
    if (wxgen.lassoopen < 3) paintnow();
    return;
  }
  toolcursor(p);
  if (!wxgen.leftdown) return;
  if (!dragstep(p.x, p.y, selfdrawn_ ? wxgen.toolx : 0)) return;
  iaxflg = 0;
  redraw(Told::dragged);
  // Each step is shown before the next motion is taken, so the drag follows the hand.
  if (selfdrawn_) paintnow();
}

// ---- releases

void PictureMouse::enddrag() {
  release();
  wxgen.leftdown = 0;
  if (wxgen.continuous) {
    wxgen.sounds = wxgen.savedsounds;
    wxgen.continuous = 0;
  }
  wxgen.inmotion = 0;
  tell(Told::dragended);
}

void PictureMouse::leftup(wxPoint p) {
  if (mlabel.active && mlabel.grabbed) {
    // The capture goes first, so that the limit message is not shown under it; the motion
    // flag ends with the drag whatever the mouse mode.
    release();
    wxgen.leftdown = 0;
    wxgen.inmotion = 0;
    movlableftup();
    redraw();
    return;
  }
  const bool dragged = wxgen.mousemode == MouseMode::rotate && wxgen.leftdown;
  if (wxgen.mousemode == MouseMode::rotate) enddrag();
  if (!selfdrawn_ && !dragged) return;
  if (wxgen.mousetool == MouseTool::identify) setcursor(window_, wxgen.curcross);
  else toolcursor(p);
  if (wxgen.tempskel) {
    temskeloff();
    redraw();
  } else if (!selfdrawn_ && get3D()) {
    if (grframe) grframe->copyscreentobm();
  } else {
    redraw();  // every left release of the window's own picture redraws
  }
}

void PictureMouse::rightup(wxPoint p) {
  enddrag();
  if (wxgen.mousetool == MouseTool::identify || wxgen.lassoon) setcursor(window_, wxgen.curcross);
  else toolcursor(p);
  redraw();
  if (wxgen.tempskel) {
    temskeloff();
    redraw();
  } else if (get3D() && grframe) {
    grframe->copyscreentobm();
  }
}

void PictureMouse::dclick(wxPoint) {
  if (selfdrawn_ && mlabel.active) {
    // The double click's second press may have picked a label: its drag ends here.
    if (wxgen.leftdown) {
      release();
      wxgen.leftdown = 0;
      wxgen.inmotion = 0;
    }
    endlabelmoving();
  }
  if (!wxgen.lassoon) return;
  if (lassodclick([this] { paintnow(); })) redraw();
  window_.Refresh(false);
}

void PictureMouse::capturelost() {
  wxgen.leftdown = 0;
  wxgen.inmotion = 0;
  mlabel.grabbed = 0;
  if (wxgen.continuous) {
    wxgen.sounds = wxgen.savedsounds;
    wxgen.continuous = 0;
  }
  if (wxgen.tempskel) temskeloff();
  redraw();
}

void bindcanvasmouse(wxWindow* canvas) {
  auto on = [canvas](const wxEventTypeTag<wxMouseEvent>& type, void (PictureMouse::*handler)(wxPoint)) {
    canvas->Bind(type, [canvas, handler](wxMouseEvent& event) {
      PictureMouse mouse(*canvas, false);
      (mouse.*handler)(event.GetPosition());
    });
  };
  on(wxEVT_LEFT_DOWN, &PictureMouse::leftdown);
  on(wxEVT_LEFT_UP, &PictureMouse::leftup);
  on(wxEVT_RIGHT_DOWN, &PictureMouse::rightdown);
  on(wxEVT_RIGHT_UP, &PictureMouse::rightup);
  on(wxEVT_MOTION, &PictureMouse::motion);
  on(wxEVT_LEFT_DCLICK, &PictureMouse::dclick);
  canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [canvas](wxMouseCaptureLostEvent&) { PictureMouse(*canvas, false).capturelost(); });
}

// ---- overlays

namespace {

wxBitmap* workbitmap = nullptr;

// The working copy, of the cached picture's size.
wxBitmap* work(const wxBitmap& picture) {
  if (!workbitmap || !workbitmap->IsOk() || workbitmap->GetSize() != picture.GetSize()) {
    delete workbitmap;
    workbitmap = new wxBitmap(picture.GetWidth(), picture.GetHeight(), wxDisplayDepth());
  }
  return workbitmap;
}

bool havepicture() { return cachedbitmap() && cachedbitmap()->IsOk(); }

int overlayx() { return wxgen.nohwgl ? static_cast<int>(wxgen.toolx) : 0; }

// Copies `from` to dc at the picture's place. Failures go to the log: no box opens in a paint.
void show(wxDC& dc, wxBitmap& from, const char* failure) {
  wxMemoryDC mem(from);
  if (!dc.Blit(overlayx(), 0, from.GetWidth(), from.GetHeight(), &mem, 0, 0, wxCOPY)) ui().log(failure);
}

// The cached picture with `lines` drawn over it, on the working copy, shown on dc.
template <class Lines>
void overlay(wxDC& dc, const char* failure, Lines lines) {
  wxBitmap& picture = *cachedbitmap();
  wxBitmap& copy = *work(picture);
  {
    wxMemoryDC from(picture);
    wxMemoryDC to(copy);
    if (!to.Blit(0, 0, picture.GetWidth(), picture.GetHeight(), &from, 0, 0, wxCOPY)) ui().log(failure);
    WxDcTarget target(to);
    lines(target);
  }
  show(dc, copy, failure);
}

}  // namespace

void drawlasso(wxDC* dc) {
  if (!havepicture()) {
    ui().log("Copy lasso bitmap 1b failed");
    return;
  }
  if (wxgen.lassoopen >= 3) {
    if (workbitmap && workbitmap->IsOk()) show(*dc, *workbitmap, "Copy lasso bitmap 1 failed");
    else ui().log("Copy lasso bitmap 1 failed");
    return;
  }
  if (wxgen.lassocnt > 1) {
    wxgen.inmotion = 1;
    overlay(*dc, "Copy lasso bitmap 2 failed", [](DrawTarget& t) { lassolines(t); });
    if (wxgen.lassoopen == 2) wxgen.lassoopen = 3;
    wxgen.inmotion = 0;
    return;
  }
  show(*dc, *cachedbitmap(), "Copy lasso bitmap 1b failed");
}

void drawmovlab(wxDC* dc) {
  if (!havepicture()) {
    ui().log("Copy movlab bitmap 2 failed");
    return;
  }
  wxgen.inmotion = 1;
  overlay(*dc, "Copy movlab bitmap 2 failed", [](DrawTarget& t) { movlablines(t); });
  wxgen.inmotion = 0;
}

void freeworkbitmap() {
  delete workbitmap;
  workbitmap = nullptr;
}
