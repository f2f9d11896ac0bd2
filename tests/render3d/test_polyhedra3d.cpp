// Coordination polyhedra in 3-D: an octahedron seen along a fourfold axis in every target,
// what each face setting shows, a planar polyhedron as a slab, dimming by the centre, the
// picture it covers off the screen, and records that must not break the drawing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/atoms3d.h"
#include "render3d/polyhedra3d.h"
#include "render3d/quadrics.h"
#include "render3d/scenefile.h"
#include "tests/render3d/d3dcalls.h"
#include "tests/render3d/fakefonts.h"
#include "tests/render3d/glscene.h"
#include "tests/render3d/solids.h"

namespace {

using glscene::Primitive;
using solids::centroid;
using solids::count;
using solids::vrmlfaces;
using solids::written;

class Polyhedra3d : public solids::SharedFrame {
 protected:
  void SetUp() override {
    SharedFrame::SetUp();
    solids::octahedron(1.0, 0.3);
    poly3dnew = _poly3dnew{};
    poly3dnew.faces = 2;
    poly3dnew.edgeradius = 0.05;
    poly3dnew.bondradius = 0.05;
    bc.polopacity = 0.5;
    bc.polbackopq = 0;
    bc.ligandsph = 0;
    bc.polcentre = 0;
  }
  // What polydraw3d hands OpenGL inside a frame of the scene.
  std::vector<Primitive> drawn() {
    glscene::frame(200, 200);
    auto drawing = glscene::capture([] { polydraw3d(1, 0, 0, 0, 0); });
    cleanup3d();
    lastlabels = static_cast<int>(fakefonts::texts(drawing.glyphs).size());
    return drawing.primitives;
  }
  // The labels of the last drawing.
  int labels() const { return lastlabels; }
  fakefonts::Server fonts;
  int lastlabels = 0;
};

// Window points of the centre and the four corners in the picture plane (50 px/A, r = 1 A; the
// viewport is a pixel taller than the picture).
const float projected[5][2] = {{100, 100}, {150, 100}, {50, 100}, {100, 150}, {100, 50}};

int at(const std::array<float, 3>& p) {
  for (int k = 0; k < 5; ++k)
    if (std::fabs(p[0] - projected[k][0]) < 1 && std::fabs(p[1] - projected[k][1]) < 1) return k;
  return -1;
}

// The octahedron's face triangles: three corners at three different projected corners.
std::vector<Primitive> facetriangles(const std::vector<Primitive>& all) {
  std::vector<Primitive> out;
  for (const auto& p : all) {
    if (p.line || p.points.size() != 3) continue;
    const int a = at(p.points[0]), b = at(p.points[1]), c = at(p.points[2]);
    if (a >= 0 && b >= 0 && c >= 0 && a != b && b != c && a != c) out.push_back(p);
  }
  return out;
}

// Polygons lying wholly within `radius` pixels of (x, y).
int within(const std::vector<Primitive>& all, float x, float y, float radius) {
  int n = 0;
  for (const auto& p : all) {
    if (p.line) continue;
    bool in = true;
    for (const auto& v : p.points) in = in && std::hypot(v[0] - x, v[1] - y) <= radius;
    n += in ? 1 : 0;
  }
  return n;
}

int lines(const std::vector<Primitive>& all) {
  int n = 0;
  for (const auto& p : all) n += p.line ? 1 : 0;
  return n;
}

TEST_F(Polyhedra3d, TranslucentOctahedronGivesEachFaceOnceInEveryTarget) {
  // OpenGL: the far four with the front faces culled, then the near four.
  const auto gl = facetriangles(drawn());
  EXPECT_EQ(gl.size(), 8u);

  const std::string vrml = written([] { poly3d(1, 12, 0, 1, 0); });
  EXPECT_EQ(count(vrml, "IndexedFaceSet"), 8);
  const auto faces = vrmlfaces(vrml);
  ASSERT_EQ(faces.size(), 8u);
  for (const auto& f : faces) {
    ASSERT_EQ(f.size(), 3u);
    // Counter-clockwise seen from outside.
    EXPECT_GT(dot(cross(f[1] - f[0], f[2] - f[1]), centroid(f)), 0);
  }
  EXPECT_NE(vrml.find("]}IndexedFaceSet {coordIndex[  0,  1,  2,  ]}\n"), std::string::npos) << vrml;

  const std::string pov = written([] { poly3d(1, 12, 0, 2, 0); });
  EXPECT_EQ(count(pov, "triangle {"), 8);
  EXPECT_EQ(count(pov, "//polygon"), 0);
  EXPECT_EQ(count(pov, "  pigment { polyfil_t_1 }\n"), 8);
  EXPECT_EQ(count(pov, "  material {PolyMaterial}\n"), 8);

  d3dcalls::Watch watch;
  poly3d(1, 12, 0, 3, 0);
  const auto polys = watch.named("D3Drenderpoly");
  ASSERT_EQ(polys.size(), 8u);
  for (const auto& c : polys) EXPECT_EQ(c.v[0], 3);
}

TEST_F(Polyhedra3d, OpaqueShowsEdgesCornerSpheresAndNearFacesOnly) {
  poly3dnew.faces = 0;
  poly3dnew.edges = 2;
  poly3dnew.bonds = 2;
  atmlet.show = 1;
  const auto all = drawn();
  const auto near = facetriangles(all);
  ASSERT_EQ(near.size(), 4u);
  for (const auto& f : near)
    for (const auto& v : f.points)
      if (at(v) == 0) {
        EXPECT_LT(v[2], 0.5f) << "the centre vertex of a near face is the near corner";
      }
  EXPECT_GT(within(all, 150, 100, 3), 0) << "joint spheres";
  EXPECT_EQ(labels(), 0);
  // Neither the central atom nor its bonds: their sizes change nothing.
  inat[0].radius = 0.6;
  poly3dnew.bondradius = 0.2;
  const auto again = drawn();
  ASSERT_EQ(again.size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(again[i].points, all[i].points) << i;

  // Corners that the atoms draw as spheres get no joints; line edges are 12 lines.
  bc.ligandsph = 1;
  EXPECT_EQ(within(drawn(), 150, 100, 3), 0);
  poly3dnew.edges = 1;
  EXPECT_EQ(lines(drawn()), 12);
}

TEST_F(Polyhedra3d, WithoutFacesEdgesAndBondsOnlyTheCentreAndItsLabel) {
  poly3dnew.faces = 1;
  atmlet.show = 1;
  const auto all = drawn();
  EXPECT_EQ(lines(all), 0);
  EXPECT_GT(within(all, 100, 100, 16), 0);
  EXPECT_EQ(within(all, 100, 100, 16), static_cast<int>(all.size()));
  EXPECT_EQ(labels(), 1);
  // Translucent faces: the label again after them, to stay readable.
  poly3dnew.faces = 2;
  drawn();
  EXPECT_EQ(labels(), 2);
  // Bonds from the centre as lines: one to each of the six corners.
  poly3dnew.bonds = 1;
  EXPECT_EQ(lines(drawn()), 6);
}

TEST_F(Polyhedra3d, PlanarPolyhedronIsASlabWithItsCentre) {
  // A square in the picture plane, every edge with one face.
  scene::atoms({{0, 0, 0}, {0, 1, 1}, {0, -1, 1}, {0, -1, -1}, {0, 1, -1}});
  gnatom[0].plotcode = PlotCode::centre;
  solids::inputs(0.3);
  for (int i = 1; i < 5; ++i) gnatom[i].inatno = 2;
  solids::pack(1, {{2, 3, 1, 0}, {3, 4, 1, 0}, {4, 5, 1, 0}, {5, 2, 1, 0}}, {{1, 0, 0}});
  poly3dnew.faces = 0;
  bc.polcentre = 1;
  bc.polthick = 0.1;
  const std::string pov = written([] { poly3d(1, 4, 0, 2, 0); });
  EXPECT_EQ(count(pov, "//polygon with 4 corners, rendered with triangles\n"), 6);
  EXPECT_EQ(count(pov, "triangle {"), 12);
  EXPECT_EQ(count(pov, "// Spherical atom"), 1);
  EXPECT_NE(pov.find("pigment { atomfil_1_Na1_11 }"), std::string::npos);
  const std::string vrml = written([] { poly3d(1, 4, 0, 1, 0); });
  const auto faces = vrmlfaces(vrml);
  ASSERT_EQ(faces.size(), 6u);
  // Top and bottom 2 x 0.1 A apart in depth, both turned outward; the walls 0, 1, 2, 3.
  EXPECT_NEAR(std::fabs(faces[0][0].z - faces[1][0].z), 0.2, 1e-6);
  for (const auto& f : faces) EXPECT_GT(dot(cross(f[1] - f[0], f[2] - f[1]), centroid(f)), 0);
  EXPECT_EQ(count(vrml, "]}IndexedFaceSet {coordIndex[ 0, 1, 2, 3 ]}\n"), 4);
  EXPECT_EQ(count(vrml, "Sphere {"), 1);
  d3dcalls::Watch watch;
  poly3d(1, 4, 0, 3, 0);
  EXPECT_EQ(watch.named("D3Drenderpoly").size(), 6u);
  EXPECT_EQ(watch.named("D3Dsphere").size(), 1u);
  // In OpenGL the top, toward the viewer, is the near side (OpenGL hands it on as two triangles).
  glscene::frame(200, 200);
  const auto prims = glscene::feedback([] { poly3d(1, 4, 0, 0, 0); });
  cleanup3d();
  int top = 0;
  for (const auto& q : prims) {
    bool near = !q.line;
    for (const auto& v : q.points)
      near = near && std::fabs(std::fabs(v[0] - 100) - 50) < 1 && std::fabs(std::fabs(v[1] - 100) - 50) < 1 && v[2] < 0.5f;
    top += near ? 1 : 0;
  }
  EXPECT_EQ(top, 2);
}

TEST_F(Polyhedra3d, ManyCornersAreNeitherCutNorOverrun) {
  // A planar polyhedron of 40 corners: more than the fixed lists of corners and POV-Ray points
  // used to hold.
  const int n = 40;
  std::vector<std::array<double, 3>> xyz{{0, 0, 0}};
  for (int k = 0; k < n; ++k) xyz.push_back({0, 1.5 * std::cos(2 * M_PI * k / n), 1.5 * std::sin(2 * M_PI * k / n)});
  ASSERT_EQ(nalgnatom(n + 1), 1);
  for (int i = 0; i <= n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].plotcode = i == 0 ? PlotCode::centre : PlotCode::ligand;
    gnatom[i].inatno = i == 0 ? 1 : 2;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = xyz[i][k];
  }
  bc.ngnatom = n + 1;
  std::vector<solids::Edge> edges;
  for (int k = 0; k < n; ++k) edges.push_back({2 + k, 2 + (k + 1) % n, 1, 0});
  solids::pack(1, edges, {{1, 0, 0}});
  poly3dnew.faces = 0;
  poly3dnew.edges = 2;
  bc.polthick = 0.1;
  const std::string pov = written([] { vrdrawat(2); });
  EXPECT_EQ(count(pov, ", polyerad open\n"), n);
  EXPECT_EQ(count(pov, "> polyerad \n"), n);
  EXPECT_EQ(count(pov, "triangle {"), 2 * (n - 2) + 2 * n);
  EXPECT_EQ(count(pov, "//polygon with 40 corners"), 2);
}

TEST_F(Polyhedra3d, EveryColourIsDimmedAsTheCentreIs) {
  poly3dnew.faces = 1;
  poly3dnew.edges = 1;
  inat[0].radius = 0;
  bc.interbomode = 1;  // every atom dimmed
  glscene::frame(200, 200);
  const auto pic = glscene::picture(*gl);
  cleanup3d();
  // Red rims dimmed toward the grey background on every edge, not only the first.
  int lit = 0, red = 0;
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      if (pic.background(x, y)) continue;
      ++lit;
      if (pic.at(x, y)[1] < 100) ++red;
    }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(red, 0);
  bc.interbomode = 0;
}

// 25 px/A: an opaque octahedron with corners at +-2 A covers the square of diagonal 4 A, 8 A^2.
TEST_F(Polyhedra3d, OffscreenAreaAndTranslucency) {
  wxgen.fixscrscale = 25.0 / 72;
  solids::octahedron(2.0, 0.0);
  inpo[0].fillcol = solids::rgb(200, 100, 0);
  // Faces that show their colour from either side: the far side is not darker than the near.
  materp = _mater{0.0, 0.0, 1.0, 0.0, 30};
  poly3dnew.faces = 0;
  glscene::frame(200, 200, 0);
  const auto opaque = glscene::picture(*gl);
  cleanup3d();
  int covered = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const unsigned char* p = opaque.at(x, y);
      covered += p[0] == 255 && p[1] == 255 && p[2] == 255 ? 0 : 1;
    }
  EXPECT_GE(covered, 4900);
  EXPECT_LE(covered, 5100);

  poly3dnew.faces = 2;
  glscene::frame(200, 200, 0);
  const auto seen = glscene::picture(*gl);
  cleanup3d();
  const unsigned char* o = opaque.at(100, 100);
  const unsigned char* t = seen.at(100, 100);
  bool lighter = false;
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(t[k], o[k]) << k;
    lighter = lighter || t[k] > o[k];
  }
  EXPECT_TRUE(lighter);
}

// Edge and bond cylinders, joint and central spheres round translucent faces (their far side
// drawn with the fronts culled), in perspective: the picture is the one GLU's quadrics draw.
TEST_F(Polyhedra3d, SpheresAndCylindersAreTheGluPicture) {
  poly3dnew.edges = 2;
  poly3dnew.bonds = 2;
  poly3dnew.edgeradius = 0.08;
  inat[0].radius = 0.35;
  bc.glslices = bc.glcylslices = 16;
  bc.glstacks = 8;
  wxgen.perspon = 1;
  wxgen.viewdist = 6;
  wxgen.perspx = 0.4;
  wxgen.perspy = -0.3;
  glscene::frame(200, 200);
  const auto ours = glscene::picture(*gl);
  cleanup3d();
  quadricsfromglu(true);
  glscene::frame(200, 200);
  const auto glu = glscene::picture(*gl);
  cleanup3d();
  quadricsfromglu(false);
  EXPECT_GT(glu.others(), 3000);
  EXPECT_EQ(glscene::differing(glu, ours), 0);
}

TEST_F(Polyhedra3d, BrokenRecordsDrawTheRest) {
  // Edge (h+, v+) moved to (h-, v-): the two faces beside it no longer close.
  int* r = bc.gnpoly;
  for (int e = 0; e < 12; ++e)
    if (r[4 + 4 * e] == solids::corner(1, 1) && r[5 + 4 * e] == solids::corner(2, 1)) {
      r[4 + 4 * e] = solids::corner(1, -1);
      r[5 + 4 * e] = solids::corner(2, -1);
    }
  EXPECT_EQ(count(written([] { poly3d(1, 12, 0, 2, 0); }), "triangle {"), 6);
  EXPECT_EQ(count(written([] { poly3d(1, 12, 0, 1, 0); }), "IndexedFaceSet"), 6);
  EXPECT_EQ(facetriangles(drawn()).size(), 6u);

  // A corner that is not a number: the four faces at it are left out, and no file holds a NaN.
  solids::octahedron(1.0, 0.3);
  bc.gnxyz[solids::corner(1, 1) - 1][1] = std::numeric_limits<double>::quiet_NaN();
  poly3dnew.edges = 1;
  poly3dnew.bonds = 1;
  const std::string pov = written([] { poly3d(1, 12, 0, 2, 0); });
  EXPECT_EQ(count(pov, "triangle {"), 4);
  EXPECT_EQ(facetriangles(drawn()).size(), 4u);
  const std::string dir = solids::tempdir();
  bc.axcell = 0;
  ASSERT_EQ(writevrml(dir + "/nan.wrl"), SceneWrite::ok);
  ASSERT_EQ(writepovray(dir + "/nan.pov"), SceneWrite::ok);
  for (const char* file : {"/nan.wrl", "/nan.pov"}) {
    std::string text = solids::slurp(dir + file);
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(text.find("nan"), std::string::npos) << file;
    EXPECT_EQ(count(text, "inf"), count(text, "info")) << file;
  }

  // An edge count far beyond the list is held to what the list can hold.
  solids::octahedron(1.0, 0.3);
  bc.gnpoly[1] = 1 << 30;
  const auto start = std::chrono::steady_clock::now();
  written([] { poly3d(1, 1 << 30, 0, 2, 0); });
  drawn();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // No polyhedron at the atom: nothing drawn.
  EXPECT_TRUE(glscene::feedback([] { polydraw3d(2, 0, 0, 0, 0); }).empty());
}

}  // namespace
