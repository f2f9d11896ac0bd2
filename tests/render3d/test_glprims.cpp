// The OpenGL primitives and materials, seen through the GL state and the feedback of a frame
// at 50 px/A whose centre is the origin.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/glmaterial.h"
#include "render3d/framestate.h"
#include "render3d/glprims.h"
#include "render3d/offscreen.h"
#include "render3d/quadrics.h"
#include "tests/render3d/glscene.h"

namespace {

using glscene::Frame;
using glscene::Primitive;

// Window x of a feedback point in Angstrom from the centre of the 200-pixel view.
double angstrom(float x) { return (x - 100.0) / 50.0; }

std::vector<Primitive> lines(const std::vector<Primitive>& all) {
  std::vector<Primitive> out;
  for (const auto& p : all)
    if (p.line) out.push_back(p);
  return out;
}

TEST_F(Frame, DimmedMaterialIsOneEighthColour) {
  auto gl = context();
  const _mater m{0.9, 0.6, 0.1, 0.3, 40};
  const unsigned red = static_cast<unsigned>(rgb2cref(255, 0, 0));
  wxgen.gldim = 1;
  glcolmat(red, &m);
  EXPECT_EQ(wxgen.gldim, 0);
  GLfloat v[4];
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
  // (c + 7 b) / 2040 on grey 200.
  EXPECT_NEAR(v[0], 0.9 * 0.811275, 1e-6);
  EXPECT_NEAR(v[1], 0.9 * 0.686275, 1e-6);
  EXPECT_NEAR(v[2], 0.9 * 0.686275, 1e-6);
  glGetMaterialfv(GL_BACK, GL_SPECULAR, v);
  EXPECT_EQ(v[0], 0.0f);
  glcolmat(red, &m);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
  EXPECT_NEAR(v[0], 0.9, 1e-6);
  EXPECT_EQ(v[1], 0.0f);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
  EXPECT_NEAR(v[1], 0.6, 1e-6);
  glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
  EXPECT_NEAR(v[0], 0.1, 1e-6);
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, v);
  EXPECT_NEAR(v[0], 0.3, 1e-6);

  wxgen.glalpha = 0.5;
  glcolmat(red, &m);
  for (GLenum what : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) {
    glGetMaterialfv(GL_FRONT, what, v);
    EXPECT_FLOAT_EQ(v[3], 0.5f);
  }
  wxgen.gldim = 1;
  glcoline(red);
  EXPECT_EQ(wxgen.gldim, 0);
  glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
  // (c + 3 b) / 1020, alpha always 1.
  EXPECT_NEAR(v[0], 0.838235, 1e-6);
  EXPECT_NEAR(v[1], 0.588235, 1e-6);
  EXPECT_NEAR(v[2], 0.588235, 1e-6);
  EXPECT_EQ(v[3], 1.0f);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
  EXPECT_EQ(v[0], 0.0f);
}

// Within a run a colour already set is not set again, so a material put in by anything
// else stays until the run is told; outside a run every call sets it.
TEST_F(Frame, MaterialRunSetsEachColourOnce) {
  auto gl = context();
  const _mater m{1, 0, 0, 0, 10};
  const unsigned red = static_cast<unsigned>(rgb2cref(255, 0, 0)), blue = static_cast<unsigned>(rgb2cref(0, 0, 255));
  const GLfloat green[4] = {0, 1, 0, 1};
  auto diffuse = [] {
    GLfloat v[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, v);
    return rgb2cref(static_cast<int>(v[0] * 255), static_cast<int>(v[1] * 255), static_cast<int>(v[2] * 255));
  };
  {
    MaterialRun run;
    glcolmat(red, &m);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, green);
    wxgen.gldim = 1;
    glcolmat(red, &m);  // dimmed: another colour, set
    EXPECT_EQ(wxgen.gldim, 0);
    EXPECT_NE(diffuse(), rgb2cref(0, 255, 0));
    glcolmat(red, &m);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, green);
    glcolmat(red, &m);
    EXPECT_EQ(diffuse(), rgb2cref(0, 255, 0)) << "kept";
    materialunknown();
    glcolmat(red, &m);
    EXPECT_EQ(diffuse(), rgb2cref(255, 0, 0));
    glcoline(red);  // a line's material is another
    EXPECT_EQ(diffuse(), rgb2cref(0, 0, 0));
    glcolmat(red, &m);
    EXPECT_EQ(diffuse(), rgb2cref(255, 0, 0));
    glcolmat(blue, &m);
    EXPECT_EQ(diffuse(), rgb2cref(0, 0, 255));
  }
  glMaterialfv(GL_FRONT, GL_DIFFUSE, green);
  glcolmat(blue, &m);
  EXPECT_EQ(diffuse(), rgb2cref(0, 0, 255)) << "no run";
}

TEST_F(Frame, LineWidthIsInchesAtTheDeviceResolution) {
  auto gl = context();
  for (auto [inches, pixels] : {std::pair{0.0, 1.0f}, {0.01, 1.0f}, {0.05, 3.6f}}) {
    setglwid(inches);
    GLfloat w = 0;
    glGetFloatv(GL_LINE_WIDTH, &w);
    EXPECT_FLOAT_EQ(w, pixels) << inches;
  }
}

TEST_F(Frame, DashedLineOfTwoAngstromHasTenDashes) {
  auto gl = context();
  glscene::frame(200, 200);
  const auto drawn = lines(glscene::feedback([] { linedash3D(-1, 0, 0, 1, 0, 0, 0, &materl, 0, 1, 0, 0); }));
  ASSERT_EQ(drawn.size(), 10u);
  EXPECT_NEAR(angstrom(drawn[0].points[0][0]) + 1, 0.0, 0.01);
  EXPECT_NEAR(angstrom(drawn[0].points[1][0]) + 1, 0.09, 0.01);
  EXPECT_NEAR(angstrom(drawn[9].points[0][0]) + 1, 1.80, 0.01);
  EXPECT_NEAR(angstrom(drawn[9].points[1][0]) + 1, 1.89, 0.01);
}

TEST_F(Frame, ShortAndBadSegmentsDrawNothing) {
  auto gl = context();
  glscene::frame(200, 200);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* what;
    double x1, x2;
    int cyl, dashed;
  };
  const Row rows[] = {
      {"dashed 0.1 A", 0, 0.1, 0, 1},   {"dashed cylinder 0.1 A", 0, 0.1, 1, 1}, {"coincident line", 0.5, 0.5, 0, 0},
      {"coincident cylinder", 0.5, 0.5, 1, 0}, {"not a number", nan, 1, 1, 0}, {"not a number, dashed", nan, 1, 0, 1},
  };
  for (const Row& r : rows) {
    const auto drawn = glscene::feedback([&] { linedash3D(r.x1, 0, 0, r.x2, 0, 0, 0, &materb, r.cyl, r.dashed, 0.1, 3); });
    EXPECT_TRUE(drawn.empty()) << r.what;
  }
  const auto coincident = glscene::feedback([] { halfbond3d(0, 0, 1, 1, 1, 1, 1, 1, 0.1, 0, 3); });
  EXPECT_TRUE(coincident.empty());
  const auto solid = lines(glscene::feedback([] { linedash3D(0, 0, 0, 0.05, 0, 0, 0, &materl, 0, 0, 0, 0); }));
  EXPECT_EQ(solid.size(), 1u);  // a solid segment of any length is drawn
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(BondSplit, MiddleOfTheGapHeldToTheBond) {
  EXPECT_DOUBLE_EQ(bondsplit(2, 1.0, 0.5), 0.625);
  EXPECT_DOUBLE_EQ(bondsplit(2, 0.5, 0.5), 0.5);
  EXPECT_DOUBLE_EQ(bondsplit(1, 3.0, 0.5), 1.0);  // the bond inside the larger sphere
  EXPECT_DOUBLE_EQ(bondsplit(1, 0.5, 3.0), 0.0);
  EXPECT_DOUBLE_EQ(bondsplit(0, 1, 1), 0.5);
}

// Input atoms of a two-colour bond: ia1 blue of radius 0.5 (at the second point), ia2 red of
// radius 1 (at the first).
void twoatoms() {
  ASSERT_EQ(nalinat(2), 1);
  inat[0] = _inat{};
  inat[1] = _inat{};
  inat[0].radius = 0.5;
  inat[1].radius = 1.0;
  inat[0].fillcol = static_cast<unsigned>(rgb2cref(0, 0, 255));
  inat[1].fillcol = static_cast<unsigned>(rgb2cref(255, 0, 0));
  bc.natom = 2;
}

TEST_F(Frame, TwoColourLineSplitsInTheGapInTheRightColours) {
  auto gl = context();
  twoatoms();
  glscene::frame(200, 200);
  const auto drawn = lines(glscene::feedback([] { halfdash3D(0, 1, -1, 0, 0, 1, 0, 0, 0, &materl, 0, 0, 0, 0); }, true));
  ASSERT_EQ(drawn.size(), 2u);
  // L 2: the split at 0.625 L from the first point, 1.25 A.
  EXPECT_NEAR(angstrom(drawn[0].points[0][0]) + 1, 0.0, 0.01);
  EXPECT_NEAR(angstrom(drawn[0].points[1][0]) + 1, 1.25, 0.01);
  EXPECT_NEAR(angstrom(drawn[1].points[0][0]) + 1, 1.25, 0.01);
  // The half at the first point in ia2's red, the other in ia1's blue.
  for (const auto& c : drawn[0].colours) {
    EXPECT_FLOAT_EQ(c[0], 1.0f);
    EXPECT_FLOAT_EQ(c[2], 0.0f);
  }
  for (const auto& c : drawn[1].colours) {
    EXPECT_FLOAT_EQ(c[0], 0.0f);
    EXPECT_FLOAT_EQ(c[2], 1.0f);
  }
  // The second half is drawn last: ia1's colour stays set.
  GLfloat emission[4];
  glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
  EXPECT_EQ(emission[2], 1.0f);
  EXPECT_EQ(wxgen.curcolor, inat[0].fillcol);

}

TEST_F(Frame, TwoColourCylinderChangesColourAtTheSplit) {
  auto gl = context();
  twoatoms();
  materb = _mater{0, 0, 1, 0, 0};  // emission only: the pixels show the colours
  glscene::frame(200, 200);
  halfbond3d(0, 1, -1, 0, 0, 1, 0, 0, 0.2, 2, 0);
  const auto p = glscene::picture(*gl);
  // Split 1.25 A from x = -1, at x = 0.25 A, pixel 112.5.
  EXPECT_EQ(p.at(105, 100)[0], 255);
  EXPECT_EQ(p.at(105, 100)[2], 0);
  EXPECT_EQ(p.at(120, 100)[2], 255);
  EXPECT_EQ(p.at(120, 100)[0], 0);
}

TEST_F(Frame, CylinderRunsFromTheSecondPointToTheFirst) {
  auto gl = context();
  glscene::frame(200, 200);
  struct Row {
    const char* what;
    double p1[3], p2[3];
  };
  // Along x, and straight along the depth axis either way (seen end-on: its discs).
  const Row rows[] = {{"along x", {1, 0, 0}, {-1, 0, 0}}, {"toward the viewer", {0, 0, 1}, {0, 0, -1}},
                      {"away from the viewer", {0, 0, -1}, {0, 0, 1}}};
  for (const Row& r : rows) {
    glMatrixMode(GL_MODELVIEW);
    const auto drawn = glscene::feedback([&] { line3d(r.p1[0], r.p1[1], r.p1[2], r.p2[0], r.p2[1], r.p2[2], 0.3, 2, 3); });
    ASSERT_FALSE(drawn.empty()) << r.what;
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(mv[k], k % 5 == 0 ? 1.0 : 0.0) << r.what;
  }
  // The arrow head lies beyond the first point: 2.2 x (0.02 + r) past it.
  bc.vecarrinc = 0.02;
  bc.vecarrlen = 2.2;
  glDisable(GL_CULL_FACE);
  const auto arrow = glscene::feedback([] { line3d(1, 0, 0, -1, 0, 0, 0.1, 2, 2); });
  double far = -1e9;
  for (const auto& p : arrow)
    for (const auto& q : p.points) far = std::max(far, angstrom(q[0]));
  EXPECT_NEAR(far, 1 + 2.2 * 0.12, 0.01);
}

TEST_F(Frame, ListSphereMatchesGluSphere) {
  auto gl = context();
  glscene::redatoms({{0, 0, 0}});
  glscene::frame(200, 200);
  const auto listed = glscene::picture(*gl);
  cleanup3d();
  // The same sphere straight from GLU.
  setup3d(100, 100);
  ComDraw3d(0, 100, 100, 0, 200, 1);
  bc.ngnatom = 0;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLUquadric* q = gluNewQuadric();
  gluQuadricNormals(q, GLU_SMOOTH);
  gluQuadricTexture(q, GL_TRUE);
  glcolmat(inat[0].fillcol, &matera);
  gluSphere(q, 1, bc.glslices, bc.glstacks);
  gluDeleteQuadric(q);
  glFlush();
  const auto direct = glscene::picture(*gl);
  EXPECT_LT(glscene::differing(direct, listed), 40);  // under 0.1 % of the pixels
}

// The frame's picture of `draw` on the cleared background, the frame's matrices kept.
glscene::Picture drawn(const OffscreenGL& gl, const std::function<void()>& draw) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw();
  glFlush();
  return glscene::picture(gl);
}

// Spheres and cylinders against GLU's own, from views that see them from every side: the
// faces left out are only those OpenGL culls.
TEST_F(Frame, SpheresAndCylindersAreGluQuadricsFromEveryView) {
  auto gl = context();
  ASSERT_EQ(nalinat(1), 1);
  inat[0] = _inat{};
  inat[0].fillcol = static_cast<unsigned>(rgb2cref(40, 160, 230));
  bc.natom = 1;
  matera = materb = _mater{0.8, 0.7, 0.05, 0.3, 40};
  ligt[0].pos[0] = 0.4;
  ligt[0].pos[1] = 0.3;
  bc.gl3dsubdiv = 3;
  bc.glslices = bc.glcylslices = 12;
  bc.glstacks = 6;
  struct View {
    const char* what;
    int perspective;
    double turn[4];  // degrees about an axis, applied to the model-view matrix
  };
  const View views[] = {
      {"orthographic", 0, {0, 1, 0, 0}},        {"close perspective", 1, {0, 1, 0, 0}},
      {"pole turned sideways", 0, {100, 1, 0.2, 0}}, {"pole turned away", 1, {180, 1, 0, 0}},
      {"oblique", 1, {37, 0.3, 1, 0.5}},
  };
  const std::array<double, 3> spheres[] = {{0, 0, 0}, {1.4, 1.1, 0.5}, {-1.3, -0.9, -0.8}};
  // Bonds along x, straight at and away from the viewer, and askew.
  const std::array<double, 6> bonds[] = {
      {-1.5, 1.5, 0, 1.5, 1.5, 0}, {0, -1.4, 1.5, 0, -1.4, -1.5}, {-1.4, 0, -1.5, -1.4, 0, 1.5}, {1, -1, -1, 1.8, -0.2, 1}};
  for (const View& v : views) {
    SCOPED_TRACE(v.what);
    wxgen.perspon = v.perspective;
    wxgen.viewdist = 9;
    wxgen.dmax = 2;
    glscene::frame(200, 200);
    glMatrixMode(GL_MODELVIEW);
    glRotated(v.turn[0], v.turn[1], v.turn[2], v.turn[3]);
    glcolmat(inat[0].fillcol, &matera);
    const std::function<void()> ourdraw = [&] {
      for (const auto& c : spheres) drawsphere(-1, 0.9, c[0], c[1], c[2]);
      for (const auto& b : bonds) line3d(b[0], b[1], b[2], b[3], b[4], b[5], 0.25, norm(Vec3{b[3] - b[0], b[4] - b[1], b[5] - b[2]}), 0);
    };
    const std::function<void()> gludraw = [&] {
      for (const auto& c : spheres) {
        glPushMatrix();
        glTranslated(c[0], c[1], c[2]);
        gluSphere(sphobj, 0.9, bc.glslices, bc.glstacks);
        glPopMatrix();
      }
      for (const auto& b : bonds) {
        const Vec3 p1{b[0], b[1], b[2]}, p2{b[3], b[4], b[5]}, d = p1 - p2;
        glPushMatrix();
        glTranslated(p2.x, p2.y, p2.z);
        if (d.x * d.x + d.y * d.y > 0) {
          glRotated(-std::acos(d.z / norm(d)) * 180 / 3.14159265358979323846, d.y, -d.x, 0);
        } else if (d.z < 0) {
          glRotated(180, 1, 0, 0);
        }
        gluCylinder(cylobj, 0.25, 0.25, norm(d), bc.glcylslices, bc.glcylstacks);
        glPopMatrix();
      }
    };
    const auto ours = drawn(*gl, ourdraw);
    const auto glu = drawn(*gl, gludraw);
    EXPECT_GT(glu.others(), 10000);
    EXPECT_EQ(glscene::differing(ours, glu), 0);
    // The same triangles survive the culling; the strips' joins hand over none.
    EXPECT_EQ(glscene::feedback(ourdraw).size(), glscene::feedback(gludraw).size());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    cleanup3d();
  }
}

TEST(Viewer, FromTheMatricesOfTheFrame) {
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Orthographic: the viewer is the direction +z.
  const double ortho[16] = {0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, -0.1, 0, 0.3, 0, 0, 1};
  Viewer v = viewerof(ortho, identity);
  EXPECT_DOUBLE_EQ(v.w, 0);
  EXPECT_GT(v.e[2], 0);
  EXPECT_DOUBLE_EQ(v.e[0], 0);
  // A frustum moved by (1, 2, -30): the eye at (-1, -2, 30).
  const double frustum[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0.1, 0.2, -1.2, -1, 0, 0, -4, 0};
  const double moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, -30, 1};
  v = viewerof(frustum, moved);
  ASSERT_GT(v.w, 0);
  EXPECT_NEAR(v.e[0] / v.w, -1, 1e-12);
  EXPECT_NEAR(v.e[1] / v.w, -2, 1e-12);
  EXPECT_NEAR(v.e[2] / v.w, 30, 1e-12);
}

TEST(Viewer, StacksOfASphereFacingIt) {
  struct Row {
    const char* what;
    Viewer v;
    int first, last;
  };
  const Row rows[] = {
      {"from the +z pole", {{0, 0, 1}, 0}, 0, 5},
      {"from the -z pole", {{0, 0, -1}, 0}, 5, 10},
      {"from the side", {{1, 0, 0}, 0}, 0, 10},
      {"a few degrees off the pole", {{0.05, 0, 1}, 0}, 0, 5},
      {"close above the pole", {{0, 0, 1.5}, 1}, 0, 3},
      {"inside", {{0, 0, 0.2}, 1}, 0, 0},
      {"not a number", {{std::nan(""), 0, 1}, 0}, 0, 10},
  };
  for (const Row& r : rows) {
    int first = -1, last = -1;
    spherestacks(r.v, 20, 10, first, last);
    EXPECT_EQ(first, r.first) << r.what;
    EXPECT_EQ(last, r.last) << r.what;
  }
}

TEST_F(Frame, OneSphereListPerSubdivisionAndContext) {
  unsigned first, again, finer;
  {
    auto gl = context();
    first = spherelist();
    again = spherelist();
    bc.glslices = 16;
    bc.glstacks = 8;
    finer = spherelist();
    EXPECT_EQ(first, again);
    EXPECT_NE(first, finer);
    EXPECT_EQ(glIsList(first), GL_TRUE);
  }
  auto other = context();
  const unsigned made = spherelist();
  EXPECT_EQ(glIsList(made), GL_TRUE);
}

}  // namespace
