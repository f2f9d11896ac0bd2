// Message boxes, log and bell through wx, the progress dialog of long work, and the window
// hooks (core/uihooks.h) that the program installs at its start; until then (and in
// display-free code) the console ones of core/uimessages.h and core/progress.h answer.
#pragma once
#include <wx/app.h>
#include <wx/progdlg.h>

#include <string>

#include "core/progress.h"
#include "core/uihooks.h"
#include "core/uimessages.h"

class WxUiMessages : public UiMessages {
 public:
  int ask(const std::string& text, const std::string& caption, int style) override;
  // Collected by the GUI log and shown once the event loop is idle, never from a paint.
  void log(const std::string& text) override;
  void bell() override;
};

// One progress dialog at a time: can abort, application-modal, hides itself at the maximum,
// shows the elapsed and the remaining time.
class WxProgress : public Progress {
 public:
  ~WxProgress() override;
  void start(const std::string& title, const std::string& message, int maximum) override;
  bool update(int value, const std::string& message = {}) override;
  void finish() override;

 private:
  wxProgressDialog* dialog_ = nullptr;
  int maximum_ = 1;
};

// The hooks of the windows: the message boxes and the progress dialog above, the busy
// cursor, the save chooser and the import dialogs.
UiHooks windowhooks();
// Installs windowhooks() (at the program's start, after the window commands).
void installwindowhooks();
// Closes the progress dialog and puts the display-free hooks back (at exit, before wx goes).
void removewindowhooks();

// An application whose event handlers let no exception out: what one throws is reported
// (reportexception, core/alerts.h), in the log for a paint event or while the mouse is
// captured, and the program goes on.
class GuardedApp : public wxApp {
 public:
  void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;
};
