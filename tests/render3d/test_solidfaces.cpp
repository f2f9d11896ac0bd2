// Crystal and unit-cell faces as solids, and the user's planes and cylinders: translucency
// thresholds, which faces each target gets and in which order, a cube crystal, the unit cell
// as drawn (also a primitive one), and planes and cylinders in every target.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/cellgeom.h"
#include "render3d/planes3d.h"
#include "render3d/scenefile.h"
#include "render3d/solidfaces.h"
#include "tests/render3d/d3dcalls.h"
#include "tests/render3d/glscene.h"
#include "tests/render3d/solids.h"

namespace {

using glscene::Primitive;
using solids::count;
using solids::vrmlfaces;
using solids::written;

class SolidFaces : public solids::SharedFrame {
 protected:
  void SetUp() override {
    SharedFrame::SetUp();
    bc.facecol = solids::rgb(0, 128, 255);
    bc.ucfacecol = solids::rgb(255, 128, 0);
    bc.faceopac = 1.0;
    bc.ucopac = 1.0;
    wxgen.outdevice = OutDevice::screen;
  }
  // Polygons OpenGL keeps of `draw` inside a frame (it hands them on as triangles: the corners
  // of each are counted once per face by the caller).
  std::vector<Primitive> drawn(void (*draw)(int)) {
    glscene::frame(200, 200);
    auto prims = glscene::feedback([draw] { draw(0); });
    cleanup3d();
    return prims;
  }
};

// Faces among the triangles: triangles that share the plane of an earlier one make one face.
int facecount(const std::vector<Primitive>& all) {
  std::vector<std::array<double, 4>> planes;
  for (const auto& p : all) {
    if (p.line || p.points.size() < 3) continue;
    const Vec3 a{p.points[0][0], p.points[0][1], p.points[0][2]}, b{p.points[1][0], p.points[1][1], p.points[1][2]},
        c{p.points[2][0], p.points[2][1], p.points[2][2]};
    // In window units, depth scaled up to pixels.
    const Vec3 s{1, 1, 1000};
    const Vec3 pa{a.x * s.x, a.y * s.y, a.z * s.z}, pb{b.x * s.x, b.y * s.y, b.z * s.z},
        pc{c.x * s.x, c.y * s.y, c.z * s.z};
    const Vec3 n = normalized(cross(pb - pa, pc - pa));
    const double d = dot(n, pa);
    bool known = false;
    for (const auto& q : planes)
      known = known || (std::fabs(q[0] - n.x) < 1e-3 && std::fabs(q[1] - n.y) < 1e-3 && std::fabs(q[2] - n.z) < 1e-3 &&
                        std::fabs(q[3] - d) < 0.5);
    if (!known) planes.push_back({n.x, n.y, n.z, d});
  }
  return static_cast<int>(planes.size());
}

TEST_F(SolidFaces, CrystalFaceOpacityThreshold) {
  solids::cubecrystal(1.0, solids::bodydiagonal);
  bc.faceopac = 0.999;
  std::string v = written([] { polyface(1); });
  EXPECT_EQ(count(v, " Material {"), 1);
  EXPECT_EQ(count(v, "\n transparency 0.001000 }\n"), 1) << v.substr(0, 300);
  bc.faceopac = 0.9991;
  v = written([] { polyface(1); });
  EXPECT_EQ(count(v, "transparency"), 0);
  EXPECT_EQ(wxgen.glalpha, 1.0);
  EXPECT_EQ(bc.facetransl, 0);
}

TEST_F(SolidFaces, CubeCrystalInEveryTarget) {
  solids::cubecrystal(1.0, solids::bodydiagonal);
  const std::string pov = written([] { polyface(2); });
  EXPECT_EQ(pov.rfind("\n//crystal faces\n", 0), 0u);
  EXPECT_EQ(count(pov, "//polygon with 4 corners, rendered with triangles\n"), 6);
  EXPECT_EQ(count(pov, "triangle {"), 12);
  EXPECT_EQ(count(pov, "  pigment { xtlfacecol }\n"), 12);

  // Opaque in OpenGL along a body diagonal: the three near faces.
  EXPECT_EQ(facecount(drawn(polyface)), 3);

  // Translucent and in every file: the far faces first, then the near ones, each wound outward.
  bc.faceopac = 0.5;
  const auto faces = vrmlfaces(written([] { polyface(1); }));
  ASSERT_EQ(faces.size(), 6u);
  for (size_t f = 0; f < faces.size(); ++f) {
    const Vec3 c = solids::centroid(faces[f]);
    EXPECT_EQ(c.z > 0, f >= 3) << f;
    EXPECT_GT(dot(cross(faces[f][1] - faces[f][0], faces[f][2] - faces[f][1]), c), 0) << f;
  }
  d3dcalls::Watch watch;
  polyface(3);
  EXPECT_EQ(watch.named("D3Dblendon").size(), 1u);
  EXPECT_EQ(watch.named("D3Drenderpoly").size(), 6u);
  EXPECT_EQ(watch.named("D3Dblendoff").size(), 1u);

  // No faces: nothing at all, not even the comment.
  bc.nfacedisp = 0;
  EXPECT_EQ(written([] { polyface(2); }), "");
}

TEST_F(SolidFaces, FacingInPerspectiveFollowsTheCornersAsTheyStand) {
  solids::cubecrystal(1.0, solids::bodydiagonal);
  wxgen.perspon = 1;
  wxgen.viewdist = 50;
  // Centres of an older orientation, behind the eye: they must not decide.
  for (int f = 0; f < 6; ++f) {
    gnfc[0][f].centre[0] = 60;
    gnfc[0][f].centre[1] = gnfc[0][f].centre[2] = 0;
  }
  const auto faces = vrmlfaces(written([] { polyface(1); }));
  ASSERT_EQ(faces.size(), 6u);
  for (size_t f = 0; f < 6; ++f) EXPECT_EQ(solids::centroid(faces[f]).z > 0, f >= 3) << f;
}

TEST_F(SolidFaces, BlackAndWhiteFacesAreWhiteOnScreenAndPrinter) {
  solids::cubecrystal(1.0);
  wxgen.bwout = 1;
  EXPECT_NE(written([] { polyface(1); }).find(" Material { diffuseColor 1.000000 1.000000 1.000000"),
            std::string::npos);
  wxgen.outdevice = OutDevice::postscript;
  EXPECT_NE(written([] { polyface(1); }).find(" Material { diffuseColor 0.000000 0.501961 1.000000"),
            std::string::npos);
}

TEST_F(SolidFaces, FacesOfManyCorners) {
  // A disc of two faces (near and far) sharing n edges; 110 corners are more than the fixed
  // corner loop and POV-Ray points used to hold.
  for (int n : {60, 110}) {
    SCOPED_TRACE(n);
    scene::clearshape();
    for (int c = 0; c < n; ++c) {
      const double a = 2 * M_PI * c / n;
      corn[c].xyz[0] = 0;
      corn[c].xyz[1] = 1.5 * std::cos(a);
      corn[c].xyz[2] = 1.5 * std::sin(a);
      bc.edgetab[0][c + 1] = c + 1;
      bc.edgetab[1][c + 1] = (c + 1) % n + 1;
      bc.edgetab[2][c + 1] = 1;
      bc.edgetab[3][c + 1] = 2;
    }
    gnfc[0][0].normal[0] = 1;
    gnfc[0][1].normal[0] = -1;
    bc.ncorner = bc.nedge = n;
    bc.nfacedisp = 2;
    bc.faceopac = 0.5;
    const std::string pov = written([] { polyface(2); });
    EXPECT_EQ(count(pov, "//polygon with " + std::to_string(n) + " corners, rendered with triangles\n"), 2);
    EXPECT_EQ(count(pov, "triangle {"), 2 * (n - 2));
    const auto faces = vrmlfaces(written([] { polyface(1); }));
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].size(), static_cast<size_t>(n));
    d3dcalls::Watch watch;
    polyface(3);
    for (const auto& c : watch.named("D3Drenderpoly")) EXPECT_LE(c.v[0], 16);
    bc.faceopac = 1;
    EXPECT_EQ(facecount(drawn(polyface)), 1);
  }
}

// A cell of 2 A edges turned so that a body diagonal points at the viewer.
void turnedcell() {
  double rows[3][3];
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) rows[k][i] = 2 * solids::bodydiagonal[i][k];
  scene::cellrows(rows);
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;
  bc.axcell = 2;
  bc.ucshow = 2;
}

TEST_F(SolidFaces, DefaultCellIsCentredOnTheOrigin) {
  const double rows[3][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  scene::cellrows(rows);
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;
  const std::string v = written([] { solidunit(1); });
  EXPECT_EQ(count(v, "]}IndexedFaceSet {coordIndex[ 0,1,2,3 ]}\n"), 6);
  for (const auto& f : vrmlfaces(v)) {
    ASSERT_EQ(f.size(), 4u);
    for (const Vec3& p : f)
      for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(std::fabs(p[k]), 1.0);
  }
  const std::string pov = written([] { solidunit(2); });
  EXPECT_EQ(pov.rfind("\n//unit-cell faces\n", 0), 0u);
  EXPECT_EQ(count(pov, "  pigment { ucfacecol }\n"), 12);
  bc.ucopac = 0.999;
  EXPECT_EQ(count(written([] { solidunit(1); }), "\n transparency 0.001000 }\n"), 1);
}

TEST_F(SolidFaces, CellFacesTowardTheViewerAndFromInside) {
  turnedcell();
  // Opaque: the three near faces; translucent: the far three too, turned to show the inside.
  EXPECT_EQ(facecount(drawn(solidunit)), 3);
  bc.ucopac = 0.5;
  EXPECT_EQ(facecount(drawn(solidunit)), 6);
  d3dcalls::Watch watch;
  solidunit(3);
  EXPECT_EQ(watch.named("D3Drenderpoly").size(), 6u);
}

TEST_F(SolidFaces, PrimitiveCellFacesFollowTheDrawnCell) {
  // The primitive cell of a face-centred cubic lattice, seen so that its faces and the faces of
  // the conventional cell turn differently toward the viewer.
  const Vec3 toward = normalized(Vec3{1, 0.2, 0.3});
  const Vec3 side = normalized(cross(toward, Vec3{0, 0, 1}));
  const Vec3 up = cross(toward, side);
  const Vec3 view[3] = {toward, side, up};
  double rows[3][3];
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) rows[k][i] = 4 * view[i][k];
  scene::cellrows(rows);
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;
  bc.primdisp = 1;
  bc.lattice = Lattice::facecentred;
  bc.hasvib = 0;
  // Face 0 of the primitive cell turns away while face 0 of the conventional cell faces the eye.
  ASSERT_LT(dot(Vec3{-1, 1, 1}, toward), 0);
  ASSERT_GT(dot(Vec3{1, 0, 0}, toward), 0);
  EXPECT_EQ(facecount(drawn(solidunit)), 3);
  // The faces lie on the drawn cell: every written point is a corner of it.
  for (const auto& f : vrmlfaces(written([] { solidunit(1); })))
    for (const Vec3& p : f) {
      bool corner = false;
      for (int k = 0; k < 8; ++k) {
        celcor(k, Lattice::facecentred, 0);
        corner = corner || norm(Vec3{bc.tvec1[1], bc.tvec1[2], bc.tvec1[0]} - p) < 1e-5;
      }
      EXPECT_TRUE(corner);
    }
}

// Crystal a along the horizontal, b up, c toward the viewer.
const double picturecell[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};

TEST_F(SolidFaces, PlaneOpacityAndBothSides) {
  scene::cellrows(picturecell);
  const unsigned red = solids::rgb(255, 0, 0);
  solids::plane(red, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0.98);
  std::string v = written([] { drawplanes(1); });
  EXPECT_EQ(count(v, "\n transparency 0.020000 }\n"), 1);
  planegen[0].opacity = 0.99;
  v = written([] { drawplanes(1); });
  EXPECT_EQ(count(v, "transparency"), 0);
  // Two face sets of the four points, one each way.
  const auto faces = vrmlfaces(v);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].size(), 4u);
  EXPECT_EQ(faces[1][0], faces[0][3]);
  EXPECT_EQ(count(v, "coordIndex[  0,  1,  2,  3,  ]}\n"), 2);
  // The alpha that translucent polyhedra of a scene file leave behind does not reach it.
  wxgen.glalpha = 0.6;
  const std::string pov = written([] { drawplanes(2); });
  EXPECT_EQ(pov.rfind("//Specified plane\n//polygon with 4 corners, rendered with triangles\n", 0), 0u) << pov;
  EXPECT_EQ(count(pov, "triangle {"), 2);
  EXPECT_EQ(count(pov, "  pigment { color rgbt <1.000000, 0.000000, 0.000000, 0.000000> }\n"), 2);

  // OpenGL: a quadrilateral each way, so culling keeps the side toward the viewer.
  glscene::frame(200, 200);
  const auto culled = glscene::feedback([] { drawplanes(0); });
  glDisable(GL_CULL_FACE);
  const auto both = glscene::feedback([] { drawplanes(0); });
  cleanup3d();
  EXPECT_EQ(facecount(culled), 1);
  EXPECT_EQ(both.size(), 2 * culled.size());
  std::vector<Vec3> normals;
  d3dcalls::Watch watch([&](d3dcalls::Call& c) {
    if (c.name == "D3Drenderpoly") normals.push_back(Vec3::from(norms[0]));
  });
  drawplanes(3);
  ASSERT_EQ(normals.size(), 2u);
  EXPECT_EQ(normals[0], -normals[1]);
  EXPECT_GT(norm(normals[0]), 0);
}

TEST_F(SolidFaces, PlanePointCounts) {
  scene::cellrows(picturecell);
  const unsigned blue = solids::rgb(0, 0, 255);
  solids::plane(blue, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(written([] { drawplanes(1); }), "");
  EXPECT_EQ(written([] { drawplanes(2); }), "");
  std::vector<solids::Xyz> nine;
  for (int j = 0; j < 9; ++j) nine.push_back({std::cos(j * 0.6), std::sin(j * 0.6), 0});
  _planegen& p = solids::plane(blue, nine);
  for (int npts : {9, 200}) {
    p.npts = npts;
    const auto faces = vrmlfaces(written([] { drawplanes(1); }));
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].size(), 8u);
    EXPECT_EQ(count(written([] { drawplanes(2); }), "triangle {"), 6);
  }
  // A point that is not a number leaves its plane out.
  p.pts[4][1] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(written([] { drawplanes(1); }), "");
}

TEST_F(SolidFaces, CylindersLinesAndEnds) {
  scene::cellrows(picturecell);
  const unsigned green = solids::rgb(0, 255, 0);
  solids::cylinder(green, {-1, 0, 0}, {1, 0, 0}, 0.0, 0);
  std::string v = written([] { drawplanes(1); });
  EXPECT_EQ(count(v, "IndexedLineSet"), 1);
  EXPECT_EQ(count(v, "Cylinder"), 0);
  std::string pov = written([] { drawplanes(2); });
  EXPECT_EQ(count(pov, "cylinder {"), 1);
  EXPECT_NE(pov.find("<1.000000, 0.000000, 0.000000>, 0.010000 \n"), std::string::npos) << pov;
  EXPECT_NE(pov.find("  pigment { color rgb <0.000000, 1.000000, 0.000000> }\n"), std::string::npos);
  glscene::frame(200, 200);
  auto prims = glscene::feedback([] { drawplanes(0); });
  cleanup3d();
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_TRUE(prims[0].line);

  // Flat ends close the cylinder; rounded ends put a sphere of its radius at each end.
  cylgen[0].radius = 0.2;
  v = written([] { drawplanes(1); });
  EXPECT_EQ(count(v, "Cylinder { height 2.000000 radius 0.200000 } "), 1);
  EXPECT_EQ(count(v, "Sphere"), 0);
  pov = written([] { drawplanes(2); });
  EXPECT_EQ(count(pov, " open\n"), 0);
  cylgen[0].ends = 1;
  v = written([] { drawplanes(1); });
  EXPECT_EQ(count(v, "parts SIDES"), 1);
  EXPECT_EQ(count(v, "Sphere { radius 0.200000 }"), 2);
  pov = written([] { drawplanes(2); });
  EXPECT_EQ(count(pov, " open\n"), 1);
  EXPECT_EQ(count(pov, "sphere {"), 2);
  d3dcalls::Watch watch;
  drawplanes(3);
  EXPECT_EQ(watch.named("D3Dline").size(), 1u);
  EXPECT_EQ(watch.named("D3Dsphere").size(), 2u);
  glscene::frame(200, 200);
  prims = glscene::feedback([] { drawplanes(0); });
  cleanup3d();
  int left = 0, right = 0;
  for (const auto& p : prims) {
    if (p.line) continue;
    bool l = true, r = true;
    for (const auto& q : p.points) {
      l = l && q[0] < 50 + 11;
      r = r && q[0] > 150 - 11;
    }
    left += l ? 1 : 0;
    right += r ? 1 : 0;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

}  // namespace
