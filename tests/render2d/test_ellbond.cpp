// Bonds between thermal ellipsoids on the recording device: where the rod meets the two
// ellipsoids, the lengthwise lines, two colours, end-on bonds, and the bonds drawn again over
// an ellipsoid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/uimessages.h"
#include "render2d/depthsort.h"
#include "render2d/devmap.h"
#include "render2d/ellbond.h"
#include "render2d/ellipsoid.h"
#include "render2d/scene.h"
#include "render_fixture.h"
#include "tests/support/psprolog.h"
#include "tests/support/tempdir.h"

using Lines = std::vector<std::string>;

namespace {

constexpr int SORTATOMS = 1000000;

class EllBond : public RenderTest {
 protected:
  _inat atoms[2] = {};
  _elip tf[2] = {};
  _inbo inputbonds[2] = {};
  _gnatom gen[3] = {};
  _gnbond bnd[2] = {};
  double xyz[3][3] = {};

  void SetUp() override {
    RenderTest::SetUp();
    for (int k = 1; k <= 5; ++k) bc.bisfac[k - 1] = 1 / std::sqrt(2 + 2 * std::cos(M_PI / std::pow(2.0, k)));
    setvec(bc.ortprime, 1.25, 0.5, 0.2);
    bc.ortscale = 1;
    bc.ellscal = 1;
    bc.ortnbond = 1;
    bc.orttaper = 0.375;
    bc.projfac = 1;
    bc.nsortat = SORTATOMS;
    bc.itembase = 2 * SORTATOMS;
    bc.bondovflag = 1;
    bc.dispmode = ModelMode::ellipsoids;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 100;
    wxgen.tol = 1e-4;
    for (int i = 0; i < 3; ++i) {
      bc.xtocart[i][i] = 10;
      bc.carttox[i][i] = 0.1;
      bc.metric[i][i] = 100;
    }
    bc.nsymmat = 1;
    smat[0] = _smat{};
    for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
    const unsigned fills[2] = {0xff0000, 0x00ff00};
    for (int i = 0; i < 2; ++i) {
      atoms[i].fillcol = fills[i];
      tf[i].coef[0] = 0.0225;  // isotropic U: spheres of 0.15
      tf[i].tftype = 10;
    }
    inat = atoms;
    elip = tf;
    bc.natom = 2;
    bc.hastfac = 1;
    inputbonds[0].radius = 0.05;
    inputbonds[0].fillcol = 0x0000ff;
    inputbonds[0].rimcol = 0x000000;
    inputbonds[1].radius = 0;  // a line bond
    inbo = inputbonds;
    bc.nbond = 2;
    for (int i = 0; i < 3; ++i) {
      gen[i].inatno = i % 2 + 1;
      gen[i].symop = 1;
      gen[i].plotcode = 1;
    }
    gnatom = gen;
    bc.gnxyz = xyz;
    bc.ngnatom = 3;
    place(0, 0, -1, 0);
    place(1, 0, 1, 0);
    place(2, 0, 3, 0);
    bnd[0] = _gnbond{};
    bnd[0].at1 = 1;
    bnd[0].at2 = 2;
    bnd[0].spec = 1;
    bnd[0].length = 2;
    bnd[1] = bnd[0];
    bnd[1].at1 = 2;
    bnd[1].at2 = 3;
    gnbond = bnd;
    bc.ngnbond = 2;
    bc.curinbo = 1;
    sortlist() = {1, 2, 3, SORTATOMS + 1, SORTATOMS + 2};
    bc.nsort = 5;
    ortprep();
    ortdraw();
  }
  void TearDown() override {
    ortpicture(false);
    inat = nullptr;
    elip = nullptr;
    inbo = nullptr;
    gnatom = nullptr;
    gnbond = nullptr;
    bc.gnxyz = nullptr;
    sortlist().clear();
    bc.nsort = 0;
    RenderTest::TearDown();
  }
  static void setvec(double (&v)[3], double x, double y, double z) {
    v[0] = x, v[1] = y, v[2] = z;
  }
  void place(int i, double x, double y, double z) { setvec(xyz[i], x, y, z); }

  void bond() {
    target.reset();
    bc.curinbo = 1;
    ortbond(1, 2, 0, 1);
  }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }
};

bool haspoint(const RecordTarget::Call& c, _point p) {
  for (size_t i = 0; i + 1 < c.args.size(); i += 2)
    if (std::abs(c.args[i] - p.x) <= 1 && std::abs(c.args[i + 1] - p.y) <= 1) return true;
  return false;
}

TEST_F(EllBond, RodEndsOnTheTwoSurfaces) {
  bond();
  auto polys = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(polys.size(), 1u);
  // 17 points at each end, closed.
  EXPECT_EQ(polys[0].args.size(), 2u * 35);
  EXPECT_EQ(polys[0].brush.colour, 0x0000ffu);
  // Across the line of sight the rod's edges (0.05 off the axis) meet the spheres of 0.15
  // sqrt(0.15^2 - 0.05^2) from their centres.
  const double reach = std::sqrt(0.15 * 0.15 - 0.05 * 0.05);
  for (double y : {-1 + reach, 1 - reach})
    for (double z : {-0.05, 0.05}) EXPECT_TRUE(haspoint(polys[0], devpoint(y, z))) << y << " " << z;
  // The outline: one open polyline through the same points.
  EXPECT_EQ(ofkind(RecordTarget::Polyline).size(), 1u);
  EXPECT_TRUE(ofkind(RecordTarget::Line).empty());  // NBOND 1: no lengthwise lines
}

TEST_F(EllBond, LengthwiseLinesByNbond) {
  struct Case {
    int nbond;
    size_t lines;
    size_t polygons;
  };
  for (const auto& c : {Case{0, 0, 0}, Case{2, 1, 1}, Case{-2, 1, 1}, Case{3, 3, 1}, Case{4, 7, 1}, Case{5, 15, 1},
                        Case{-4, 7, 1}, Case{9, 15, 1}}) {
    bc.ortnbond = c.nbond;
    bond();
    EXPECT_EQ(ofkind(RecordTarget::Line).size(), c.lines) << c.nbond;
    EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), c.polygons) << c.nbond;
  }
}

TEST_F(EllBond, BondLeavingOnTheHiddenSideIsCutAtTheSilhouette) {
  // Atom 2 lies behind atom 1: at atom 1 the rod is cut by the silhouette cylinder, or with
  // perspective by the cone from the eye; with a negative NBOND by the surface itself.
  place(1, -1.5, 1, 0);
  struct Case {
    const char* what;
    int perspective;
    int nbond;
  };
  for (const auto& c : {Case{"cylinder", 0, 2}, Case{"cone", 1, 2}, Case{"surface", 0, -2}, Case{"surface", 1, -2}}) {
    SCOPED_TRACE(c.what);
    wxgen.perspon = c.perspective;
    wxgen.viewdist = 30;
    bc.ortnbond = c.nbond;
    ortdraw();
    bond();
    auto polys = ofkind(RecordTarget::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].args.size(), 2u * 35);
    // Every point between the two atoms, none thrown far off by a bad cut.
    _point lo = devpoint(-1.3, -0.3), hi = devpoint(1.3, 0.3);
    for (size_t i = 0; i < polys[0].args.size(); i += 2) {
      EXPECT_GE(polys[0].args[i], std::min(lo.x, hi.x));
      EXPECT_LE(polys[0].args[i], std::max(lo.x, hi.x));
      EXPECT_GE(polys[0].args[i + 1], std::min(lo.y, hi.y));
      EXPECT_LE(polys[0].args[i + 1], std::max(lo.y, hi.y));
    }
    EXPECT_EQ(ofkind(RecordTarget::Line).size(), 1u);
  }
}

TEST_F(EllBond, BondAlongTheLineOfSightIsNotDrawn) {
  place(0, 1, 0, 0);
  place(1, -1, 0, 0);
  bc.ortnbond = 4;
  bond();
  EXPECT_TRUE(target.drawings().empty());
}

TEST_F(EllBond, TwoColoursTakeTheAtomsFills) {
  bc.bocolmode = 1;
  bond();
  auto polys = ofkind(RecordTarget::Polygon);
  ASSERT_EQ(polys.size(), 2u);  // the outline then is not filled again
  // Atom 1 is the first argument and so the nearer end at equal depth; the farther half first.
  EXPECT_EQ(polys[0].brush.colour, 0x00ff00u);
  EXPECT_EQ(polys[1].brush.colour, 0xff0000u);
  EXPECT_EQ(ofkind(RecordTarget::Polyline).size(), 1u);
}

TEST_F(EllBond, EndWithoutAxesSkipsTheBondOncePerPicture) {
  ScopedScriptedUi ui;
  gen[1].symop = 3;
  bond();
  bond();
  EXPECT_TRUE(target.drawings().empty());
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(ui.logged, (Lines{"Symmetry number out of range", "Error in drawing bond to ellipsoid"}));
}

TEST_F(EllBond, BondsRunningBehindAreDrawnAgainOverTheAtom) {
  struct Case {
    const char* what;
    double otherdepth;
    size_t bonds;
  };
  const Case cases[] = {
      {"at the same depth", 0, 1},
      {"behind, within 0.7 of the length", -1.3, 1},
      {"far behind", -1.5, 0},
      {"in front", 0.1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place(0, c.otherdepth, -1, 0);
    place(2, 5, 3, 0);  // the second bond's far end is in front of atom 2
    target.reset();
    bondover(2);
    EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), c.bonds);
  }
  // A line bond first in the list ends the pass for the atom.
  place(0, 0, -1, 0);
  place(2, 0, 3, 0);
  sortlist() = {1, 2, 3, SORTATOMS + 2, SORTATOMS + 1};
  bnd[1].spec = 2;
  target.reset();
  bondover(2);
  EXPECT_TRUE(target.drawings().empty());
}

TEST_F(EllBond, BondOverLabelsTheBondsItDraws) {
  bndlet.show = 1;
  bndlet.sequence = 0;
  place(2, 5, 3, 0);
  bndlet.opaque = 0;
  bondover(2);
  Lines texts;
  for (const auto& c : target.drawings())
    if (c.op == RecordTarget::Text) texts.push_back(c.text);
  EXPECT_EQ(texts, Lines{"2.00"});
  bndlet = _letter{};
}

TEST_F(EllBond, SceneWalkDrawsEllipsoidsAndTheirBonds) {
  ScopedScriptedUi ui;
  bc.ortnplane = 1;
  for (auto& a : atoms) a.radius = 0.3;  // plotted atoms
  draw();
  // Three silhouettes; each bond drawn over both its atoms and once more in its own place.
  EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 3u + 2 * 2 + 2);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(ui.logged.empty());
}

TEST_F(EllBond, PostScriptOfEllipsoidsAndBondsIsAValidDrawing) {
  ScopedScriptedUi ui;
  wxgen.outdevice = OutDevice::postscript;
  bc.ortnplane = 4;
  bc.ortndot = 3;
  bc.ortnline = 3;
  bc.ortnbond = 3;
  bc.bocolmode = 1;
  for (auto& a : atoms) a.radius = 0.3;
  ortdraw();
  draw();
  auto lines = pslines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "v"), std::count(lines.begin(), lines.end(), "r"));
  // Three silhouettes; six bond drawings (each bond over its two atoms and in its place), in halves.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "f"), 3 + 6 * 2);
  EXPECT_TRUE(target.drawings().empty());
  TempDir dir;
  std::string file = dir.file("ellipsoids.ps");
  std::ofstream(file) << "%!PS-Adobe-3.0\n" << psprolog() << ps.text << "end showpage\n";
  std::string out;
  EXPECT_EQ(rungs("-sDEVICE=nullpage '" + file + "'", out), 0) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
