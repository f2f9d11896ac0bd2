// Driving dialogs in tests: pressing a button by its id, and answering a modal dialog.
#pragma once
#include <gtest/gtest.h>
#include <wx/testing.h>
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
