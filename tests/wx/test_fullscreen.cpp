// Full-screen mode of the graphics window on the display: the question of the Display menu,
// the bars going and coming back, the click menu "Fullscreen Options" with its buttons, the
// Esc key read from the keyboard state by the idle handler, and the key commands by id.
#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/initframe.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "core/wx/wxfonts.h"
#include "gui/fullscreen.h"
#include "gui/graxframe.h"
#include "gui/keycommands.h"
#include "gui/wx/canvas.h"
#include "gui/wx/cfullscrn.h"
#include "gui/wx/dlgbars.h"
#include "gui/wx/graxframe.h"
#include "tests/wx/dialogdriver.h"

namespace {

// Drives one real graphics window by sending it events in place of a user, then checks the global
// records bc and wxgen together with the bars and the canvas the window owns. SetUp copies both
// records, sets known starting values and opens the window; TearDown closes it and puts the copies
// back. enter and clickmenu place the answer or the button press first, because the question or
// the menu runs inside the call that follows. settle lets queued events run before a test looks at
// the result.
class FullScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    setcontrolsizes();
    setrootdir();
    geninit();
    initapp();
    choosefonts();
    // The left bar starts switched off and the other two on, so the tests can tell a bar that
    // comes back from one that was never there.
    bc.dbleft = 0;
    bc.dbright = 1;
    bc.dbfrag = 1;
    bc.nfrag = 2;
    wxgen.nohwgl = 0;
    wxgen.drawmode = DrawMode::single2d;
    wxgen.mousetool = MouseTool::rotate;
    wxgen.mousemode = MouseMode::rotate;
    wxgen.perspon = 0;
    bc.wpgraph = {30, 40, 800, 600, 0};
    std::snprintf(wxgen.filename, sizeof wxgen.filename, "nacl.str");
    newmainwin();
    settle();
  }
  void TearDown() override {
    // The windows go first, while the data and records they were opened with are still in place.
    // The copies come back last, so nothing written during the teardown outlasts the test.
    destroyallwindows();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }
  // Handling one event can queue another, hence several rounds. grframe is tested in each round
  // because a yield may run code that destroys the window.
  static void settle() {
    for (int i = 0; i < 5; ++i) {
      wxYield();
      if (grframe) grframe->Update();
    }
  }
  // ProcessWindowEvent runs the handler before it returns, so the effects can be checked straight
  // after. The id may be a menu item or one of the KeyCommand values.
  static void command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(grframe);
    grframe->ProcessWindowEvent(event);
  }
  // Enters full-screen mode through the menu, answering Yes.
  void enter() {
    ui.answers = {MB_YES};
    command(13988);
    settle();
  }
  // The click menu, with `button` pressed once it is shown.
  static int clickmenu(int button) {
    whenshown<Cfullscrn>([button](Cfullscrn* d) { click(d, button); });
    return fullscreenmenu(grframe);
  }

  ScopedScriptedUi ui;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};

TEST_F(FullScreen, TheMenuAsksFirstAndNoChangesNothing) {
  ui.answers = {MB_NO};
  command(13988);
  settle();
  // An assertion that ends the test, because the next lines index the first entry.
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Go into Fullscreen mode? \nExit from Fullscreen with Esc or mouse not on atom");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_FALSE(grframe->IsFullScreen());
  EXPECT_NE(grframe->rightbar, nullptr);
  EXPECT_NE(grframe->fragbar, nullptr);
  EXPECT_EQ(wxgen.fullscreen, 0);
  EXPECT_EQ(wxgen.mousetool, MouseTool::rotate);
}

TEST_F(FullScreen, QuitFromTheClickMenuGivesBackTheBarsAndTheTool) {
  ASSERT_NE(grframe->fragbar, nullptr);
  enter();
  EXPECT_TRUE(grframe->IsFullScreen());
  EXPECT_EQ(wxgen.fullscreen, 1);
  EXPECT_EQ(grframe->leftbar, nullptr);
  EXPECT_EQ(grframe->rightbar, nullptr);
  EXPECT_EQ(grframe->fragbar, nullptr);
  EXPECT_EQ(bc.dbright + bc.dbfrag, 0);
  EXPECT_EQ(wxgen.mousetool, MouseTool::identify);
  EXPECT_EQ(wxgen.mousemode, MouseMode::identify);
  ASSERT_NE(grframe->canvas, nullptr);
  EXPECT_EQ(grframe->canvas->GetPosition().x, 0);  // the canvas fills the window

  // The 1 is fullscreenmenu's own result: for the same button dodialog returns 0 and sets the code
  // to 20, as ClickMenuButtons checks.
  EXPECT_EQ(clickmenu(6383), 1);  // Quit
  settle();
  EXPECT_FALSE(grframe->IsFullScreen());
  EXPECT_EQ(wxgen.fullscreen, 0);
  ASSERT_NE(grframe->rightbar, nullptr);
  EXPECT_EQ(grframe->leftbar, nullptr);
  EXPECT_EQ(bc.dbfrag, 1);
  EXPECT_EQ(grframe->fragbar, nullptr);  // the switch is back, the bar is not made here
  EXPECT_EQ(wxgen.mousemode, MouseMode::rotate);
  EXPECT_EQ(wxgen.mousetool, MouseTool::rotate);
  // The bar is a new object, so it must pick up the restored state: item 1 is the rotate mode.
  EXPECT_EQ(grframe->rightbar->modebox->GetSelection(), 1);
  EXPECT_EQ(grframe->rightbar->stereotext->GetValue(), wxString(barfield(wxgen.stangle)));
}

TEST_F(FullScreen, EscapeReadFromTheKeyboardLeavesWithTheOldRectangle) {
  // Taken before entering, since this is the rectangle that leaving must ask for.
  const wxRect before = grframe->GetRect();
  enter();
  ASSERT_TRUE(grframe->IsFullScreen());
  wxUIActionSimulator keyboard;
  keyboard.KeyDown(WXK_ESCAPE);
  // The simulated press reaches the key state only after a trip through the display server, so it
  // is polled for up to 50 x 10 ms, half a second.
  for (int i = 0; i < 50 && !wxGetKeyState(WXK_ESCAPE); ++i) wxYield(), wxMilliSleep(10);
  ASSERT_TRUE(wxGetKeyState(WXK_ESCAPE)) << "the key state is read from the X server";
  // Sent by hand so that the idle handler runs at least once with the key known to be down.
  wxIdleEvent idle;
  grframe->ProcessWindowEvent(idle);
  keyboard.KeyUp(WXK_ESCAPE);
  // The release is awaited too; otherwise the second part could start with the key still reported
  // as down.
  for (int i = 0; i < 50 && wxGetKeyState(WXK_ESCAPE); ++i) wxYield(), wxMilliSleep(10);
  settle();
  EXPECT_FALSE(grframe->IsFullScreen());
  EXPECT_EQ(wxgen.fullscreen, 0);
  EXPECT_EQ(wxgen.mousetool, MouseTool::identify);  // the keyboard way leaves the tool
  ASSERT_NE(grframe->rightbar, nullptr);
  // Without a window manager the geometry itself is not reliable: the rectangle asked for.
  EXPECT_EQ(g_recoverx, before.x);
  EXPECT_EQ(g_recovery, before.y);
  EXPECT_EQ(g_recoverw, before.width);
  EXPECT_EQ(g_recoverh, before.height);
  // Esc outside full-screen mode does nothing.
  keyboard.KeyDown(WXK_ESCAPE);
  for (int i = 0; i < 50 && !wxGetKeyState(WXK_ESCAPE); ++i) wxYield(), wxMilliSleep(10);
  grframe->ProcessWindowEvent(idle);
  keyboard.KeyUp(WXK_ESCAPE);
  settle();
  EXPECT_NE(grframe->rightbar, nullptr);
  EXPECT_EQ(wxgen.fullscreen, 0);
}

TEST_F(FullScreen, EscapeInTheCanvasLeavesTheKeyboardWay) {
  enter();
  ASSERT_NE(grframe->canvas, nullptr);
  // Built by hand and given to the canvas directly, so this path does not depend on the keyboard
  // state.
  wxKeyEvent key(wxEVT_CHAR);
  key.m_keyCode = WXK_ESCAPE;
  grframe->canvas->ProcessWindowEvent(key);
  settle();
  EXPECT_FALSE(grframe->IsFullScreen());
  EXPECT_EQ(wxgen.fullscreen, 0);
  EXPECT_NE(grframe->rightbar, nullptr);
}

TEST_F(FullScreen, ClickMenuButtons) {
  struct Case {
    int button;
    int result, code;
  } cases[] = {
      {ID_DIALOG_OK, 1, -7},  // Continue: the code stays
      {6383, 0, 20},          // Quit
      {6395, 0, 11},          // Less Stereo
      {6371, 0, 6},           // Closer
      {6346, 0, 1},           // Rotate on x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Set again for each case: -7 is a value no button in the table produces, so finding it
    // afterwards proves that Continue did not write the code.
    int code = -7;
    const int button = c.button;
    whenshown<Cfullscrn>([button](Cfullscrn* d) {
      EXPECT_EQ(d->GetTitle(), "Fullscreen Options");
      auto* text = dynamic_cast<wxStaticText*>(d->FindWindow(8068));
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetLabel(), "No atoms at cursor");
      click(d, button);
    });
    Cfullscrn menu;
    EXPECT_EQ(menu.dodialog(code, grframe), c.result);
    EXPECT_EQ(code, c.code);
  }
  // The close box matches no command.
  int code = -7;
  whenshown<Cfullscrn>([](Cfullscrn* d) { d->Close(); });
  Cfullscrn menu;
  // The result is 0 here as it is for a command, so only the code tells the two apart.
  EXPECT_EQ(menu.dodialog(code, grframe), 0);
  EXPECT_EQ(code, wxID_CANCEL);
}

TEST_F(FullScreen, ClickMenuActionsThroughTheWindow) {
  enter();
  // Closer with perspective off: nothing, no redraw; on: the distance steps.
  wxgen.viewdist = 100;
  EXPECT_EQ(clickmenu(6371), 0);
  EXPECT_EQ(wxgen.viewdist, 100);
  wxgen.perspon = 1;
  EXPECT_EQ(clickmenu(6371), 1);
  // One step closer divides the distance by 1.2: 100 becomes about 83.33.
  EXPECT_NEAR(wxgen.viewdist, 100 / 1.2, 1e-9);
  // Scale Up, and the close box, which does nothing.
  wxgen.scalemode = 0;
  wxgen.rescale = 1;
  EXPECT_EQ(clickmenu(6358), 1);
  EXPECT_DOUBLE_EQ(wxgen.rescale, 1.05);
  whenshown<Cfullscrn>([](Cfullscrn* d) { d->Close(); });
  EXPECT_EQ(fullscreenmenu(grframe), 0);
  EXPECT_DOUBLE_EQ(wxgen.rescale, 1.05);
  EXPECT_TRUE(grframe->IsFullScreen());
}

TEST_F(FullScreen, APressOnTheCanvasStopsARunningRotation) {
  ASSERT_NE(grframe->canvas, nullptr);
  wxgen.haltquery = 0;
  wxgen.clinoon = 0;
  wxgen.stepangle = 1;
  bc.autorotaxis = 2;
  // The press arrives inside a yield of the loop.
  wxTheApp->CallAfter([] {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(wxPoint(10, 10));
    if (grframe && grframe->canvas) grframe->canvas->ProcessWindowEvent(press);
  });
  // If the press failed to stop the loop, docontinuous would not return and the whole run would
  // hang. After 5 seconds the timer requests the stop itself and sets stuck, which turns the hang
  // into a failed test.
  wxTimer guard;
  bool stuck = false;
  guard.Bind(wxEVT_TIMER, [&stuck](wxTimerEvent&) {
    stuck = true;
    wxgen.stopreq = 1;
  });
  guard.StartOnce(5000);
  grframe->docontinuous();
  // Stopped at once so that a late tick cannot set stuck or stopreq after the loop has ended.
  guard.Stop();
  EXPECT_FALSE(stuck) << "the press did not stop the loop";
  EXPECT_EQ(realcontinuous, 0);
  EXPECT_EQ(wxgen.inmotion, 0);
}

TEST_F(FullScreen, KeyCommandsByTheirIds) {
  wxgen.perspon = 1;
  wxgen.viewdist = 100;
  wxgen.modified = 0;
  command(KeyCommand::closer);
  EXPECT_NEAR(wxgen.viewdist, 100 / 1.2, 1e-9);
  // The bar follows the key command: 83.33 with two decimals, padded to seven characters.
  EXPECT_EQ(grframe->rightbar->persptext->GetValue(), "  83.33");
  EXPECT_EQ(wxgen.modified, 1);
  wxgen.drawmode = DrawMode::single2d;
  wxgen.stangle = 3;
  command(KeyCommand::stereoup);
  // With a single drawing the stereo key leaves the angle at 3.
  EXPECT_EQ(wxgen.stangle, 3);
}

}  // namespace
