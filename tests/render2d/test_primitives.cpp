// Device primitives: device map, dashes, line widths, colour choice, fills, wide lines.
#include <gtest/gtest.h>

#include "core/arrays.h"
#include "core/uimessages.h"
#include "render2d/devmap.h"
#include "render2d/primitives.h"
#include "render_fixture.h"

using Lines = std::vector<std::string>;

namespace {

// Checks that lines, widths, colours and fills reach the right output in the right form. Each test
// sets the globals wxgen and bc, calls a drawing function and compares what was recorded: device
// calls in target, PostScript text in ps, and the calls listed in pendingcalls. The number in
// wxgen.outdevice picks the route: 0 screen, 1 device context, 2 PostScript, 3 the cmxplt call.
// Because the functions read and change these globals, the order of assignments within a test
// matters, and a test with several cases clears the recorded output before each one.
class Primitives : public RenderTest {
 protected:
  // Maps drawing point (0, 0) to pixel (100, 100) at 36 pixels per unit. Displacements, pen and
  // colour are left as they were, so tests set those themselves.
  void screen() {
    wxgen.outdevice = 0;
    wxgen.devkind = 0;
    wxgen.scrscale = 36;
    wxgen.xcen = 100;
    wxgen.ycen = 100;
    wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;  // 14.4 pixels
  }
};

// ---- lines and dashes

struct DashCase {
  const char* what;
  // Dashes are expected when both are 1. A backedges value of 0 or 2 gives one solid line even if
  // dashes are asked for.
  int backedges, dashed;
  double x2;  // the line runs from (0, 0) to (x2, 0)
  // Expected drawings in order. An empty list means that nothing may be drawn.
  Lines lines;
};

// Positions are rounded after the dash is computed, so rounding does not add up. The second dash
// runs from 100 + 14.4 to 100 + 14.4 + 6.48, which gives 114 to 121. In the cut case the line ends
// at 0.92 x 36 = 33.12, before the third dash would end at 35.28.
TEST_F(Primitives, ScreenLinesAreDashedOnlyWhileBackEdgesAreDashed) {
  // Scale 36 and dash period 0.2 in x 72 dpi = 14.4 px; 45 % of each period is drawn.
  const DashCase cases[] = {
      {"two metres of dashes", 1, 1, 2,
       {"line 100 100 106 100", "line 114 100 121 100", "line 129 100 135 100",
        "line 143 100 150 100", "line 158 100 164 100"}},
      {"no back edges", 0, 1, 2, {"line 100 100 172 100"}},
      {"solid back edges", 2, 1, 2, {"line 100 100 172 100"}},
      {"solid line asked", 1, 0, 2, {"line 100 100 172 100"}},
      // Exactly three periods: three dashes, the gap of the last period open.
      {"three periods", 1, 1, 1.2,
       {"line 100 100 106 100", "line 114 100 121 100", "line 129 100 135 100"}},
      // 2.3 periods: the last dash would overshoot and ends at the end point.
      {"last dash cut", 1, 1, 0.92,
       {"line 100 100 106 100", "line 114 100 121 100", "line 129 100 133 100"}},
      {"zero length", 1, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    screen();
    target.reset();
    bc.backedges = c.backedges;
    scrplt(0, 0, c.x2, 0, c.dashed);
    EXPECT_EQ(drawn(), c.lines);
  }
}

TEST_F(Primitives, ScreenMapAddsDisplacementAndTurnsYDown) {
  screen();
  wxgen.disph = 0.5;
  wxgen.dispv = -0.25;
  scrplt(1, 1, -1, 2, 0);
  // x: 100 + 36 (0.5 + 1) = 154, 100 + 36 (0.5 - 1) = 82; y: 100 - 36 (0.75) = 73, 100 - 63.
  EXPECT_EQ(drawn(), Lines{"line 154 73 82 37"});
}

TEST_F(Primitives, DeviceContextLinesOnUprightAndTurnedPages) {
  wxgen.outdevice = 1;
  wxgen.prscale = 10;
  wxgen.orgx = 500;
  wxgen.orgy = 400;
  // The aspect stretches the device x on both page orientations. Upright, x = 1 lands at 500 + 2 x
  // 10 = 520. Turned, the same coordinate becomes a y of 400 + 10 = 410, unstretched, and the
  // vertical coordinate takes the factor instead.
  wxgen.aspect = 2;
  dotplt(1, 0, 2, 0, 0);
  wxgen.upright = 0;
  // Turned: horizontal drawing coordinates run down the page, vertical ones across.
  dotplt(1, 0, 2, 0, 0);
  dotplt(0, 1, 0, 2, 0);
  EXPECT_EQ(drawn(), (Lines{"line 520 400 540 400", "line 500 410 500 420",
                            "line 520 400 540 400"}));
}

TEST_F(Primitives, DeviceContextDashesUseTheDevicePeriodBeforePlacing) {
  wxgen.outdevice = 1;
  wxgen.prscale = 36;
  wxgen.orgx = 100;
  wxgen.orgy = 100;
  wxgen.devdash = 14.4;
  wxgen.upright = 0;  // the pieces are placed one by one, turned
  bc.backedges = 1;
  // The length is 1.2 x 36 = 43.2 dots, three periods of 14.4. With the page turned, the dashes
  // advance in y while x stays at 100.
  dotplt(0, 0, 1.2, 0, 1);
  EXPECT_EQ(drawn(), (Lines{"line 100 100 100 106", "line 100 114 100 121",
                            "line 100 129 100 135"}));
}

TEST_F(Primitives, PostScriptLinesAreStrokedAndDashedByThePrinter) {
  wxgen.outdevice = 2;
  wxgen.prscale = 10;
  wxgen.orgx = 1200;
  wxgen.orgy = 1500;
  bc.backedges = 1;
  // One line command with a dash array is written instead of separate pieces. The array draws 27
  // of every 60 units, the same 45 % as on the screen, and the offset 13.5 starts the line halfway
  // through a dash.
  dotplt(0, 0, 1, 1, 1);
  bc.backedges = 0;
  // A dash array stays in force in PostScript until it is replaced, so the solid line must write
  // an empty one first.
  dotplt(0, 0, 1, 1, 1);
  EXPECT_EQ(pslines(), (Lines{"[ 27.000  33.000]  13.500 d", " 1200  1500 m", " 1210  1490 l", "s",
                              "[] 0 d", " 1200  1500 m", " 1210  1490 l", "s"}));
  // Checks all calls, not just drawings: a PostScript line must not even select a pen on the
  // device context.
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(Primitives, LinegenRoutesByOutputDevice) {
  screen();
  // Same scale and origin as the screen, so devices 0 and 1 must give identical lines. Device 4
  // has no route and adds nothing.
  wxgen.prscale = 36;
  wxgen.orgx = wxgen.orgy = 100;
  for (int dev : {0, 1, 2, 3, 4}) {
    wxgen.outdevice = dev;
    linegen(0, 0, 1, 0, 0);
  }
  EXPECT_EQ(drawn(), (Lines{"line 100 100 136 100", "line 100 100 136 100"}));
  EXPECT_EQ(pslines(), (Lines{"  100   100 m", "  136   100 l", "s"}));
  EXPECT_EQ(pendingcalls(), Lines{"cmxplt(0,0,1,0,0)"});
}

TEST_F(Primitives, AddsflFillsTheListsAndReportsOverflowOnce) {
  ScopedScriptedUi ui;
  wxgen.inanim = 1;  // while painting, reports go to the log
  screen();
  resetpointlimit();  // a new picture
  bc.labelscale = 0.5;
  // The return value is the device y, 100 - 36 = 64. The label scale acts on x alone, so the
  // stored x is 100 + 0.5 x 36 x 2 = 136.
  EXPECT_EQ(addsfl(0, 1, 2, 1), 64);
  EXPECT_EQ(addsfl(1, 2, 0, 0), 100);
  // Point numbers count from 1, so 130 fills pts2[129], the last place.
  EXPECT_EQ(addsfl(2, 130, -1, -1), 136);
  EXPECT_EQ(wxgen.pts1[0].x, 136);  // 100 + 0.5 x 36 x 2
  EXPECT_EQ(wxgen.pts1[0].y, 64);
  EXPECT_EQ(wxgen.pts1[1].x, 100);
  EXPECT_EQ(wxgen.pts2[129].x, 82);
  // Numbers outside 1 to 130 still return the mapped y, but the two calls together leave a single
  // report.
  EXPECT_EQ(addsfl(1, 131, 0, 0), 100);
  EXPECT_EQ(addsfl(1, 0, 0, 0), 100);
  EXPECT_EQ(ui.logged, Lines{"Limit reached for polygon points: 130"});
  // Starting a new picture allows the limit to be reported again, hence the second log entry
  // below.
  resetpointlimit();
  addsfl(2, 200, 0, 0);
  EXPECT_EQ(ui.logged.size(), 2u);
}

// ---- line widths

struct WidthCase {
  int device;
  double width;
  // A penpix of -1 is the value set before the call, meaning psize must leave it alone. On devices
  // 0 and 1, polyfill becomes 1 once the line is wider than one pixel.
  int penpix, polyfill;
  const char* psline;  // nullptr: none written
};

TEST_F(Primitives, PsizeGivesPixelsOrAPostScriptWidth) {
  // Screen widths are inches at 72 dpi with a minimum of one pixel: 0.03 gives 2.16, so 2, and
  // 0.002 still gives 1. In PostScript, widths 0 and 0.002 both come out as 2.0.
  const WidthCase cases[] = {
      {0, 0.002, 1, 0, nullptr}, {0, 0.03, 2, 1, nullptr},  {0, 0, 1, 0, nullptr},
      {1, 0.01, 3, 1, nullptr},  {2, 0.002, -1, 1, "  2.0 w"}, {2, 0.01, -1, 1, "  3.5 w"},
      {2, 0, -1, 1, "  2.0 w"},  {3, 0.05, -1, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.device) + " " + std::to_string(c.width));
    ps.text.clear();
    // Values that psize would not produce here, so an untouched field can be told from one that
    // was set.
    bc.penpix = -1;
    bc.polyfill = 7;
    wxgen.outdevice = c.device;
    psize(c.width);
    EXPECT_EQ(bc.penwidth, c.width);
    EXPECT_EQ(bc.penpix, c.penpix);
    EXPECT_EQ(bc.polyfill, c.polyfill);
    EXPECT_EQ(pslines(), c.psline ? Lines{c.psline} : Lines{});
  }
}

// ---- colours

TEST_F(Primitives, ColsetTakesTheGreyOfTheShadeOnBlackAndWhiteDevices) {
  wxgen.bwout = 1;
  wxgen.outdevice = 0;
  // Shade s gives the grey (15 - s) x 0x11 in each channel, so 3 gives 0xcc, 0 gives white and 15
  // gives black.
  colset(0x0000ff, 3, 0);
  EXPECT_EQ(wxgen.curcolor, 0xccccccu);
  EXPECT_EQ(bc.curcolor, 3u);
  wxgen.outdevice = 2;
  // With the last argument 1 the given colour is kept, yet the shade number is still stored for a
  // later pattern or grey.
  colset(0x0000ff, 3, 1);
  EXPECT_EQ(wxgen.curcolor, 0x0000ffu);
  EXPECT_EQ(bc.curcolor, 3u);
  wxgen.bwout = 0;
  wxgen.outdevice = 1;
  colset(0x00ff00, 15, 0);
  EXPECT_EQ(wxgen.curcolor, 0x00ff00u);
  // A pattern number out of the table (from a file) is held to it.
  wxgen.bwout = 1;
  colset(0x00ff00, 40, 0);
  EXPECT_EQ(wxgen.curcolor, 0u);
  EXPECT_EQ(bc.curcolor, 15u);
  colset(0x00ff00, -2, 0);
  EXPECT_EQ(wxgen.curcolor, 0xffffffu);
}

TEST_F(Primitives, ColsetinitGivesWhiteWithoutShadeOnBlackAndWhitePostScript) {
  wxgen.bwout = 1;
  wxgen.outdevice = 2;
  // Without a shade, both the colour and the stored shade number are reset to white. Device 3
  // ignores the black-and-white setting and keeps both values.
  colsetinit(0x123456, 8, false);
  EXPECT_EQ(wxgen.curcolor, 0xffffffu);
  EXPECT_EQ(bc.curcolor, 0u);
  colsetinit(0x123456, 8, true);
  EXPECT_EQ(wxgen.curcolor, 0x777777u);
  EXPECT_EQ(bc.curcolor, 8u);
  wxgen.outdevice = 3;
  colsetinit(0x123456, 8, false);
  EXPECT_EQ(wxgen.curcolor, 0x123456u);
  EXPECT_EQ(bc.curcolor, 8u);
}

TEST_F(Primitives, SetcolinSelectsAPenOfTheCurrentColour) {
  screen();
  bc.penpix = 2;
  wxgen.curcolor = 0x804020;
  setcolin();
  bc.fading = 1;
  // Each channel is multiplied by the factor, so 0x80, 0x40, 0x20 become 0x40, 0x20, 0x10.
  bc.colfactor = 0.5;
  wxgen.curcolor = 0x804020;
  setcolin();
  EXPECT_EQ(wxgen.curcolor, 0x402010u);  // faded colours stay faded
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_EQ(target.calls[0].str(), "pen solid 0x804020 2");
  EXPECT_EQ(target.calls[1].str(), "pen solid 0x402010 2");
}

TEST_F(Primitives, SetcolinOnBlackAndWhitePrintersIsBlack) {
  wxgen.outdevice = 1;
  wxgen.devkind = 1;
  wxgen.bwout = 1;
  bc.penpix = 4;
  bc.polyfill = 1;
  wxgen.curcolor = 0x777777;
  setcolin();
  // The current colour survives when polyfill is 1. With polyfill 0, as below, it is overwritten
  // with black too.
  EXPECT_EQ(wxgen.curcolor, 0x777777u);  // wide lines: only the pen is black
  bc.polyfill = 0;
  bc.penpix = 1;
  setcolin();
  EXPECT_EQ(wxgen.curcolor, 0u);
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_EQ(target.calls[0].str(), "pen solid 0x000000 4");
  EXPECT_EQ(target.calls[1].str(), "pen solid 0x000000 1");
}

TEST_F(Primitives, SetcolinOnPostScriptWritesTheColourOrGrey) {
  wxgen.outdevice = 2;
  wxgen.curcolor = 0x0080ff;
  // The factor is applied here although bc.fading is not set. Red is the lowest byte of the
  // colour, so 0x0080ff is written as 1, 0.502, 0, each halved.
  bc.colfactor = 0.5;
  setcolin();
  wxgen.psbw = 1;
  bc.curcolor = 3;
  // With polyfill 1 the grey follows the shade, 1 - 3/15 = 0.8. With polyfill 0 the line is plain
  // black.
  bc.polyfill = 1;
  setcolin();
  bc.polyfill = 0;
  setcolin();
  EXPECT_EQ(pslines(), (Lines{" 0.500 0.251 0.000 q", "0.800 g", "0.000 g"}));
  EXPECT_TRUE(target.calls.empty());
}

// ---- fills

TEST_F(Primitives, BlackAndWhiteRasterFillLaysWhiteThenTheStippleOfTheShade) {
  wxgen.outdevice = 1;
  wxgen.devkind = 4;
  wxgen.bwout = 1;
  wxgen.stipbase = 32;
  bc.bwpatfill = 1;
  colset(0x0000ff, 3, 1);
  wxgen.pts1[0] = {10, 10};
  wxgen.pts1[1] = {30, 10};
  wxgen.pts1[2] = {20, 30};
  wxgen.pts1[3] = {10, 10};
  bc.npolout = 4;
  // The second argument picks the point list: 1 takes pts1 with npolout points, 2 takes pts2 with
  // npolpts. A first argument of 1 fills the ellipse in bc.ovalrect instead.
  fsubnosh(0, 1, 0, 0);
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].str(), "polygon 4: 10 10, 30 10, 20 30, 10 10");
  EXPECT_EQ(d[0].brush, DrawBrush::solid(0xffffff));
  EXPECT_EQ(d[0].pen, DrawPen::solid(0xffffff, 1));
  EXPECT_EQ(d[1].str(), d[0].str());
  // The pattern number is added to stipbase: shade 3 gives 6, so stipple 38.
  EXPECT_EQ(d[1].brush, DrawBrush::stippled(0, 32 + 6));
  EXPECT_EQ(d[1].pen, DrawPen::transparent());
  EXPECT_EQ(bc.brush.stipple, -1);  // the brush is solid again afterwards
}

TEST_F(Primitives, FillPatternNumberFollowsShadeAndFading) {
  struct Case {
    int shade, fading;
    double f;
    int stipple;
  };
  // Shades 0..14 take 2 x shade, 15 takes 31; fading moves toward 31 by (1 - f).
  const Case cases[] = {{0, 0, 1, 0}, {7, 0, 1, 14}, {14, 0, 1, 28}, {15, 0, 1, 31},
                        {3, 1, 0.5, 18}, {3, 1, 1, 6}, {0, 1, 0.001, 30}};
  wxgen.outdevice = 1;
  wxgen.devkind = 4;
  wxgen.bwout = 1;
  bc.bwpatfill = 1;
  // An empty polygon is enough, since only the brush is compared.
  bc.npolout = 0;
  for (const auto& c : cases) {
    target.reset();
    colset(0, c.shade, 1);
    bc.fading = static_cast<unsigned>(c.fading);
    bc.colfactor = c.f;
    // The result is cut to a whole number, not rounded: shade 3 at factor 0.5 gives 6 + 0.5 x 25 =
    // 18.5, so 18, and shade 0 at 0.001 gives 30.97, so 30.
    fsubnosh(0, 1, 0, 0);
    ASSERT_EQ(target.drawings().size(), 2u);
    EXPECT_EQ(target.drawings()[1].brush.stipple, c.stipple) << c.shade << " " << c.f;
  }
}

TEST_F(Primitives, ScreenFillsTakeTheCurrentColourForBrushAndPen) {
  screen();
  // The fill replaces the pen's colour but must keep this width.
  bc.pen.width = 3;
  wxgen.curcolor = 0x00ff00;
  bc.curcolor = 5;
  wxgen.pts2[0] = {1, 2};
  bc.npolpts = 1;
  fsubnosh(0, 2, 0, 0);
  // A forced pattern on the colour screen still uses the stipple of the shade, with the
  // screen pen in the current colour.
  fsubnosh(0, 2, 0, 1);
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].brush, DrawBrush::solid(0x00ff00));
  EXPECT_EQ(d[0].pen, DrawPen::solid(0x00ff00, 3));
  EXPECT_EQ(d[1].brush, DrawBrush::solid(0xffffff));
  EXPECT_EQ(d[2].brush, DrawBrush::stippled(0, 10));
  EXPECT_EQ(d[2].pen, DrawPen::solid(0x00ff00, 3));
}

TEST_F(Primitives, FillWithFadingAndDimmingOnTheScreen) {
  screen();
  bc.fading = 1;
  bc.colfactor = 0.25;
  bc.dimresult = 1;
  wxgen.curcolor = 0x4080c0;
  bc.npolout = 0;
  // The new colour is written back to wxgen.curcolor. The top channel goes from 0xc0 = 192 to 48
  // and then to 12 = 0x0c.
  fsubnosh(0, 1, 0, 0);
  // Faded to 0x102030, then dimmed to a quarter of the way from the black background.
  EXPECT_EQ(wxgen.curcolor, 0x04080cu);
  ASSERT_EQ(target.drawings().size(), 1u);
  EXPECT_EQ(target.drawings()[0].brush, DrawBrush::solid(0x04080c));
}

TEST_F(Primitives, EllipseFillTakesTheAtomsRimPen) {
  _inat atoms[1] = {};
  atoms[0].rimcol = 0x0000ff;
  atoms[0].rimpat = 15;
  atoms[0].linewidth = 0.05;
  _gnatom gen[2] = {};
  // Atom numbers count from 1: the third argument 2 below selects gen[1], whose inatno 1 leads to
  // atoms[0].
  gen[1].inatno = 1;
  inat = atoms;
  gnatom = gen;
  bc.natom = 1;
  bc.ngnatom = 2;
  screen();
  bc.atomrims = 1;
  bc.lwatomon = 1;
  bc.ovalrect = {50, 60, 20, 20};
  wxgen.curcolor = 0xff0000;
  fsubnosh(1, 0, 2, 0);
  // The globals point at local arrays, so they are cleared before the assertions; a failing ASSERT
  // returns from the test at once.
  inat = nullptr;
  gnatom = nullptr;
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].str(), "ellipse 50 60 20 20");
  EXPECT_EQ(d[0].brush, DrawBrush::solid(0xff0000));
  EXPECT_EQ(d[0].pen, DrawPen::solid(0x0000ff, 4));  // 0.05 in at 72 dpi
}

TEST_F(Primitives, PostScriptFillsWriteColourThenFill) {
  wxgen.outdevice = 2;
  wxgen.curcolor = 0xff0000;
  bc.colfactor = 1;
  fsubnosh(0, 1, 0, 0);
  wxgen.psbw = 1;
  bc.curcolor = 5;
  // Shade 5 is written as the grey 1 - 5/15 = 0.667.
  fsubnosh(0, 1, 0, 0);
  bc.fading = 1;
  bc.colfactor = 0.5;
  fsubnosh(0, 1, 0, 0);
  EXPECT_EQ(pslines(), (Lines{" 0.000 0.000 1.000 q", "f", "0.667 g", "f", "0.550 g", "f"}));
}

// ---- wide lines and polylines

TEST_F(Primitives, WdlineIsAPolygonWithRoundEnds) {
  wxgen.outdevice = 1;
  wxgen.devkind = 1;
  bc.penwidth = 0.02;  // half width 3 dots at 300 dpi
  // The outline has two long sides at y = 23 and 17, five arc points at each end and the first
  // point repeated to close it. The ends reach 3 dots past the line, to x = 7 and 113.
  wdline(0, 10, 20, 110, 20);
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 2u);  // white ground, then the pattern
  EXPECT_EQ(d[1].str(),
            "polygon 15: 10 23, 110 23, 112 23, 113 22, 113 20, 113 19, 112 17, 110 17, "
            "10 17, 9 17, 7 19, 7 20, 7 22, 9 23, 10 23");
  EXPECT_EQ(bc.linestyle, 15);
  EXPECT_EQ(bc.bwpatfill, 0);  // put back
  target.reset();
  // Equal end points give the line no direction, so nothing at all may be sent.
  wdline(0, 5, 5, 5, 5);
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(Primitives, FrpolyDrawsWideBlackAndWhitePrinterLinesPieceByPiece) {
  wxgen.outdevice = 1;
  wxgen.devkind = 1;
  wxgen.pts1[0] = {0, 0};
  wxgen.pts1[1] = {100, 0};
  wxgen.pts1[2] = {100, 100};
  bc.npolout = 3;
  bc.penwidth = 0.02;
  frpoly(1);
  EXPECT_EQ(drawn(), Lines{"polyline 3: 0 0, 100 0, 100 100"});
  target.reset();
  wxgen.bwout = 1;
  // Splitting into pieces needs a black-and-white printer, polyfill 1 and a shade lighter than
  // black. If one of these does not hold, as before and after this step, a single polyline is
  // drawn.
  bc.polyfill = 1;
  bc.curcolor = 8;
  frpoly(1);
  EXPECT_EQ(target.drawings().size(), 4u);  // two segments, each ground and pattern
  target.reset();
  bc.curcolor = 15;  // black lines need no pattern
  frpoly(1);
  EXPECT_EQ(target.drawings().size(), 1u);
}

TEST_F(Primitives, NothingIsDrawnWithoutADevice) {
  // Reaching the end without a crash is the whole check. The last argument of fsubnosh also sends
  // it down the forced pattern path.
  wxgen.curdc = nullptr;
  screen();
  scrplt(0, 0, 1, 1, 0);
  setcolin();
  fsubnosh(0, 1, 0, 1);
  frpoly(1);
  SUCCEED();
}

TEST(DevMap, OneMapServesEveryDevice) {
  // This test does not use the fixture, so it clears wxgen itself before setting each value the
  // map reads.
  wxgen = _wxgen{};
  wxgen.scrscale = 10;
  wxgen.prscale = 20;
  wxgen.xcen = 50;
  wxgen.ycen = 40;
  wxgen.orgx = 300;
  wxgen.orgy = 200;
  wxgen.aspect = 1.5;
  wxgen.upright = 1;
  wxgen.disph = 1;
  wxgen.dispv = 2;
  _point s = devpoint(DevMap::Screen, 0.25, -0.25);
  EXPECT_EQ(s.x, 63);  // 50 + 12.5, half away from zero
  EXPECT_EQ(s.y, 23);  // 40 - 17.5
  _point p = devpoint(DevMap::Page, 0.25, -0.25);
  EXPECT_EQ(p.x, 338);  // 300 + 1.5 x 25 = 337.5
  EXPECT_EQ(p.y, 165);
  // Turned, the vertical coordinate 2 - 0.25 = 1.75 gives the device x, and the horizontal 1.25
  // gives y = 200 + 20 x 1.25 = 225, now growing downward.
  wxgen.upright = 0;
  p = devpoint(DevMap::Page, 0.25, -0.25);
  EXPECT_EQ(p.x, 353);  // 300 + 1.5 x 35 = 352.5
  EXPECT_EQ(p.y, 225);
  wxgen.outdevice = 0;
  // Without an explicit map, outdevice 0 selects the screen one: 50 + 10 x 1.25 x 2 = 75.
  EXPECT_EQ(devpoint(0.25, -0.25, 2).x, 75);  // the label factor acts on the screen x only
}

}  // namespace
