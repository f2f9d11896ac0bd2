// The wx message boxes and progress dialog behind UiMessages and Progress.
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/wx.h>

#include "core/progress.h"
#include "core/uimessages.h"
#include "core/wx/wxui.h"

// Checks the wx side of the message boxes and the progress dialog between installwindowhooks and
// removewindowhooks, which bracket each test. wxTEST_DIALOG answers each modal box in place of a
// user and fails if none opens, so the tests need no one at the screen. The wx answer must come
// back as the matching MB_ value.
TEST(WxUi, MessageBoxesCarryTextCaptionAndAnswer) {
  installwindowhooks();
  int answer = 0;
  wxTEST_DIALOG(answer = askyesnocancel("Save changes to file:\nquartz.str"), wxExpectModal<wxMessageDialog>(wxNO));
  EXPECT_EQ(answer, MB_NO);
  wxTEST_DIALOG(answer = msgbox("Limit reached for faces: 120", "Warning"), wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_EQ(answer, MB_OK);
  // wxExpectModal only supplies an answer; overriding OnInvoked also gives access to the dialog's
  // text and its empty caption.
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
  // The second finish finds no dialog open and must do nothing.
  progress().finish();
  EXPECT_TRUE(progress().update(1));  // nothing open: never aborted
  removewindowhooks();
}
