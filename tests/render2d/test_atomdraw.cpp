// Atom outlines and their cutting by bonded neighbours and thick bonds, on the recording
// device and in PostScript; cut outlines are checked against the spheres themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/uimessages.h"
#include "render2d/atomdraw.h"
#include "render2d/atomfill.h"
#include "render2d/depthsort.h"
#include "render2d/shading.h"
#include "render2d/zonecut.h"
#include "render_fixture.h"

using Lines = std::vector<std::string>;

namespace {

// Sort-list codes up to this number are atoms, and a bond is its own number added to it, so bond 1
// appears as 1000001.
constexpr int NSORTAT = 1000000;

class AtomDraw : public RenderTest {
 protected:
  // The global records point straight into these members, which live only as long as one test's
  // fixture object.
  _inat atoms[4] = {};
  _inbo inputbonds[1] = {};
  _gnatom gen[4] = {};
  _gnbond bnd[2] = {};
  double xyz[4][3] = {};

  // The base SetUp has to run first: it replaces bc and wxgen with fresh records, so values set
  // before it would be lost.
  void SetUp() override {
    RenderTest::SetUp();
    // Steps of 12 degrees close a circle in 30 steps, which gives the 31 outline points the tests
    // below count on.
    bc.cirstep = 12 * wxgen.degrad;
    bc.nshadezones = 16;
    bc.darkangle = 110;
    bc.nshadelim = 31.9999;
    bc.illumvec[0] = 0.90453;
    bc.illumvec[1] = -0.30151;
    bc.illumvec[2] = 0.30151;
    bc.nsortat = NSORTAT;
    bc.itembase = 2 * NSORTAT;
    bc.atomrims = 1;
    bc.lwatom = 0.002;
    // View y runs right and z runs up from pixel (100, 100) at 50 pixels a unit, while x points at
    // the viewer. A unit atom at the origin therefore fills pixels 50 to 150 both ways.
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 50;
    // Each atom has its own colour, so a recorded shape can be traced to the atom that drew it.
    const unsigned fills[4] = {0x0000ff, 0x00ff00, 0xff0000, 0x00ffff};
    for (int i = 0; i < 4; ++i) {
      atoms[i].radius = 1;
      atoms[i].fillcol = fills[i];
      atoms[i].rimcol = 0x000000;
      atoms[i].rimpat = 15;
      atoms[i].hachspace = 0.3;
      gen[i].inatno = i + 1;
      gen[i].plotcode = 1;
    }
    inat = atoms;
    bc.natom = 4;
    inbo = inputbonds;
    bc.nbond = 1;
    gnatom = gen;
    bc.gnxyz = xyz;
    bc.ngnatom = 1;
    gnbond = bnd;
    bc.ngnbond = 0;
  }

  // The pointers are cleared because they lead into this object: the next SetUp calls delallpt,
  // which must not find arrays that were never allocated and are gone by then.
  void TearDown() override {
    inat = nullptr;
    inbo = nullptr;
    gnatom = nullptr;
    gnbond = nullptr;
    bc.gnxyz = nullptr;
    sortlist().clear();
    bc.nsort = 0;
    RenderTest::TearDown();
  }

  // Atoms count from 0 here but from 1 in draw() and bond(). The depth must follow x, and the atom
  // count only grows, so a test can add atoms one at a time.
  void place(int i, double x, double y, double z) {
    xyz[i][0] = x;
    xyz[i][1] = y;
    xyz[i][2] = z;
    gen[i].depth = x;
    bc.ngnatom = std::max(bc.ngnatom, i + 1);
  }

  // Bond 1 between atoms 1 and 2 (from 1), length L (negative for overlapping spheres).
  void bond(double L, double radius) {
    // The size of L is the distance between the two centres, and its sign alone marks the overlap.
    // Two atoms 1.5 apart with radii of 1 get -1.5.
    bnd[0] = _gnbond{};
    bnd[0].at1 = 1;
    bnd[0].at2 = 2;
    bnd[0].spec = 1;
    bnd[0].length = L;
    inputbonds[0].radius = radius;
    bc.ngnbond = 1;
    bc.bondovflag = 1;
    // Both atoms and the bond are listed, and nsort must agree with the length of the list.
    sortlist() = {1, 2, NSORTAT + 1};
    bc.nsort = 3;
  }

  void draw(int a) { soverat(a); }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }

  // Unit-disc boundary points of zone k where it was cut.
  struct Pt {
    double y, z;
  };
  // Walks the rays of the shade table and keeps those whose present reach in zone k is shorter
  // than the uncut reach in shadrow[2]. The point is the common origin shadlight plus the ray's
  // direction times its reach; the 1e-9 margin keeps rounding from passing as a cut.
  static std::vector<Pt> cutpoints(int k) {
    std::vector<Pt> out;
    for (int j = 1; j <= bc.nshadtab; ++j) {
      double t = zonereach(j, k);
      if (t < bc.shadrow[2][j - 1] - 1e-9)
        out.push_back({bc.shadlight[0] + bc.shadrow[3][j - 1] * t, bc.shadlight[1] + bc.shadrow[4][j - 1] * t});
    }
    return out;
  }
};

TEST_F(AtomDraw, UncutUnshadedAtomIsOneEllipseWithTheFillBrushAndTheRimPen) {
  inishd();
  place(0, 0, 0, 0);
  draw(1);
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].str(), "ellipse 50 50 100 100");
  EXPECT_EQ(d[0].brush, DrawBrush::solid(0x0000ff));
  EXPECT_EQ(d[0].pen, DrawPen::solid(0x000000, 1));
}

// Equal spheres at y = 0 and y = 1.5 meet at y = 0.75, which at 40 pixels a unit is pixel column
// 100 + 30 = 130. The first atom must stay left of it and the second right of it.
TEST_F(AtomDraw, OverlappingAtomsAtOneDepthAreCutAlongTheirCommonChord) {
  wxgen.scrscale = 40;
  inishd();
  place(0, 0, 0, 0);
  place(1, 0, 1.5, 0);
  place(2, 0, 4, 0);
  bond(-1.5, 0);
  draw(1);
  draw(2);
  auto polys = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(polys.size(), 2u);
  for (int a = 0; a < 2; ++a) {
    // 31 points with two coordinates each; the even entries are the columns.
    ASSERT_EQ(polys[a].args.size(), 62u);
    EXPECT_EQ(polys[a].brush.colour, atoms[a].fillcol);
    for (size_t i = 0; i < polys[a].args.size(); i += 2) {
      if (a == 0) {
        EXPECT_LE(polys[a].args[i], 130);
      } else {
        EXPECT_GE(polys[a].args[i], 130);
      }
    }
  }
  EXPECT_EQ(ofkind(RecordTarget::Polyline).size(), 2u);  // the rims follow the cut
  // The reaches are back: an unbonded atom next is a whole ellipse.
  target.reset();
  // Atom 3 sits at y = 4, so its centre is at column 260 and its box starts at 260 - 40 = 220.
  draw(3);
  ASSERT_EQ(target.drawings().size(), 1u);
  EXPECT_EQ(target.drawings()[0].str(), "ellipse 220 60 80 80");
}

// The front atom stops where the neighbour's sphere comes out of it: every cut point of its
// outline lies on both spheres.
TEST_F(AtomDraw, FrontAtomStopsAtTheIntersectionOfTheTwoSpheres) {
  struct Case {
    const char* what;
    double x2, y2, z2, r2;
    bool shaded;
  };
  const Case cases[] = {
      {"neighbour behind and to the right", -0.8, 1.2, 0.3, 1.0, false},
      {"larger neighbour below", -1.0, 0.2, -1.4, 1.3, false},
      {"shaded atom, all zones cut", -0.8, 1.2, 0.3, 1.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bc.shadeatoms = c.shaded;
    atoms[1].radius = c.r2;
    inishd();
    place(0, 0, 0, 0);
    place(1, c.x2, c.y2, c.z2);
    double L = std::sqrt(c.x2 * c.x2 + c.y2 * c.y2 + c.z2 * c.z2);
    bond(-L, 0);
    double u, v, sA, cA;
    // Calls the cutting step directly, without drawing, so that the shortened reaches can still be
    // read afterwards; 0 means that a cut was made.
    ASSERT_EQ(insover(1, 2, 1, 0, 0, 1, -c.x2, 0, c.x2, u, v, sA, cA), 0);
    EXPECT_NEAR(-sA, c.y2 / std::hypot(c.y2, c.z2), 1e-12);  // toward the neighbour
    auto pts = cutpoints(bc.curzone);
    ASSERT_FALSE(pts.empty());
    for (const auto& p : pts) {
      // Height of the atom's front surface above the cut point. The clamp to 0 absorbs rounding
      // for points on the rim, where the root would otherwise be taken of a tiny negative number.
      double xa = std::sqrt(std::max(0.0, 1 - p.y * p.y - p.z * p.z));
      double dy = p.y - c.y2, dz = p.z - c.z2;
      // Squared half-thickness of the neighbour's sphere at this point. A negative value would put
      // the point outside the neighbour's disc, where the two surfaces cannot meet.
      double s = c.r2 * c.r2 - dy * dy - dz * dz;
      ASSERT_GE(s, -1e-9);
      double xb1 = c.x2 + std::sqrt(std::max(0.0, s)), xb2 = c.x2 - std::sqrt(std::max(0.0, s));
      // The atom's front surface may meet either the front or the back of the neighbour, so the
      // nearer of the two is compared.
      EXPECT_NEAR(std::min(std::fabs(xa - xb1), std::fabs(xa - xb2)), 0, 1e-6);
    }
    // The reaches are shared state, and after a direct insover call they have to be put back by
    // hand before the next case.
    restorereaches();
  }
}

// A thick bond from the atom to a neighbour behind it: the outline stops at the bond's exit
// circle, radius u at h = sqrt(r^2 - u^2) along the bond, seen at the bond's tilt.
TEST_F(AtomDraw, ThickBondToANeighbourBehindCutsAtItsExitCircle) {
  inishd();
  place(0, 0, 0, 0);
  // Nearly in the picture plane, so that the exit circle crosses the atom's outline.
  place(1, -0.3, 2.4, 0.6);
  // With radius 0.4 the exit circle lies at h = 0.917, and its depth runs from about -0.51 to
  // 0.29. It changes sign, so the circle passes through the atom's outline.
  double L = std::sqrt(0.3 * 0.3 + 2.4 * 2.4 + 0.6 * 0.6);
  bond(L, 0.4);
  double u, v, sA, cA;
  bc.curinbo = 1;
  ASSERT_EQ(insover(1, 2, 1, 0, 0, 1, 0.3, 0, -0.3, u, v, sA, cA), 0);
  Vec3 e = Vec3{-0.3, 2.4, 0.6} / L;  // bond direction from the atom
  double h = std::sqrt(1 - 0.16);
  double my = e.y / std::hypot(e.y, e.z), mz = e.z / std::hypot(e.y, e.z);
  double cy = h * e.y, cz = h * e.z, t = std::fabs(e.x);
  auto pts = cutpoints(1);
  ASSERT_FALSE(pts.empty());
  for (const auto& p : pts) {
    // Turns the offset from the circle's projected centre into parts along and across the bond.
    // Seen at a tilt, the circle is an ellipse with half-axes 0.4 across and 0.4 t, about 0.048,
    // along, and the cut points must satisfy its equation.
    double along = (p.y - cy) * my + (p.z - cz) * mz, across = -(p.y - cy) * mz + (p.z - cz) * my;
    EXPECT_NEAR(across * across / 0.16 + along * along / (0.16 * t * t), 1, 1e-6);
  }
  restorereaches();
}

TEST_F(AtomDraw, BondsThatCutNothing) {
  struct Case {
    const char* what;
    double x2, y2, length, radius;
  };
  // In the hidden case the exit circle has depths from -0.87 to -0.23, all on the rear half, so it
  // never reaches the outline.
  const Case cases[] = {
      {"single-line bond", -1, 2, 2.236, 0},
      {"bond as thick as the atom", -1, 2, 2.236, 1},
      {"bond thicker than the atom", -1, 2, 2.236, 1.5},
      {"neighbour in front", 1, 1.2, -1.56, 0},
      {"neighbour on the same centre", -1, 0, 1, 0.3},
      {"thick bond hidden behind the atom", -1.5, 2, 2.5, 0.4},
      // Cut along the side lines where they enter the disc: nothing of the outline is lost.
      {"thick bond in the picture plane", 0, 3, 3, 0.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    inishd();
    place(0, 0, 0, 0);
    place(1, c.x2, c.y2, 0);
    bond(c.length, c.radius);
    draw(1);
    auto d = target.drawings();
    ASSERT_FALSE(d.empty());
    // A polygon is accepted too, provided its corners stay within a pixel of the full circle of
    // radius 50.
    if (d[0].op == RecordTarget::Polygon) {
      for (size_t i = 0; i < d[0].args.size(); i += 2)
        EXPECT_NEAR(std::hypot(d[0].args[i] - 100, d[0].args[i + 1] - 100), 50, 1);
    } else {
      EXPECT_EQ(d.size(), 1u);
      EXPECT_EQ(d[0].op, RecordTarget::Ellipse);
    }
  }
}

TEST_F(AtomDraw, FillPatternsAreHeldToTheShadeRange) {
  struct Case {
    const char* what;
    int fillpat;
    unsigned brush;
  };
  // Shade i is the grey level (15 - i) * 17: 8 gives 7 * 17 = 119, or 0x77 in each channel, while
  // 99 is held to 15 (black) and -4 to 0 (white).
  const Case cases[] = {
      {"pattern 99 draws shade 15", 99, 0x000000},
      {"negative pattern draws shade 0", -4, 0xffffff},
      {"pattern 8", 8, 0x777777},
  };
  wxgen.bwout = 1;
  inishd();
  place(0, 0, 0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    atoms[0].fillpat = c.fillpat;
    draw(1);
    ASSERT_FALSE(target.drawings().empty());
    EXPECT_EQ(target.drawings().back().brush, DrawBrush::solid(c.brush));
  }
}

TEST_F(AtomDraw, HatchingFollowsTheOutlineButNotOnPostScript) {
  atoms[0].hachpat = 3;
  inishd();
  place(0, 0, 0, 0);
  draw(1);
  EXPECT_EQ(ofkind(RecordTarget::Line).size(), 14u);
  // Cut by a neighbour at the same depth: the hatching takes the polygon.
  target.reset();
  place(1, 0, 1.5, 0);
  bond(-1.5, 0);
  draw(1);
  EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 1u);
  auto lines = ofkind(RecordTarget::Line);
  EXPECT_FALSE(lines.empty());
  // The common chord is at y = 0.75, column 137.5, and one pixel is allowed for rounding. Both
  // ends of a hatch line must respect it.
  for (const auto& l : lines) EXPECT_LE(std::max(l.args[0], l.args[2]), 100 + 50 * 0.75 + 1);
  // Switching the rims off also stops the hatching, although the hatch pattern is still set.
  bc.atomrims = 0;
  target.reset();
  draw(1);
  EXPECT_TRUE(ofkind(RecordTarget::Line).empty());
}

TEST_F(AtomDraw, PostScriptCircleAndCutOutline) {
  bc.prefflag6 = 1;
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.prscale = 100;
  wxgen.orgx = 400;
  wxgen.orgy = 500;
  wxgen.psbw = 0;
  inishd();
  place(0, 0, 0, 0);
  atoms[0].hachpat = 1;
  draw(1);
  Lines ps = pslines();
  auto n = std::find(ps.begin(), ps.end(), "n");
  ASSERT_LT(n + 2, ps.end());
  EXPECT_NE(n[1].find("0.000 360.000 a"), std::string::npos) << n[1];
  EXPECT_EQ(n[2], "c");
  EXPECT_EQ(std::count(ps.begin(), ps.end(), "f"), 1);
  EXPECT_EQ(std::count(ps.begin(), ps.end(), "v"), std::count(ps.begin(), ps.end(), "r"));
  EXPECT_EQ(ps.back(), "s");
  EXPECT_TRUE(target.drawings().empty());  // no hatching lines
  // A cut atom writes its outline as a path of 31 points.
  ps.clear();
  // The local list ps hides the fixture's sink of the same name, so this-> is needed to empty the
  // real output before the second drawing.
  this->ps.text.clear();
  place(1, 0, 1.5, 0);
  bond(-1.5, 0);
  draw(1);
  ps = pslines();
  // The first of the 31 points starts the path, which leaves 30 line steps.
  EXPECT_EQ(std::count_if(ps.begin(), ps.end(), [](const std::string& l) { return l.size() > 2 && l.substr(l.size() - 2) == " l"; }), 30);
}

TEST_F(AtomDraw, RectangleOfAnUncutAtomOnEveryDeviceMap) {
  struct Case {
    const char* what;
    int outdevice, upright;
    double aspect, labelscale;
    int x, y, w, h;
  };
  // With r = 1, y = 2, z = 1 at 10 pixels a unit, the screen box starts at 100 + 20 - 10 = 110 and
  // 100 - 10 - 10 = 80. Label scale and aspect stretch only the horizontal offset and width. On
  // the turned page z runs along the columns and y down the rows, which puts the centre at (310,
  // 420).
  const Case cases[] = {
      {"screen", OutDevice::screen, 1, 1, 1, 110, 80, 20, 20},
      {"screen with a label scale", OutDevice::screen, 1, 1, 2, 120, 80, 40, 20},
      {"page", OutDevice::printer, 1, 1, 1, 310, 380, 20, 20},
      {"page with wide pixels", OutDevice::printer, 1, 2, 1, 320, 380, 40, 20},
      {"turned page", OutDevice::printer, 0, 1, 1, 300, 410, 20, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxgen.outdevice = c.outdevice;
    wxgen.upright = c.upright;
    wxgen.aspect = c.aspect;
    bc.labelscale = c.labelscale;
    wxgen.scrscale = wxgen.prscale = 10;
    wxgen.orgx = 300;
    wxgen.orgy = 400;
    double r = 1, y = 2, z = 1;
    rectoval(r, y, z);
    EXPECT_EQ(bc.ovalrect.x, c.x);
    EXPECT_EQ(bc.ovalrect.y, c.y);
    EXPECT_EQ(bc.ovalrect.width, c.w);
    EXPECT_EQ(bc.ovalrect.height, c.h);
  }
}

TEST_F(AtomDraw, SecondaryAtomOfTheVibrationDisplayGetsATriangle) {
  inishd();
  place(0, 0, 0, 0);
  bc.hasvib = 1;
  bc.vibsecond = 1;
  bc.mdnatom = 0;
  draw(1);
  auto lines = ofkind(RecordTarget::Line);
  ASSERT_EQ(lines.size(), 3u);
  // The corners lie 0.8 of the radius above the centre, and 0.4 below it and 0.8 to either side.
  EXPECT_EQ(lines[0].str(), "line 100 60 60 120");
  EXPECT_EQ(lines[1].str(), "line 60 120 140 120");
  EXPECT_EQ(lines[2].str(), "line 140 120 100 60");
  EXPECT_EQ(lines[0].pen.colour, 0u);
}

TEST_F(AtomDraw, EllipsoidModeHandsTheAtomOn) {
  bc.dispmode = ModelMode::ellipsoids;
  bc.ortnplane = 4;
  bc.nsymmat = 1;
  gen[0].symop = 1;
  inishd();
  place(0, 0, 0, 0);
  // No temperature factors: the ellipsoid cannot be formed, and no sphere is drawn instead.
  ScopedScriptedUi ui;
  // The scripted interface has to exist before the drawing starts, since it collects the messages
  // checked next.
  draw(1);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Atom number out of range");
  EXPECT_EQ(ui.shown[1].text, "Error in drawing ellipsoid ");
  EXPECT_TRUE(pendingcalls().empty());
  EXPECT_TRUE(target.drawings().empty());
}

}  // namespace
