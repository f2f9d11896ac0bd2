// Raster pictures without a display: the file types, the bitmap of a frame, the layout of a
// single picture and of a stereo pair, and what one picture of rock salt draws onto a
// recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "output/outputdevices.h"
#include "output/raster.h"
#include "render2d/drawtarget.h"
#include "settings/defaults.h"
#include "strfile/openfile.h"
#include "tests/strfile/strmodel.h"

namespace {

// Types 1 to 4 have rows of their own. The values 0, 9 and -1 lie outside them on both sides and
// must give the PNG row, so a bad setting still yields a usable type.
TEST(RasterTypes, TableByTypeAndPngForAnyOther) {
  const struct {
    int rasttype;
    const char* description;
    const char* extension;
    int kind;
  } rows[] = {{1, "Windows bitmap file", "bmp", RasterKind::bmp}, {2, "PC Paintbrush file", "pcx", RasterKind::pcx},
              {3, "TIFF File", "tif", RasterKind::tif},           {4, "PNG File", "png", RasterKind::png},
              {0, "PNG File", "png", RasterKind::png},            {9, "PNG File", "png", RasterKind::png},
              {-1, "PNG File", "png", RasterKind::png}};
  for (const auto& r : rows) {
    const RasterType& t = rastertype(r.rasttype);
    EXPECT_STREQ(t.description, r.description) << r.rasttype;
    EXPECT_STREQ(t.extension, r.extension) << r.rasttype;
    EXPECT_EQ(t.kind, r.kind) << r.rasttype;
  }
}

// Sides are rounded first and then checked against 1 to 32767. So 0.5 becomes 1 and passes while
// 0.49 becomes 0 and is refused; 32767.49 still fits, but 32767.5 would round to 32768. NaN and
// infinity are refused as well.
TEST(RasterTypes, BitmapOfAFrameIsRoundedAndBounded) {
  const struct {
    double across, down;
    bool ok;
    int w, h;
  } rows[] = {{288, 288, true, 288, 288},  {400.4, 300.5, true, 400, 301},     {0.5, 1, true, 1, 1},
              {32767, 2, true, 32767, 2},  {32767.49, 2, true, 32767, 2},      {0, 288, false, 0, 0},
              {288, -5, false, 0, 0},      {0.49, 10, false, 0, 0},            {1e9, 288, false, 0, 0},
              {288, 32767.5, false, 0, 0}, {std::nan(""), 288, false, 0, 0},   {288, HUGE_VAL, false, 0, 0}};
  for (const auto& r : rows) {
    // No accepted frame can give -7, so finding it afterwards proves that a refused size left both
    // outputs untouched.
    int w = -7, h = -7;
    EXPECT_EQ(rasterbitmapsize(r.across, r.down, w, h), r.ok) << r.across << " x " << r.down;
    if (r.ok) {
      EXPECT_EQ(w, r.w);
      EXPECT_EQ(h, r.h);
    } else {
      EXPECT_EQ(w, -7) << "left as it was";
    }
  }
}

// Rock salt calculated from the example, drawn onto a recording device as a raster run
// draws it.
class RasterPicture : public ::testing::Test {
 protected:
  // The settings are globals shared by all tests, so each test starts from a cleared structure and
  // fixed values. A failed assertion here keeps the test body from running on a structure that was
  // not read.
  void SetUp() override {
    clearstructure();
    initatoms();
    installoutputdevices();
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    wxgen.titlelet.show = 0;
    atmlet.show = 0;
    bc.markon = 0;
    bc.gridon = 0;
    wxgen.drawmode = DrawMode::single2d;
    wxgen.stereo = 0;
    wxgen.rastbits = 24;
    wxgen.bwout = 0;
    wxgen.devdpi = wxgen.scaledpi = wxgen.rastdpi = 96;
    wxgen.upright = 1;
    wxgen.backcolor = 0x336699;
  }
  // The recorder may still hold a reference to a vector local to the finished test body, so it is
  // removed before anything can call it again.
  void TearDown() override {
    setStubRecorder(nullptr);
    wxgen.curdc = nullptr;
    clearstructure();
  }
  // One picture of `source`, across x down dots, as the raster file's run makes it.
  RecordTarget picture(int source = 0, double across = 288, double down = 288) {
    RecordTarget t;
    // The origin is set first: presegloop gets only the width, yet the image centre it leaves also
    // has the height's half.
    rasterorigin(across, down);
    bool stereo = false;
    // For a pattern presegloop leaves the flag alone, so it stays false here even when
    // wxgen.stereo is 1.
    const unsigned background = presegloop(source, stereo, across);
    wxgen.curdc = &t;
    rasterdevice();
    // The rounded width and height come first, but the unrounded sizes at the end are passed with
    // down before across.
    drawforraster(background, source, static_cast<int>(std::lround(across)), static_cast<int>(std::lround(down)),
                  stereo, down, across);
    // The target is a local variable, so the global pointer to it must not outlive this call.
    wxgen.curdc = nullptr;
    return t;
  }
  static int count(const RecordTarget& t, RecordTarget::Op op) {
    int n = 0;
    for (const auto& c : t.calls) n += c.op == op;
    return n;
  }
  // Horizontal extent of the ellipses (atoms) drawn left and right of x = split.
  static void atomcentres(const RecordTarget& t, int split, double& left, double& right) {
    // The limits start inverted so that the first point replaces both. A side without points keeps
    // them, and their sum gives a centre of 0.
    int lmin = 1 << 30, lmax = -(1 << 30), rmin = 1 << 30, rmax = -(1 << 30);
    for (const auto& c : t.calls) {
      if (c.op != RecordTarget::Ellipse && c.op != RecordTarget::Polygon) continue;
      for (size_t i = 0; i < c.args.size(); i += 2) {
        const int x = c.args[i];
        if (c.op == RecordTarget::Polygon && i == 0) continue;  // the point count
        if (x < split) {
          lmin = std::min(lmin, x);
          lmax = std::max(lmax, x);
        } else {
          rmin = std::min(rmin, x);
          rmax = std::max(rmax, x);
        }
      }
    }
    // The middle of the extremes does not depend on how many atoms lie where: points from 100 to
    // 188 give 144.
    left = (lmin + lmax) / 2.0;
    right = (rmin + rmax) / 2.0;
  }
};

TEST_F(RasterPicture, SinglePictureAboutTheFrameCentreOnTheBackground) {
  // The origin is half the unrounded size, 400.4 / 2 = 200.2, not half of the 400 dots the bitmap
  // would have.
  rasterorigin(400.4, 300.5);
  EXPECT_DOUBLE_EQ(wxgen.orgx, 200.2);
  EXPECT_DOUBLE_EQ(wxgen.orgy, 150.25);
  EXPECT_EQ(wxgen.aspect, 1.0);
  // Both resort and the stereo flag start at the opposite of the expected result, so the checks
  // show that presegloop really writes them.
  bc.resort = 1;
  bool stereo = true;
  EXPECT_EQ(presegloop(0, stereo, 400.4), 0x336699u);
  EXPECT_FALSE(stereo);
  EXPECT_DOUBLE_EQ(wxgen.imgcenx, 200.2);
  EXPECT_DOUBLE_EQ(wxgen.imgceny, 150.25);
  EXPECT_EQ(wxgen.imgshift, 0);
  EXPECT_EQ(wxgen.nviews, 1);
  EXPECT_EQ(bc.resort, 0u);
  EXPECT_GT(wxgen.prscale, 0);
  // The 1-bit size gives white, and the patterns always do.
  wxgen.rastbits = 1;
  EXPECT_EQ(presegloop(0, stereo, 400.4), bc.whitecref);
  wxgen.rastbits = 24;
  stereo = true;
  EXPECT_EQ(presegloop(1, stereo, 400.4), bc.whitecref);
  EXPECT_TRUE(stereo) << "not touched for a pattern";

  const RecordTarget t = picture();
  ASSERT_FALSE(t.calls.empty());
  EXPECT_EQ(t.calls.front().op, RecordTarget::Clear);
  EXPECT_EQ(t.calls.front().args, std::vector<int>{0x336699});
  EXPECT_EQ(wxgen.outdevice, OutDevice::printer);
  EXPECT_EQ(wxgen.devkind, DevKind::raster);
  double left, right;
  // The split lies far right of a picture 288 dots wide, so all atoms count as left and the right
  // value goes unused.
  atomcentres(t, 1 << 20, left, right);
  EXPECT_NEAR(left, 144, 3) << "the structure about the centre";
}

TEST_F(RasterPicture, BlackAndWhiteAndPatternsClearToWhite) {
  wxgen.bwout = 1;
  RecordTarget t = picture();
  EXPECT_EQ(t.calls.front().args, std::vector<int>{static_cast<int>(bc.whitecref)});
  // With colour on again and the background still 0x336699, the white below can only come from the
  // pattern.
  wxgen.bwout = 0;
  std::vector<std::string> calls;
  setStubRecorder([&](const std::string& c) { calls.push_back(c); });
  for (int source : {1, 2}) {
    wxgen.stereo = 1;
    t = picture(source, 288, 200);
    EXPECT_EQ(t.calls.front().args, std::vector<int>{static_cast<int>(bc.whitecref)});
    EXPECT_EQ(count(t, RecordTarget::Ellipse), 0) << "no structure under a pattern";
  }
  // The calls carry the frame's 288 x 200 dots and the 96 dpi of the fixture, once per source and
  // in the order of the loop.
  EXPECT_EQ(calls, (std::vector<std::string>{"wxdmspec(288,200,0,96,0)", "wxprspec(288,200,0,96,0)"}));
}

TEST_F(RasterPicture, StereoViewsAtQuarterAndThreeQuartersAndTheViewComesBack) {
  wxgen.drawmode = DrawMode::pair2d;
  wxgen.stereo = 1;
  wxgen.stangle = 3;
  wxgen.titlelet.show = 1;
  const std::vector<double> before(&bc.gnxyz[0][0], &bc.gnxyz[0][0] + 3 * bc.ngnatom);
  double xtocart[3][3];
  std::memcpy(xtocart, bc.xtocart, sizeof xtocart);
  const RecordTarget t = picture(0, 600, 300);
  EXPECT_EQ(wxgen.nviews, 2);
  // A quarter of 600 is 150, and the shift of 150 either side of the middle at 300 puts the views
  // at 150 and 450.
  EXPECT_DOUBLE_EQ(wxgen.imgcenx, 150);
  EXPECT_DOUBLE_EQ(wxgen.imgshift, 150);
  double left, right;
  atomcentres(t, 300, left, right);
  // Each view is turned the other way about its own centre.
  EXPECT_NEAR(left, 150, 8);
  EXPECT_NEAR(right, 450, 8);
  // Turning may move each view's extent by some dots, but the opposite turns cancel in the sum:
  // 147 and 453 still make 600.
  EXPECT_NEAR(left + right, 600, 1);
  EXPECT_DOUBLE_EQ(wxgen.orgx, 300) << "back at the image centre";
  // The tolerance leaves room for rounding, as positions turned and turned back need not match bit
  // for bit.
  for (int i = 0; i < 3 * bc.ngnatom; ++i) EXPECT_NEAR((&bc.gnxyz[0][0])[i], before[i], 1e-9) << i;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(bc.xtocart[r][c], xtocart[r][c], 1e-9);
  EXPECT_EQ(bc.shadinit, 0);
  // One title for the pair.
  std::string title(wxgen.title, strnlen(wxgen.title, sizeof wxgen.title));
  // Two views are drawn, so a title drawn with each of them would be counted twice.
  int titles = 0;
  for (const auto& c : t.calls) titles += c.op == RecordTarget::Text && c.text == title;
  EXPECT_EQ(titles, 1);
}

TEST_F(RasterPicture, WhatTheScreenAddsAfterTheSceneIsDrawnToo) {
  // Labels after all atoms, the atom marks and the scale grid each add drawing.
  const int plain = static_cast<int>(picture().drawings().size());
  atmlet.show = 1;
  atmlet.sequence = 1;
  const RecordTarget labelled = picture();
  int labels = 0;
  for (const auto& c : labelled.calls) labels += c.op == RecordTarget::Text && (c.text == "Na1" || c.text == "Cl1");
  EXPECT_GT(labels, 0) << "labels following all atoms";
  // Each extra is switched off before the next is tried, so that any rise above the plain count
  // belongs to one extra alone.
  atmlet.show = 0;
  bc.markon = 1;
  bc.marktype = 2;  // the images of input atom 1
  bc.markopt[1] = 1;
  bc.marksize = 0.1;
  EXPECT_GT(static_cast<int>(picture().drawings().size()), plain) << "atom marks";
  bc.markon = 0;
  bc.gridon = 1;
  EXPECT_GT(static_cast<int>(picture().drawings().size()), plain) << "scale grid";
  // A stale stop flag of an earlier output does not blank the picture.
  bc.gridon = 0;
  wxgen.calcerr = 1;
  // An equal count shows the whole scene was drawn; a run that heeded the old flag would record
  // fewer drawings.
  EXPECT_EQ(static_cast<int>(picture().drawings().size()), plain);
}

}  // namespace
