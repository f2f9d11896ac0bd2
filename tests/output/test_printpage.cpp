// The page of a printout: the drawing area on Letter paper at two printer resolutions, in
// full-page and frame mode, and the device state of the page and after it.
#include <gtest/gtest.h>

#include "core/records.h"
#include "output/printpage.h"
#include "render2d/drawtarget.h"

namespace {

class PrintoutPage : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = wxgen;
    wxgen.prdpi = 300;
    wxgen.prframe = 0;
    wxgen.marginleft = 0.5;
    wxgen.marginright = 0.5;
    wxgen.margintop = 1.1;
    wxgen.marginbottom = 0.5;
    wxgen.prsizex = wxgen.prsizey = 4;
    wxgen.proffx = 1;
    wxgen.proffy = 2;
  }
  void TearDown() override { wxgen = saved; }
  _wxgen saved;
};

TEST_F(PrintoutPage, LetterAtSixHundredPixelsPerInch) {
  // Letter paper reported as 5100 x 6600 pixels at 600 per inch (and 1200).
  struct Row {
    int pw, ph, ppi, frame;
    double dpi;
    double scale;
    int pagew, pageh;
    double W, H, X, Y;
    int ox, oy;
  };
  const Row rows[] = {
      {5100, 6600, 600, 0, 300, 2, 2550, 3300, 2250, 2820, 0, 0, 300, 660},
      {5100, 6600, 600, 1, 300, 2, 2550, 3300, 1200, 1200, 300, 600, 900, 1860},
      // Beyond the off-screen limit: the rendering refuses it, the layout does not.
      {5100, 6600, 600, 0, 600, 1, 5100, 6600, 4500, 5640, 0, 0, 300, 660},
      // Four device pixels per dot on a 1200 per inch printer.
      {10200, 13200, 1200, 0, 300, 4, 2550, 3300, 2250, 2820, 0, 0, 600, 1320},
  };
  for (const Row& r : rows) {
    wxgen.prframe = r.frame;
    wxgen.prdpi = r.dpi;
    const PageLayout p = pagelayout(r.pw, r.ph, r.ppi);
    EXPECT_DOUBLE_EQ(p.scale, r.scale) << r.dpi;
    EXPECT_EQ(p.pagewidth, r.pagew);
    EXPECT_EQ(p.pageheight, r.pageh);
    EXPECT_NEAR(p.W, r.W, 1e-9);
    EXPECT_NEAR(p.H, r.H, 1e-9);
    EXPECT_EQ(p.X, r.X);
    EXPECT_EQ(p.Y, r.Y);
    EXPECT_EQ(p.iW, static_cast<int>(r.W));
    EXPECT_EQ(p.iH, static_cast<int>(r.H));
    EXPECT_EQ(p.originx, r.ox) << r.frame << " " << r.dpi;
    EXPECT_EQ(p.originy, r.oy) << r.frame << " " << r.dpi;
  }
}

TEST_F(PrintoutPage, MarginsWiderThanThePageAndWildFramesStayNumbers) {
  wxgen.marginleft = 5;
  wxgen.marginright = 5;
  PageLayout p = pagelayout(5100, 6600, 600);
  EXPECT_LT(p.iW, 0) << "refused by the off-screen picture, not here";
  // A printer that reports no resolution prints one pixel per dot.
  p = pagelayout(2550, 3300, 0);
  EXPECT_EQ(p.scale, 1);
  EXPECT_EQ(p.pagewidth, 2550);
  wxgen.prframe = 1;
  wxgen.prsizex = 1e10;
  wxgen.proffx = -1e10;
  p = pagelayout(5100, 6600, 600);
  EXPECT_EQ(p.iW, 2147483647);
  EXPECT_LT(p.originx, 0) << "a negative offset moves into the margin";
}

TEST_F(PrintoutPage, DeviceStateOfThePageAndTheScreenAfterwards) {
  wxgen.prcolor = 0;
  wxgen.bwscreen = 0;
  wxgen.patshade = 1;
  wxgen.prupright = 1;
  wxgen.dashlen = 0.2;
  RecordTarget printer;
  const PageScreenState screen = printerdevice(&printer);
  EXPECT_EQ(wxgen.curdc, &printer);
  EXPECT_EQ(wxgen.scaledpi, 300);
  EXPECT_EQ(wxgen.devdpi, 300);
  EXPECT_EQ(wxgen.aspect, 1.0);
  EXPECT_EQ(wxgen.bwscreen, 1);
  EXPECT_EQ(wxgen.bwout, 1);
  EXPECT_EQ(wxgen.patshade, 0);
  EXPECT_EQ(wxgen.outdevice, OutDevice::printer);
  EXPECT_EQ(wxgen.devkind, DevKind::printer);
  EXPECT_EQ(wxgen.upright, 1);
  EXPECT_NEAR(wxgen.devdash, 60, 1e-12);
  afterprintpage(screen);
  EXPECT_EQ(wxgen.bwscreen, 0);
  EXPECT_EQ(wxgen.patshade, 1);
  EXPECT_EQ(wxgen.curdc, nullptr);
  EXPECT_EQ(wxgen.bwout, 1) << "left until the next paint";
  wxgen.prcolor = 1;
  (void)printerdevice(&printer);
  EXPECT_EQ(wxgen.bwout, 0);
  wxgen.curdc = nullptr;
}

}  // namespace
