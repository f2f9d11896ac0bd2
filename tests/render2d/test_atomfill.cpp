// Shaded atoms, hatching and skeletal atoms on the recording device and in PostScript.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/matrix.h"
#include "core/uimessages.h"
#include "render2d/atomfill.h"
#include "render2d/depthsort.h"
#include "render2d/primitives.h"
#include "render2d/shading.h"
#include "render2d/zonecut.h"
#include "render_fixture.h"

using Lines = std::vector<std::string>;

namespace {

// Checks how single atoms are filled, by shading, hatching or skeletal strokes, by comparing the
// recorded calls or PostScript lines with worked-out values. The fixture aims the global atom
// tables at its own one-element arrays. A shading test then runs inishd, outline and atshad in
// that order, because outline reads what inishd prepares and atshad fills the outline left behind.
// The hatching and skeletal tests call their drawing routines directly, with only the polygon
// hatching needing an outline first.
class AtomFill : public RenderTest {
 protected:
  _inat atom[1] = {};
  _gnatom gen[1] = {};
  double xyz[1][3] = {{0, 0, 0}};

  // One unit is 50 pixels and the origin lands on (100, 100), so an atom of radius 1 spans 50 to
  // 150 on both axes. A step of 12 degrees gives 360 / 12 = 30 outline points.
  void SetUp() override {
    RenderTest::SetUp();
    bc.cirstep = 12 * wxgen.degrad;
    bc.nshadezones = 16;
    bc.darkangle = 110;
    bc.nshadelim = 31.9999;
    bc.illumvec[0] = 0.90453;
    bc.illumvec[1] = -0.30151;
    bc.illumvec[2] = 0.30151;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 50;
    atom[0].fillcol = 0x0000ff;
    atom[0].hachspace = 0.3;
    inat = atom;
    bc.natom = 1;
    gen[0].inatno = 1;
    gen[0].plotcode = 1;
    gnatom = gen;
    bc.gnxyz = xyz;
    bc.ngnatom = 1;
  }

  // The globals point into members of this fixture, which die with it, so they must be cleared
  // before the next test.
  void TearDown() override {
    inat = nullptr;
    gnatom = nullptr;
    bc.gnxyz = nullptr;
    RenderTest::TearDown();
  }

  // The uncut outline of an atom of radius r at (y, z) in point list 2, as the outline
  // drawing leaves it.
  static void outline(double r, double y, double z) {
    // Call inishd first: the point count, the zone and the direction rows all come from the
    // shading globals.
    int n = bc.nshadtab, Z = bc.curzone;
    for (int j = 1; j <= n; ++j) {
      double t = zonereach(j, Z);
      double py = y + r * (bc.shadlight[0] + bc.shadrow[3][j - 1] * t);
      double pz = z + r * (bc.shadlight[1] + bc.shadrow[4][j - 1] * t);
      addsfl(2, j, py, pz);
      // The same point is also kept as an unscaled offset from the atom centre, beside the device
      // point in list 2.
      xstr[j - 1] = py - y;
      ystr[j - 1] = pz - z;
    }
    // Repeating the first point closes the ring in both forms, so 30 directions give 31 points.
    wxgen.pts2[n] = wxgen.pts2[0];
    xstr[n] = xstr[0];
    ystr[n] = ystr[0];
    bc.npolpts = n + 1;
  }

  // Recording order is kept, so index 0 is the polygon painted first and the last one lies on top.
  std::vector<RecordTarget::Call> polygons() const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == RecordTarget::Polygon) out.push_back(c);
    return out;
  }

  std::vector<RecordTarget::Call> lines() const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == RecordTarget::Line) out.push_back(c);
    return out;
  }
};

TEST_F(AtomFill, ShadedAtomIsTheDarkestBaseThenSixteenZonesInward) {
  bc.shadeatoms = 1;
  inishd();
  outline(1, 0, 0);
  wxgen.curcolor = 0x0000ff;
  double r = 1, y = 0, z = 0;
  int flag = 0;
  atshad(r, y, z, flag);
  auto p = polygons();
  ASSERT_EQ(p.size(), 17u);
  for (const auto& c : p) EXPECT_EQ(c.args.size(), 62u);  // 31 points
  // The base has the darkest factor, 0.1: 255 * 0.1 = 25.5, which rounds to 26.
  EXPECT_EQ(p[0].brush, DrawBrush::solid(static_cast<unsigned>(rgb2cref(26, 0, 0))));
  // Zone 1, the brightest, last; each zone lies inside the one before it.
  double f1 = 0.1 + 0.9 * (1 - 0.001 / 16);
  EXPECT_EQ(p[16].brush, DrawBrush::solid(static_cast<unsigned>(rgb2cref(nint(255 * f1), 0, 0))));
  EXPECT_EQ(p[16].pen, DrawPen::solid(p[16].brush.colour, 1));
  // Shoelace sum over x, y pairs. The recorded ring repeats its first point, so no wrap-around
  // term is needed.
  auto area = [](const RecordTarget::Call& c) {
    double a = 0;
    for (size_t i = 0; i + 3 < c.args.size(); i += 2)
      a += c.args[i] * c.args[i + 3] - c.args[i + 2] * c.args[i + 1];
    return std::fabs(a) / 2;
  };
  // The extra 1 allows for corners rounded to whole pixels.
  for (size_t i = 1; i < p.size(); ++i) EXPECT_LT(area(p[i]), area(p[i - 1]) + 1) << i;
  // The brightest zone sits about the highlight, up and left of the centre (y down).
  double sx = 0, sy = 0;
  // Stopping one pair early leaves out the repeated closing point, hence the division by 30 and
  // not 31.
  for (size_t i = 0; i + 2 < p[16].args.size(); i += 2) {
    sx += p[16].args[i];
    sy += p[16].args[i + 1];
  }
  EXPECT_LT(sx / 30, 100);
  EXPECT_LT(sy / 30, 100);
}

TEST_F(AtomFill, ZonesStoppedShortFillTheBaseWithTheFinalZone) {
  bc.shadeatoms = 1;
  bc.illumvec[0] = 1;
  bc.illumvec[1] = bc.illumvec[2] = 0;
  inishd();
  // The polygon count and the zone number 12 below hold only for this index, so a different one
  // ends the test here.
  ASSERT_EQ(bc.shadeidx, 0);
  outline(1, 0, 0);
  wxgen.curcolor = 0x0000ff;
  double r = 1, y = 0, z = 0;
  int flag = 0;
  atshad(r, y, z, flag);
  auto p = polygons();
  ASSERT_EQ(p.size(), 12u);
  unsigned finalzone = 0;
  rgbatsh(0, 12, finalzone);
  EXPECT_EQ(p[0].brush.colour, finalzone);
}

TEST_F(AtomFill, BlackAndWhiteZonesAreStipplesOverAWhiteGround) {
  bc.shadeatoms = 1;
  inishd();
  outline(1, 0, 0);
  bc.bwpatfill = 1;
  bc.shadefrac = 1;
  double r = 1, y = 0, z = 0;
  int flag = 0;
  atshad(r, y, z, flag);
  auto p = polygons();
  // Twice the 17 fills of the colour case: each area is painted white and then stippled, so even
  // indices are grounds and odd ones patterns.
  ASSERT_EQ(p.size(), 34u);
  EXPECT_EQ(p[0].brush, DrawBrush::solid(0xffffff));
  EXPECT_EQ(p[1].brush, DrawBrush::stippled(0, bc.shadecur));
  int band1 = 0;
  double f;
  colfac(1, bc.zonetab0[1], bc.darkest, 1, band1, f);
  EXPECT_EQ(p[33].brush, DrawBrush::stippled(0, band1));
  EXPECT_EQ(p[33].pen, DrawPen::transparent());
}

TEST_F(AtomFill, ShadedAtomInPostScriptFillsEachZonePathInItsColour) {
  bc.shadeatoms = 1;
  bc.prefflag6 = 1;
  wxgen.outdevice = OutDevice::postscript;
  wxgen.prscale = 100;
  wxgen.orgx = wxgen.orgy = 500;
  inishd();
  outline(1, 0, 0);
  wxgen.curcolor = 0x0000ff;
  double r = 1, y = 0, z = 0;
  int flag = 0;
  atshad(r, y, z, flag);
  Lines ps = pslines();
  int fills = 0, paths = 0;
  for (const auto& l : ps) {
    fills += l == "f";
    paths += l == "n";
  }
  // There is one fill more than there are path starts: the 16 zones and the base make 17 fills,
  // but only 16 "n" lines are expected.
  EXPECT_EQ(fills, 17);
  EXPECT_EQ(paths, 16);
  // The brightest zone last: its colour just before the last fill.
  ASSERT_GE(ps.size(), 2u);
  EXPECT_EQ(ps[ps.size() - 1], "f");
  char want[64];
  double f1 = 0.1 + 0.9 * (1 - 0.001 / 16);
  // f1 is 0.99994, which three decimals turn into 1.000, so the expected line is " 1.000 0.000
  // 0.000 q".
  std::snprintf(want, sizeof want, "%6.3f%6.3f%6.3f q", f1, 0.0, 0.0);
  EXPECT_EQ(ps[ps.size() - 2], want);
  EXPECT_TRUE(target.drawings().empty());
}

TEST_F(AtomFill, CircleHatching) {
  struct Case {
    const char* what;
    int pattern;
    double spacing;
    int lines;
  };
  // Lines lie at multiples of the spacing from the centre. With 0.3 they fall at 0, 0.3, 0.6 and
  // 0.9 on either side, 7 per direction, and patterns 3 and 6 use two directions. With 0.25 the
  // lines at exactly 1 would only touch the circle, so 7 remain and not 9.
  const Case cases[] = {
      {"crossed lines", 3, 0.3, 14},
      {"spacing 0 is 0.3", 3, 0, 14},
      {"negative spacing is 0.3", 1, -1, 7},
      {"vertical lines", 2, 0.3, 7},
      {"rising diagonals", 4, 0.3, 7},
      {"both diagonals", 6, 0.3, 14},
      {"the radius a multiple of the spacing", 6, 0.25, 14},
      {"no pattern", 0, 0.3, 0},
      {"pattern above 6", 7, 0.3, 0},
      {"pattern 99", 99, 0.3, 0},
      {"negative pattern", -2, 0.3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    atom[0].hachpat = c.pattern;
    atom[0].hachspace = c.spacing;
    hachcir(0, 0, 1, 0);
    auto l = lines();
    EXPECT_EQ(static_cast<int>(l.size()), c.lines);
    EXPECT_EQ(atom[0].hachspace, c.spacing);  // the record keeps its value
    // Every chord ends on the circle of 50 pixels about (100, 100).
    for (const auto& s : l)
      for (int e = 0; e < 4; e += 2)
        EXPECT_NEAR(std::hypot(s.args[e] - 100, s.args[e + 1] - 100), 50, 1.0);
  }
}

// Hatching the 30-point outline: the same lines as on the circle, within the chord error.
TEST_F(AtomFill, OutlineHatchingFollowsThePolygon) {
  inishd();
  outline(1, 0, 0);
  // The outline is built once for all six patterns, so neither hatching routine may disturb it.
  for (int pattern : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(pattern);
    atom[0].hachpat = pattern;
    target.reset();
    hachcir(0, 0, 1, 0);
    auto circle = lines();
    target.reset();
    hachat(0, 0, 1, 0);
    auto polygon = lines();
    ASSERT_EQ(polygon.size(), circle.size());
    for (const auto& s : polygon)
      for (int e = 0; e < 4; e += 2) {
        double d = std::hypot(s.args[e] - 100, s.args[e + 1] - 100);
        // A side of the 30-gon comes nearest the centre at its middle, 50 * cos(6 degrees) = 49.7
        // pixels, less one pixel for rounding.
        EXPECT_GT(d, 50 * std::cos(6 * wxgen.degrad) - 1);
        EXPECT_LT(d, 51);
      }
  }
  atom[0].hachpat = 9;
  target.reset();
  hachat(0, 0, 1, 0);
  EXPECT_TRUE(lines().empty());
}

TEST_F(AtomFill, SkeletalAtomIsFiveStrokes) {
  // The list holds generated atom numbers counted from 1, and skelat takes a position in it, also
  // counted from 1.
  sortlist() = {1};
  bc.nsort = 1;
  bc.widthscr[1] = 2;
  xyz[0][1] = 1;  // 50 pixels right of the centre
  int pos = 1;
  skelat(pos);
  // With width w = 2 the strokes stand at -2w, -w, 0, w and 2w from x = 150. The outer two reach w
  // above and below the centre and the inner three 2w.
  Lines want = {"line 146 98 146 102", "line 148 96 148 104", "line 150 96 150 104",
                "line 152 96 152 104", "line 154 98 154 102"};
  EXPECT_EQ(drawn(), want);
  EXPECT_EQ(bc.edgenf1, 150);
  // On PostScript the same strokes are one stroked path on the page.
  target.reset();
  wxgen.outdevice = OutDevice::postscript;
  wxgen.prscale = 10;
  wxgen.orgx = 300;
  wxgen.orgy = 400;
  // With w = 3 and the centre at 300 + 10 * 1 = 310, the first stroke is at 310 - 6 = 304 and runs
  // from 400 - 3 to 400 + 3.
  bc.widthdot[1] = 3;
  skelat(pos);
  Lines ps = pslines();
  ASSERT_FALSE(ps.empty());
  EXPECT_EQ(ps.back(), "s");
  EXPECT_NE(std::find(ps.begin(), ps.end(), "  304   397 m"), ps.end());
  EXPECT_NE(std::find(ps.begin(), ps.end(), "  304   403 l"), ps.end());
  EXPECT_TRUE(target.drawings().empty());
  // The fixture's own TearDown does not empty this global list, so the test does it.
  sortlist().clear();
}

TEST_F(AtomFill, AtomsBehindTheEyeAreReportedOncePerPicture) {
  ScopedScriptedUi ui;
  wxgen.inanim = 1;
  wxgen.perspon = 1;
  wxgen.viewdist = 10;
  // The limit lies short of the viewing distance of 10: 9.6 already counts as behind, while 9.4
  // below is still drawn.
  xyz[0][0] = 9.6;
  sortlist() = {1};
  int pos = 1;
  skelat(pos);
  skelat(pos);
  EXPECT_EQ(ui.logged, Lines{"Atom(s) behind observer - increase perspective distance"});
  EXPECT_TRUE(target.drawings().empty());
  // Clearing the flag allows a new report, so the log staying at one entry shows that 9.4 was
  // accepted and not merely kept quiet.
  bc.skelover = 0;
  xyz[0][0] = 9.4;
  skelat(pos);
  EXPECT_EQ(ui.logged.size(), 1u);
  EXPECT_EQ(target.drawings().size(), 5u);
  sortlist().clear();
}

}  // namespace
