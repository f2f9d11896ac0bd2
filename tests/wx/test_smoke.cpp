/*
 * Shows and destroys a bare frame, apart from any program window.
 */
#include <gtest/gtest.h>
#include <wx/wx.h>

TEST(GuiSmoke, FrameOpensOnTheDisplay) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "probe");
  frame->Show();
  wxYield();
  EXPECT_TRUE(frame->IsShown());
  frame->Destroy();
  wxYield();
}
