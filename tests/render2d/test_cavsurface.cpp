// The cavity surface pass, seen by a recording target: triangles and their flags, the end
// polygons on the block faces, copies over cells, the porosity, crowded cubes; and the scale
// of the cavity drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "calc/cavity.h"
#include "core/geom.h"
#include "core/uimessages.h"
#include "render2d/cavscale.h"
#include "render2d/cavsurface.h"
#include "tests/calc/cavityfixture.h"

using namespace cavtest;

namespace {

constexpr int RECORDED = 3;

struct Triangle {
  Vec3 p[3];  // with the copy's shift
  Vec3 shift, normal;
  int index[3];
  int visible, inner;
};
struct EndPolygon {
  std::vector<Vec3> p;  // with the copy's shift
  Vec3 shift, d, n;
};

class Recorder : public CavityTarget {
 public:
  std::vector<unsigned> materials;
  std::vector<Triangle> triangles;
  std::vector<EndPolygon> ends;

  Recorder() { setcavitytarget(RECORDED, this); }
  ~Recorder() override { setcavitytarget(RECORDED, nullptr); }

  void material(unsigned colour) override { materials.push_back(colour); }
  void face(int i, int j, int k, int visible, int inner) override {
    Triangle t;
    t.shift = Vec3::from(wxgen.wvec);
    t.normal = Vec3::from(bc.tvec2);
    const int idx[3] = {i, j, k};
    for (int m = 0; m < 3; ++m) {
      t.index[m] = idx[m];
      t.p[m] = Vec3::from(cav.vert[idx[m]]) + t.shift;
    }
    t.visible = visible;
    t.inner = inner;
    triangles.push_back(t);
  }
  void endface(double dx, double dy, double dz, double nx, double ny, double nz) override {
    EndPolygon e;
    e.shift = Vec3::from(wxgen.wvec);
    e.d = {dx, dy, dz};
    e.n = {nx, ny, nz};
    for (int m = 0; m < cav.nvert; ++m) e.p.push_back(Vec3::from(cav.vert[m]) + e.shift);
    ends.push_back(e);
  }
};

double area(const std::vector<Vec3>& p) {
  Vec3 s;
  for (std::size_t m = 0; m < p.size(); ++m) s += cross(p[m], p[(m + 1) % p.size()]);
  return norm(s) / 2.0;
}

double area(const Triangle& t) { return norm(cross(t.p[1] - t.p[0], t.p[2] - t.p[0])) / 2.0; }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A grid of npts^3 points on a cube of edge a set by hand.
template <class Value>
void handgrid(double a, double spacing, Value value) {
  p1cube(a);
  cav.spacing = spacing;
  setgrid();
  ASSERT_NE(cav.grid, nullptr);
  for (int i = 0; i < cav.npts[0]; ++i)
    for (int j = 0; j < cav.npts[1]; ++j)
      for (int k = 0; k < cav.npts[2]; ++k) cav.grid[cavindex(i, j, k)] = value(i, j, k);
}

}  // namespace

TEST(CavitySurface, AllAboveTheLevelClosesTheSixFaces) {
  Recorder rec;
  p1cube();  // no atoms: every value 1000
  ASSERT_EQ(docavity(), 1);
  drawcavity(RECORDED);
  EXPECT_TRUE(rec.triangles.empty());
  EXPECT_EQ(cav.porosity, 1.0);
  ASSERT_EQ(rec.materials.size(), 2u);  // surface, then cell faces
  // Each face of the block is tiled by full squares: 13 x 13 of them, 25 A^2 in all.
  const Vec3 facenormal[3] = {{-25, 0, 0}, {0, -25, 0}, {0, 0, -25}};
  const Vec3 across[3] = {{5, 0, 0}, {0, 5, 0}, {0, 0, 5}};
  for (int axis = 0; axis < 3; ++axis) {
    double total = 0;
    int count = 0;
    for (const EndPolygon& e : rec.ends) {
      if (!(e.n == facenormal[axis])) continue;
      ++count;
      EXPECT_EQ(e.p.size(), 4u);
      EXPECT_TRUE(e.d == across[axis]);
      for (const Vec3& p : e.p) EXPECT_NEAR(p[axis], 0.0, 1e-12);
      total += area(e.p);
    }
    EXPECT_EQ(count, 13 * 13) << axis;
    EXPECT_NEAR(total, 25.0, 1e-9) << axis;
  }
  EXPECT_EQ(rec.ends.size(), 3u * 13 * 13);
}

TEST(CavitySurface, AllBelowTheLevelDrawsNothing) {
  Recorder rec;
  handgrid(5.0, 0.4, [](int, int, int) { return -2.0; });
  drawcavity(RECORDED);
  EXPECT_TRUE(rec.triangles.empty());
  EXPECT_TRUE(rec.ends.empty());
  EXPECT_EQ(cav.porosity, 0.0);
}

TEST(CavitySurface, WithoutAGridNothingIsDrawn) {
  Recorder rec;
  p1cube();
  killgrid();
  cav.porosity = 0.25;
  drawcavity(RECORDED);
  EXPECT_TRUE(rec.materials.empty());
  EXPECT_EQ(cav.porosity, 0.25);
}

TEST(CavitySurface, PorosityOfTheCube) {
  Recorder rec;
  p1atom();
  ASSERT_EQ(docavity(), 1);
  drawcavity(RECORDED);
  EXPECT_EQ(cav.porosity, 2168.0 / 2744.0);
  EXPECT_FALSE(rec.triangles.empty());
}

TEST(CavitySurface, PorosityOfLta) {
  Recorder rec;
  readlta();
  cav.radius = 1.0;
  ASSERT_EQ(docavity(), 1);
  drawcavity(RECORDED);
  EXPECT_EQ(cav.porosity, 9147.0 / 29791.0);
}

TEST(CavitySurface, TrianglesKnowTheirSides) {
  Recorder rec;
  p1cube();
  calctest::addatom("A", 1, 0.5, 0.5, 0.5, 1.5);
  ASSERT_EQ(docavity(), 1);
  cav.nofaces = 1;
  wxgen.perspon = 0;
  drawcavity(RECORDED);
  ASSERT_GT(rec.triangles.size(), 100u);
  EXPECT_TRUE(rec.ends.empty());
  const Vec3 centre{2.5, 2.5, 2.5};
  for (const Triangle& t : rec.triangles) {
    const Vec3 mid = (t.p[0] + t.p[1] + t.p[2]) / 3.0;
    // On a sphere of 2.2 A around the atom; inner normals point towards it.
    EXPECT_NEAR(norm(mid - centre), 2.2, 0.1);
    EXPECT_LT(norm(t.normal - cross(t.p[2] - t.p[0], t.p[1] - t.p[0])), 1e-12);
    EXPECT_EQ(t.visible, t.normal.x > 0 ? 1 : 0);
    if (area(t) < 1e-4) continue;  // a sliver's normal says little
    EXPECT_EQ(t.inner, dot(t.normal, centre - mid) > 0 ? 1 : 0);
  }
}

TEST(CavitySurface, CopiesOverCells) {
  Recorder one;
  p1atom();
  ASSERT_EQ(docavity(), 1);
  drawcavity(RECORDED);
  const std::size_t single = one.triangles.size(), singleends = one.ends.size();
  ASSERT_GT(single, 0u);

  Recorder two;
  cav.ncells[0] = 2;
  drawcavity(RECORDED);
  ASSERT_EQ(two.triangles.size(), 2 * single);
  for (std::size_t t = 0; t < two.triangles.size(); t += 2) {
    EXPECT_TRUE(two.triangles[t].shift == Vec3{});
    EXPECT_TRUE(two.triangles[t + 1].shift == (Vec3{5, 0, 0}));
  }
  // The a face at the origin, its copy 2a away; the b and c faces once per cell along a.
  int aface = 0;
  for (const EndPolygon& e : two.ends) {
    if (e.n == Vec3{-25, 0, 0}) {
      ++aface;
      EXPECT_TRUE(e.d == (Vec3{10, 0, 0}));
      EXPECT_TRUE(e.shift == Vec3{});
    }
  }
  EXPECT_GT(aface, 0);
  EXPECT_EQ(two.ends.size(), 2 * singleends - aface);
}

TEST(CavitySurface, ThreeCrossingsGiveOneTriangleAsTheyCome) {
  Recorder rec;
  p1cube();
  const double v[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  for (int m = 0; m < 3; ++m) Vec3::from(v[m]).to(cav.vert[m]);
  cav.nvert = 3;
  cavityface(RECORDED);
  ASSERT_EQ(rec.triangles.size(), 1u);
  EXPECT_EQ(rec.triangles[0].index[0], 0);
  EXPECT_EQ(rec.triangles[0].index[1], 1);
  EXPECT_EQ(rec.triangles[0].index[2], 2);
}

TEST(CavitySurface, FansTileTheCubePolygon) {
  // A convex polygon of 4 to 9 crossings in any order is cut into n - 2 triangles that
  // cover it once.
  std::mt19937 random(3);
  for (int n = 4; n <= 9; ++n) {
    SCOPED_TRACE(n);
    Recorder rec;
    p1cube();
    std::vector<Vec3> ring;
    for (int m = 0; m < n; ++m) {
      const double t = 2 * M_PI * (m + 0.3 * (m % 2)) / n;
      ring.push_back(Vec3{1.0, 2.0 + std::cos(t), 3.0 + 0.5 * std::sin(t)});
    }
    std::vector<int> shuffle(n);
    std::iota(shuffle.begin(), shuffle.end(), 0);
    std::shuffle(shuffle.begin(), shuffle.end(), random);
    for (int m = 0; m < n; ++m) ring[shuffle[m]].to(cav.vert[m]);
    cav.nvert = n;
    cavityface(RECORDED);
    ASSERT_EQ(rec.triangles.size(), static_cast<std::size_t>(n - 2));
    double total = 0;
    for (const Triangle& t : rec.triangles) {
      EXPECT_GT(area(t), 1e-3);
      total += area(t);
    }
    EXPECT_NEAR(total, area(ring), 1e-12);
  }
}

TEST(CavitySurface, CrowdedCubesAreReportedOncePerPass) {
  ScopedScriptedUi sui;
  Recorder rec;
  // 2 x 2 x 2 points alternating about the level: all 12 edges of the one cube cross.
  handgrid(0.3, 0.4, [](int i, int j, int k) { return (i + j + k) % 2 ? 1.0 : -1.0; });
  ASSERT_EQ(cav.npts[0], 2);
  cav.radius = 0.0;
  drawcavity(RECORDED);
  drawcavity(RECORDED);
  int reports = 0;
  for (const auto& s : sui.shown) reports += s.text == "More than 9 edges";
  EXPECT_EQ(reports, 2);
}

TEST(CavitySurface, NoNumberThatIsNotFiniteReachesTheTarget) {
  Recorder rec;
  // A plane of points exactly at the level, and values read from a file out of range.
  handgrid(5.0, 0.4, [](int i, int, int) { return 0.7 + (i - 3) * 0.1; });
  cav.radius = 0.7;
  cav.offset[1] = NAN;
  cav.ncells[0] = 50;
  cav.ncells[1] = 0;
  drawcavity(RECORDED);
  ASSERT_FALSE(rec.triangles.empty());
  EXPECT_EQ(cav.ncells[0], 20);
  EXPECT_EQ(cav.ncells[1], 1);
  EXPECT_EQ(rec.triangles.size() % 20, 0u);
  for (const Triangle& t : rec.triangles) {
    EXPECT_TRUE(finite(t.shift) && finite(t.normal));
    for (const Vec3& p : t.p) ASSERT_TRUE(finite(p));
    EXPECT_NEAR(t.p[0].x - t.shift.x, 3 * 5.0 / 13.0, 1e-12);  // in the plane i = 3
  }
  for (const EndPolygon& e : rec.ends)
    for (const Vec3& p : e.p) ASSERT_TRUE(finite(p));
}

// ---- scale

namespace {
// The cube seen along a, without perspective, centring, stereo, axes or cell.
void plainview() {
  p1cube();
  wxgen.fitfac = 0.9;
  wxgen.rescale = 1.0;
  wxgen.stereo = 0;
  wxgen.perspon = 0;
  wxgen.autocentre = 0;
  bc.axcell = 0;
}
}  // namespace

TEST(CavityScale, FitsTheBlockByTheScaleMode) {
  ScopedScriptedUi sui;
  plainview();
  cav.ncells[0] = 2;

  // Universal: the farthest block corner (10, 5, 5) from the origin.
  wxgen.scalemode = 0;
  double scale = -1;
  scalecav(300, 200, scale);
  const double reach = std::sqrt(150.0);
  EXPECT_DOUBLE_EQ(scale, 0.9 * 200 / reach);
  EXPECT_DOUBLE_EQ(wxgen.hmax, reach);
  EXPECT_DOUBLE_EQ(bc.boxmax[0], 10);
  EXPECT_DOUBLE_EQ(wxgen.wvec0[0], 5);
  EXPECT_EQ(bc.newextent, 0);

  // This view with automatic centring: the projected block, centred.
  wxgen.scalemode = 1;
  wxgen.autocentre = 1;
  scalecav(300, 200, scale);
  EXPECT_DOUBLE_EQ(wxgen.hmax, 5);
  EXPECT_DOUBLE_EQ(wxgen.hmin, 0);
  EXPECT_DOUBLE_EQ(wxgen.dmax, 10);
  EXPECT_DOUBLE_EQ(wxgen.disph, -2.5);
  EXPECT_DOUBLE_EQ(scale, 0.9 * 200 / 2.5);

  // Fixed factors leave the scale and set the device scales.
  wxgen.scalemode = 2;
  wxgen.devdpi = 72;
  wxgen.fixscrscale = 0.5;
  wxgen.scaledpi = 300;
  wxgen.fixprscale = 0.25;
  wxgen.ppunits = 40;
  wxgen.fixpenscale = 2;
  scale = 7;
  scalecav(300, 200, scale);
  EXPECT_EQ(scale, 7);
  EXPECT_DOUBLE_EQ(wxgen.scrscale, 36);
  EXPECT_DOUBLE_EQ(wxgen.prscale, 75);
  EXPECT_DOUBLE_EQ(wxgen.penscale, 80);
  EXPECT_TRUE(sui.shown.empty());
}

TEST(CavityScale, APerspectiveTooCloseIsCorrected) {
  ScopedScriptedUi sui;
  plainview();
  wxgen.scalemode = 1;
  wxgen.perspon = 1;
  wxgen.viewdist = 2.0;
  double scale = 1;
  scalecav(300, 200, scale);
  EXPECT_TRUE(sui.sawText("Perspective distance too small - corrected"));
  EXPECT_DOUBLE_EQ(wxgen.viewdist, wxgen.dmax + 2.5);
}
