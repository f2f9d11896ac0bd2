// Arrow cones of atom vectors: the cone tables, the outline in each view case, rims, shaded
// facets, the order of cone and shaft, and a PostScript scene read back by Ghostscript.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "../support/psprolog.h"
#include "../support/tempdir.h"
#include "core/arrays.h"
#include "core/drawsetup.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/bonddraw.h"
#include "render2d/cone.h"
#include "render2d/shading.h"
#include "render_fixture.h"
#include "tests/render2d/scene.h"

using Lines = std::vector<std::string>;

namespace {

class Cone : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene::reset();
    wxgen.curdc = &target;
    wxgen.outdevice = OutDevice::screen;
    wxgen.devkind = DevKind::screen;
    wxgen.xcen = wxgen.ycen = 500;
    wxgen.scrscale = 1000;
    wxgen.inanim = 1;
    bc.shadebonds = bc.bondrims = 0;
    bc.fading = 0;
    bc.dimresult = 0;
    bc.colfactor = 1;
    bc.labelscale = 1;
    wxgen.bwout = 0;
    bc.vecarrlen = 2.2;
    bc.vecarrinc = 0.02;
    bc.ncone = 20;
    bc.nconehalf = 5;
    setcone();
    // The vector slot past one input bond.
    ASSERT_EQ(nalinat(1), 1);
    inat[0] = _inat{};
    inat[0].radius = 0.3;
    inat[0].fillcol = 0x0000ff;
    bc.natom = 1;
    ASSERT_EQ(ialinbo(2), 1);
    inbo[0] = inbo[1] = _inbo{};
    inbo[1].fillcol = 0x00aa00;
    inbo[1].rimcol = 0x004400;
    bc.nbond = 1;
    bc.curinbo = 2;
  }

  void TearDown() override {
    delallpt();
    RenderTest::TearDown();
  }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }

  // A cone at the centre with the frame's across axis (1, 0), radius 0.08: R = 0.1, 100 px.
  static void cone(double c) { drawcone(0, 0.08, c, 0, 1, 0, 0); }
};

TEST_F(Cone, TablesAreTheBaseCircleAndFacetNormals) {
  const double L = bc.vecarrlen;
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE(k);
    Vec3 p = Vec3::from(bc.conetab[k]), q = Vec3::from(bc.conetab[(k + 1) % 20]);
    EXPECT_NEAR(norm(p), 1, 1e-12);
    Vec3 n = Vec3::from(bc.conetab2[k]);
    EXPECT_NEAR(norm(n), 1, 1e-12);
    // The normal is at right angles to the facet's base edge and to its slant toward the apex.
    Vec3 apex{0, 0, L};
    EXPECT_NEAR(dot(n, q - p), 0, 1e-12);
    EXPECT_NEAR(dot(n, (p + q) * 0.5 - apex), 0, 1e-12);
    EXPECT_GT(n.z, 0);
  }
  EXPECT_NEAR(bc.conetab[19][0], 1, 1e-12);  // point 19 at a full turn
  EXPECT_NEAR(bc.conetab[4][1], 1, 1e-6);    // point 4 at a quarter turn
}

TEST_F(Cone, OutlineFollowsTheViewCase) {
  struct Case {
    const char* what;
    double c;
    int points;
    bool fromapex;
  };
  // With length/radius 2.2 the apex leaves the base ellipse while 2.2 sqrt(1 - c^2) > |c|,
  // below |c| = 0.910. The tangent from the apex touches the ellipse (sin t, c cos t) at
  // cos t = c / h: 20 degrees for c = 0.9 (between base points 0 and 1: the outline keeps
  // points 0 .. 18), 75 degrees for c = 0.5 (between points 3 and 4: it keeps 3 .. 15).
  const Case cases[] = {
      {"axis in the plane: a triangle", 0, 4, true},
      {"apex receding, outside", 0.90, 21, true},
      {"apex receding, inside", 0.92, 21, false},
      {"half way", 0.5, 15, true},
      {"half way toward the viewer", -0.5, 15, true},
      {"straight away", 1, 21, false},
      {"straight at the viewer", -1, 21, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    cone(c.c);
    auto p = ofkind(RecordTarget::Polygon);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(static_cast<int>(p[0].args.size()), 2 * c.points);
    const int n = c.points;
    EXPECT_EQ(p[0].args[0], p[0].args[2 * n - 2]);  // closed
    EXPECT_EQ(p[0].args[1], p[0].args[2 * n - 1]);
    int apexy = nint(500 - 100 * 2.2 * std::sqrt(1 - c.c * c.c));
    EXPECT_EQ(p[0].args[0] == 500 && p[0].args[1] == apexy, c.fromapex) << p[0].str();
    EXPECT_EQ(p[0].brush.colour, 0x00aa00u);
  }
  target.reset();
  cone(0);
  EXPECT_EQ(ofkind(RecordTarget::Polygon)[0].str(), "polygon 4: 500 280, 600 500, 400 500, 500 280");
}

TEST_F(Cone, RimsAddTheNearArcOrTheApexSquare) {
  struct Case {
    const char* what;
    double c;
    std::vector<int> polylines;  // point counts of the stroked lines
  };
  const Case cases[] = {
      {"apex outside, receding: outline and near arc", 0.5, {15, 9}},
      {"apex at the viewer: circle and square", -1, {21, 5}},
      {"apex outside, toward the viewer", -0.5, {15}},
      {"apex away: the circle", 1, {21}},
  };
  bc.bondrims = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    cone(c.c);
    auto lines = ofkind(RecordTarget::Polyline);
    ASSERT_EQ(lines.size(), c.polylines.size());
    for (size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(static_cast<int>(lines[k].args.size()), 2 * c.polylines[k]);
    EXPECT_EQ(ofkind(RecordTarget::Polygon).size(), 1u);
    EXPECT_EQ(lines[0].pen.colour, 0x004400u);
  }
  // Half-side 0.06 frame units = 6 px about the tip.
  target.reset();
  cone(-1);
  EXPECT_EQ(ofkind(RecordTarget::Polyline)[1].str(), "polyline 5: 506 494, 494 494, 494 506, 506 506, 506 494");
}

TEST_F(Cone, ShadedConeFillsTheFacetsFacingTheViewer) {
  bc.shadebonds = 1;
  bc.nshadezones = 16;
  bc.illumvec[0] = 1;
  bc.illumvec[1] = bc.illumvec[2] = 0;
  inishd();
  struct Case {
    const char* what;
    double c;
    bool base;
  };
  const Case cases[] = {{"in the plane", 0, false}, {"receding: base last", 0.5, true}, {"toward the viewer", -0.5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    cone(c.c);
    auto p = ofkind(RecordTarget::Polygon);
    ASSERT_GE(p.size(), 8u);
    EXPECT_TRUE(ofkind(RecordTarget::Polyline).empty());  // no rims, no outline
    size_t facets = c.base ? p.size() - 1 : p.size();
    for (size_t k = 0; k < facets; ++k) EXPECT_EQ(p[k].args.size(), 8u) << p[k].str();
    if (c.base) {
      EXPECT_EQ(p.back().args.size(), 40u);  // the 20 base points
    }
  }
}

TEST_F(Cone, ConeAwayFromTheViewerIsDrawnBeforeItsShaft) {
  struct Case {
    const char* what;
    int dummy;  // generated atom that is the vector tip
    bool conefirst;
  };
  // Atom 1 lies behind atom 2; the vector runs between them.
  const Case cases[] = {{"tip behind: the cone recedes", 1, true}, {"tip in front", 2, false}};
  bc.vecstyle = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    scene::atoms({{-1, 0, 0}, {0, 1, 0}});
    gnatom[c.dummy - 1].inatno = bc.natom + 1;
    gnatom[2 - c.dummy].plotcode = PlotCode::wireframe;
    bonddraw(1, 1, 2, 0, 0, 1, 0, 0, 0, std::sqrt(2.0));
    auto d = target.drawings();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].op == RecordTarget::Polygon, c.conefirst);
    EXPECT_EQ(d[1].op == RecordTarget::Line, c.conefirst);
  }
}

TEST_F(Cone, PostScriptScenePassesGhostscriptWithBalancedSaves) {
  // A shaded two-colour cylinder with rims and both kinds of vector tips.
  bc.shadebonds = 1;
  bc.bondrims = 1;
  bc.bocolmode = 1;
  bc.vecstyle = 1;
  bc.nshadezones = 16;
  inishd();
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.prscale = 100;
  wxgen.orgx = wxgen.orgy = 300;
  wxgen.psdpi = 72;
  inbo[0].radius = 0.2;
  inbo[1].radius = 0.05;
  scene::atoms({{-1, -1, 0}, {0, 1, 0}, {-0.5, 1, 1}, {0.5, -1, -1}});
  gnatom[2].inatno = gnatom[3].inatno = bc.natom + 1;
  gnatom[0].plotcode = gnatom[1].plotcode = PlotCode::wireframe;
  bc.curinbo = 1;
  bonddraw(1, 1, 2, 0, 0, 1, 0, -1, 0, std::sqrt(5.0));
  bc.curinbo = 2;
  bonddraw(2, 3, 2, 0, 0, 1, 0, 1, 1, 1.5);
  bonddraw(3, 1, 4, 0, 0, -1, -1, -1, 0, 2.25);
  int saves = 0, restores = 0, arcs = 0;
  std::istringstream in(ps.text);
  for (std::string l; std::getline(in, l);) {
    saves += l == "v";
    restores += l == "r";
    arcs += l.size() > 2 && l.compare(l.size() - 2, 2, " e") == 0;
    for (const char* bad : {"nan", "inf"}) EXPECT_EQ(l.find(bad), std::string::npos) << l;
  }
  EXPECT_EQ(saves, restores);
  EXPECT_GE(saves, 4);  // the cylinder and each cone keep their outlines for the rims
  EXPECT_GT(arcs, 0);
  TempDir dir;
  std::string file = dir.file("bonds.ps");
  std::ofstream(file) << "%!PS-Adobe-3.0\n" << psprolog() << ps.text << "end showpage\n";
  std::string out;
  EXPECT_EQ(rungs("-sDEVICE=nullpage '" + file + "'", out), 0) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

}  // namespace
