// Thermal ellipsoids on the recording device: the silhouette and outline, the principal
// ellipses with their hidden halves, axes, dashes and octant lines, spheres, and atoms whose
// axes cannot be formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/uimessages.h"
#include "render2d/devmap.h"
#include "render2d/ellipsoid.h"
#include "render_fixture.h"

using Lines = std::vector<std::string>;

namespace {

class Ellipsoid : public RenderTest {
 protected:
  _inat atoms[1] = {};
  _elip tf[1] = {};
  _gnatom gen[1] = {};
  double xyz[1][3] = {};

  void SetUp() override {
    RenderTest::SetUp();
    for (int k = 1; k <= 5; ++k) bc.bisfac[k - 1] = 1 / std::sqrt(2 + 2 * std::cos(M_PI / std::pow(2.0, k)));
    bc.ortprime[0] = 1.25;
    bc.ortprime[1] = 0.5;
    bc.ortprime[2] = 0.2;
    bc.ortscale = 1;
    bc.ortdefrad = 0.1;
    bc.ellscal = 1;
    bc.ortnplane = 1;
    bc.ortndot = 0;
    bc.ortnline = 0;
    bc.ortndash = 0;
    bc.ortdisp = 0;
    bc.projfac = 1;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 100;
    // Cubic, a = 10, with a along the depth, b across and c up.
    for (int i = 0; i < 3; ++i) {
      bc.xtocart[i][i] = 10;
      bc.carttox[i][i] = 0.1;
      bc.metric[i][i] = 100;
    }
    bc.nsymmat = 1;
    smat[0] = _smat{};
    for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
    atoms[0].fillcol = 0x00ff00;
    atoms[0].rimcol = 0x0000ff;
    atoms[0].rimpat = 15;
    inat = atoms;
    elip = tf;
    bc.natom = 1;
    bc.hastfac = 1;
    gen[0].inatno = 1;
    gen[0].symop = 1;
    gen[0].plotcode = 1;
    gnatom = gen;
    bc.gnxyz = xyz;
    bc.ngnatom = 1;
    // U = diag(0.01, 0.04, 0.09): 0.1 deep, 0.2 across, 0.3 up.
    uform(8, {0.01, 0.04, 0.09, 0, 0, 0});
  }
  void TearDown() override {
    ortpicture(false);
    inat = nullptr;
    elip = nullptr;
    gnatom = nullptr;
    bc.gnxyz = nullptr;
    RenderTest::TearDown();
  }

  void uform(int type, std::initializer_list<double> c) {
    std::copy(c.begin(), c.end(), tf[0].coef);
    tf[0].tftype = type;
  }

  void run() {
    target.reset();
    pendingcalls().clear();
    ortprep();
    ortdraw();
    ortat(1);
  }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }
};

TEST_F(Ellipsoid, SilhouetteAndOutline) {
  run();
  auto polys = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  // 0.3 scaled: every 4th of the 129 table points, closed.
  ASSERT_EQ(polys[0].args.size(), 2u * 34);
  EXPECT_EQ(polys[0].brush.colour, 0x00ff00u);
  EXPECT_EQ(ofkind(RecordTarget::Line).size(), 32u);
  EXPECT_EQ(ofkind(RecordTarget::Line)[0].pen.colour, 0x0000ffu);
  // The outline is the ellipse of the horizontal 0.2 and vertical 0.3 semi-axes.
  int minx = 1 << 30, maxx = -minx, miny = minx, maxy = -minx;
  for (size_t i = 0; i < polys[0].args.size(); i += 2) {
    minx = std::min(minx, polys[0].args[i]);
    maxx = std::max(maxx, polys[0].args[i]);
    miny = std::min(miny, polys[0].args[i + 1]);
    maxy = std::max(maxy, polys[0].args[i + 1]);
  }
  _point right = devpoint(0.2, 0, 1), left = devpoint(-0.2, 0, 1), up = devpoint(0, 0.3, 1), down = devpoint(0, -0.3, 1);
  EXPECT_NEAR(maxx - minx, std::abs(right.x - left.x), 1);
  EXPECT_NEAR(maxy - miny, std::abs(up.y - down.y), 1);
}

TEST_F(Ellipsoid, PlanesDotsAxesAndDashes) {
  // Per principal ellipse, every 4th table point: a visible half of 16 lines; the outline 32
  // lines.
  struct Case {
    const char* what;
    int nplane, ndot, nline, ndash;
    double disp;
    size_t lines;
  };
  const Case cases[] = {
      {"NPLANE 4, no hidden halves", 4, 0, 0, 0, 0, 32 + 3 * 16},
      {"NPLANE 2: two ellipses, no outline", 2, 0, 0, 0, 0, 2 * 16},
      {"NPLANE 3", 3, 0, 0, 0, 0, 3 * 16},
      {"hidden halves solid", 4, -1, 0, 0, 0, 32 + 3 * (16 + 17)},
      // Dots at positions 65, 73, ... 129 on each ellipse and 1, 9, ... 129 on the outline.
      {"NDOT 3", 4, 3, 0, 0, 0, 3 * (16 + 9) + 17},
      {"NDOT 6 refines the table for the dots", 1, 6, 0, 0, 0, 129},
      {"axis and two octant lines", 4, 0, 3, 0, 0, 32 + 3 * (16 + 1 + 2)},
      {"five dashes on the hidden axis", 4, 0, 0, 5, 0, 32 + 3 * (16 + 5)},
      // Retraced twice each way through 17 points; the axis a band of three lines twice; dots
      // as crosses of four lines. The hidden solid half starts with the point it continues from.
      {"DISP retraces", 2, 0, 0, 0, 0.01, 2 * (16 + 4 * 17)},
      {"DISP bands the axis", 2, 0, 1, 0, 0.01, 2 * (16 + 4 * 17 + 6)},
      {"DISP dots are crosses", 1, 3, 0, 0, 0.01, 17 * 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bc.ortnplane = c.nplane;
    bc.ortndot = c.ndot;
    bc.ortnline = c.nline;
    bc.ortndash = c.ndash;
    bc.ortdisp = c.disp;
    run();
    EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 1u);
    EXPECT_EQ(ofkind(RecordTarget::Line).size(), c.lines);
  }
}

TEST_F(Ellipsoid, PointDensityFollowsTheLargestScaledAmplitude) {
  struct Case {
    double scale;
    size_t points;  // of the closed silhouette
  };
  // Amplitude 0.3 times the scale: below 0.2, from 0.2, 0.5 and 1.25.
  for (const auto& c : {Case{0.6, 18}, Case{1.0, 34}, Case{2.0, 66}, Case{5.0, 130}}) {
    bc.ellscal = std::max(c.scale, 0.7);
    if (c.scale < 0.7)
      uform(8, {0.0025, 0.01, 0.0225, 0, 0, 0});  // 0.15 x 0.7
    else
      uform(8, {0.01, 0.04, 0.09, 0, 0, 0});
    run();
    auto polys = ofkind(RecordTarget::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].args.size(), 2 * c.points) << c.scale;
  }
}

TEST_F(Ellipsoid, ThickenedOutlineGrowsWithDepth) {
  bc.ortdisp = 0.01;
  bc.ortda0 = 0.02;  // 0.02 / 0.01 + 0.5: two further outlines, each going on from the last point
  run();
  EXPECT_EQ(ofkind(RecordTarget::Line).size(), 32u + 2 * 33);
}

TEST_F(Ellipsoid, SpheresGetSilhouetteAndOutlineOnly) {
  struct Case {
    const char* what;
    int type;
    double c11;
    int isospheres;
    int nplane;
  };
  const Case cases[] = {
      {"sphere of given radius, NPLANE 4", 7, 0.3, 0, 4},
      {"sphere of given radius, NPLANE 0", 7, 0.3, 0, 0},
      {"isotropic U shown as a sphere", 10, 0.09, 1, 4},
      {"isotropic U with NPLANE 0", 10, 0.09, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    uform(c.type, {c.c11, 0, 0, 0, 0, 0});
    bc.isospheres = c.isospheres;
    bc.ortnplane = c.nplane;
    run();
    EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 1u);
    EXPECT_EQ(ofkind(RecordTarget::Line).size(), 32u);
  }
  // Without "iso as spheres" an isotropic atom gets its principal ellipses.
  bc.isospheres = 0;
  bc.ortnplane = 4;
  run();
  EXPECT_EQ(ofkind(RecordTarget::Line).size(), 32u + 3 * 16);
  // NPLANE 0 draws no ellipsoid (only the bonds).
  bc.ortnplane = 0;
  run();
  EXPECT_TRUE(target.drawings().empty());
}

TEST_F(Ellipsoid, AtomWithoutAxesIsSkippedAndLoggedOncePerPicture) {
  ScopedScriptedUi ui;
  ortprep();
  gen[0].symop = 2;  // only one operation
  ortdraw();
  ortat(1);
  ortat(1);
  EXPECT_TRUE(target.drawings().empty());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(ui.logged, (Lines{"Symmetry number out of range", "Error in drawing ellipsoid "}));
  ortdraw();  // the next picture
  ortat(1);
  EXPECT_EQ(ui.logged.size(), 4u);
}

TEST_F(Ellipsoid, UnusableTensorsNeverGiveNaNPoints) {
  struct Case {
    const char* what;
    int type;
    double c[6];
  };
  const Case cases[] = {
      {"NaN", 8, {0.01, 0.04, NAN, 0, 0, 0}},
      {"1e300", 8, {1e300, 1e300, 1e300, 1e300, 0, 0}},
      {"type 12", 12, {0.01, 0.04, 0.09, 0, 0, 0}},
      {"not positive definite", 8, {0.01, 0.01, -0.01, 0, 0, 0}},
  };
  bc.ortnplane = 4;
  bc.ortndot = -1;
  bc.ortnline = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedScriptedUi ui;
    uform(c.type, {c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]});
    run();
    for (const auto& row : bc.ortpts2)
      for (double v : row) EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 1u);
  }
}

// A tensor that is not positive definite is drawn as an atom without thermal parameters: the
// silhouette and outline of the default sphere, whatever the ellipses asked for.
TEST_F(Ellipsoid, AtomWithoutAnEllipsoidIsDrawnAsOneWithoutParameters) {
  bc.ortnplane = 4;
  bc.ortndot = -1;
  bc.ortnline = 3;
  ScopedScriptedUi ui;
  const auto drawn = [&](std::initializer_list<double> c) {
    uform(8, c);
    run();
    std::vector<std::vector<int>> calls;
    for (const auto& call : target.drawings()) calls.push_back(call.args);
    return calls;
  };
  const auto none = drawn({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 1u);
  EXPECT_EQ(ofkind(RecordTarget::Line).size(), 16u);  // every 8th point for 0.1 A
  EXPECT_EQ(drawn({0.01, 0.04, -0.005, 0, 0, 0}), none);
  EXPECT_EQ(drawn({0.01, 0.01, 0.01, 0.02, 0, 0}), none);
  EXPECT_NE(drawn({0.01, 0.04, 0.09, 0, 0, 0}), none);
}

TEST_F(Ellipsoid, OptionsFromAFileAreHeldToTheirRanges) {
  bc.ortnplane = 4;
  bc.ortnline = 500;  // would need 998 table positions
  bc.ortndot = 40;
  bc.ortndash = -3;
  bc.ellscal = 1000;
  run();
  EXPECT_EQ(bc.ortnlinew, 10);
  EXPECT_EQ(bc.ortndotw, 6);
  EXPECT_EQ(bc.ortdotstep, 1);
  EXPECT_EQ(bc.ortndashw, 0);
  EXPECT_EQ(bc.ellscalcur, 20);
}

TEST_F(Ellipsoid, RadialTableAndProjection) {
  // A circle of radius 1 in the view plane, refined fully: every point on it.
  const double s0[3] = {0, 1, 0}, s1[3] = {0, 0, 1};
  std::copy(s0, s0 + 3, bc.ortbg[0]);
  std::copy(s1, s1 + 3, bc.ortbg[1]);
  oradial(5);
  for (int i = 1; i <= 129; ++i) {
    const double* p = bc.ortpts3[i - 1];
    double angle = (i - 1) * 2 * M_PI / 128;
    EXPECT_NEAR(p[1], std::cos(angle), 1e-12) << i;
    EXPECT_NEAR(p[2], std::sin(angle), 1e-12) << i;
  }
  // Perspective: a point at depth z is scaled by vd / (vd - z).
  bc.projfac = 2;
  const double c[3] = {0, 1, 0}, org[2] = {5, 6};
  double p3[2][3] = {{2, 1, 1}, {0, 1, 1}}, p2[2][2] = {};
  proj(p3, p2, c, org, 10, 1, 2, 1);
  EXPECT_DOUBLE_EQ(p2[0][0], 2 * 2 * 10.0 / 8 + 5);
  EXPECT_DOUBLE_EQ(p2[0][1], 2 * 1 * 10.0 / 8 + 6);
  EXPECT_DOUBLE_EQ(p2[1][0], 2 * 2 + 5);
  proj(p3, p2, c, org, 0, 1, 1, 1);
  EXPECT_DOUBLE_EQ(p2[0][0], 2 * 2 + 5);  // without perspective the depth does not count
}

}  // namespace
