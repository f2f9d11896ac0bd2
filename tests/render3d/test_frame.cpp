// The OpenGL frame on a 200 x 200 off-screen context: lights, fog, projection, viewports,
// clearing, stereo and the picture of one atom.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/frame.h"
#include "render3d/targets.h"
#include "tests/render3d/glscene.h"

namespace {

#include "tests/render3d/projection.inc"

using glscene::Frame;

// Each row draws one frame from its own settings, then reads lights and fog back from the OpenGL
// state, not from the records. Only light 0 is given a type, as no row uses more than one light.
TEST_F(Frame, LightsAndFogFollowTheTable) {
  auto gl = context();
  struct Row {
    const char* what;
    int nlights, lighttype, fogtype;
    double rear;
    GLint fogmode;
    GLenum fogvalue;
    double expected;
  };
  // dmax 5: range 10; linear end range / (1 - rear), exp density -ln(rear) / range,
  // exp2 sqrt(-ln(rear) / range^2), a rear of 0 taken as 1e-6.
  const Row rows[] = {
      {"no lights", 0, 0, 0, 0, 0, 0, 0},
      {"directional", 1, 0, 0, 0, 0, 0, 0},
      {"linear fog", 1, 0, 1, 0.25, GL_LINEAR, GL_FOG_END, 13.333333},
      {"exp fog", 1, 1, 2, 0, GL_EXP, GL_FOG_DENSITY, 1.381551},
      {"exp2 fog", 1, 2, 3, 0, GL_EXP2, GL_FOG_DENSITY, 0.371692},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    glscene::plainframe();
    wxgen.nlights = r.nlights;
    ligt[0].type = r.lighttype;
    wxgen.dmax = 5;
    wxgen.fogtype = r.fogtype;
    wxgen.fogrear = r.rear;
    glscene::frame(200, 200);
    // OpenGL guarantees at least eight lights, so the loop also proves that those from nlights
    // upward are off.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(glIsEnabled(GL_LIGHT0 + i), i < r.nlights ? GL_TRUE : GL_FALSE) << "light " << i;
    // In OpenGL a light position whose fourth component is 0 is a direction, so the light has no
    // place and no falloff; z = 1 makes it come from the viewer's side.
    if (r.nlights > 0 && r.lighttype == 0) {
      GLfloat pos[4];
      glGetLightfv(GL_LIGHT0, GL_POSITION, pos);
      EXPECT_EQ(pos[3], 0.0f);
      EXPECT_FLOAT_EQ(pos[2], 1.0f);
    }
    // Type 2 must leave the red diffuse term at 0 although the light itself still counts as
    // enabled.
    if (r.nlights > 0 && r.lighttype == 2) {
      GLfloat diffuse[4];
      glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
      EXPECT_EQ(diffuse[0], 0.0f);
    }
    EXPECT_EQ(glIsEnabled(GL_FOG), r.fogtype ? GL_TRUE : GL_FALSE);
    // Rows without fog hold 0 in fogvalue, which is no valid query name; asking for it would raise
    // an OpenGL error and fail the check below.
    if (r.fogtype) {
      GLint mode = 0;
      glGetIntegerv(GL_FOG_MODE, &mode);
      EXPECT_EQ(mode, r.fogmode);
      GLfloat value = 0;
      glGetFloatv(r.fogvalue, &value);
      // Linear: 10 / (1 - 0.25) = 13.3333. With rear 0 taken as 1e-6, -ln is 13.81551, so exp
      // gives 13.81551 / 10 = 1.381551 and exp2 gives sqrt(13.81551 / 100) = 0.371692.
      EXPECT_NEAR(value, r.expected, 1e-5);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    cleanup3d();
  }
}

// The frame corrects the record itself, so the test reads ligt and not the OpenGL state. OpenGL
// divides by the attenuation sum, which a constant of 0 could leave at zero.
TEST_F(Frame, ZeroConstantAttenuationIsStoredAsOne) {
  auto gl = context();
  ligt[0].atten[0] = 0;
  ligt[0].rgb[0] = 0.5;
  glscene::frame(200, 200);
  EXPECT_EQ(ligt[0].atten[0], 1.0);
  GLfloat diffuse[4];
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  EXPECT_FLOAT_EQ(diffuse[0], 0.5f);
}

TEST_F(Frame, ProjectionIsFrustumAndLookAtOrOrtho) {
  auto gl = context();
  wxgen.dmax = 5;
  wxgen.viewdist = 30;
  wxgen.perspx = 1;
  wxgen.perspy = -0.5;
  wxgen.disph = 0.2;
  wxgen.dispv = 0.1;
  for (int persp : {1, 0}) {
    SCOPED_TRACE(persp ? "perspective" : "orthographic");
    wxgen.perspon = persp;
    glscene::frame(200, 200);
    // OpenGL returns matrices column by column, so element k is row k % 4 of column k / 4, and the
    // expected tables must use the same order.
    double m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    const double* expected = persp ? perspectiveprojection : orthoprojection;
    // OpenGL keeps its matrices in single precision, whose rounding stays below 1e-6 for
    // elements under 32.
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(m[k], expected[k], 1e-6) << "element " << k;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 200);
    EXPECT_EQ(viewport[3], 201);  // one row more than the height
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    // Elements 0, 5, 10 and 15 are the diagonal. The model-view matrix must stay the unit matrix,
    // so the whole view transform sits in the projection matrix.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(mv[k], k % 5 == 0 ? 1.0 : 0.0);
    cleanup3d();
  }
}

// The default is written back to the setting, so code that reads viewdist after the frame sees 50
// and not 0.
TEST_F(Frame, PerspectiveWithoutViewerDistanceTakesFifty) {
  auto gl = context();
  wxgen.perspon = 1;
  wxgen.viewdist = 0;
  glscene::frame(200, 200);
  EXPECT_EQ(wxgen.viewdist, 50);
}

TEST_F(Frame, EmptySceneClearsToBackgroundOrWhite) {
  auto gl = context();
  struct Row {
    int bwout, usebg, grey;
  };
  // The grey background of 200 appears only when it is asked for and bwout is off; either of the
  // other two rows gives white.
  for (const Row& r : {Row{0, 1, 200}, Row{1, 1, 255}, Row{0, 0, 255}}) {
    wxgen.bwout = r.bwout;
    glscene::frame(200, 200, r.usebg);
    const auto p = glscene::picture(*gl);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(p.at(0, 0)[k], r.grey);
      EXPECT_EQ(p.at(199, 199)[k], r.grey);
    }
    cleanup3d();
  }
}

TEST_F(Frame, OneRedAtomIsADiscOfItsRadius) {
  auto gl = context();
  glscene::redatoms({{0, 0, 0}});
  glscene::frame(200, 200);
  EXPECT_DOUBLE_EQ(wxgen.scrscale, 50);
  const auto p = glscene::picture(*gl);
  // A disc of 50 pixels about the centre ends far from the corners, so these must keep the
  // background.
  for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 199}, {199, 199}}) EXPECT_TRUE(p.background(x, y));
  // pi 50^2 = 7854 pixels.
  EXPECT_GE(p.others(), 7750);
  EXPECT_LE(p.others(), 7950);
  const unsigned char* c = p.at(100, 100);
  // Lighting changes the shade, so the test asks only that red clearly outweighs green.
  EXPECT_GT(c[0], 2 * c[1]);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 200, 201}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  cleanup3d();
}

// Centre x of the pixels that are not background in columns [from, to).
double centrex(const glscene::Picture& p, int from, int to) {
  // The half added to x takes the middle of each pixel: a disc filling columns 50 to 149 averages
  // to exactly 100.
  double sum = 0;
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = from; x < to; ++x)
      if (!p.background(x, y)) {
        sum += x + 0.5;
        ++n;
      }
  // With no drawn pixel the result is -1, outside the picture, so a blank view fails the
  // comparison instead of passing by chance.
  return n ? sum / n : -1;
}

TEST_F(Frame, StereoPairDrawsTwoViewsSideBySide) {
  auto gl = context(400, 200);
  glscene::redatoms({{0, 0, 0}});
  wxgen.drawmode = DrawMode::glpair;
  wxgen.stereo = 1;
  wxgen.stangle = 3;
  glscene::frame(400, 200);
  EXPECT_EQ(wxgen.nviews, 2);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  // The viewport left after the frame is that of the second view, the right half starting at
  // column 200.
  EXPECT_EQ(viewport[0], 200);
  EXPECT_EQ(viewport[2], 200);
  EXPECT_EQ(viewport[3], 200);
  const auto p = glscene::picture(*gl);
  // The atom sits at the origin, so the stereo angle should not move it off the middle of either
  // half: 100, and 200 + 100 = 300.
  EXPECT_NEAR(centrex(p, 0, 200), 100, 1);
  EXPECT_NEAR(centrex(p, 200, 400), 300, 1);
  cleanup3d();
}

TEST_F(Frame, QuadStereoWithoutStereoBuffersDrawsAsSingleView) {
  auto gl = context();
  // Atoms away from the origin, at different depths, would shift under a stereo rotation, so equal
  // pictures show that none was applied.
  glscene::redatoms({{0, 0.3, 0.2}, {1, -0.5, 0}});
  scene::bonds({{1, 2}});
  wxgen.stangle = 3;
  glscene::frame(200, 200);
  const auto single = glscene::picture(*gl);
  cleanup3d();
  wxgen.drawmode = DrawMode::glquad;
  glscene::frame(200, 200);
  const auto quad = glscene::picture(*gl);
  EXPECT_EQ(wxgen.nviews, 1);
  EXPECT_EQ(quad.rgb, single.rgb);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  cleanup3d();
}

TEST_F(Frame, DrawingModesCallTheirSceneParts) {
  auto gl = context();
  std::vector<std::string> calls;
  // The callback holds a reference to the local vector, so it must be removed before the test
  // returns.
  setSceneTrace([&](const std::string& c) { calls.push_back(c); });
  struct Row {
    int dispmode, crysatoms, edgemode;
    std::vector<std::string> parts;
  };
  const Row rows[] = {
      {ModelMode::standard, 0, 1, {"plot3d(0)", "polyface(0)"}},
      {ModelMode::standard, 1, 1, {"plot3d(0)"}},
      {ModelMode::skeletal, 0, 0, {"plot3d(0)"}},
      {ModelMode::cavities, 0, 0, {"plot3d(0)"}},
  };
  for (const Row& r : rows) {
    // The callback only appends, so each row has to start from an empty list.
    calls.clear();
    bc.dispmode = r.dispmode;
    bc.crysatoms = r.crysatoms;
    bc.edgemode = r.edgemode;
    glscene::frame(200, 200);
    // Comparing whole vectors checks the order and number of the calls as well as their names.
    EXPECT_EQ(calls, r.parts) << "mode " << r.dispmode;
    cleanup3d();
  }
  setSceneTrace(nullptr);
}

}  // namespace
