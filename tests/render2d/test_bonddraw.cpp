// Bond drawing over hand-built bonds: line bonds and their dashes, cylinder outlines with
// straight and elliptic ends, two-colour halves, dimming, the end cap, the ellipse outline
// table, and bonds that give no direction.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/arrays.h"
#include "core/drawsetup.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/bonddraw.h"
#include "render2d/bondgeom.h"
#include "render2d/bondshade.h"
#include "render2d/itemstyle.h"
#include "render2d/shading.h"
#include "render_fixture.h"
#include "tests/render2d/scene.h"

using Lines = std::vector<std::string>;

namespace {

constexpr unsigned kBlue = 0x0000ff, kGreen = 0x00ff00, kBondFill = 0x808080, kBondRim = 0x102030;

class BondDraw : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene::reset();
    wxgen.curdc = &target;
    wxgen.outdevice = OutDevice::screen;
    wxgen.devkind = DevKind::screen;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 50;
    wxgen.inanim = 1;
    wxgen.dashlen = 0.2;
    wxgen.dashratio = 0.45;
    wxgen.devdpi = 72;
    setscpr();
    bc.shadebonds = 0;
    bc.bondrims = 0;
    bc.bocolmode = 0;
    bc.fading = 0;
    bc.dimresult = 0;
    bc.colfactor = 1;
    bc.labelscale = 1;
    bc.ligandsph = 1;
    wxgen.bwout = 0;
    toobig = 0;
  }

  void TearDown() override {
    delallpt();
    RenderTest::TearDown();
  }

  // Two input atoms of radius r in blue and green, generated atoms 1 and 2 at p1 and p2 (view
  // frame) of input atoms 1 and 2, and one input bond of the given radius.
  static void pair(double r, std::array<double, 3> p1, std::array<double, 3> p2, double radius) {
    ASSERT_EQ(nalinat(2), 1);
    for (int i = 0; i < 2; ++i) {
      inat[i] = _inat{};
      inat[i].radius = r;
      inat[i].fillcol = i == 0 ? kBlue : kGreen;
      inat[i].rimcol = i == 0 ? kBlue : kGreen;
    }
    bc.natom = 2;
    scene::atoms({p1, p2});
    gnatom[1].inatno = 2;
    ASSERT_EQ(ialinbo(2), 1);
    inbo[0] = _inbo{};
    inbo[0].radius = radius;
    inbo[0].fillcol = kBondFill;
    inbo[0].rimcol = kBondRim;
    bc.nbond = 1;
    bc.curinbo = 1;
  }

  // Bond 1 from atom a (far) to atom b (near).
  static void drawbond(int a = 1, int b = 2, int endon = 0) {
    double len = std::sqrt(std::pow(xyzgen(b - 1, 0) - xyzgen(a - 1, 0), 2) +
                           std::pow(xyzgen(b - 1, 1) - xyzgen(a - 1, 1), 2) +
                           std::pow(xyzgen(b - 1, 2) - xyzgen(a - 1, 2), 2));
    bonddraw(1, a, b, 0, endon, xyzgen(b - 1, 1), xyzgen(b - 1, 2), xyzgen(a - 1, 1), xyzgen(a - 1, 2), len);
  }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }

  // Point k (from 0) of a recorded polygon or polyline.
  static std::array<int, 2> pt(const RecordTarget::Call& c, int k) { return {c.args[2 * k], c.args[2 * k + 1]}; }
};

TEST_F(BondDraw, LineBondRunsBetweenTheSpheres) {
  pair(0.5, {0, 0, 0}, {0, 2, 0}, 0);
  drawbond();
  EXPECT_EQ(drawn(), Lines{"line 125 100 175 100"});
}

TEST_F(BondDraw, DashedLineBondTakesTheBackEdgeDashes) {
  pair(0.5, {0, 0, 0}, {0, 2, 0}, 0);
  gnatom[0].plotcode = gnatom[1].plotcode = PlotCode::wireframe;
  inbo[0].dashed = 1;
  wxgen.scrscale = 36;
  bc.backedges = 0;
  drawbond();
  EXPECT_EQ(drawn(), (Lines{"line 100 100 106 100", "line 114 100 121 100", "line 129 100 135 100",
                            "line 143 100 150 100", "line 158 100 164 100"}));
  EXPECT_EQ(bc.backedges, 0);
}

TEST_F(BondDraw, CylinderInTheDrawingPlaneHasStraightEnds) {
  pair(0.5, {0, 0, 0}, {0, 2, 0}, 0.2);
  drawbond();
  auto p = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(p.size(), 1u);
  // The axis leaves the spheres at y = sqrt(0.25 - 0.04) = 0.458 and 1.542; edges at z = +-0.2:
  // A1, B1, B2, A2 and A1 again.
  EXPECT_EQ(p[0].str(), "polygon 5: 123 90, 177 90, 177 110, 123 110, 123 90");
  EXPECT_EQ(p[0].brush.colour, kBondFill);
}

TEST_F(BondDraw, RecedingFarEndIsAHalfEllipseUnlessTheBondIsTooBig) {
  struct Case {
    const char* what;
    int toobig;
    int points;
  };
  // A1, B1, B2, A2; the far arc of 17 points from A2 to A1 (32-point table); A1 to close.
  const Case cases[] = {{"elliptic far end", 0, 22}, {"too big: straight", 1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    delallpt();
    pair(0.5, {-1, 0, 0}, {0, 2, 0}, 0.2);
    toobig = static_cast<unsigned char>(c.toobig);
    drawbond();
    auto p = ofkind(RecordTarget::Polygon);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(static_cast<int>(p[0].args.size()), 2 * c.points);
    if (c.toobig) continue;
    EXPECT_EQ(bc.boendell[1][1], bc.boendell[0][1] / std::sqrt(5.0));  // minor = |cA| a
    EXPECT_EQ(pt(p[0], 4), pt(p[0], 3));                               // the arc starts at A2
    EXPECT_EQ(pt(p[0], 20), pt(p[0], 0));                              // and ends at A1
    // Its middle bulges away from the near atom, to the left of the far axis end.
    EXPECT_LT(pt(p[0], 12)[0], nint(100 + 50 * bc.boendell[2][1]));
  }
}

TEST_F(BondDraw, TwoColourCylinderWithRimsFillsTwoHalvesAndStrokesOneOutline) {
  pair(0.5, {0, 0, 0}, {0, 2, 0}, 0.2);
  bc.bocolmode = 1;
  bc.bondrims = 1;
  drawbond();
  auto p = ofkind(RecordTarget::Polygon);
  auto rim = ofkind(RecordTarget::Polyline);
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(rim.size(), 1u);
  EXPECT_EQ(p[0].brush.colour, kBlue);   // far half
  EXPECT_EQ(p[1].brush.colour, kGreen);  // near half
  // The halves meet at the middle, device x 150.
  EXPECT_EQ(p[0].str(), "polygon 5: 123 110, 123 90, 150 90, 150 110, 123 110");
  EXPECT_EQ(p[1].str(), "polygon 5: 150 90, 177 90, 177 110, 150 110, 150 90");
  EXPECT_EQ(rim[0].args.size(), 14u);  // A1, M1, B1, B2, A2 + h, A2, A1
  EXPECT_EQ(rim[0].pen.colour, kBondRim);
}

TEST_F(BondDraw, DimmingSparesOnlyTheTwoColourLineHalves) {
  struct Case {
    const char* what;
    double radius;
    int bocolmode;
    bool dimmed;
  };
  const Case cases[] = {
      {"one-colour line", 0, 0, true},
      {"two-colour line halves", 0, 1, false},
      {"one-colour cylinder", 0.2, 0, true},
      {"two-colour cylinder halves", 0.2, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    delallpt();
    pair(0.5, {0, 0, 0}, {0, 2, 0}, c.radius);
    gnatom[0].molec = gnatom[1].molec = 1;
    bc.interbomode = 1;
    bc.hlgroup = 2;  // another molecule is highlighted
    bonddim(0, 1);
    ASSERT_EQ(bc.dimresult, 1);
    bc.bocolmode = c.bocolmode;
    wxgen.backcolor = 0xffffff;
    drawbond();
    auto calls = ofkind(c.radius == 0 ? RecordTarget::Line : RecordTarget::Polygon);
    ASSERT_FALSE(calls.empty());
    for (const auto& k : calls) {
      unsigned colour = c.radius == 0 ? k.pen.colour : k.brush.colour;
      bool plain = colour == kBondFill || colour == kBlue || colour == kGreen;
      EXPECT_EQ(plain, !c.dimmed) << k.str();
    }
    bc.dimresult = 0;
    bc.interbomode = 0;
  }
}

TEST_F(BondDraw, BareNearAtomGetsAFilledCapAlsoEndOn) {
  struct Case {
    const char* what;
    std::array<double, 3> near;
    int endon, polygons;
  };
  const Case cases[] = {
      {"tilted: body and cap", {1, 2, 0}, 0, 2},
      {"end-on: the cap alone", {1, 0, 0}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    delallpt();
    pair(0.5, {0, 0, 0}, c.near, 0.2);
    gnatom[1].plotcode = PlotCode::wireframe;
    drawbond(1, 2, c.endon);
    auto p = ofkind(RecordTarget::Polygon);
    ASSERT_EQ(static_cast<int>(p.size()), c.polygons);
    // The cap: the whole near ellipse, from -90 degrees round to 270, on the near atom.
    const auto& cap = p.back();
    EXPECT_EQ(cap.args.size(), 2u * 33);
    EXPECT_EQ(pt(cap, 0), pt(cap, 32));
  }
}

TEST_F(BondDraw, BondsWithoutDirectionOrWithWildValuesStayFinite) {
  struct Case {
    const char* what;
    std::array<double, 3> near;
    int fillpat;
    bool drawn;
  };
  const Case cases[] = {
      {"atoms in one place", {0, 0, 0}, 0, false},
      {"end-on between spheres", {1e-9, 0, 0}, 0, true},
      {"pattern out of range", {0.3, 1, 1}, 99, true},
      {"negative pattern", {0.3, 1, 1}, -7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    delallpt();
    pair(0.5, {0, 0, 0}, c.near, 0.2);
    inbo[0].fillpat = c.fillpat;
    bc.bondrims = 1;
    drawbond();
    EXPECT_EQ(!target.drawings().empty(), c.drawn);
    for (const auto& k : target.drawings())
      for (int v : k.args) EXPECT_TRUE(v > -100000 && v < 100000) << k.str();
    for (auto& row : bc.boendell)
      for (double v : row) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(BondDraw, EndCosinesStayWithinOne) {
  pair(0.5, {0, 0, 0}, {3, 1e-9, 0}, 0.2);
  BondSegment s;
  double len = 3;
  boseg(2, 0, 1, 2, len, s);
  EXPECT_LE(std::fabs(s.cQ), 1.0);
  EXPECT_LE(std::fabs(s.cP), 1.0);
  EXPECT_GT(s.cQ, 0.999);
}

TEST_F(BondDraw, EllipticEndsOnPostScriptAreArcsOfTheEllipseOperator) {
  pair(0.5, {-1, 0, 0}, {0, 2, 0}, 0.2);
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.prscale = 100;
  wxgen.orgx = wxgen.orgy = 500;
  bc.bondrims = 1;
  drawbond();
  Lines e, saves, restores;
  for (const auto& l : pslines()) {
    if (l.size() > 2 && l.compare(l.size() - 2, 2, " e") == 0) e.push_back(l);
    if (l == "v") saves.push_back(l);
    if (l == "r") restores.push_back(l);
  }
  ASSERT_EQ(e.size(), 1u) << ps.text;
  // From polar angle pi down to 0: the operator's angles 0 and 180 degrees.
  double v[8];
  ASSERT_EQ(std::sscanf(e[0].c_str(), "%lf%lf%lf%lf%lf%lf%lf%lf", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), 8);
  EXPECT_NEAR(v[6], 0, 1e-3);
  EXPECT_NEAR(v[7], 180, 1e-3);
  EXPECT_NEAR(v[0], 20, 1e-2);               // semi-axes in dots: the radius,
  EXPECT_NEAR(v[1], 20 / std::sqrt(5.0), 1e-2);  // and |cA| times it
  EXPECT_EQ(saves.size(), restores.size());
  EXPECT_EQ(saves.size(), 1u);
}

// ---- shaded cylinders

// Brightness of a packed colour.
int brightness(unsigned c) { return (c & 0xff) + ((c >> 8) & 0xff) + ((c >> 16) & 0xff); }

class ShadedBond : public BondDraw {
 protected:
  void SetUp() override {
    BondDraw::SetUp();
    bc.shadebonds = 1;
    bc.shadeatoms = 0;
    bc.nshadezones = 16;
    bc.illumvec[0] = 1;  // light from the viewer: the crest is brightest
    bc.illumvec[1] = bc.illumvec[2] = 0;
    bc.darkangle = 110;
    bc.darkest = 0.1;
    bc.bwpatfill = 0;
  }
};

TEST_F(ShadedBond, SixteenZonesGiveEightBandsEachSideOfTheCrest) {
  pair(0.5, {0, 0, 0}, {0, 2, 0}, 0.2);
  inishd();
  ASSERT_EQ(bc.nshadezone, 8);
  drawbond();
  auto p = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(p.size(), 16u);  // no outline without rims
  for (const auto& band : p) EXPECT_EQ(band.args.size(), 10u) << band.str();
  // Side -1 first: from the crest (device y 100) out to edge 2 (y 110), then side +1 out to
  // edge 1 (y 90); the outermost bands end on the silhouette.
  EXPECT_EQ(pt(p[0], 0), (std::array<int, 2>{123, 100}));
  EXPECT_EQ(pt(p[7], 2), (std::array<int, 2>{177, 110}));
  EXPECT_EQ(pt(p[7], 3), (std::array<int, 2>{123, 110}));
  EXPECT_EQ(pt(p[15], 1), (std::array<int, 2>{123, 90}));
  EXPECT_EQ(pt(p[15], 3), (std::array<int, 2>{177, 90}));
  EXPECT_GT(brightness(p[0].brush.colour), brightness(p[7].brush.colour));
  EXPECT_EQ(p[0].brush.colour, p[8].brush.colour);  // the two sides mirror each other
}

TEST_F(ShadedBond, TwoColourBandsSplitAtTheMiddle) {
  pair(0.5, {0, 0, 0}, {0, 2, 0}, 0.2);
  bc.bocolmode = 1;
  bc.bondrims = 1;
  inishd();
  drawbond();
  auto p = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(p.size(), 32u);
  for (size_t k = 0; k < p.size(); ++k) {
    unsigned own = k % 2 == 0 ? kBlue : kGreen;  // far half first
    EXPECT_EQ(p[k].brush.colour & ~own, 0u) << k;
  }
  EXPECT_EQ(pt(p[0], 1)[0], 150);  // the far half reaches the seam
  EXPECT_EQ(ofkind(RecordTarget::Polyline).size(), 1u);
}

// Page point where an "e" line's arc starts (first) and ends (second).
std::array<double, 4> arcends(const std::string& line) {
  double A, B, x, y, c, s, a1, a2;
  std::sscanf(line.c_str(), "%lf%lf%lf%lf%lf%lf%lf%lf", &A, &B, &x, &y, &c, &s, &a1, &a2);
  auto at = [&](double deg) {
    double u = A * std::cos(deg * M_PI / 180), v = B * std::sin(deg * M_PI / 180);
    return std::array<double, 2>{x - c * u - s * v, y + s * u - c * v};
  };
  auto p = at(a1), q = at(a2);
  return {p[0], p[1], q[0], q[1]};
}

TEST_F(ShadedBond, PostScriptBandArcsJoinTheBandsOwnPoints) {
  // A receding far end (cA = 0.45) gives an eccentric far ellipse; the near sphere hides
  // its end.
  pair(0.5, {-1, 0, 0}, {0, 2, 0}, 0.2);
  inishd();  // the band tables, as the screen builds them
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.prscale = 200;
  wxgen.orgx = wxgen.orgy = 1000;
  drawbond();
  Lines lines = pslines();
  int arcs = 0;
  double last[2] = {0, 0}, first[2] = {0, 0};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    int x, y;
    if (std::sscanf(l.c_str(), "%d %d m", &x, &y) == 2 && l.back() == 'm') {
      first[0] = last[0] = x;
      first[1] = last[1] = y;
    } else if (std::sscanf(l.c_str(), "%d %d l", &x, &y) == 2 && l.back() == 'l') {
      last[0] = x;
      last[1] = y;
    } else if (l.size() > 2 && l.compare(l.size() - 2, 2, " e") == 0) {
      ++arcs;
      auto e = arcends(l);
      EXPECT_NEAR(e[0], last[0], 1.0) << i << ": " << l;
      EXPECT_NEAR(e[1], last[1], 1.0) << i << ": " << l;
      // An arc that ends a band ends where the band began.
      if (i + 1 < lines.size() && lines[i + 1] == "f") {
        EXPECT_NEAR(e[2], first[0], 1.0) << i << ": " << l;
        EXPECT_NEAR(e[3], first[1], 1.0) << i << ": " << l;
      }
      last[0] = e[2];
      last[1] = e[3];
    }
  }
  EXPECT_EQ(arcs, 17);  // one per band, and the outline's far end
}

// ---- the ellipse outline table

TEST_F(BondDraw, OutlineTablePointsLieOnTheEllipse) {
  struct Size {
    double circincr;
    int n;
  };
  const Size sizes[] = {{20, 16}, {12, 32}};
  const double axes[][2] = {{1, 1}, {2, 0.5}, {0.3, 0.299}, {5, 0.01}, {1, 0}};
  for (const auto& z : sizes) {
    bc.circincr = z.circincr;
    setrad();
    ASSERT_EQ(bc.radstep[1], z.n);
    for (const auto& ab : axes) {
      SCOPED_TRACE(std::to_string(z.n) + " " + std::to_string(ab[0]) + " " + std::to_string(ab[1]));
      double a = ab[0], b = ab[1];
      radial(a, b);
      const double* w = bc.ellwork;
      for (int k = 1; k <= z.n + 1; ++k) {
        double x = w[3 * (k - 1)], y = w[3 * (k - 1) + 1];
        if (b > 0) {
          // The bisection factors are made with the program's pi, 3.1415927.
          EXPECT_NEAR(x * x / (a * a) + y * y / (b * b), 1.0, 1e-7) << k;
        }
        if (k > 1 && k <= z.n) {
          // The polar angle grows (a flat ellipse repeats pi/2 and 3 pi/2).
          if (b > 0)
            EXPECT_GT(w[3 * (k - 1) + 2], w[3 * (k - 2) + 2]) << k;
          else
            EXPECT_GE(w[3 * (k - 1) + 2], w[3 * (k - 2) + 2]) << k;
        }
      }
      EXPECT_EQ(w[2], 0.0);
      EXPECT_EQ(w[3 * z.n + 2], wxgen.twopi);
      if (z.n == 16)
        for (int k = 2; k <= 8; ++k) {
          EXPECT_EQ(w[3 * (k + 7)], -w[3 * (k - 1)]) << k;
          EXPECT_EQ(w[3 * (k + 7) + 1], -w[3 * (k - 1) + 1]) << k;
        }
    }
  }
}

TEST_F(BondDraw, HalfCircleArcEndsAtTheCentrePlusTheAxis) {
  bc.circincr = 12;
  setrad();
  wxgen.scrscale = 1000;
  wxgen.xcen = wxgen.ycen = 0;
  bc.npolpts = 0;
  fiell(2, 0.1, 0.1, 0, 0, 0.6, 0.8, 0, wxgen.pi);
  ASSERT_EQ(bc.npolpts, 17);
  EXPECT_EQ(wxgen.pts2[0].x, -60);  // start: centre - a (ca, sa), y down on the screen
  EXPECT_EQ(wxgen.pts2[0].y, 80);
  EXPECT_EQ(wxgen.pts2[16].x, 60);
  EXPECT_EQ(wxgen.pts2[16].y, -80);
  // An arc shorter than one table step is its two end points.
  bc.npolpts = 0;
  fiell(2, 0.1, 0.05, 0, 0, 1, 0, 0.01, 0.02);
  EXPECT_EQ(bc.npolpts, 2);
}

}  // namespace
