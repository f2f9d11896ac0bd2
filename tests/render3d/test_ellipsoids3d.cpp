// Thermal ellipsoids in OpenGL: the octant lists, the cut octant, and the bond tubes between
// ellipsoid surfaces, checked against the ellipsoid equation of the atoms' U.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "render3d/atoms3d.h"
#include "render3d/ellipsoids3d.h"
#include "render3d/frame.h"
#include "render3d/glprims.h"
#include "render3d/offscreen.h"
#include "tests/render3d/d3dcalls.h"
#include "tests/render3d/glscene.h"
#include "tests/render3d/ortbo3d.inc"

namespace {

using glscene::Frame;

// Draws with unit matrices at half size, so the unit sphere lies inside the clip volume.
std::vector<glscene::Primitive> plain(const std::function<void()>& draw) {
  glViewport(0, 0, 200, 200);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glScaled(0.5, 0.5, 0.5);
  glDisable(GL_CULL_FACE);
  return glscene::feedback(draw);
}

TEST_F(Frame, OctantListsBySubdivision) {
  auto gl = context();
  bc.ortnline = 1;
  const struct {
    int n;
    size_t octant, discs;
  } cases[] = {{1, 1, 3}, {12, 276, 36}};
  for (const auto& c : cases) {
    bc.gl3dsubdiv = c.n;
    makellists();
    EXPECT_EQ(plain([] { glCallList(octantlist()); }).size(), c.octant);
    EXPECT_EQ(plain([] { glCallList(octantdisclist()); }).size(), c.discs);
  }
  // Kept while nothing changes; no disc list without octant cutting.
  const unsigned kept = octantlist();
  makellists();
  EXPECT_EQ(octantlist(), kept);
  bc.ortnline = 0;
  makellists();
  EXPECT_EQ(octantdisclist(), 0u);
  EXPECT_EQ(plain([] { glCallList(octantlist()); }).size(), 276u);
}

TEST_F(Frame, TheOctantFacingTheViewerIsCut) {
  auto gl = context();
  bc.ortnline = 1;
  bc.gl3dsubdiv = 3;
  makellists();
  for (int pattern = 0; pattern < 8; ++pattern) {
    for (int k = 0; k < 3; ++k) ioct[k] = (pattern >> k) & 1;
    SCOPED_TRACE(pattern);
    const auto all = plain([] { newellip(0); });
    // Disc triangles start at the centre; their other corners give the cut octant's signs.
    int discs = 0;
    int signs[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    for (const auto& p : all) {
      const auto& o = p.points[0];
      if (std::fabs(o[0] - 100) > 1e-3 || std::fabs(o[1] - 100) > 1e-3 || std::fabs(o[2] - 0.5) > 1e-5) continue;
      ++discs;
      for (size_t v = 1; v < p.points.size(); ++v) {
        const double d[3] = {p.points[v][0] - 100.0, p.points[v][1] - 100.0, p.points[v][2] - 0.5};
        for (int k = 0; k < 3; ++k)
          if (std::fabs(d[k]) > 1e-3) ++signs[k][d[k] < 0 ? 1 : 0];
      }
    }
    EXPECT_EQ(discs, 9);
    EXPECT_EQ(all.size(), 9u + 7 * 15u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(signs[k][ioct[k]], 0) << "axis " << k;
      EXPECT_EQ(signs[k][1 - ioct[k]], 0) << "axis " << k;
    }
  }
}

// Two generated atoms of one input atom with U = diag(0.01, 0.04, 0.09) in a cubic cell of
// 10 A whose edges are the view axes (depth, horizontal, vertical).
class Tube : public ::testing::Test {
 protected:
  void SetUp() override {
    glscene::plainframe();
    wxgen.drawmode = 5;
    const double rows[3][3] = {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    scene::cellrows(rows);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) bc.metric[i][j] = i == j ? 100 : 0;
    for (double& l : bc.cellabc) l = 10;
    bc.nsymmat = 1;
    smat[0] = _smat{};
    for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
    ASSERT_EQ(nalinat(1), 1);
    ASSERT_EQ(nalelip(1), 1);
    inat[0] = _inat{};
    std::strcpy(inat[0].label, "Na1");
    inat[0].fillcol = 0x0000ff;
    bc.natom = 1;
    bc.hastfac = 1;
    const double u[6] = {0.01, 0.04, 0.09, 0, 0, 0};
    std::memcpy(elip[0].coef, u, sizeof u);
    elip[0].tftype = 8;
    ortpicture(false);
    ortprep();
    bc.ellscal = 1.5382;
    bc.ellscalcur = bc.ellscal;
    bc.ortnbond = 1;
    bc.orttaper = 0;
    bc.ortbondrad = 0.05;
    bc.ortviewdist = 0;
    bc.bocolmode = 0;
  }
  void TearDown() override { delallpt(); }

  void place(std::array<double, 3> a, std::array<double, 3> b) {
    scene::atoms({a, b});
    for (int i = 0; i < 2; ++i) gnatom[i].symop = 1;
    p[0] = Vec3{a[0], a[1], a[2]};
    p[1] = Vec3{b[0], b[1], b[2]};
  }

  // Each tube corner: the view point and the atom (0, 1) it starts from.
  struct Corner {
    Vec3 w;
    int atom;
  };
  std::vector<Corner> corners(int spec = 0) {
    std::vector<Corner> out;
    polygons = 0;
    raw.clear();
    d3dcalls::Watch watch([&](d3dcalls::Call& c) {
      if (c.name != "D3Drenderpoly") return;
      ++polygons;
      for (int k = 0; k < static_cast<int>(c.v[0]); ++k) {
        const Vec3 w{verts[k][2], verts[k][0], verts[k][1]};
        raw.push_back(w);
        // The corner belongs to the atom whose surface equation it meets best.
        out.push_back({w, std::fabs(form(w - p[0]) - 1) < std::fabs(form(w - p[1]) - 1) ? 0 : 1});
      }
    });
    ortbo3d(1, 2, spec);
    EXPECT_EQ(bc.ellscalcur, bc.ellscal);
    return out;
  }
  // (E/c)' U^-1 (E/c) with c = 0.95 SCAL2.
  static double form(const Vec3& e) {
    const double c = 0.95 * 1.5382;
    const Vec3 s = e / c;
    return s.x * s.x / 0.01 + s.y * s.y / 0.04 + s.z * s.z / 0.09;
  }
  Vec3 p[2];
  int polygons = 0;
  std::vector<Vec3> raw;  // corners in the order drawn
};

TEST_F(Tube, CornersLieOnTheShrunkEllipsoids) {
  place({0, 0, 0}, {1.5, 2.0, 0});
  const auto all = corners();
  EXPECT_EQ(polygons, 15);
  ASSERT_EQ(all.size(), 60u);
  int near = 0;
  for (const auto& c : all) {
    EXPECT_NEAR(form(c.w - p[c.atom]), 1.0, 1e-9);
    near += c.atom == 1 ? 1 : 0;
  }
  EXPECT_EQ(near, 30);
  // Taper 0: a cylinder of 0.95 times the radius about the axis.
  const Vec3 axis = normalized(p[1] - p[0]);
  for (const auto& c : all) {
    const Vec3 d = c.w - p[0];
    EXPECT_NEAR(norm(d - axis * dot(d, axis)), 0.95 * 0.05, 1e-9);
  }
  // Every corner where numpy puts it, in the order drawn.
  ASSERT_EQ(raw.size(), 60u);
  for (size_t k = 0; k < raw.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(raw[k].x, ortbo3dcorners[k][0], 1e-9);
    EXPECT_NEAR(raw[k].y, ortbo3dcorners[k][1], 1e-9);
    EXPECT_NEAR(raw[k].z, ortbo3dcorners[k][2], 1e-9);
  }
}

TEST_F(Tube, TaperWidensTheNearerEnd) {
  place({0, 0, 0}, {1.5, 2.0, 0});
  bc.orttaper = 0.5;
  const auto all = corners();
  ASSERT_EQ(all.size(), 60u);
  const Vec3 axis = normalized(p[1] - p[0]);
  const double c = 1.5 / 2.5;
  for (const auto& k : all) {
    const Vec3 d = k.w - p[0];
    const double f = k.atom == 1 ? 1 + 0.5 * c : 1 - 0.5 * c;  // atom at depth 1.5 is nearer
    EXPECT_NEAR(norm(d - axis * dot(d, axis)), 0.95 * 0.05 * f, 1e-9);
  }
}

TEST_F(Tube, TwoColoursMeetHalfwayBetweenTheSurfaces) {
  place({0, 0, 0}, {1.5, 2.0, 0});
  bc.bocolmode = 1;
  corners();
  ASSERT_EQ(polygons, 30);
  // Far half W2 M M' W2', then near half M W1 W1' M'.
  for (int j = 0; j < 15; ++j) {
    const Vec3* far = &raw[8 * j];
    const Vec3* near = far + 4;
    EXPECT_NEAR(norm(far[1] - (far[0] + near[1]) * 0.5), 0, 1e-12);
    EXPECT_NEAR(norm(far[2] - (far[3] + near[2]) * 0.5), 0, 1e-12);
    EXPECT_NEAR(norm(near[0] - far[1]), 0, 1e-12);
    EXPECT_NEAR(norm(near[3] - far[2]), 0, 1e-12);
  }
}

TEST_F(Tube, RejectedBondsDrawNothing) {
  const double two = 2.5 * std::sin(1.5 * 3.14159265358979323846 / 180);
  const double three = 2.5 * std::sin(3 * 3.14159265358979323846 / 180);
  const struct {
    const char* what;
    std::array<double, 3> b;
    int nbond;
    double radius;
    size_t corners;
  } cases[] = {
      {"1.5 degrees from the sight line", {std::sqrt(6.25 - two * two), two, 0}, 1, 0.05, 0},
      {"3 degrees from the sight line", {std::sqrt(6.25 - three * three), three, 0}, 1, 0.05, 60},
      {"bond type 0", {1.5, 2.0, 0}, 0, 0.05, 0},
      {"radius above the section", {1.5, 2.0, 0}, 1, 0.3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    place({0, 0, 0}, c.b);
    bc.ortnbond = c.nbond;
    bc.ortbondrad = c.radius;
    EXPECT_EQ(corners().size(), c.corners);
  }
}

// The scene walk hands a bond between overlapping spheres (stored length negative) to the
// tube in this mode, and draws nothing for it in the standard one.
TEST_F(Tube, OverlappingBondOfTheSceneGoesToTheTube) {
  OffscreenGL gl(200, 200);
  ASSERT_TRUE(gl.ok());
  place({0, 0, 0}, {1.5, 2.0, 0});
  scene::bonds({{1, 2}});
  gnbond[0].length = -2.5;
  gnbond[0].spec = 1;
  ASSERT_EQ(ialinbo(2), 1);
  inbo[0] = _inbo{};
  inbo[0].radius = 0.05;
  bc.nbond = 1;
  for (int mode : {ModelMode::ellipsoids, ModelMode::standard}) {
    SCOPED_TRACE(mode);
    bc.dispmode = mode;
    glscene::frame(200, 200);
    d3dcalls::Watch watch;
    drawat3d();
    EXPECT_EQ(watch.named("D3Drenderpoly").size(), mode == ModelMode::ellipsoids ? 15u : 0u);
    cleanup3d();
  }
}

TEST_F(Tube, BadAtomsAndSpecificationsDrawNothing) {
  place({0, 0, 0}, {1.5, 2.0, 0});
  d3dcalls::Watch watch;
  for (const auto& ab : {std::array<int, 3>{0, 2, 0}, {1, 3, 0}, {-4, 1, 0}, {1, 2, 7}}) {
    ortbo3d(ab[0], ab[1], ab[2]);
    EXPECT_EQ(bc.ellscalcur, bc.ellscal);
  }
  EXPECT_TRUE(watch.calls.empty());
  gnatom[1].inatno = 9;  // no such input atom
  d3dcalls::Watch none;
  ortbo3d(1, 2, 0);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace

namespace {

// The OpenGL view of an atom whose ellipsoid is not positive definite, or has an axis of no
// length, is that of an atom without thermal parameters: a sphere of the default radius.
TEST_F(Tube, AtomWithoutAnEllipsoidLooksLikeOneWithoutParameters) {
  OffscreenGL gl(200, 200);
  ASSERT_TRUE(gl.ok());
  wxgen.drawmode = DrawMode::glsingle;
  bc.dispmode = ModelMode::ellipsoids;
  bc.ortdefrad = 1;  // 50 pixels at the frame's scale
  bc.ortnline = 1;
  bc.ortnplane = 3;
  bc.isospheres = 0;
  inat[0].fillcol = static_cast<unsigned>(rgb2cref(255, 0, 0));
  scene::atoms({{0, 0, 0}});
  gnatom[0].symop = 1;
  ScopedScriptedUi ui;
  const auto view = [&](std::initializer_list<double> u, bool noaxis) {
    std::copy(u.begin(), u.end(), elip[0].coef);
    elip[0].tftype = 8;
    ortprep();
    if (noaxis) elip[0].eigen[1] = 0;
    glscene::frame(200, 200);
    const glscene::Picture p = glscene::picture(gl);
    cleanup3d();
    return p;
  };
  const glscene::Picture none = view({0, 0, 0, 0, 0, 0}, false);
  // pi 50^2 = 7854 pixels of the disc.
  EXPECT_GE(none.others(), 7750);
  EXPECT_LE(none.others(), 7950);
  EXPECT_EQ(glscene::differing(view({0.01, 0.04, -0.005, 0, 0, 0}, false), none), 0);
  EXPECT_EQ(glscene::differing(view({0.01, 0.04, 0.09, 0, 0, 0}, true), none), 0);
  EXPECT_GT(glscene::differing(view({0.01, 0.04, 0.09, 0, 0, 0}, false), none), 1000);  // an ellipsoid
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
