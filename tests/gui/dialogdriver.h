// Driving dialogs in tests: pressing a button by its id, and answering a modal dialog.
#pragma once
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <functional>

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
