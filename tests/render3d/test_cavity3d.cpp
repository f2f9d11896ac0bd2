// The cavity surface in OpenGL, VRML and POV-Ray: end polygons, vertex orders, the colours
// of an open surface, the file frames, and the surface of LTA counted against a recording
// target and read by POV-Ray and the VRML converter.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/cavity.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/cavsurface.h"
#include "render3d/cavity3d.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"
#include "tests/calc/cavityfixture.h"
#include "tests/render3d/glscene.h"
#include "tests/render3d/sceneoracles.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

namespace {

using glscene::Frame;
using sceneoracles::count;

unsigned rgb(int r, int g, int b) { return static_cast<unsigned>(rgb2cref(r, g, b)); }

// What one back-end call writes into a scene file.
template <typename F>
std::string written(F f) {
  TempDir dir;
  const std::string path = dir.file("part.txt");
  std::FILE* fp = std::fopen(path.c_str(), "w");
  std::FILE* old = wxgen.lstfile;
  wxgen.lstfile = fp;
  f();
  wxgen.lstfile = old;
  std::fclose(fp);
  return filecontents(path);
}

// The polygon cav.vert[0 ..] (depth, horizontal, vertical) with no copy shift or centre.
void polygon(std::initializer_list<std::array<double, 3>> points) {
  int m = 0;
  for (const auto& p : points) {
    for (int k = 0; k < 3; ++k) cav.vert[m][k] = p[k];
    ++m;
  }
  cav.nvert = m;
  for (double& v : wxgen.wvec) v = 0;
  for (double& v : wxgen.wvec0) v = 0;
}

// OpenGL x = horizontal, y = vertical, z = depth, one window pixel per 0.1 A about the
// middle of a 200 x 200 context, nothing culled.
void plainmatrices() {
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10, 10, -10, 10, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
}

// The horizontal coordinates of a fed-back polygon's corners, in A, from the smallest on:
// OpenGL may start a polygon at any corner, but keeps it turning the way it was given.
std::vector<double> horizontals(const glscene::Primitive& p) {
  std::vector<double> h;
  for (const auto& q : p.points) h.push_back(std::round(q[0]) / 10.0 - 10.0);
  std::rotate(h.begin(), std::min_element(h.begin(), h.end()), h.end());
  return h;
}

TEST_F(Frame, ThreeCornerEndPolygonInEveryTarget) {
  auto gl = context();
  plainmatrices();
  polygon({{0, 1, 1}, {0, 2, 1}, {0, 3, 2}});
  const auto drawn = glscene::feedback([] { endfaceo(5, 0, 0, -1, 0, 0); });
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(horizontals(drawn[0]), (std::vector<double>{1, 2, 3}));
  // The copy on the opposite face goes round the other way.
  EXPECT_EQ(horizontals(drawn[1]), (std::vector<double>{1, 3, 2}));

  const std::string vrml = written([] { endfacev(5, 0, 0, -1, 0, 0); });
  EXPECT_EQ(count(vrml, "Coordinate3{point[\n"), 2);
  EXPECT_EQ(count(vrml, "]}IndexedFaceSet {coordIndex[  0,  1,  2,  ]}\n"), 2);
  EXPECT_NE(vrml.find(" 1.000000 1.000000 5.000000,\n"), std::string::npos);  // shifted by d

  const std::string pov = written([] { povendface(5, 0, 0, -1, 0, 0); });
  EXPECT_EQ(count(pov, "triangle {"), 2);
  EXPECT_EQ(count(pov, "pigment { cavendcol }"), 2);
  EXPECT_EQ(count(pov, "material {PolyMaterial}"), 2);
}

TEST_F(Frame, InnerFacesTurnInTheFilesSidesTurnInOpenGl) {
  auto gl = context();
  plainmatrices();
  polygon({{0, 1, 1}, {0, 2, 1}, {0, 3, 2}});
  for (double& v : bc.tvec2) v = 0;
  bc.tvec2[0] = 1;
  cav.nofaces = 0;
  const auto facing = glscene::feedback([] { dofaceo(0, 1, 2, 1, 0); });
  const auto away = glscene::feedback([] { dofaceo(0, 1, 2, 0, 1); });
  ASSERT_EQ(facing.size(), 1u);
  ASSERT_EQ(away.size(), 1u);
  EXPECT_EQ(horizontals(facing[0]), (std::vector<double>{1, 3, 2}));
  EXPECT_EQ(horizontals(away[0]), (std::vector<double>{1, 2, 3}));

  EXPECT_EQ(written([] { dofacev(0, 1, 2, 0, 1); }),
            "Coordinate3{point[\n 1.000000 1.000000 0.000000,\n 3.000000 2.000000 0.000000,\n"
            " 2.000000 1.000000 0.000000,\n]}IndexedFaceSet {coordIndex[  0,  1,  2,  ]}\n");
  EXPECT_EQ(written([] { dofacev(0, 1, 2, 1, 0); }),
            "Coordinate3{point[\n 1.000000 1.000000 0.000000,\n 2.000000 1.000000 0.000000,\n"
            " 3.000000 2.000000 0.000000,\n]}IndexedFaceSet {coordIndex[  0,  1,  2,  ]}\n");
  EXPECT_EQ(written([] { povdoface(0, 1, 2, 1, 1); }),
            "triangle { \n  <1.000000, 1.000000, 0.000000>, \n  <3.000000, 2.000000, 0.000000>, \n"
            "  <2.000000, 1.000000, 0.000000> \n  material {PolyMaterial}\n  pigment {cavfacecol}\n}\n");

  // POV-Ray looks along +z: a point in front of the centre gets a negative z.
  polygon({{3, 0, 0}, {3, 1, 0}, {3, 0, 1}});
  wxgen.wvec0[0] = 1;
  wxgen.wvec[0] = 0.5;
  const std::string pov = written([] { povdoface(0, 1, 2, 1, 0); });
  EXPECT_NE(pov.find("  <0.000000, 0.000000, -2.500000>, \n"), std::string::npos) << pov;
}

// The diffuse colour of the front material, as 0-255 components.
std::array<int, 3> frontdiffuse() {
  GLfloat d[4];
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, d);
  return {static_cast<int>(std::lround(d[0] * 255)), static_cast<int>(std::lround(d[1] * 255)),
          static_cast<int>(std::lround(d[2] * 255))};
}

TEST_F(Frame, OpenSurfaceColoursItsSidesClosedKeepsTheMaterial) {
  auto gl = context();
  plainmatrices();
  installcavitytargets();
  polygon({{0, 1, 1}, {0, 2, 1}, {0, 1, 2}});
  materp = _mater{1.0, 0.0, 0.0, 0.0, 0};
  cav.outcolor = rgb(200, 0, 0);
  cav.facecolor = rgb(0, 0, 200);
  wxgen.bwout = 0;
  const struct {
    int visible, inner;
    std::array<int, 3> open;
  } cases[] = {{1, 1, {200, 0, 0}}, {0, 0, {200, 0, 0}}, {1, 0, {0, 0, 200}}, {0, 1, {0, 0, 200}}};
  for (const auto& c : cases) {
    cav.nofaces = 0;
    glMaterialfv(GL_FRONT, GL_DIFFUSE, std::array<GLfloat, 4>{0, 1, 0, 1}.data());
    dofaceo(0, 1, 2, c.visible, c.inner);
    EXPECT_EQ(frontdiffuse(), (std::array<int, 3>{0, 255, 0}));
    cav.nofaces = 1;
    dofaceo(0, 1, 2, c.visible, c.inner);
    EXPECT_EQ(frontdiffuse(), c.open) << c.visible << c.inner;
  }
}

// Counts what the cavity pass hands a target.
class Counter : public CavityTarget {
 public:
  long faces = 0, ends = 0, endtriangles = 0;
  Counter() { setcavitytarget(Target3d::none, this); }
  ~Counter() override { setcavitytarget(Target3d::none, nullptr); }
  void material(unsigned) override {}
  void face(int, int, int, int, int) override { ++faces; }
  void endface(double, double, double, double, double, double) override {
    ++ends;
    endtriangles += cav.nvert - 2;
  }
};

TEST_F(Frame, LtaSurfaceInEveryTargetAsTheRecorderSawIt) {
  cavtest::readlta();
  cav.spacing = 0.8;
  cav.radius = 1.0;
  cav.nofaces = 0;
  for (int& n : cav.ncells) n = 1;
  ASSERT_EQ(docavity(), 1);
  bc.dispmode = ModelMode::cavities;
  Counter seen;
  drawcavity(Target3d::none);
  ASSERT_GT(seen.faces, 100);
  ASSERT_GT(seen.ends, 10);

  installcavitytargets();  // as the program's start does
  TempDir dir;
  const std::string pov = dir.file("lta.pov"), wrl = dir.file("lta.wrl");
  ASSERT_EQ(writepovray(pov), SceneWrite::ok);
  ASSERT_EQ(writevrml(wrl), SceneWrite::ok);
  const std::string povtext = filecontents(pov), vrmltext = filecontents(wrl);
  EXPECT_EQ(count(povtext, "triangle {"), seen.faces + 2 * seen.endtriangles);
  EXPECT_EQ(count(vrmltext, "IndexedFaceSet"), seen.faces + 2 * seen.ends);
  EXPECT_EQ(povtext.find("nan"), std::string::npos);

  auto gl = context();
  plainmatrices();
  glScaled(0.5, 0.5, 0.5);
  const auto drawn = glscene::feedback([] { drawcavity(Target3d::opengl); });
  // One polygon per face, two per end polygon, each fed back as its triangles.
  EXPECT_EQ(static_cast<long>(drawn.size()), seen.faces + 2 * seen.endtriangles);

  SKIP_WITHOUT_TOOLS("povray");
  const auto rendered = sceneoracles::povray(pov);
  EXPECT_EQ(rendered.status, 0) << rendered.messages;
  EXPECT_EQ(rendered.messages.find("Parse Error"), std::string::npos) << rendered.messages;
  SKIP_WITHOUT_TOOLS("tovrmlx3d");
  const auto read = sceneoracles::tovrml(wrl);
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(read.messages, "");
}

TEST(CavityScenes, NoGridDrawsTheFrameOnlyNotANumberNothing) {
  installcavitytargets();  // as the program's start does
  cavtest::p1atom();
  killgrid();
  bc.dispmode = ModelMode::cavities;
  bc.axcell = 0;
  TempDir dir;
  ASSERT_EQ(writepovray(dir.file("a.pov")), SceneWrite::ok);
  ASSERT_EQ(writevrml(dir.file("a.wrl")), SceneWrite::ok);
  const std::string pov = filecontents(dir.file("a.pov")), vrml = filecontents(dir.file("a.wrl"));
  EXPECT_EQ(count(pov, "triangle"), 0);
  EXPECT_EQ(count(vrml, "IndexedFaceSet"), 0);
  // No objects: the POV-Ray file ends with its declarations (a union of nothing is a fault).
  EXPECT_EQ(pov.find("union {"), std::string::npos);
  EXPECT_EQ(pov.substr(pov.size() - 27), "\n//***end of declarations\n\n");
  EXPECT_NE(vrml.find("Sphere { radius 0.01 } }\n}\n"), std::string::npos);

  // Values that are not numbers in the grid reach neither file.
  ASSERT_EQ(docavity(), 1);
  for (int k = 0; k < cav.npts[2]; ++k) cav.grid[cavindex(3, 4, k)] = NAN;
  cav.grid[cavindex(0, 0, 0)] = INFINITY;
  cav.nofaces = 0;
  ASSERT_EQ(writepovray(dir.file("b.pov")), SceneWrite::ok);
  ASSERT_EQ(writevrml(dir.file("b.wrl")), SceneWrite::ok);
  for (const char* f : {"b.pov", "b.wrl"}) {
    const std::string text = filecontents(dir.file(f));
    EXPECT_GT(text.size(), 10000u) << f;
    EXPECT_EQ(text.find("nan"), std::string::npos) << f;
    EXPECT_EQ(text.find("inf"), std::string::npos) << f;
  }
}

}  // namespace
