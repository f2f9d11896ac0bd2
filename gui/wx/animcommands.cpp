// The graphics window's animations, keyboard commands and full-screen mode: the event pump and
// the keyboard of the loops (the library's yield and key state), the idle handler, entering
// and leaving full-screen mode, and its click menu.
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <vector>

#include "core/commandchanges.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"
#include "gui/animcommands.h"
#include "gui/fullscreen.h"
#include "gui/graxframe.h"
#include "gui/keycommands.h"
#include "gui/wx/cfullscrn.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "gui/wx/modalwindows.h"

namespace {

// The loops reach the window through grframe, which is null once the window is gone (it may
// close inside a yield).
class WindowPump : public EventPump {
 public:
  void yield() override {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && loop->IsYielding()) {
      // Already inside a yield (a loop started from one): dispatch what is pending.
      while (loop->Pending()) loop->Dispatch();
    } else {
      wxTheApp->Yield(true);
    }
  }
  void redraw() override { tell(Told::animationframe); }
  void refreshorientation() override { tell(Told::animationorientation); }
  void freezecontrols() override {
    if (grframe) grframe->freezecontrols();
  }
  void thawcontrols() override {
    if (grframe) grframe->thawcontrols();
  }
  void setbarfield(int id, const std::string& text) override {
    if (!grframe || !grframe->rightbar) return;
    wxTextCtrl* field = id == IDC_STEREOANGLE ? grframe->rightbar->stereotext
                        : id == IDC_PERSPDIST ? grframe->rightbar->persptext
                                              : nullptr;
    setfield(field, wxString::FromUTF8(text));
  }
  void leavefullscreen(bool keyboard) override {
    if (grframe) grframe->leavefullscreen(keyboard);
  }
};

// The keyboard is the graphics window's while that window is the active one and nothing
// modal is up over the program: keys typed into a dialog, a chooser, a message box or
// another program are not its commands.
bool keyboardisours() {
  return grframe && grframe->IsActive() && grframe->IsEnabled() && !modalwindowup();
}

// The keyboard as the X server holds it (the program runs on the X11 backend), read only
// while it is the graphics window's: to the loops and the idle handler no key is down
// otherwise.
class WindowKeys : public KeyState {
 public:
  bool down(int key) override {
    if (!keyboardisours()) return false;
    if (key == shift) return wxGetKeyState(WXK_SHIFT);
    if (key == escape) return wxGetKeyState(WXK_ESCAPE);
    return wxGetKeyState(static_cast<wxKeyCode>(key));
  }
};

// The bar fields frozen by freezecontrols; a bar closed meanwhile takes its field along.
std::vector<wxWeakRef<wxWindow>> frozen;

}  // namespace

// ---- the loops

void GraxFrame::docontinuous() {
  WindowPump pump;
  WindowKeys keys;
  ::docontinuous(pump, keys);
}

void GraxFrame::dovibrate(int) {
  WindowPump pump;
  WindowKeys keys;
  ::dovibrate(pump, keys);
}

void GraxFrame::dothermalmotion(int) {
  WindowPump pump;
  WindowKeys keys;
  ::dothermalmotion(pump, keys);
}

void GraxFrame::freezecontrols() {
  // The fragments bar has no text field of its own yet.
  for (wxWindow* w : {leftbar ? static_cast<wxWindow*>(leftbar->steptext) : nullptr,
                      rightbar ? static_cast<wxWindow*>(rightbar->rescaletext) : nullptr}) {
    if (!w) continue;
    w->Freeze();
    frozen.emplace_back(w);
  }
}

void GraxFrame::thawcontrols() {
  for (wxWeakRef<wxWindow>& w : frozen)
    if (w && w->IsFrozen()) w->Thaw();
  frozen.clear();
}

void GraxFrame::strotup() {
  WindowPump pump;
  (void)stereostep(true, pump);
}

void GraxFrame::strotdn() {
  WindowPump pump;
  (void)stereostep(false, pump);
}

void setstangle() {
  if (!grframe || !grframe->rightbar) return;
  setfield(grframe->rightbar->stereotext, barfield(wxgen.stangle));
  tell(Told::stereofieldshown);
}

void graphicsafterpreferences() {
  recordcommand("graphicsafterpreferences()");
  if (!grframe) return;
  if (grframe->rightbar) setfield(grframe->rightbar->stereotext, wxString::Format("%g", wxgen.stangle));
  tell(Told::preferencesshown);
}

// ---- keyboard

void GraxFrame::OnGraxIdle(wxIdleEvent& event) {
  event.Skip();
  WindowKeys keys;
  if (escapeleaves(keys)) leavefullscreen(true);
  WindowPump pump;
  idleshift(pump, keys);
}

void GraxFrame::onaccel(wxCommandEvent& event) {
  WindowPump pump;
  WindowKeys keys;
  (void)keycommand(event.GetId(), pump, keys);
}

// ---- full-screen mode

void GraxFrame::OnClickedButFscreen(wxCommandEvent&) {
  const wxPoint pos = GetPosition();
  const wxSize size = GetSize();
  fullscreenenter(pos.x, pos.y, size.x, size.y);
  wxCommandEvent none;
  onmodesid(none);
  for (wxWindow** bar : {reinterpret_cast<wxWindow**>(&leftbar), reinterpret_cast<wxWindow**>(&rightbar),
                         reinterpret_cast<wxWindow**>(&fragbar)}) {
    if (*bar) (*bar)->Destroy();
    *bar = nullptr;
  }
  fragshown = 0;
  doconstraints();
  Layout();
  DoResize();
  ShowFullScreen(true, wxFULLSCREEN_ALL);
}

void GraxFrame::onmenufull(wxCommandEvent& event) {
  if (askyesno(fullscreenquestion, "") == MB_YES) OnClickedButFscreen(event);
}

void GraxFrame::leavefullscreen(bool keyboard) {
  if (!keyboard && fullscreenwasrotating()) {
    wxCommandEvent none;
    onmodesrotation(none);
  }
  fullscreenleave();
  ShowFullScreen(false, wxFULLSCREEN_ALL);
  if (keyboard) SetSize(g_recoverx, g_recovery, g_recoverw, g_recoverh);
  // The fragments bar's switch is back, but the bar itself is not made again here.
  if (bc.dbleft && !leftbar) {
    leftbar = new DBLPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
    leftbar->Show();
  }
  if (bc.dbright && !rightbar) {
    rightbar = new DBRPanel(this, -1, wxPoint(0, 0), wxSize(-1, -1), wxSIMPLE_BORDER, "DialogBar");
    rightbar->Show();
  }
  if (rightbar) {
    setfield(rightbar->stereotext, barfield(wxgen.stangle));
    setfield(rightbar->persptext, barfield(wxgen.viewdist));
    rightbar->modebox->SetSelection(wxgen.mousetool == MouseTool::rotate ? 1 : 0);
  }
  setrightctrls();
  doconstraints();
  Layout();
  DoResize();
  if (keyboard) tell(Told::fullscreenleft);
}

int fullscreenmenu(wxWindow* parent) {
  int code = 0;
  Cfullscrn menu;
  if (menu.dodialog(code, parent)) return 0;
  WindowPump pump;
  WindowKeys keys;
  return fullscreenaction(code, pump, keys) ? 1 : 0;
}
