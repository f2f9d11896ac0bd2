// Driving dialogs in tests: pressing a button by its id, and answering a modal dialog.
#pragma once
#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <utility>

#include "core/wx/csavechange.h"

// Destroys every top-level window a test left and waits until they are deleted: a window
// deleted later, during the next test of the same run, would clear what that test's windows
// set (the graphics window's destructor resets grframe and the data state).
inline void destroyallwindows() {
  for (wxWindow* w : wxTopLevelWindows) w->Destroy();
  for (int i = 0; i < 100 && (!wxPendingDelete.empty() || !wxTopLevelWindows.empty()); ++i) {
    wxYield();
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
  }
}

// Sends the button event of the child `id` of `window`, as a click on it does.
inline void click(wxWindow* window, int id) {
  wxWindow* button = window->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

// Answers one modal dialog of type T by running `act` on it (the dialog is not shown; its
// controls exist and hold their bound values).
template <class T>
class Answer : public wxExpectModalBase<T, Answer<T>> {
 public:
  explicit Answer(std::function<int(T*)> act) : act_(std::move(act)) {}

 protected:
  int OnInvoked(T* dialog) const override { return act_(dialog); }

 private:
  std::function<int(T*)> act_;
};

// A file chooser answered as a user does: with `path` and OK, or Cancel when it is empty.
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
 public:
  ChooseFile(wxString path, wxString* title = nullptr) : path_(std::move(path)), title_(title) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    if (title_) *title_ = dialog->GetMessage();
    if (path_.empty()) return wxID_CANCEL;
    dialog->SetPath(path_);
    for (int i = 0; i < 200 && dialog->GetPath() != path_; ++i) wxYield(), wxMilliSleep(10);
    return wxID_OK;
  }

 private:
  wxString path_;
  wxString* title_;
};

// Answers every file chooser with `path` (Cancel when it is empty) and lets other dialogs
// run, for a chooser that opens after a dialog driven on the screen.
class AnswerFiles : public wxModalDialogHook {
 public:
  explicit AnswerFiles(std::string path) : path_(std::move(path)) { Register(); }
  ~AnswerFiles() override { Unregister(); }
  int seen = 0;
  wxString title;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
    if (!chooser) return wxID_NONE;
    ++seen;
    title = chooser->GetMessage();
    if (path_.empty()) return wxID_CANCEL;
    chooser->SetPath(path_);
    for (int i = 0; i < 200 && chooser->GetPath() != path_; ++i) wxYield(), wxMilliSleep(10);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  wxString path_;
};

// The message box answered with `answer`; its text and caption are kept.
class AnswerBox : public wxExpectModalBase<wxMessageDialogBase, AnswerBox> {
 public:
  AnswerBox(int answer, wxString* text = nullptr, wxString* caption = nullptr)
      : answer_(answer), text_(text), caption_(caption) {}

 protected:
  int OnInvoked(wxMessageDialogBase* dialog) const override {
    if (text_) *text_ = dialog->GetMessage();
    if (caption_) *caption_ = dialog->GetTitle();
    return answer_;
  }

 private:
  int answer_;
  wxString* text_;
  wxString* caption_;
};

// Presses `key` on the real keyboard once a dialog of type T is on the screen, with the mouse
// over it; gives up after some seconds and ends the dialog with wxID_ABORT, so that a key that
// does not arrive fails the test instead of hanging it. Start it before the call that shows
// the dialog; `shown` tells where the dialog was.
template <class T>
class KeyWhenShown {
 public:
  explicit KeyWhenShown(int key) : key_(key) {
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    timer_.Start(250);
  }
  ~KeyWhenShown() { timer_.Stop(); }
  bool pressed() const { return pressed_; }
  bool gaveUp() const { return ticks_ > 20; }
  wxRect shown;

 private:
  void tick() {
    T* dialog = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<T*>(w); d && d->IsShownOnScreen()) dialog = d;
    if (!dialog) return;
    ++ticks_;
    if (ticks_ == 2) {
      shown = dialog->GetScreenRect();
      wxUIActionSimulator keyboard;
      keyboard.MouseMove(shown.GetPosition() + wxPoint(shown.width / 2, 4));
      wxYield();
      keyboard.Char(key_);
      pressed_ = true;
    } else if (gaveUp()) {
      dialog->EndModal(wxID_ABORT);
    }
  }
  int key_;
  int ticks_ = 0;
  bool pressed_ = false;
  wxTimer timer_;
};
// Runs `driver` on the modal dialog of type D once it is shown; closes it with Cancel should
// the driver leave it open. A driver that opens a further dialog registers its driver first;
// a dialog that opens only after the current one has ended is waited for.
template <class D>
void whenshown(std::function<void(D*)> driver, int tries = 1000) {
  wxTheApp->CallAfter([driver, tries] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<D*>(w); d && d->IsModal()) {
        driver(d);
        if (d->IsModal()) d->EndModal(wxID_CANCEL);
        return;
      }
    if (tries > 0) {
      // Again a little later, from a timer: the event loop of the next dialog runs it.
      auto* timer = new wxTimer;
      timer->Bind(wxEVT_TIMER, [timer, driver, tries](wxTimerEvent&) {
        wxTheApp->CallAfter([timer] { delete timer; });
        whenshown<D>(driver, tries - 1);
      });
      timer->StartOnce(10);
      return;
    }
    ADD_FAILURE() << "no modal dialog of the expected type";
  });
}

// A timer that ends any dialog still modal, so that a failing test does not hang.
// ModalWatch does it for every dialog a command opens.
class Guard {
 public:
  explicit Guard(wxDialog& d) {
    timer_.Bind(wxEVT_TIMER, [&d](wxTimerEvent&) {
      if (d.IsModal()) d.EndModal(-1);
    });
    timer_.StartOnce(20000);
  }

 private:
  wxTimer timer_;
};

class ModalWatch {
 public:
  ModalWatch() {
    timer_.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) d->EndModal(-1);
    });
    timer_.Start(20000);
  }

 private:
  wxTimer timer_;
};

// Ends every modal dialog of type T with Cancel without showing it, and counts them.
template <class T>
class CancelEach : public wxModalDialogHook {
 public:
  CancelEach() { Register(); }
  ~CancelEach() override { Unregister(); }
  int seen = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<T*>(dialog)) return wxID_NONE;
    ++seen;
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// Answers "Save Changes" without showing it and counts the questions.
class SaveAnswers : public wxModalDialogHook {
 public:
  explicit SaveAnswers(int answer) : answer_(answer) { Register(); }
  ~SaveAnswers() override { Unregister(); }
  int asked = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    if (!dynamic_cast<Csavechange*>(dialog)) return wxID_NONE;
    ++asked;
    return answer_;
  }
  void Exit(wxDialog*) override {}

 private:
  int answer_;
};
