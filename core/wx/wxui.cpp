// wx message boxes, log, bell and progress dialog.
#include "core/wx/wxui.h"

#include <wx/generic/msgdlgg.h>
#include <wx/wx.h>

#include <algorithm>
#include <exception>

#include "core/alerts.h"
#include "core/textutil.h"
#include "core/wx/dialogutil.h"
#include "core/wx/cursors.h"
#include "core/wx/filechooser.h"
#include "core/wx/textframe.h"
#include "core/wx/windowcommands.h"

namespace {

wxString fromUtf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

// The window a progress dialog belongs to: the active top-level window, else the main one.
wxWindow* activeTopWindow() {
  if (wxWindow* focus = wxWindow::FindFocus()) return wxGetTopLevelParent(focus);
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// Characters of the normal font that fit in most of the screen's width: a message box breaks
// only at blanks, so a long path would make it wider than the screen.
size_t messagewidth() {
  wxScreenDC dc;
  dc.SetFont(*wxNORMAL_FONT);
  int charwidth = std::max(1, dc.GetCharWidth());
  int screen = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  if (screen <= 0) screen = 1024;
  return static_cast<size_t>(std::clamp(screen * 2 / 3 / charwidth, 20, 120));
}

// The message box. GTK's own leaves the title empty for the caption "Message" (the library's
// default, which it does not set) and is only as wide as its text, so that the title bar
// cuts a caption such as "Save changes to file:" above a short file name; this one shows
// every caption and is as wide as the title bar needs to show it whole.
class MessageBox : public wxGenericMessageDialog {
 public:
  using wxGenericMessageDialog::wxGenericMessageDialog;

 protected:
  void AddMessageDialogDetails(wxSizer* sizer) override {
    if (const int caption = captionwidth(this); caption > 0) sizer->Add(caption, 0);
  }
};

// The answer as wxMessageBox gives it: the style's codes (core/uimessages.h).
int answerof(int id) {
  switch (id) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
  }
}

WxUiMessages wxMessages;
WxProgress wxProgressImpl;

}  // namespace

int WxUiMessages::ask(const std::string& text, const std::string& caption, int style) {
  if (!(style & (MB_OK | MB_YES_NO | MB_CANCEL))) style |= MB_OK;
  // One box at a time: the lines the log holds (the detail of a failure this box reports)
  // are shown first, and the log shows nothing over this box; what it collects meanwhile
  // comes after it.
  wxLog::FlushActive();
  wxLog::Suspend();
  // The answer codes and styles are wx's own (core/uimessages.h).
  MessageBox box(nullptr, fromUtf8(wraplines(text, messagewidth())), fromUtf8(caption), style | wxCENTRE);
  const int answer = answerof(box.ShowModal());
  wxLog::Resume();
  return answer;
}

void WxUiMessages::log(const std::string& text) { wxLogMessage("%s", fromUtf8(text)); }

void WxUiMessages::bell() { wxBell(); }

WxProgress::~WxProgress() { finish(); }

void WxProgress::start(const std::string& title, const std::string& message, int maximum) {
  finish();
  maximum_ = std::max(1, maximum);
  dialog_ = new wxProgressDialog(fromUtf8(title), fromUtf8(message), maximum_, activeTopWindow(),
                                 wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                                     wxPD_REMAINING_TIME);
}

bool WxProgress::update(int value, const std::string& message) {
  if (!dialog_) return true;
  return dialog_->Update(std::clamp(value, 0, maximum_), fromUtf8(message));
}

void WxProgress::finish() {
  delete dialog_;
  dialog_ = nullptr;
}

UiHooks windowhooks() {
  UiHooks hooks;
  hooks.messages = &wxMessages;
  hooks.progress = &wxProgressImpl;
  hooks.setwatch = windowsetwatch;
  hooks.choosesavefile = choosesavefile;
  windowcommands().windowhooks(hooks);
  return hooks;
}

void installwindowhooks() { installuihooks(windowhooks()); }

void removewindowhooks() {
  wxProgressImpl.finish();
  installuihooks({});
}

void GuardedApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const {
  try {
    wxApp::CallEventHandler(handler, functor, event);
  } catch (...) {
    reportexception(std::current_exception(), event.GetEventType() == wxEVT_PAINT || wxWindow::GetCapture());
  }
}
