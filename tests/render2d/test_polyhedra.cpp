// Polyhedra in the 2-D picture: the packed list read through its index, edge classes and the
// silhouette of a tetrahedron, corner chaining and cutting, face hatching and dashed hatch
// lines, and records that must not be drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/records.h"
#include "ghostscript.h"
#include "render2d/depthsort.h"
#include "render2d/polydraw.h"
#include "render2d/polyfaces.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "render_fixture.h"
#include "tests/render2d/polypack.h"
#include "tests/render2d/scene.h"
#include "tests/support/tools.h"

namespace {

using Lines = std::vector<std::string>;
using namespace polypack;

// The value the chain of next-record starts leads to, walked from record 1 every time.
int chainwalk(int poly, int item, int group) {
  long long start = 1;
  for (int r = 1; r < poly; ++r) start = bc.gnpoly[start - 1];
  long long pos = start + item;
  if (item >= 4) {
    if (group < 1 || group > bc.gnpoly[start]) return 0;
    pos += 4LL * (group - 1);
  }
  return bc.gnpoly[pos - 1];
}

class Poly : public RenderTest {
 protected:
  // The tetrahedron about atom 1: a front face toward the viewer at x = 0.5 (atoms 2, 3, 4)
  // and its apex behind the centre at x = -1.5 (atom 5). Faces: 1 front, 2 (5,2,3), 3 (5,3,4),
  // 4 (5,4,2).
  const std::vector<Xyz> corners{{0, 0, 0}, {0.5, 0, 1}, {0.5, 0.866, -0.5}, {0.5, -0.866, -0.5}, {-1.5, 0, 0}};

  void SetUp() override {
    RenderTest::SetUp();
    scene::reset();
    wxgen.curdc = &target;
    wxgen.xcen = wxgen.ycen = 100;
    wxgen.scrscale = 40;
    wxgen.inanim = 1;
    pendingcalls().clear();
  }

  void TearDown() override {
    delallpt();
    sortlist().clear();
    bc.nsort = 0;
    RenderTest::TearDown();
  }

  // Input atom 1 for the centre, 2 for the ligands (radius r); input polyhedron 1.
  void tetrahedron(double r) {
    ASSERT_EQ(nalinat(2), 1);
    inat[0] = _inat{};
    inat[0].radius = 0.3;
    inat[0].fillcol = 0x0000ff;
    inat[1] = _inat{};
    inat[1].radius = r;
    inat[1].fillcol = 0x00ff00;
    bc.natom = 2;
    ASSERT_EQ(nalgnatom(5), 1);
    for (int i = 0; i < 5; ++i) {
      gnatom[i] = _gnatom{};
      for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = corners[i][k];
      gnatom[i].plotcode = i == 0 ? PlotCode::centre : PlotCode::ligand;
      gnatom[i].inatno = i == 0 ? 1 : 2;
    }
    bc.ngnatom = 5;
    ASSERT_EQ(ialinpo(1), 1);
    inpo[0] = _inpo{};
    inpo[0].fillcol = 0xff0000;
    inpo[0].rimcol = 0x000000;
    bc.npoly = 1;
    const Xyz& A = corners[4];
    const Xyz &B = corners[1], &C = corners[2], &D = corners[3];
    pack({{1, 1, {{2, 3, 1, 2}, {3, 4, 1, 3}, {4, 2, 1, 4}, {5, 2, 2, 4}, {5, 3, 2, 3}, {5, 4, 3, 4}}}},
         {outward(B, C, D), outward(A, B, C), outward(A, C, D), outward(A, D, B)});
    bc.polyedges = 1;
  }

  std::vector<RecordTarget::Call> ofkind(RecordTarget::Op op) const {
    std::vector<RecordTarget::Call> out;
    for (const auto& c : target.drawings())
      if (c.op == op) out.push_back(c);
    return out;
  }
};

TEST_F(Poly, IndexAndChainWalkAgreeOnEveryItem) {
  std::vector<PackedEdge> six, twelve;
  for (int e = 0; e < 6; ++e) six.push_back({10 + e, 20 + e, e + 1, e % 3 == 0 ? 0 : e + 2});
  for (int e = 0; e < 12; ++e) twelve.push_back({30 + e, 40 + e, 7 + e, 8 + e});
  scene::atoms({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  pack({{3, 2, six}, {1, 5, twelve}});
  const int E[3] = {0, 6, 12};
  for (int p = 1; p <= 2; ++p) {
    int v;
    pacpol(p, 1, 1, v);
    EXPECT_EQ(v, E[p]);
    for (int item = 0; item <= 7; ++item)
      for (int g = 0; g <= E[p] + 1; ++g) {
        if (item < 4 && g > 1) break;
        pacpol(p, item, g, v);
        EXPECT_EQ(v, chainwalk(p, item, g)) << "poly " << p << " item " << item << " group " << g;
      }
  }
  int v = -1;
  pacpol(2, 2, 1, v);
  EXPECT_EQ(v, 1);
  pacpol(1, 3, 1, v);
  EXPECT_EQ(v, 2);
  pacpol(2, 6, 12, v);
  EXPECT_EQ(v, 18);
  pacpol(1, 7, 4, v);  // an edge of one face
  EXPECT_EQ(v, 0);
  for (int bad : {0, 3, -1}) {
    pacpol(bad, 1, 1, v);
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(polyofcentre(3), 1);
  EXPECT_EQ(polyofcentre(1), 2);
  EXPECT_EQ(polyofcentre(2), 0);

  // The list written again with other sizes under the same count: the index follows it.
  pack({{2, 1, twelve}, {3, 1, six}});
  pacpol(2, 1, 1, v);
  EXPECT_EQ(v, 6);
  EXPECT_EQ(polyofcentre(3), 2);
  EXPECT_EQ(polyofcentre(1), 0);
}

TEST_F(Poly, TetrahedronFaceOnGivesItsSilhouetteAndBackEdges) {
  tetrahedron(0.5);
  const int backedges = bc.backedges;
  int poly = 1, E = 6, status = 9;
  poutline(poly, E, status, bc.drawwork, 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::vector<int>(bc.drawwork, bc.drawwork + 6), (std::vector<int>{1, 1, 1, 2, 2, 2}));

  struct Case {
    const char* what;
    unsigned polydash;
    int ligandsph;
    size_t dashedlines;  // line calls after the fill: the dashes of the back edges
  };
  const Case cases[] = {
      {"back edges hidden", 0, 0, 0},
      {"back edges dashed over the fill", 1, 0, 1},
      {"dashed, apex ends cut back by the ligand spheres", 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    bc.polydash = c.polydash;
    bc.ligandsph = c.ligandsph;
    drawpolyhedron(1, 0);
    auto d = target.drawings();
    ASSERT_FALSE(d.empty());
    // The silhouette first: the front triangle, closed, as the fill.
    ASSERT_EQ(d[0].op, RecordTarget::Polygon);
    EXPECT_EQ(d[0].args.size(), 8u);
    EXPECT_EQ(bc.npolout, 4);
    EXPECT_EQ(d[0].brush.colour, 0xff0000u);
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[1].op, RecordTarget::Polyline);
    size_t lines = std::count_if(d.begin(), d.end(), [](const auto& k) { return k.op == RecordTarget::Line; });
    if (c.dashedlines == 0)
      EXPECT_EQ(lines, 0u);
    else
      EXPECT_GT(lines, 3u);  // three edges, several dashes each
    if (c.polydash) {
      // Each back edge runs from the apex (0, 0) to a front corner; with ligand spheres its
      // apex end is 0.9 r = 0.45 Angstrom along it, the front end stays.
      const double shift = c.ligandsph ? 0.45 : 0;
      for (int i = 0; i < 3; ++i) {
        const double by = bc.poledges[2][i], bz = bc.poledges[3][i];
        const double l = std::hypot(by, bz);
        EXPECT_NEAR(l, 1.0, 1e-3);
        EXPECT_NEAR(bc.poledges[0][i], shift * by / l, 1e-9);
        EXPECT_NEAR(bc.poledges[1][i], shift * bz / l, 1e-9);
        EXPECT_EQ(bc.poledgedash[i], 1);
      }
    }
  }
  EXPECT_EQ(bc.backedges, backedges);  // put back

  // Edges off: the silhouette only.
  target.reset();
  bc.polyedges = 0;
  drawpolyhedron(1, 0);
  auto d = target.drawings();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].op, RecordTarget::Polygon);
}

TEST_F(Poly, ShadedFacesAndSkeletalSpokes) {
  tetrahedron(0.5);
  inishd();
  // Shaded: only the front face is drawn, once, filled and outlined.
  bc.shadepolys = 1;
  drawpolyhedron(1, 0);
  auto polys = ofkind(RecordTarget::Polygon);
  EXPECT_EQ(polys.size(), 1u);
  EXPECT_EQ(ofkind(RecordTarget::Polyline).size(), 1u);

  // The skeletal mode takes the lines even with shading on; with atom colours each spoke is
  // two lines meeting at the midpoint, centre colour first.
  target.reset();
  bc.dispmode = ModelMode::skeletal;
  bc.skelcolmode = 1;
  drawpolyhedron(1, 0);
  auto lines = ofkind(RecordTarget::Line);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_TRUE(ofkind(RecordTarget::Polygon).empty());
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[2 * k].pen.colour, 0x0000ffu);
    EXPECT_EQ(lines[2 * k + 1].pen.colour, 0x00ff00u);
    EXPECT_EQ(lines[2 * k].args[0], 100);  // from the centre
    EXPECT_EQ(lines[2 * k].args[2], lines[2 * k + 1].args[0]);
  }
  // Without atom colours: the six edges in the polyhedron's fill colour.
  target.reset();
  bc.skelcolmode = 0;
  drawpolyhedron(1, 0);
  lines = ofkind(RecordTarget::Line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].pen.colour, 0xff0000u);
}

TEST_F(Poly, TheSceneWalkDrawsThePolyhedronAtItsCentre) {
  tetrahedron(0.5);
  atmlet.show = 2;
  atmlet.sequence = 0;
  bc.resort = 1;
  sortht(bc.nsort);
  draw();
  EXPECT_FALSE(ofkind(RecordTarget::Polygon).empty());
  // The centre's label after its polyhedron.
  auto d = target.drawings();
  auto text = std::find_if(d.begin(), d.end(), [](const auto& c) { return c.op == RecordTarget::Text && c.text == "1"; });
  ASSERT_NE(text, d.end());
  EXPECT_LT(std::find_if(d.begin(), d.end(), [](const auto& c) { return c.op == RecordTarget::Polygon; }), text);
  atmlet = _letter{};
}

TEST_F(Poly, CornersBehindTheCentreAreCutBack) {
  scene::inputatom(0.25);
  scene::atoms({{0, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  for (int i = 0; i < 3; ++i) gnatom[i].plotcode = PlotCode::ligand;
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  bc.npoly = 1;
  jtypol = 1;
  // The edges of the triangle given in a shuffled order and direction.
  const int ends[3][2] = {{1, 2}, {3, 1}, {2, 3}};
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 2; ++k) {
      bc.polin[2 * k][i] = bc.gnxyz[ends[i][k] - 1][1];
      bc.polin[2 * k + 1][i] = bc.gnxyz[ends[i][k] - 1][2];
      bc.polvflags[i][k] = ends[i][k];
    }
  }
  bc.ligandsph = 0;
  ASSERT_TRUE(sortcor(3));
  EXPECT_EQ(bc.npolout, 4);
  EXPECT_EQ((std::vector<int>(bc.polvflags0, bc.polvflags0 + 3)), (std::vector<int>{1, 2, 3}));

  bc.ligandsph = 1;
  bc.atdepth = -1;  // the centre in front of every corner
  ASSERT_TRUE(sortcor(3));
  EXPECT_EQ(bc.npolout, 7);
  EXPECT_EQ(wxgen.pts1[6].x, wxgen.pts1[0].x);
  EXPECT_EQ(wxgen.pts1[6].y, wxgen.pts1[0].y);
  // Corner 1 at (0, 0) becomes the points 0.25 toward corner 3 (0, 1) and toward corner 2 (1, 0).
  EXPECT_NEAR(bc.polout[0][0], 0, 1e-12);
  EXPECT_NEAR(bc.polout[0][1], 0.25, 1e-12);
  EXPECT_NEAR(bc.polout[1][0], 0.25, 1e-12);
  EXPECT_NEAR(bc.polout[1][1], 0, 1e-12);

  // Corners in front of the centre stay.
  bc.atdepth = 1;
  ASSERT_TRUE(sortcor(3));
  EXPECT_EQ(bc.npolout, 4);

  // Edges that never meet: no polygon, and the point list is left as it was.
  bc.polin[0][2] = 5;
  bc.polin[2][2] = 6;
  const _point before = wxgen.pts1[0];
  EXPECT_FALSE(sortcor(3));
  EXPECT_EQ(wxgen.pts1[0].x, before.x);
  EXPECT_FALSE(sortcor(0));
  EXPECT_FALSE(sortcor(MAXPOLYEDGES + 1));
}

// The offsets of the drawn hatch lines from the face centre (100, 100), in pixels across
// the lines.
std::vector<int> lineoffsets(const std::vector<RecordTarget::Call>& lines) {
  std::vector<int> out;
  for (const auto& l : lines) {
    double dx = l.args[2] - l.args[0], dy = l.args[3] - l.args[1];
    double len = std::hypot(dx, dy);
    double off = ((l.args[0] - 100) * dy - (l.args[1] - 100) * dx) / len;
    out.push_back(static_cast<int>(std::lround(std::fabs(off))));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(Poly, HatchSpacingBelowTheLimitIsThreeTenths) {
  ASSERT_EQ(ialinpo(1), 1);
  bc.npoly = 1;
  ASSERT_EQ(nalpoco(1), 1);
  bc.polycor[0] = _polycor{{1, 0, 0}, 1};
  bc.npolycor = 1;
  struct Case {
    double spacing;
    std::vector<int> offsets;  // pixels at 40 per Angstrom
  };
  const Case cases[] = {
      // The lines run along a diagonal, so the square reaches 0.707 across them.
      {0, {0, 12, 12, 24, 24}},
      {-1, {0, 12, 12, 24, 24}},
      {0.3, {0, 12, 12, 24, 24}},
      {0.2, {0, 8, 8, 16, 16, 24, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    inpo[0] = _inpo{};
    inpo[0].hachpat = 1;
    inpo[0].hachspace = c.spacing;
    jtypol = 1;
    hifac = 1;
    // A square of side 1 in the view plane.
    const double sq[4][3] = {{0, -0.5, -0.5}, {0, 0.5, -0.5}, {0, 0.5, 0.5}, {0, -0.5, 0.5}};
    for (int k = 0; k < 4; ++k) std::copy(sq[k], sq[k] + 3, hpolc[k]);
    bc.npolout = 4;
    hachinit();
    bc.npolout = 5;
    target.reset();
    hachure(1);
    EXPECT_EQ(lineoffsets(target.drawings()), c.offsets);
  }
  // Two directions: the same lines again, turned by 90 degrees.
  inpo[0].hachpat = 3;
  inpo[0].hachspace = 0.3;
  const double sq[4][3] = {{0, -0.5, -0.5}, {0, 0.5, -0.5}, {0, 0.5, 0.5}, {0, -0.5, 0.5}};
  for (int k = 0; k < 4; ++k) std::copy(sq[k], sq[k] + 3, hpolc[k]);
  bc.npolout = 4;
  hachinit();
  bc.npolout = 5;
  target.reset();
  hachure(1);
  EXPECT_EQ(lineoffsets(target.drawings()), (std::vector<int>{0, 0, 12, 12, 12, 12, 24, 24, 24, 24}));
}

TEST_F(Poly, DashedHatchLinesFollowTheirPattern) {
  // Spacing 1 at 40 pixels per Angstrom about (100, 100); the line from u = -2 to u = 2.
  struct Case {
    const char* what;
    std::array<int, 4> pattern;
    double u1, u2;
    Lines lines;
  };
  const Case cases[] = {
      {"pass +, through the origin", {1, 1, 0, 0}, -2, 2,
       {"line 100 100 120 100", "line 140 100 160 100", "line 100 100 80 100", "line 60 100 40 100"}},
      {"pass -, through the origin", {0, 0, 1, 1}, -2, 2,
       {"line 120 100 140 100", "line 160 100 180 100", "line 80 100 60 100", "line 40 100 20 100"}},
      {"pass +, beginning inside a dash", {1, 1, 0, 0}, 1.25, 2, {"line 150 100 160 100"}},
      {"pass +, the far end first", {1, 1, 0, 0}, 2, 1.25, {"line 150 100 160 100"}},
      {"pass -, beginning in a gap", {0, 0, 1, 1}, 1.25, 2, {"line 160 100 180 100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    target.reset();
    std::copy(c.pattern.begin(), c.pattern.end(), kseg);
    patplt(c.u1, 0, c.u2, 0, 0, 0, c.u1, c.u2, 1);
    EXPECT_EQ(drawn(), c.lines);
  }
}

TEST_F(Poly, RecordsThatCannotBeDrawnAreLeftOut) {
  tetrahedron(0.5);
  // More edges than the tables hold.
  std::vector<PackedEdge> many(200, PackedEdge{2, 3, 1, 2});
  pack({{1, 1, many}});
  drawpolyhedron(1, 0);
  EXPECT_TRUE(target.drawings().empty());

  // Edges that never meet: the outline edges do not close, so no silhouette is filled; the
  // back edges are still drawn.
  target.reset();
  pack({{1, 1, {{2, 3, 1, 0}, {4, 5, 1, 0}, {5, 4, 1, 0}, {5, 2, 2, 4}}}});
  bc.polydash = 1;
  drawpolyhedron(1, 0);
  EXPECT_TRUE(ofkind(RecordTarget::Polygon).empty());
  EXPECT_TRUE(ofkind(RecordTarget::Polyline).empty());

  // A centre without a record, and a type that does not exist.
  target.reset();
  drawpolyhedron(2, 0);
  pack({{1, 7, {{2, 3, 1, 0}}}});
  drawpolyhedron(1, 0);
  EXPECT_TRUE(target.drawings().empty());
}

TEST_F(Poly, PostScriptOfFacesAndOutlinesReadsBack) {
  SKIP_WITHOUT_TOOLS("gs");
  tetrahedron(0.5);
  inishd();
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.prscale = 100;
  wxgen.orgx = wxgen.orgy = 300;
  struct Case {
    unsigned shadepolys;
    int hachpat;
    unsigned polydash;
  };
  const Case cases[] = {{0, 0, 1}, {1, 0, 0}, {0, 6, 0}, {1, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hachpat);
    ps.text.clear();
    bc.shadepolys = c.shadepolys;
    inpo[0].hachpat = c.hachpat;
    bc.polydash = c.polydash;
    drawpolyhedron(1, 0);
    auto lines = pslines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "v"), std::count(lines.begin(), lines.end(), "r"));
    TempDir dir;
    std::string out;
    EXPECT_EQ(gs::runGs("nullpage", gs::writeDoc(dir, ps.text), out), 0) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
  }
}

// The drawing of a row of octahedra costs the same per polyhedron however many there are.
TEST_F(Poly, TimePerPolyhedronStaysFlat) {
  auto perpoly = [&](int P) {
    ASSERT_EQ(nalinat(2), 1);
    inat[0] = _inat{};
    inat[1] = _inat{};
    bc.natom = 2;
    ASSERT_EQ(nalgnatom(7 * P), 1);
    const Xyz oct[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<PackedPoly> polys;
    for (int p = 0; p < P; ++p) {
      const int c = 7 * p;
      gnatom[c] = _gnatom{};
      gnatom[c].plotcode = PlotCode::centre;
      gnatom[c].inatno = 1;
      for (int k = 0; k < 3; ++k) bc.gnxyz[c][k] = k == 1 ? 3.0 * p : 0;
      for (int j = 0; j < 6; ++j) {
        gnatom[c + 1 + j] = _gnatom{};
        gnatom[c + 1 + j].plotcode = PlotCode::ligand;
        gnatom[c + 1 + j].inatno = 2;
        for (int k = 0; k < 3; ++k) bc.gnxyz[c + 1 + j][k] = bc.gnxyz[c][k] + oct[j][k];
      }
      // The 12 edges of the octahedron, between corners that are not opposite.
      PackedPoly pp{c + 1, 1, {}};
      for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
          if (b != (a ^ 1)) pp.edges.push_back({c + 2 + a, c + 2 + b, 1, 0});
      polys.push_back(pp);
    }
    bc.ngnatom = 7 * P;
    pack(polys, {{1, 0, 0}});
  };
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  bc.npoly = 1;
  bc.polyedges = 1;
  wxgen.curdc = nullptr;  // the geometry only
  double per[2];
  const int sizes[2] = {100, 10000};
  for (int i = 0; i < 2; ++i) {
    perpoly(sizes[i]);
    // The best of a few runs of the small scene: one run of a hundred is at the mercy of the
    // machine's load.
    per[i] = 1e30;
    for (int run = 0; run < (i == 0 ? 5 : 1); ++run) {
      auto t0 = std::chrono::steady_clock::now();
      for (int p = 0; p < sizes[i]; ++p) drawpolyhedron(7 * p + 1, 0);
      per[i] = std::min(per[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / sizes[i]);
    }
  }
  // A walk along the chain would make the larger scene 100 times slower per polyhedron.
  EXPECT_LT(per[1], 30 * per[0] + 1e-5);
}

}  // namespace
