// The drawing driver: the order of a picture, the stereo pair, page set-up, saved scale and
// the error report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <cmath>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/uimessages.h"
#include "render2d/depthsort.h"
#include "render2d/driver.h"
#include "render_fixture.h"
#include "tests/render2d/scene.h"

using Lines = std::vector<std::string>;

namespace {

class Driver : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    wxgen.drawwid = 400;
    wxgen.drawhgt = 300;
    wxgen.xcen = 200;
    wxgen.ycen = 150;
    wxgen.backcolor = 0x203040;
    wxgen.scrscale = 25;
  }

  // The parts of a picture after the structure, in order: texts, and the lines of the marks
  // and the grid (by their colours, while they are on).
  Lines parts() const {
    Lines out;
    for (const auto& c : target.drawings()) {
      std::string part;
      if (c.op == RecordTarget::Text)
        part = "text " + c.text;
      else if (c.op == RecordTarget::Line && bc.markon && c.pen.colour == bc.markcolor)
        part = "marks";
      else if (c.op == RecordTarget::Line && bc.gridon && c.pen.colour == bc.gridcolor)
        part = "grid";
      if (!part.empty() && (out.empty() || out.back() != part)) out.push_back(part);
    }
    return out;
  }

  static int count(const std::string& call) {
    return static_cast<int>(std::count(pendingcalls().begin(), pendingcalls().end(), call));
  }

  void TearDown() override {
    freegnatom();
    freegnxyz();
    scene::clearshape();
    RenderTest::TearDown();
  }

  // One back edge and one front edge of a crystal, movable axes along the identity cell,
  // each drawn in its own colour.
  static void crystal() {
    wxgen.tol = 0.0005;
    const double corners[4][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}};
    for (int c = 0; c < 4; ++c) std::memcpy(corn[c].xyz, corners[c], sizeof corners[c]);
    bc.ncorner = 4;
    const double normals[3] = {-1, 1, -1};  // faces 1 and 3 turned away, 2 toward the viewer
    for (int f = 0; f < 3; ++f) gnfc[0][f].normal[0] = normals[f];
    bc.nfacedisp = 3;
    const int edges[2][4] = {{1, 2, 1, 3}, {3, 4, 2, 1}};  // back, front
    for (int e = 0; e < 2; ++e)
      for (int k = 0; k < 4; ++k) bc.edgetab[k][e + 1] = edges[e][k];
    bc.nedge = 2;
    rdiag(bc.xtocart);
    bc.axscale = 0.25;
    bc.axcell = 1;
    bc.backedgecol = 0x0000ff;
    bc.frontedgecol = 0x00ff00;
    bc.axescolor = 0xff0000;
    wxgen.scrdash = 14.4;
  }

  // The colour of every line drawn, as "back", "front" or "axes".
  Lines linecolours() const {
    Lines out;
    for (const auto& c : target.drawings()) {
      if (c.op != RecordTarget::Line) continue;
      unsigned rgb = c.pen.colour;
      out.push_back(rgb == 0x0000ff ? "back" : rgb == 0x00ff00 ? "front" : rgb == 0xff0000 ? "axes" : "other");
    }
    // One entry per drawn part: the dashes of a back edge count once.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  // Generated atoms drawn as points, at the given view coordinates.
  static void points(std::initializer_list<std::array<double, 3>> xyz) {
    ASSERT_EQ(nalgnatom(static_cast<int>(xyz.size())), 1);
    int i = 0;
    for (const auto& p : xyz) {
      gnatom[i] = _gnatom{};
      gnatom[i].plotcode = 4;
      for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = p[k];
      ++i;
    }
    bc.ngnatom = i;
    bc.nsortat = 1000000;
    bc.itembase = 2000000;
  }
};

TEST_F(Driver, EmptySceneClearsAndStillDrawsEdgesAxesAndTitle) {
  crystal();
  bc.nsort = 0;
  bc.backedges = 1;
  wxgen.titlelet.show = 1;
  std::strcpy(wxgen.title, "Title");
  wxgen.dashlen = 0.25;
  bc.skelover = 1;  // the scene walk would clear it
  drawatoms();
  EXPECT_EQ(bc.skelover, 1);
  ASSERT_FALSE(target.calls.empty());
  EXPECT_EQ(target.calls[0].str(), "clear 0x203040");
  EXPECT_EQ(linecolours(), (Lines{"back", "front", "axes"}));
  EXPECT_EQ(parts(), (Lines{"text Title"}));
  EXPECT_EQ(wxgen.scrdash, 18);
  EXPECT_EQ(wxgen.devkind, 0);
  EXPECT_EQ(wxgen.outdevice, 0);
  EXPECT_EQ(wxgen.fontref, 25);
  EXPECT_EQ(wxgen.ycen2, 150);
}

TEST_F(Driver, BlackAndWhiteClearsToWhite) {
  wxgen.bwout = 1;
  bc.whitecref = 0xfefefe;
  drawatoms();
  ASSERT_FALSE(target.calls.empty());
  EXPECT_EQ(target.calls[0].str(), "clear 0xfefefe");
}

TEST_F(Driver, PictureOrderFollowsCrystalAndAtomsChoice) {
  struct Case {
    const char* what;
    int crysatoms, backedges;
    Lines lines;
    int draws;
  };
  const Case cases[] = {
      {"crystal and atoms", 0, 1, {"back", "front", "axes"}, 1},
      {"no back edges", 0, 0, {"front", "axes"}, 1},
      {"atoms only", 1, 1, {"axes"}, 1},
      {"crystal only", 2, 1, {"back", "front", "axes"}, 0},
  };
  crystal();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pendingcalls().clear();
    target.reset();
    bc.crysatoms = c.crysatoms;
    bc.backedges = c.backedges;
    bc.nsort = 5;
    bc.resort = 1;
    bc.skelover = 1;  // the scene walk clears it
    plmast();
    EXPECT_EQ(linecolours(), c.lines);
    EXPECT_EQ(bc.skelover == 0, c.draws == 1);
  }
}

TEST_F(Driver, EdgesTakeTheirWidthAndColourFirst) {
  bc.nedge = 4;
  bc.backedges = 1;
  bc.lwedge = 0.03;
  bc.backedgecol = 0x0000ff;
  bc.frontedgecol = 0x00ff00;
  plmast();
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_EQ(target.calls[0].str(), "pen solid 0x0000ff 2");
  EXPECT_EQ(target.calls[1].str(), "pen solid 0x00ff00 2");
}

TEST_F(Driver, SortMarksGridAndLabelsAfterThePicture) {
  points({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}});
  bc.resort = 1;
  bc.nsort = 0;
  bc.markon = 1;
  bc.markcolor = 0x00ff00;
  bc.gridon = 1;
  bc.gridcolor = 0xff0000;
  bc.gridstep = 1;
  atmlet.show = 2;
  atmlet.sequence = 1;
  bndlet.show = 1;
  bndlet.sequence = 1;
  drawatoms();
  EXPECT_EQ(bc.nsort, 3);  // sorted before the picture
  EXPECT_EQ(sortlist()[0], 3);
  EXPECT_EQ(bc.resort, 0u);
  EXPECT_EQ(parts(), (Lines{"text 1", "text 2", "text 3", "marks", "grid"}));
  // The shading tables were not valid: built for this picture.
  EXPECT_EQ(bc.shadinit, 1);
  EXPECT_EQ(bc.nshadtab, 30);
  atmlet = _letter{};
  bndlet = _letter{};
}

TEST_F(Driver, ScreenStereoPairSharesOneScaleAndTurnsBack) {
  wxgen.stereo = 1;
  wxgen.drawmode = 1;
  wxgen.stangle = 3;
  wxgen.prxcen = 80;
  wxgen.ppmaxx = 1000;
  bc.shadinit = 1;
  points({{0, 4, 0}, {0, -4, 0}, {2, 0, 0}});
  wxgen.scalemode = 1;
  wxgen.autocentre = 1;
  wxgen.fitfac = 0.96;
  wxgen.rescale = 1;
  rdiag(wxgen.rottot);
  drawatoms();
  // The scale is fitted to half the width, before the images are placed (0.92 for the pair).
  EXPECT_NEAR(wxgen.scrscale, 0.96 * 0.92 * 100 / 4, 1e-12);
  // +3, -6, +3 degrees: the view is back where it was.
  double id[3][3];
  rdiag(id);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(wxgen.rottot[i][j], id[i][j], 1e-8);
  EXPECT_NEAR(bc.gnxyz[2][0], 2, 1e-8);
  EXPECT_NEAR(bc.gnxyz[2][1], 0, 1e-8);
  // Each image rebuilds the shading, valid or not.
  EXPECT_EQ(bc.nshadtab, 30);
  EXPECT_EQ(bc.fontfac, 1.0);  // the lettering sized for the screen
  EXPECT_EQ(wxgen.xcen, 200);
  EXPECT_EQ(wxgen.prxcen, 80);
  EXPECT_EQ(wxgen.ppmaxx, 1000);
  EXPECT_EQ(bc.shadinit, 0);
  EXPECT_EQ(bc.strotflag, 0u);
  // The last turn is +3 degrees about the depth axis (z), into the incremental rotation.
  double c = std::cos(3 * wxgen.degrad), s = std::sin(3 * wxgen.degrad);
  EXPECT_NEAR(wxgen.rotinc[0][0], c, 1e-9);
  EXPECT_NEAR(std::fabs(wxgen.rotinc[0][1]), s, 1e-9);
  EXPECT_NEAR(wxgen.rotinc[2][2], 1, 1e-12);
  EXPECT_EQ(wxgen.viewno, 3);
}

// What the screen picture is measured by without drawing is what its paint then takes: the
// extent, scale and centring of every scale mode, one image or a pair that halves the width.
TEST_F(Driver, MeasuredWithoutDrawingAsThePaintMeasures) {
  struct Case {
    const char* what;
    int stereo, drawmode, scalemode;
  };
  const Case cases[] = {
      {"one sphere", 0, 0, 0},
      {"projected extent", 0, 0, 1},
      {"fixed scale", 0, 0, 2},
      {"a pair, one sphere", 1, 1, 0},
      {"a pair, projected extent", 1, 1, 1},
      {"a stereo picture of one image", 1, 0, 1},
  };
  auto measures = [] {
    return std::array<double, 7>{wxgen.disph, wxgen.dispv, wxgen.scrscale, wxgen.hmin,
                                 wxgen.hmax,  wxgen.vmin,  wxgen.vmax};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.stereo = c.stereo;
    wxgen.drawmode = c.drawmode;
    wxgen.stangle = 3;
    wxgen.scalemode = c.scalemode;
    wxgen.autocentre = 1;
    wxgen.fitfac = 0.96;
    wxgen.rescale = 1;
    wxgen.fixscrscale = 0.5;
    wxgen.devdpi = 72;
    points({{0, 4.5, 1}, {0, -3, 2.5}, {2, 1, -1.5}});
    bc.newextent = 1;
    wxgen.disph = wxgen.dispv = wxgen.scrscale = -99;
    measurescreen();
    EXPECT_EQ(wxgen.xcen, 200);
    const std::array<double, 7> measured = measures();
    EXPECT_NE(measured[0], -99);
    EXPECT_NE(measured[2], -99);
    drawatoms();
    EXPECT_EQ(measures(), measured);
  }
}

TEST_F(Driver, PageSetUp) {
  struct Case {
    const char* what;
    int upright, stereo, scalemode;
    double aspect;
    double imgcenx, imgceny, imgshift;
    int nviews;
  };
  const double W = 2400, H = 3000;
  const Case cases[] = {
      {"upright single", 1, 0, 1, 2, W / 2 / 2, H / 2, 0, 1},
      {"turned single", 0, 0, 1, 2, H / 2, W / 2 / 2, 0, 1},
      {"upright pair", 1, 1, 1, 1, W / 4, H / 2, W / 4, 2},
      {"turned pair", 0, 1, 1, 1, H / 4, W / 2, H / 4, 2},
      {"fixed scale keeps the half extents", 1, 0, 2, 1, -1, -1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.outdevice = 1;
    wxgen.upright = c.upright;
    wxgen.stereo = c.stereo;
    wxgen.scalemode = c.scalemode;
    wxgen.aspect = c.aspect;
    wxgen.imgcenx = wxgen.imgceny = -1;
    double ox = 10.5, oy = -2.5, w = W, h = H;
    int iw, ih, ix, iy;
    prsets(ox, oy, w, h, iw, ih, ix, iy);
    EXPECT_EQ(wxgen.imgcenx, c.imgcenx);
    EXPECT_EQ(wxgen.imgceny, c.imgceny);
    EXPECT_EQ(wxgen.imgshift, c.imgshift);
    EXPECT_EQ(wxgen.nviews, c.nviews);
    EXPECT_EQ(wxgen.orgx, W / 2);
    EXPECT_EQ(wxgen.orgy, H / 2);
    EXPECT_EQ(wxgen.xcen, H / 2);  // the height goes to the x centre
    EXPECT_EQ(wxgen.ycen, W / 2);
    EXPECT_EQ(iw, 2400);
    EXPECT_EQ(ih, 3000);
    EXPECT_EQ(ix, 11);
    EXPECT_EQ(iy, -3);
  }
  EXPECT_TRUE(pendingcalls().empty());
  wxgen.outdevice = 2;
  double ox = 0, oy = 0, w = W, h = H;
  int iw, ih, ix, iy;
  ps.text.clear();
  prsets(ox, oy, w, h, iw, ih, ix, iy);
  // The PostScript page set-up first: caps and joins, and the clip of the 2400 x 3000 frame.
  const Lines lines = pslines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "1 setlinecap 1 setlinejoin");
  EXPECT_EQ(lines[4], " 2400  3000 l");
}

TEST_F(Driver, PrintedStereoPairOnATurnedPage) {
  wxgen.outdevice = 1;
  wxgen.devkind = 1;
  wxgen.upright = 0;
  wxgen.stereo = 1;
  wxgen.stangle = 2;
  wxgen.prscale = 40;
  points({{0, 4, 0}, {0, -4, 0}});
  wxgen.scalemode = 1;
  wxgen.autocentre = 1;
  wxgen.fitfac = 0.96;
  wxgen.rescale = 1;
  rdiag(wxgen.rottot);
  double ox = 0, oy = 0, w = 2400, h = 3000;
  int iw, ih, ix, iy;
  prsets(ox, oy, w, h, iw, ih, ix, iy);
  prinloop(0, 0, w, h);
  // Image 1 about orgy - H/4, image 2 about orgy + H/4; the origin is not moved back.
  EXPECT_EQ(wxgen.orgy, 1500 + 750);
  EXPECT_EQ(wxgen.orgx, 1200);
  // Each image is fitted into its half of the turned page, 750 by 1200, after its turn: the
  // second image is 2 degrees off the first view.
  EXPECT_NEAR(wxgen.prscale, 0.96 * 0.92 * 750 / (4 * std::cos(2 * wxgen.degrad)), 1e-6);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(wxgen.rottot[i][i], 1, 1e-8);
  EXPECT_EQ(bc.drawpass, 1);
  EXPECT_TRUE(parts().empty());
}

TEST_F(Driver, ImoutDrawsThroughPostScriptWhenPrintingViaPostScript) {
  wxgen.prviaps = 1;
  wxgen.prscale = 12;
  imout(0, 0, 850, 1100);
  EXPECT_EQ(wxgen.outdevice, 2);
  EXPECT_EQ(wxgen.scrscale, 12);
  EXPECT_EQ(bc.fontfac, 1.0);
  pendingcalls().clear();
  wxgen.calcerr = 1;
  imout(0, 0, 850, 1100);
  EXPECT_EQ(wxgen.outdevice, 1);
  EXPECT_TRUE(pendingcalls().empty());
}

TEST_F(Driver, SavescaleRestoresTheScreenGeometry) {
  wxgen.disph = 1;
  wxgen.dispv = 2;
  wxgen.fixscrscale = 0.5;
  savescale(0);
  wxgen.xcen = wxgen.ycen = wxgen.disph = wxgen.dispv = 0;
  wxgen.scrscale = 99;
  wxgen.devdpi = 300;
  wxgen.fixscrscale = 0;
  wxgen.scrdash = 0;
  savescale(1);
  EXPECT_EQ(wxgen.xcen, 200);
  EXPECT_EQ(wxgen.ycen, 150);
  EXPECT_EQ(wxgen.disph, 1);
  EXPECT_EQ(wxgen.dispv, 2);
  EXPECT_EQ(wxgen.scrscale, 25);
  EXPECT_EQ(wxgen.devdpi, 72);
  EXPECT_EQ(wxgen.fixscrscale, 0.5);
  EXPECT_NEAR(wxgen.scrdash, 14.4, 1e-12);
}

TEST_F(Driver, PainterrIsQuietInMotionLogsWhilePaintingElseShowsABox) {
  ScopedScriptedUi ui;
  wxgen.inmotion = 1;
  wxgen.inanim = 1;
  painterr("50% done");
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(ui.logged.empty());
  EXPECT_EQ(ui.bells, 0);
  wxgen.inmotion = 0;
  painterr("50% done");
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(ui.logged, Lines{"50% done"});
  EXPECT_EQ(ui.bells, 1);
  wxgen.inanim = 0;
  painterr("50% done");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "50% done");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(ui.logged.size(), 1u);
}

}  // namespace
