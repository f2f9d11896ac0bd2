// The wx message boxes and progress dialog behind UiMessages and Progress.
#include <gtest/gtest.h>
#include <wx/generic/msgdlgg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/uimessages.h"
#include "core/wx/wxui.h"

// Xlib last: its macros would clash with the headers above.
#include "tests/wx/screenpixel.h"

TEST(WxUi, MessageBoxesCarryTextCaptionAndAnswer) {
  installwindowhooks();
  int answer = 0;
  wxTEST_DIALOG(answer = askyesnocancel("Save changes to file:\nquartz.str"), wxExpectDismissableModal<wxMessageDialogBase>(wxNO));
  EXPECT_EQ(answer, MB_NO);
  wxTEST_DIALOG(answer = msgbox("Limit reached for faces: 120", "Warning"), wxExpectDismissableModal<wxMessageDialogBase>(wxOK));
  EXPECT_EQ(answer, MB_OK);
  class Inspect : public wxExpectModalBase<wxMessageDialogBase, Inspect> {
   protected:
    int OnInvoked(wxMessageDialogBase* d) const override {
      EXPECT_EQ(d->GetMessage(), "Reset scaling and centering modes to defaults?");
      EXPECT_EQ(d->GetCaption(), "");
      return wxID_CANCEL;
    }
  };
  wxTEST_DIALOG(answer = msgbox("Reset scaling and centering modes to defaults?", "", MB_OK | MB_CANCEL), Inspect());
  EXPECT_EQ(answer, MB_CANCEL);
  removewindowhooks();
}

namespace {

// The names the X server holds for the top-level windows of the display.
std::vector<std::string> xwindownames() {
  std::vector<std::string> names;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return names;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // Without a window manager the windows are the root's children; with one, a level below.
  std::vector<Window> windows;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      windows.push_back(children[i]);
      Window r = 0, p = 0, *inner = nullptr;
      unsigned n = 0;
      if (XQueryTree(display, children[i], &r, &p, &inner, &n)) {
        windows.insert(windows.end(), inner, inner + n);
        if (inner) XFree(inner);
      }
    }
    if (children) XFree(children);
  }
  for (Window w : windows) {
    char* name = nullptr;
    if (XFetchName(display, w, &name) && name) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  XCloseDisplay(display);
  return names;
}

// Once a message box is on the screen: the names of the X windows and the box's width and
// text, then the box is answered. Only the program's own box can be answered so: the
// toolkit's runs a loop of its own, which EndModal does not end (and shows no caption
// "Message"); such a box fails the test at once and is answered before it shows, and so is a
// box that does not come on the screen.
class LookAtBox : public wxModalDialogHook {
 public:
  LookAtBox() {
    Register();
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tick(); });
    timer_.Start(50);
  }
  ~LookAtBox() override {
    timer_.Stop();
    Unregister();
  }
  std::vector<std::string> names;
  int width = 0;
  wxString text;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (!dynamic_cast<wxGenericMessageDialog*>(dialog)) {
      ADD_FAILURE() << "the box \"" << (message ? message->GetMessage() : wxString()) << "\" (caption \""
                    << dialog->GetTitle() << "\") is not the program's own";
      return wxID_CANCEL;
    }
    box_ = dialog;
    ticks_ = waited_ = 0;
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { box_ = nullptr; }

 private:
  void tick() {
    if (!box_) return;
    if (!box_->IsShownOnScreen() && ++waited_ > 100) {
      ADD_FAILURE() << "the box \"" << box_->GetTitle() << "\" did not come on the screen";
      box_->EndModal(wxID_CANCEL);
      return;
    }
    if (!box_->IsShownOnScreen() || ++ticks_ < 4) return;
    names = xwindownames();
    width = box_->GetSize().x;
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(box_)) text = message->GetMessage();
    box_->EndModal(wxID_CANCEL);
  }
  wxDialog* box_ = nullptr;
  int ticks_ = 0, waited_ = 0;
  wxTimer timer_;
};

}  // namespace

// The real boxes on the screen: each shows its caption as its window's title, the caption of
// the library's own default ("Message") too, and a caption longer than the box's text (a
// question over a short file name) still finds room in the title bar.
TEST(WxUi, MessageBoxesShowTheirCaptionWhole) {
  installwindowhooks();
  struct Case {
    const char* text;
    const char* caption;
    int style;
  };
  const Case cases[] = {
      {"Failed to open file", "Message", MB_OK},
      {"Limit reached for faces: 120", "Warning", MB_OK},
      {"Error reading atom coordinate line", "Error", MB_OK},
      {"quartz.str", "Save changes to file:", MB_YES_NO | MB_CANCEL},
      {"The file quartz.str has been read in - calculate now ?", "ORVEX - New File Opened", MB_YES_NO},
      {"Failed to make connection to Help server.\nRetry?", "Help Connection Error", MB_YES_NO | MB_CANCEL},
  };
  wxFrame frame(nullptr, wxID_ANY, "owner");
  frame.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    LookAtBox look;
    (void)ui().ask(c.text, c.caption, c.style);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(std::count(look.names.begin(), look.names.end(), c.caption), 1);
    // The title in the window manager's bold font, with room for the title bar's icon and
    // buttons (each about a line high).
    wxFont bold = frame.GetFont();
    bold.MakeBold();
    int caption = 0;
    frame.GetTextExtent(c.caption, &caption, nullptr, nullptr, nullptr, &bold);
    EXPECT_GE(look.width, caption + 4 * frame.GetCharHeight()) << "box " << look.width << ", caption " << caption;
  }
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
