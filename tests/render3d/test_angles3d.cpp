// Bond-angle arcs and their labels in OpenGL and on the fourth back end.
#include <gtest/gtest.h>

#include <cmath>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/angles3d.h"
#include "tests/render3d/d3dcalls.h"
#include "tests/render3d/glscene.h"

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

// Apex at the origin, A 1 A along the horizontal, B 1.5 A away at `angle` degrees from A in
// the plane of the horizontal and `towards` (a view direction).
void angle(double theta, std::array<double, 3> towards = {0, 0, 1}) {
  const double c = std::cos(theta * degree), s = std::sin(theta * degree);
  std::array<double, 3> b;
  for (int k = 0; k < 3; ++k) b[k] = 1.5 * (c * (k == 1) + s * towards[k]);
  glscene::redatoms({{0, 0, 0}, {0, 1, 0}, b});
  scene::angles({{0, 1, 2}});
  gnang[0].angle = theta;
  gnang[0].cosang = c;
  gnang[0].arc[0] = s;
  gnang[0].arc[1] = std::cos(theta * degree / 2);
  gnang[0].arc[2] = std::sin(theta * degree / 2);
  gnang[0].ratio = 1 / 1.5;
}

// Angle in the plane (horizontal, vertical) of a view point about the origin, degrees.
double at(double h, double v) { return std::atan2(v, h) / degree; }

class Angles : public glscene::Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    wxgen.drawmode = 5;
    wxgen.scrscale = 50;
  }
};

TEST_F(Angles, ArcOfTheTetrahedralAngle) {
  angle(109.47);
  d3dcalls::Watch watch;
  plang3d();
  const auto lines = watch.named("D3Ddoline");
  ASSERT_EQ(lines.size(), 28u);
  // OpenGL order: horizontal, vertical, depth; the arc radius 0.8 of the shorter arm.
  EXPECT_NEAR(at(lines[0].v[0], lines[0].v[1]), 1.0, 0.01);
  EXPECT_NEAR(at(lines[0].v[3], lines[0].v[4]), 4.0, 1e-4);  // the recorder writes 6 digits
  EXPECT_NEAR(at(lines[27].v[0], lines[27].v[1]), 108.0, 1e-4);
  EXPECT_NEAR(at(lines[27].v[3], lines[27].v[4]), 108.47, 0.01);
  EXPECT_NEAR(std::hypot(lines[5].v[0], lines[5].v[1]), 0.8, 1e-5);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(lines[i].v[0], lines[i - 1].v[3], 1e-5);

  // The label at the middle of the arc, 0.5 A in front of it.
  const auto labels = watch.named("D3Dgenlabel");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].v[0], 3);
  EXPECT_EQ(labels[0].v[1], 0);
  EXPECT_NEAR(labels[0].v[2], 0, 1e-9);
  EXPECT_NEAR(at(labels[0].v[3], labels[0].v[4]), 109.47 / 2, 1e-3);
  EXPECT_NEAR(std::hypot(labels[0].v[3], labels[0].v[4]), 0.8, 1e-5);
  EXPECT_EQ(labels[0].v[5], 0.5);
}

TEST_F(Angles, LabelTextByDecimals) {
  const struct {
    int decimals;
    const char* text;
  } cases[] = {{0, " 109"}, {1, "109.5"}, {2, "109.47"}, {7, "109.5"}};
  for (const auto& c : cases) {
    bc.anglabdec = c.decimals;
    EXPECT_EQ(angletext(109.47), c.text);
  }
}

TEST_F(Angles, StraightAngleIsAHalfCircleInThePlaneOfTheDepth) {
  const struct {
    const char* what;
    std::array<double, 3> arm;  // direction of CA
  } cases[] = {{"across", {0, 1, 0}}, {"along the depth", {1, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    glscene::redatoms({{0, 0, 0}, c.arm, {-1.5 * c.arm[0], -1.5 * c.arm[1], -1.5 * c.arm[2]}});
    scene::angles({{0, 1, 2}});
    gnang[0].angle = 180;
    gnang[0].cosang = -1;
    gnang[0].arc[0] = 0;
    gnang[0].arc[1] = 0;
    gnang[0].arc[2] = 1;
    gnang[0].ratio = 1 / 1.5;
    d3dcalls::Watch watch;
    plang3d();
    const auto lines = watch.named("D3Ddoline");
    ASSERT_EQ(lines.size(), 45u);
    for (const auto& l : lines)
      for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(std::isfinite(l.v[k]));
        // Across: no vertical component; along the depth: no horizontal one.
        if (k % 3 == (c.arm[0] != 0 ? 0 : 1)) {
          EXPECT_NEAR(l.v[k], 0, 1e-12);
        }
      }
    const auto labels = watch.named("D3Dgenlabel");
    ASSERT_EQ(labels.size(), 1u);
    for (int k = 2; k < 6; ++k) EXPECT_TRUE(std::isfinite(labels[0].v[k]));
  }
}

TEST_F(Angles, HiddenOrMissingAtomsDrawNothing) {
  const struct {
    const char* what;
    int atom;
    int code;
    int polyatsph;
  } cases[] = {{"apex hidden", 0, -1, 0},        {"outer atom not plotted", 1, 0, 0},
               {"incomplete polyhedron", 2, 5, 0}, {"apex past the atoms", 0, 3, 0},
               {"outer atom negative", 2, -7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    angle(109.47);
    gnatom[c.atom].plotcode = c.code;
    bc.polyatsph = c.polyatsph;
    if (std::string(c.what) == "apex past the atoms") gnang[0].atoms[0] = 3;
    if (std::string(c.what) == "outer atom negative") gnang[0].atoms[2] = -7;
    d3dcalls::Watch watch;
    plang3d();
    EXPECT_TRUE(watch.calls.empty());
  }
  // Incomplete polyhedra shown as spheres are drawn; a switched-off angle is not.
  angle(109.47);
  gnatom[2].plotcode = 5;
  bc.polyatsph = 1;
  {
    d3dcalls::Watch watch;
    plang3d();
    EXPECT_EQ(watch.named("D3Ddoline").size(), 28u);
  }
  gnang[0].hidden = 1;
  d3dcalls::Watch watch;
  plang3d();
  EXPECT_TRUE(watch.calls.empty());
}

TEST_F(Angles, NarrowAngleIsOneBackwardSegment) {
  angle(1.5);
  d3dcalls::Watch watch;
  plang3d();
  const auto lines = watch.named("D3Ddoline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(at(lines[0].v[0], lines[0].v[1]), 1.0, 0.01);
  EXPECT_NEAR(at(lines[0].v[3], lines[0].v[4]), 0.5, 0.01);
}

TEST_F(Angles, PerspectiveKeepsTheLabelOnScreen) {
  angle(90, {1, 0, 0});
  wxgen.perspon = 1;
  wxgen.viewdist = 20;
  wxgen.autocentre = 0;
  wxgen.perspx = wxgen.perspy = 0;
  d3dcalls::Watch watch;
  plang3d();
  const auto labels = watch.named("D3Dgenlabel");
  ASSERT_EQ(labels.size(), 1u);
  const double r = 0.8 * std::sqrt(0.5), k = (20 - (r + 0.5)) / (20 - r);
  EXPECT_EQ(labels[0].v[2], 0);
  EXPECT_NEAR(labels[0].v[3], r * k, 1e-5);
  EXPECT_NEAR(labels[0].v[5], r + 0.5, 1e-5);
}

TEST_F(Angles, OpenGLArcIsLinesInTheColourOfTheAtomLabels) {
  auto gl = context();
  wxgen.drawmode = DrawMode::glsingle;
  angle(109.47);
  atmlet.color = static_cast<unsigned>(rgb2cref(0, 0, 255));
  glscene::frame(200, 200);
  size_t lines = 0;
  for (const auto& p : glscene::feedback(plang3d)) lines += p.line ? 1 : 0;
  EXPECT_EQ(lines, 28u);
  EXPECT_EQ(wxgen.curcolor, atmlet.color);
}

}  // namespace
