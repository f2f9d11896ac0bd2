// Atoms and bonds of the generated structure in OpenGL, the depth order of the polyhedron
// centres and the fourth target's recorder.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/depthsort.h"
#include "render3d/atoms3d.h"
#include "render3d/quadrics.h"
#include "render3d/targets.h"
#include "tests/render3d/glscene.h"

namespace {

using glscene::Frame;

// Two wire-frame atoms 2 A apart along x and one bond of the given length and radius.
void wirebond(double length, double radius, int dashed = 0) {
  glscene::redatoms({{0, -1, 0}, {0, 1, 0}});
  gnatom[0].plotcode = gnatom[1].plotcode = PlotCode::wireframe;
  scene::bonds({{1, 2}});
  gnbond[0].length = length;
  gnbond[0].spec = 1;
  ASSERT_EQ(ialinbo(2), 1);
  inbo[0] = _inbo{};
  inbo[0].radius = radius;
  inbo[0].dashed = dashed;
  inbo[0].fillcol = static_cast<unsigned>(rgb2cref(0, 255, 0));
  bc.nbond = 1;
}

size_t countlines(const std::vector<glscene::Primitive>& all) {
  size_t n = 0;
  for (const auto& p : all) n += p.line ? 1 : 0;
  return n;
}

TEST_F(Frame, OverlappingBondIsDrawnOnlyWithEllipsoids) {
  auto gl = context();
  wirebond(-2, 0);
  glscene::frame(200, 200);
  EXPECT_EQ(countlines(glscene::feedback(drawat3d)), 0u);
  wirebond(2, 0);
  EXPECT_EQ(countlines(glscene::feedback(drawat3d)), 1u);
  cleanup3d();

  // In the thermal-ellipsoid mode the cylinder bond goes to the ellipsoid bond, which has no
  // ellipsoids to join here.
  wirebond(-2, 0.1);
  bc.dispmode = ModelMode::ellipsoids;
  glscene::frame(200, 200);
  const auto drawn = glscene::feedback(drawat3d);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(Frame, DashedLineBondOfTwoAngstrom) {
  auto gl = context();
  wirebond(2, 0, 1);
  glscene::frame(200, 200);
  EXPECT_EQ(countlines(glscene::feedback(drawat3d)), 10u);
}

TEST_F(Frame, CylinderBondClosesBareEndsWithSpheres) {
  auto gl = context();
  wirebond(2, 0.2);
  glscene::frame(200, 200);
  const auto p = glscene::picture(*gl);
  // The green bond along the middle row; its ends rounded off at x = +-1 A.
  EXPECT_GT(p.at(100, 100)[1], 2 * p.at(100, 100)[0]);
  EXPECT_FALSE(p.background(100 + 55, 100));
  EXPECT_TRUE(p.background(100 + 62, 100));
}

// Atoms of incomplete polyhedra drawn as spheres thinner than their bond: the bond ends flat
// in them, with no rounded end beyond them.
TEST_F(Frame, BondIntoSmallSpheresIsNotRoundedOff) {
  auto gl = context();
  wirebond(2, 0.2);
  gnatom[0].plotcode = gnatom[1].plotcode = PlotCode::incomplete;
  bc.polyatsph = 1;
  inat[0].radius = 0.05;
  glscene::frame(200, 200);
  const auto p = glscene::picture(*gl);
  EXPECT_GT(p.at(100, 100)[1], 2 * p.at(100, 100)[0]);
  EXPECT_FALSE(p.background(100 + 45, 100));
  EXPECT_TRUE(p.background(100 + 55, 100));
  EXPECT_TRUE(p.background(100 - 55, 100));
}

TEST_F(Frame, CoincidentAndBadAtomsDrawNoBondAndNoError) {
  auto gl = context();
  wirebond(0, 0.2);
  for (int k = 0; k < 3; ++k) bc.gnxyz[1][k] = bc.gnxyz[0][k];
  glscene::frame(200, 200);
  EXPECT_TRUE(glscene::feedback(drawat3d).empty());
  cleanup3d();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  wirebond(2, 0.2);
  gnatom[0].plotcode = gnatom[1].plotcode = PlotCode::sphere;
  bc.gnxyz[0][1] = nan;
  glscene::frame(200, 200);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  const auto p = glscene::picture(*gl);
  EXPECT_TRUE(p.background(50, 100));   // no sphere at the bad atom, and no bond
  EXPECT_FALSE(p.background(150, 100));  // the good one
}

// A block of atoms in two colours with whole, two-colour, dashed and end-capped bonds, in
// perspective: the frame of the scene walk is the one GLU's quadrics draw.
TEST_F(Frame, SceneOfAtomsAndBondsIsTheGluPicture) {
  auto gl = context();
  ASSERT_EQ(nalinat(2), 1);
  for (int k = 0; k < 2; ++k) {
    inat[k] = _inat{};
    inat[k].radius = 0.35 + 0.1 * k;
    inat[k].fillcol = static_cast<unsigned>(k ? rgb2cref(230, 60, 40) : rgb2cref(40, 120, 230));
  }
  bc.natom = 2;
  const int n = 27;
  ASSERT_EQ(nalgnatom(n), 1);
  ASSERT_EQ(nalgnbond(3 * n), 1);
  int nb = 0;
  for (int i = 0; i < n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1 + i % 2;
    gnatom[i].plotcode = i == 13 ? PlotCode::ligand : PlotCode::sphere;
    const int g[3] = {i % 3, i / 3 % 3, i / 9};
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = 1.3 * (g[k] - 1) + 0.1 * k;
    for (int k = 0, step = 1; k < 3; ++k, step *= 3)
      if (g[k] < 2) {
        gnbond[nb] = _gnbond{};
        gnbond[nb].at1 = i + 1;
        gnbond[nb].at2 = i + step + 1;
        gnbond[nb].spec = 1 + nb % 2;
        gnbond[nb].length = 1.3;
        ++nb;
      }
  }
  bc.ngnatom = n;
  bc.ngnbond = nb;
  ASSERT_EQ(ialinbo(3), 1);
  for (int k = 0; k < 2; ++k) {
    inbo[k] = _inbo{};
    inbo[k].radius = 0.12;
    inbo[k].dashed = k;
    inbo[k].fillcol = static_cast<unsigned>(rgb2cref(120, 200, 90));
  }
  bc.nbond = 2;
  bc.bocolmode = 1;
  wxgen.perspon = 1;
  wxgen.viewdist = 12;
  wxgen.dmax = 2;
  bc.gl3dsubdiv = 4;
  bc.glslices = bc.glcylslices = 16;
  bc.glstacks = 8;
  glscene::frame(200, 200);
  const auto ours = glscene::picture(*gl);
  cleanup3d();
  quadricsfromglu(true);
  glscene::frame(200, 200);
  const auto glu = glscene::picture(*gl);
  quadricsfromglu(false);
  EXPECT_GT(glu.others(), 10000);
  EXPECT_EQ(glscene::differing(glu, ours), 0);
}

TEST_F(Frame, HiddenAndCentreAtomsAreNotDrawn) {
  auto gl = context();
  glscene::redatoms({{0, -1, 0}, {0, 1, 0}});
  gnatom[0].plotcode = -1;
  gnatom[1].plotcode = PlotCode::centre;
  glscene::frame(200, 200);
  EXPECT_TRUE(glscene::feedback(drawat3d).empty());
}

// n polyhedron centres at depths that repeat every 7 atoms.
void centres(int n) {
  ASSERT_EQ(nalgnatom(n), 1);
  for (int i = 0; i < n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].plotcode = i % 3 == 0 ? PlotCode::sphere : PlotCode::centre;
    bc.gnxyz[i][0] = (i * 5) % 7;
    bc.gnxyz[i][1] = bc.gnxyz[i][2] = 0;
  }
  bc.ngnatom = n;
}

TEST_F(Frame, PolyhedronCentresSortBackToFrontThenByNumber) {
  // The 2-D depth sort's list is left as it is, whatever its size.
  sortlist().assign(10, 1);
  centres(100000);
  sort3d();
  const auto& order = sort3dlist();
  ASSERT_EQ(order.size(), 66666u);
  for (size_t k = 1; k < order.size(); ++k) {
    const double d0 = gnatom[order[k - 1] - 1].depth, d1 = gnatom[order[k] - 1].depth;
    ASSERT_TRUE(d0 < d1 || (d0 == d1 && order[k - 1] < order[k])) << k;
  }
  EXPECT_EQ(sortlist().size(), 10u);
}

TEST_F(Frame, PolyhedraInDepthOrderWithStyleFour) {
  auto gl = context();
  centres(9);
  scene::inputatom(0.5);
  bc.ngnpoly = 6;
  std::vector<std::string> calls;
  setSceneTrace([&](const std::string& c) {
    if (c.rfind("polydraw3d", 0) == 0) calls.push_back(c);
  });
  glscene::frame(200, 200);
  calls.clear();
  bc.gl3dstyle = 4;
  drawat3d();
  // Depths (i*5)%7 of centres 2,3,5,6,8,9: 5, 3, 6, 4, 0, 5.
  const std::vector<std::string> sorted = {"polydraw3d(8)", "polydraw3d(3)", "polydraw3d(6)",
                                           "polydraw3d(2)", "polydraw3d(9)", "polydraw3d(5)"};
  EXPECT_EQ(calls, sorted);
  calls.clear();
  bc.gl3dstyle = 0;
  drawat3d();
  const std::vector<std::string> generated = {"polydraw3d(2)", "polydraw3d(3)", "polydraw3d(5)",
                                              "polydraw3d(6)", "polydraw3d(8)", "polydraw3d(9)"};
  EXPECT_EQ(calls, generated);
  setSceneTrace(nullptr);
}

TEST(FourthTarget, DoesNothingButMayBeWatched) {
  std::vector<std::string> calls;
  D3Dsphere(-1, 0.5, 1, 2, 3);  // no recorder: silent
  setD3Drecorder([&](const std::string& c) { calls.push_back(c); });
  D3Dsphere(-1, 0.5, 1, 2, 3);
  D3Dblendon();
  D3Drenderpoly(4, 0);
  setD3Drecorder(nullptr);
  D3Dblendoff();
  const std::vector<std::string> expected = {"D3Dsphere(-1,0.5,1,2,3)", "D3Dblendon()", "D3Drenderpoly(4,0)"};
  EXPECT_EQ(calls, expected);
}

}  // namespace
