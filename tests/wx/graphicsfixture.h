// The graphics window in a test: the program's start-up state with both bars and the 2-D
// canvas, a window of 800 x 600 over examples/nacl.str, scripted messages, and the records
// put back afterwards.
#pragma once
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "core/records.h"
#include "core/reset.h"
#include "core/startup.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "core/wx/dialogutil.h"
#include "core/wx/filechooser.h"
#include "core/wx/mainwin.h"
#include "core/wx/realapp.h"
#include "gui/wx/graxframe.h"
#include "strfile/openfile.h"
#include "tests/wx/dialogdriver.h"

inline const std::string nacl = std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str";

class GraphicsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedbc = std::make_unique<ct_bc>(bc);
    savedwx = std::make_unique<_wxgen>(wxgen);
    setcontrolsizes();
    setrootdir();
    geninit();
    initapp();
    choosefonts();
    bc.dbleft = 1;
    bc.dbright = 1;
    bc.dbfrag = 0;
    bc.nfrag = 1;
    bc.nmolec = 0;
    wxgen.nohwgl = 0;
    wxgen.drawmode = DrawMode::single2d;
    bc.dispmode = ModelMode::standard;
    bc.wpgraph = {20, 20, 800, 600, 0};
  }
  void TearDown() override {
    realchooser.reset();
    destroyallwindows();
    delallpt();
    bc = *savedbc;
    wxgen = *savedwx;
  }

  GraxFrame* open(int clientw = 800, int clienth = 600) {
    snprintf(wxgen.filename, sizeof wxgen.filename, "nacl.str");
    newmainwin();
    grframe->SetClientSize(clientw, clienth);
    settle();
    return grframe;
  }
  // The window with a picture of `width` x `height` between its bars, as wide as the bars
  // are (they widen for what they show).
  GraxFrame* openpicture(int width = 600, int height = 600) {
    snprintf(wxgen.filename, sizeof wxgen.filename, "nacl.str");
    newmainwin();
    grframe->SetClientSize(barswidth(grframe->fragshown) + width, height);
    settle();
    return grframe;
  }
  // Reads and calculates examples/nacl.str as the command line does.
  void calculatenacl() {
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(nacl), 2);
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) {
      wxYield();
      if (grframe) grframe->Update();
    }
  }
  // Settles until `done` holds, at most `seconds`: a new canvas is painted once the display has
  // mapped it, which takes longer on a busy X server. True when it held.
  static bool settleuntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      settle();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      wxMilliSleep(10);
    }
  }
  // The raster files of File > Raster File as a user sets them: PNG, 24 bits, 3 x 3 inches at
  // 96 dots per inch.
  static void pngrasterfiles() {
    wxgen.rasttype = 4;
    wxgen.rastbits = 24;
    wxgen.frameunits = 2;
    wxgen.rastsizex = wxgen.rastsizey = 3;
    wxgen.rastdpi = 96;
  }
  // The program's own save-file chooser from here to the end of the test, instead of none.
  void userealsavechooser() {
    UiHooks h = uihooks();
    h.choosesavefile = choosesavefile;
    realchooser = std::make_unique<ScopedUiHooks>(h);
  }
  static void command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(grframe);
    grframe->ProcessWindowEvent(event);
  }

  ScopedScriptedUi ui;
  std::unique_ptr<ScopedUiHooks> realchooser;
  std::unique_ptr<ct_bc> savedbc;
  std::unique_ptr<_wxgen> savedwx;
};
