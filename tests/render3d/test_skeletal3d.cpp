// The skeletal drawing: labels only without bonds, the atom filter of the bonds, the two
// halves of atom colours, dashes, and polyhedra as edges or spokes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/skeletal3d.h"
#include "tests/render3d/fakefonts.h"
#include "tests/render3d/glscene.h"

namespace {

using glscene::Frame;
using glscene::Primitive;

std::vector<Primitive> lines(const std::vector<Primitive>& all) {
  std::vector<Primitive> out;
  for (const auto& p : all)
    if (p.line) out.push_back(p);
  return out;
}

double pixels(const Primitive& p) {
  return std::hypot(p.points[1][0] - p.points[0][0], p.points[1][1] - p.points[0][1]);
}

class Skeletal : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    bc.dispmode = ModelMode::skeletal;
    bc.skelcolmode = 0;
    gl = context();
  }
  // Two input atoms, red and blue, and generated atoms of them alternately.
  void atoms(std::initializer_list<std::array<double, 3>> xyz) {
    scene::atoms(xyz);
    ASSERT_EQ(nalinat(2), 1);
    for (int i = 0; i < 2; ++i) {
      inat[i] = _inat{};
      std::snprintf(inat[i].label, sizeof inat[i].label, "X%d", i + 1);
    }
    inat[0].fillcol = static_cast<unsigned>(rgb2cref(255, 0, 0));
    inat[1].fillcol = static_cast<unsigned>(rgb2cref(0, 0, 255));
    bc.natom = 2;
    for (int i = 0; i < bc.ngnatom; ++i) gnatom[i].inatno = 1 + i % 2;
  }
  // Bonds of input bond specification 1 (green, maybe dashed).
  void bonds(std::initializer_list<std::array<int, 2>> ends, int dashed = 0) {
    scene::bonds(ends);
    for (int b = 0; b < bc.ngnbond; ++b) {
      gnbond[b].spec = 1;
      gnbond[b].length = 2;
    }
    ASSERT_EQ(ialinbo(2), 1);
    inbo[0] = _inbo{};
    inbo[0].fillcol = static_cast<unsigned>(rgb2cref(0, 255, 0));
    inbo[0].dashed = dashed;
    bc.nbond = 1;
  }
  std::vector<Primitive> draw() {
    glscene::frame(200, 200);
    return lines(glscene::feedback([] { skelet3d(0); }));
  }
  std::unique_ptr<OffscreenGL> gl;
};

TEST_F(Skeletal, WithoutBondsOnlyLabels) {
  atoms({{0, -1, 0}, {0, 1, 0}, {0, 0, 1}});
  gnatom[2].plotcode = 0;
  atmlet.show = 1;
  std::snprintf(atmlet.face, sizeof atmlet.face, "helvetica");
  bc.gl3dstyle = 0;
  fakefonts::Server fonts;
  glscene::frame(200, 200);
  const auto all = glscene::capture([] { skelet3d(0); });
  EXPECT_TRUE(lines(all.primitives).empty());
  std::vector<std::string> labels;
  for (const auto& t : fakefonts::texts(all.glyphs)) labels.push_back(t.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"X1", "X2"}));
  EXPECT_EQ(bc.gl3dstyle, 0);  // given back after the labels
}

TEST_F(Skeletal, BondsNeedDrawnEndAtoms) {
  const struct {
    const char* what;
    int code;
    size_t lines;
  } cases[] = {{"sphere", 1, 1},         {"ligand", 3, 1},     {"wire frame", 4, 1}, {"centre", 2, 0},
               {"hidden", -1, 0},        {"non-plotting", 0, 0}, {"incomplete", 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    atoms({{0, -1, 0}, {0, 1, 0}});
    bonds({{1, 2}});
    gnatom[1].plotcode = c.code;
    EXPECT_EQ(draw().size(), c.lines);
    cleanup3d();
  }
  // Bonds naming atoms or specifications that are not there.
  atoms({{0, -1, 0}, {0, 1, 0}});
  bonds({{1, 3}, {0, 2}, {1, 2}});
  gnbond[2].spec = 5;
  EXPECT_TRUE(draw().empty());
}

TEST_F(Skeletal, AtomColoursDrawTwoHalvesDashedFromTheMiddle) {
  atoms({{0, -1, 0}, {0, 1, 0}});
  bonds({{1, 2}});
  bc.skelcolmode = 1;
  bc.lwbond = 0.05;
  auto solid = draw();
  ASSERT_EQ(solid.size(), 2u);
  // a2 (right, x 150) to the middle, then a1 (left) to the middle.
  EXPECT_NEAR(solid[0].points[0][0], 150, 1e-3);
  EXPECT_NEAR(solid[0].points[1][0], 100, 1e-3);
  EXPECT_NEAR(solid[1].points[0][0], 50, 1e-3);
  EXPECT_NEAR(solid[1].points[1][0], 100, 1e-3);
  ComDraw3d(0, 100, 100, 0, 200, 1);
  glFlush();
  const auto pic = glscene::picture(*gl);
  const unsigned char* left = pic.at(75, 100);
  const unsigned char* right = pic.at(125, 100);
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 50);
  EXPECT_GT(right[2], 200);
  EXPECT_LT(right[0], 50);
  cleanup3d();

  bonds({{1, 2}}, 1);
  const auto dashed = draw();
  ASSERT_GT(dashed.size(), 2u);
  EXPECT_NEAR(dashed[0].points[0][0], 100, 1e-3);  // each half starts at the middle
  bool back = false;
  for (const auto& p : dashed) back = back || (p.points[0][0] < 100 && p.points[1][0] < p.points[0][0]);
  EXPECT_TRUE(back);
  for (const auto& p : dashed) EXPECT_LE(pixels(p), 50.0 + 1e-3);
}

TEST_F(Skeletal, DashesOfTwoAngstrom) {
  glscene::frame(200, 200);
  wxgen.devdpi = 72;
  wxgen.scrscale = 36;
  wxgen.dashlen = 0.2;
  wxgen.dashratio = 0.45;
  const auto dashes = lines(glscene::feedback([] { dash3d(-1, 0, 0, 1, 0, 0, 0); }));
  ASSERT_EQ(dashes.size(), 5u);
  for (const auto& d : dashes) EXPECT_NEAR(pixels(d) / 50, 0.18, 1e-4);
  EXPECT_NEAR(dashes[1].points[0][0] - dashes[0].points[0][0], 0.4 * 50, 1e-3);
  // A dash period longer than the line: the line whole (the dash would pass its end).
  wxgen.dashlen = 2;
  const auto whole = lines(glscene::feedback([] { dash3d(-0.5, 0, 0, 0.5, 0, 0, 0); }));
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_NEAR(pixels(whole[0]), 50, 1e-3);
  // Nothing for a point, a line not there or no scale; never an endless loop.
  EXPECT_TRUE(lines(glscene::feedback([] { dash3d(0, 0, 0, 0, 0, 0.01, 0); })).empty());
  EXPECT_TRUE(lines(glscene::feedback([] { dash3d(0, 0, 0, NAN, 0, 0, 0); })).empty());
  wxgen.scrscale = 0;
  EXPECT_EQ(lines(glscene::feedback([] { dash3d(-1, 0, 0, 1, 0, 0, 0); })).size(), 1u);
  wxgen.scrscale = 1e12;
  EXPECT_EQ(lines(glscene::feedback([] { dash3d(-1, 0, 0, 1, 0, 0, 0); })).size(), 1u);
}

// One polyhedron of centre 1 with the given edges (corners from 1), input polyhedron 1.
void polyhedron(const std::vector<std::array<int, 2>>& edges) {
  const int n = static_cast<int>(edges.size());
  ASSERT_EQ(nalinpol(4 + 4 * n + 1), 1);
  std::memset(bc.gnpoly, 0, sizeof(int) * (4 + 4 * n));
  bc.gnpoly[0] = 1 + 4 + 4 * n;
  bc.gnpoly[1] = n;
  bc.gnpoly[2] = 1;
  bc.gnpoly[3] = 1;
  for (int e = 0; e < n; ++e) {
    bc.gnpoly[4 + 4 * e] = edges[e][0];
    bc.gnpoly[5 + 4 * e] = edges[e][1];
  }
  bc.ngnpoly = 1;
  pacpolindex();
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  inpo[0].fillcol = static_cast<unsigned>(rgb2cref(255, 255, 0));
  bc.npoly = 1;
}

TEST_F(Skeletal, OctahedronAsEdgesOrSpokes) {
  atoms({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}});
  gnatom[0].plotcode = PlotCode::centre;
  // The twelve edges of the octahedron over corners 2..7.
  std::vector<std::array<int, 2>> edges;
  for (int a = 2; a <= 7; ++a)
    for (int b = a + 1; b <= 7; ++b)
      if (!((a == 2 && b == 3) || (a == 4 && b == 5) || (a == 6 && b == 7))) edges.push_back({a, b});
  ASSERT_EQ(edges.size(), 12u);
  polyhedron(edges);
  EXPECT_EQ(draw().size(), 12u);
  cleanup3d();
  bc.skelcolmode = 1;
  const auto spokes = draw();
  ASSERT_EQ(spokes.size(), 12u);  // two halves each: centre to middle, corner to middle
  EXPECT_NEAR(spokes[0].points[0][0], 100, 1);
  for (size_t k = 0; k < spokes.size(); k += 2) {
    EXPECT_NEAR(spokes[k].points[0][0], spokes[0].points[0][0], 1e-3);
    EXPECT_NEAR(spokes[k].points[0][1], spokes[0].points[0][1], 1e-3);
    EXPECT_NEAR(spokes[k + 1].points[1][0], spokes[k].points[1][0], 1e-3);
    EXPECT_NEAR(spokes[k + 1].points[1][1], spokes[k].points[1][1], 1e-3);
  }
  cleanup3d();

  // More corners than a co-ordination number may have: all of them are drawn.
  std::vector<std::array<double, 3>> ring;
  std::vector<std::array<int, 2>> many;
  for (int k = 0; k < 41; ++k) {
    const double t = 2 * 3.14159265358979323846 * k / 40;
    ring.push_back({0, std::cos(t), std::sin(t)});
    if (k > 0) many.push_back({1 + k, k == 40 ? 2 : 2 + k});
  }
  ring[0] = {0, 0, 0};
  scene::atoms({});
  ASSERT_EQ(nalgnatom(41), 1);
  std::memset(gnatom, 0, sizeof(_gnatom) * 41);
  for (int k = 0; k < 41; ++k) {
    for (int j = 0; j < 3; ++j) bc.gnxyz[k][j] = ring[k][j];
    gnatom[k].plotcode = 1;
    gnatom[k].inatno = 1;
  }
  bc.ngnatom = 41;
  polyhedron(many);
  EXPECT_EQ(draw().size(), 80u);
}

TEST_F(Skeletal, PolyhedronTakesTheDimmingOfItsCentre) {
  // Centre 1 and one edge between corners 2 and 3, across the picture.
  atoms({{0, 0, 0}, {0, -1, 0.5}, {0, 1, 0.5}});
  gnatom[0].plotcode = PlotCode::centre;
  polyhedron({{2, 3}});
  bc.lwbond = 0.1;  // 7 pixels wide
  // Yellow, or dimmed to a quarter yellow on the grey of the background.
  const struct {
    int interbomode;
    int rgb[3];
  } cases[] = {{0, {255, 255, 0}}, {1, {(255 + 600) / 4, (255 + 600) / 4, 600 / 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interbomode);
    bc.interbomode = c.interbomode;
    // The bond pass decided otherwise before: the polyhedron does not follow it.
    bc.dimresult = 1 - c.interbomode;
    glscene::frame(200, 200);
    const auto pic = glscene::picture(*gl);
    const unsigned char* p = pic.at(100, 75);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.rgb[k], 2) << k;
    cleanup3d();
  }
}

}  // namespace
