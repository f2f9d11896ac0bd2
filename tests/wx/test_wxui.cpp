// The wx message boxes and progress dialog behind UiMessages and Progress.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/uimessages.h"
#include "core/wx/wxui.h"

TEST(WxUi, MessageBoxesCarryTextCaptionAndAnswer) {
  installwindowhooks();
  int answer = 0;
  wxTEST_DIALOG(answer = askyesnocancel("Save changes to file:\nquartz.str"), wxExpectModal<wxMessageDialog>(wxNO));
  EXPECT_EQ(answer, MB_NO);
  wxTEST_DIALOG(answer = msgbox("Limit reached for faces: 120", "Warning"), wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_EQ(answer, MB_OK);
  class Inspect : public wxExpectModalBase<wxMessageDialog, Inspect> {
   protected:
    int OnInvoked(wxMessageDialog* d) const override {
      EXPECT_EQ(d->GetMessage(), "Reset scaling and centering modes to defaults?");
      EXPECT_EQ(d->GetCaption(), "");
      return wxID_CANCEL;
    }
  };
  wxTEST_DIALOG(answer = msgbox("Reset scaling and centering modes to defaults?", "", MB_OK | MB_CANCEL), Inspect());
  EXPECT_EQ(answer, MB_CANCEL);
  removewindowhooks();
}

TEST(WxUi, ProgressDialogRunsToItsMaximum) {
  installwindowhooks();
  progress().start("Cavities Calculation", "Cavities Calculation", 4);
  EXPECT_TRUE(progress().update(0, "Calculating..."));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(progress().update(i));  // beyond the maximum is clamped
  progress().finish();
  progress().finish();
  EXPECT_TRUE(progress().update(1));  // nothing open: never aborted
  removewindowhooks();
}

// A handler that throws: the report instead of an exception through the event loop.
TEST(WxUi, NoExceptionLeavesAnEventHandler) {
  ScopedScriptedUi ui;
  wxFrame frame(nullptr, wxID_ANY, "handlers");
  frame.Bind(wxEVT_BUTTON, [](wxCommandEvent&) { throw std::bad_alloc(); }, 1);
  frame.Bind(wxEVT_BUTTON, [](wxCommandEvent&) { throw std::runtime_error("broken"); }, 2);
  frame.Bind(wxEVT_PAINT, [](wxPaintEvent&) { throw std::length_error("vector"); });
  wxCommandEvent memory(wxEVT_BUTTON, 1), other(wxEVT_BUTTON, 2);
  EXPECT_NO_THROW(frame.ProcessWindowEvent(memory));
  EXPECT_NO_THROW(frame.ProcessWindowEvent(other));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Not enough memory");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(ui.shown[1].text, "Unexpected error: broken");
  // The library keeps the paint event's constructor to itself; its class info makes one.
  std::unique_ptr<wxEvent> paint(static_cast<wxEvent*>(wxCreateDynamicObject("wxPaintEvent")));
  ASSERT_TRUE(paint);
  paint->SetEventObject(&frame);
  EXPECT_NO_THROW(frame.ProcessWindowEvent(*paint));
  EXPECT_EQ(ui.shown.size(), 2u);  // never a box from a paint handler
  EXPECT_EQ(ui.logged, std::vector<std::string>{"Not enough memory"});
}
