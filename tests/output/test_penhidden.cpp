// The pen plot's hidden-line drawing: atom outlines cut by nearer atoms, bonds and polyhedra,
// the arc and segment event rules, bond cylinders, elliptic ends, the enlarged outline of a
// polyhedron, passes by pen, the gaps at ligand spheres, back crystal edges, the grid of items
// in front against the walk over every later item, damaged and oversized scenes, and the
// messages of a plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/drawsetup.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/view.h"
#include "core/uimessages.h"
#include "output/outputdevices.h"
#include "output/penatoms.h"
#include "output/penbonds.h"
#include "output/pendraw.h"
#include "output/penplot.h"
#include "output/penplotstream.h"
#include "output/penreach.h"
#include "output/penwork.h"
#include "render2d/crystalplot.h"
#include "render2d/depthsort.h"
#include "render2d/devicehooks.h"
#include "render2d/itemstyle.h"
#include "render2d/sinks.h"
#include "tests/output/penscene.h"
#include "tests/render2d/polypack.h"
#include "tests/render2d/scene.h"
#include "tests/support/bcguard.h"
#include "tests/support/tempdir.h"

namespace {

constexpr double kPenDeg = 3.14159265358979323846 / 180;

class PenHidden : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    installoutputdevices();
    // penscale 100, image origin (5000, 4000), a window wide enough for everything.
    wxgen.penscale = 100;
    bc.plotseg[0] = 5000;
    bc.plotseg[1] = 4000;
    bc.plotclip[0] = bc.plotclip[2] = -1e6;
    bc.plotclip[1] = bc.plotclip[3] = 1e6;
    bc.cirsegon = 1;
    wxgen.ppborder = 0;
    bc.circincr = 12;
    bc.cirstep = 12 * wxgen.degrad;
    setrad();
    wxgen.disph = wxgen.dispv = 0;
    wxgen.upright = 0;
    wxgen.perspon = 0;
    wxgen.penchange = 0;
    wxgen.calcerr = 0;
    bc.crysatoms = 0;
    hlforget();
    usepenreach(true);
    setplotsink(&sink);
  }
  void TearDown() override {
    setplotsink(nullptr);
    usepenreach(true);
    hlforget();
    installdevicehooks({});
    delallpt();
    sortlist().clear();
    bc.nsort = 0;
  }

  // Frees the scene of the case before.
  static void fresh() {
    delallpt();
    bc.natom = bc.ngnatom = bc.nbond = bc.ngnbond = bc.npoly = bc.ngnpoly = bc.npolycor = 0;
  }
  void sort() {
    sortht(bc.nsort);
    ASSERT_GT(bc.nsort, 0);
  }
  // The whole hidden-line drawing of the sorted scene.
  penscene::Lines drawscene() {
    sink.text.clear();
    pendraw();
    return penscene::split(sink.text);
  }
  penscene::Lines written() const { return penscene::split(sink.text); }

  BcGuard guard;
  ScopedScriptedUi ui;
  StringSink sink;
};

// Start and end angles (degrees) of the runs drawn about a circle centred at drawing (y, z).
std::vector<std::pair<double, double>> penarcs(const std::vector<penscene::Polyline>& list, double y, double z) {
  const double cx = 5000 + 100 * y, cy = 4000 + 100 * z;
  auto angle = [&](int px, int py) {
    double a = std::atan2(px - cx, py - cy) / kPenDeg;
    return a < -0.5 ? a + 360 : a;
  };
  std::vector<std::pair<double, double>> out;
  for (const penscene::Polyline& r : list) {
    if (r.draws.empty()) continue;
    const double s = angle(r.x, r.y);
    double e = angle(r.draws.back().first, r.draws.back().second);
    if (e <= s + 0.5) e += 360;
    out.emplace_back(s, e);
  }
  return out;
}

// The runs whose points lie on the circle of radius r about drawing (y, z).
std::vector<penscene::Polyline> penabout(const std::vector<penscene::Polyline>& list, double y, double z, double r) {
  std::vector<penscene::Polyline> out;
  auto on = [&](int px, int py) { return std::fabs(std::hypot(px - (5000 + 100 * y), py - (4000 + 100 * z)) - 100 * r) < 1.5; };
  for (const penscene::Polyline& run : list) {
    bool all = run.raised && on(run.x, run.y);
    for (const auto& p : run.draws) all = all && on(p.first, p.second);
    if (all) out.push_back(run);
  }
  return out;
}

// ---- atom outlines

TEST_F(PenHidden, LoneAtomIsOneCircleFromItsTop) {
  penscene::balls({{0, 0, 0, 1}});
  sort();
  const penscene::Lines lines = drawscene();
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0], " PU 5000 4100 ;");
  EXPECT_EQ(lines[1], " PD 5021 4098 ;");
  // Thirty steps of 12 degrees end just short of the closing angle wxgen.twopi: a 31st chord.
  EXPECT_EQ(lines[31], " PD 5000 4100 ;");
  EXPECT_EQ(lines[30], " PD 5000 4100 ;");
  EXPECT_EQ(lines[32], " PU ;");
  EXPECT_TRUE(hlnotes().empty());
}

TEST_F(PenHidden, NearerItemsHideArcs) {
  using Arcs = std::vector<std::pair<double, double>>;
  struct Case {
    const char* what;
    std::vector<penscene::Ball> scene;
    double border;
    Arcs far, near;
  } cases[] = {
      {"apart", {{0, 0, 0, 1}, {1, 5, 0, 1}}, 0, {{0, 360}}, {{0, 360}}},
      {"overlapping", {{0, 0, 0, 1}, {1, 1.5, 0, 1}}, 0, {{0, 48.59}, {131.41, 360}}, {{0, 360}}},
      {"inside a nearer circle", {{0, 0, 0, 0.5}, {1, 0, 0.3, 1}}, 0, {}, {{0, 360}}},
      {"inside the nearer circle enlarged", {{0, 0, 0, 1}, {1, 0, 0, 0.9}}, 0.2, {}, {{0, 360}}},
      {"a nearer circle inside", {{0, 0, 0, 1}, {1, 0.2, 0, 0.3}}, 0, {{0, 360}}, {{0, 360}}},
      // Crossing at 350 and 10 degrees: the hidden arc holds angle 0.
      {"hidden across the top", {{0, 0, 0, 1}, {1, 0, 1.5, 0.543672}}, 0, {{10, 350}}, {{0, 360}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    wxgen.ppborder = c.border;
    penscene::balls(c.scene);
    sort();
    const std::vector<penscene::Polyline> all = penscene::runs(drawscene());
    const Arcs far = penarcs(penabout(all, c.scene[0].y, c.scene[0].z, c.scene[0].r), c.scene[0].y, c.scene[0].z);
    const Arcs near = penarcs(penabout(all, c.scene[1].y, c.scene[1].z, c.scene[1].r), c.scene[1].y, c.scene[1].z);
    ASSERT_EQ(far.size(), c.far.size());
    for (std::size_t i = 0; i < far.size(); ++i) {
      EXPECT_NEAR(far[i].first, c.far[i].first, 0.7);
      EXPECT_NEAR(far[i].second, c.far[i].second, 0.7);
    }
    ASSERT_EQ(near.size(), c.near.size());
  }
}

TEST_F(PenHidden, OverlappingAtomsExactRuns) {
  penscene::balls({{0, 0, 0, 1}, {1, 1.5, 0, 1}});
  sort();
  const std::vector<penscene::Polyline> all = penscene::runs(drawscene());
  ASSERT_EQ(all.size(), 3u);
  // 0 to 48.59 degrees: a move and five draws; 131.41 to 360: a move and twenty.
  EXPECT_EQ(all[0].x, 5000);
  EXPECT_EQ(all[0].y, 4100);
  EXPECT_EQ(all[0].draws.size(), 5u);
  EXPECT_EQ(all[1].x, 5075);
  EXPECT_EQ(all[1].y, 3934);
  EXPECT_EQ(all[1].draws.size(), 20u);
  EXPECT_TRUE(all[0].raised && all[1].raised);
  EXPECT_EQ(all[2].draws.size(), 31u) << "the nearer atom whole";
}

TEST_F(PenHidden, ShorterArcAndArcHoldingAPoint) {
  const double pi = wxgen.pi;
  struct {
    double d;
    int mode, k;
  } shorter[] = {{0.5, 2, 0}, {0, 2, 0}, {pi, 0, -1}, {4, 0, -1}, {-0.5, 0, 0}, {-pi, 2, -1}, {-4, 2, -1}};
  for (const auto& r : shorter) {
    int k = 7;
    smlseg(r.d, k);
    EXPECT_EQ(bc.hlmode, r.mode) << r.d;
    EXPECT_EQ(k, r.k) << r.d;
  }
  struct {
    double a1, a2, a3;
    int mode, count;
  } holding[] = {{1, 2, 1.5, 0, 0}, {1, 2, 2, 0, 0}, {1, 2, 1, 2, -1}, {1, 2, 3, 2, -1},
                 {2, 1, 1.5, 2, 0}, {2, 1, 2, 2, 0}, {2, 1, 1, 0, -1}, {2, 1, 3, 0, -1}};
  for (const auto& r : holding) {
    hlcircreset();
    double a1 = r.a1, a2 = r.a2;
    thcircs(a1, a2, r.a3);
    EXPECT_EQ(bc.hlmode, r.mode) << r.a1 << " " << r.a2 << " " << r.a3;
    EXPECT_EQ(bc.hlcount5, r.count) << r.a1 << " " << r.a2 << " " << r.a3;
    // Events s and e after the start event, in angle order.
    EXPECT_EQ(bc.hlncirc, 3);
    const HlWork& w = hlwork();
    EXPECT_EQ(w.hlcang[w.hlcorder[2]], std::min(r.a1, r.a2));
    EXPECT_EQ(w.hlcstep[2], r.mode - 1);
  }
}

TEST_F(PenHidden, EventsOfEqualAngleKeepTheirOrderAndTablesGrow) {
  hlcircreset();
  bc.hlmode = 0;
  for (int i = 0; i < 60; ++i) thsort(1.0 + (i % 3), 2.0 + (i % 3));
  EXPECT_EQ(bc.hlncirc, 121);
  const HlWork& w = hlwork();
  for (int j = 2; j <= bc.hlcount3; ++j) {
    const int a = w.hlcorder[j - 1], b = w.hlcorder[j];
    EXPECT_LE(w.hlcang[a], w.hlcang[b]);
    if (w.hlcang[a] == w.hlcang[b]) {
      EXPECT_LT(a, b) << "equal angles in the order they came";
    }
  }
}

TEST_F(PenHidden, BandAcrossTheOutlineHidesTwoArcs) {
  // A bond of radius 0.3 in front, straight across the circle: both side lines enter and leave
  // the circle within the band.
  penscene::balls({{0, 0, 0, 1}, {1, -3, 0, 0.05}, {1, 3, 0, 0.05}});
  penscene::sticks({{2, 3, 0.3}});
  sort();
  const auto all = penscene::runs(drawscene());
  const auto left = penarcs(penabout(all, 0, 0, 1), 0, 0);
  const std::vector<std::pair<double, double>> expected{{0, 72.54}, {107.46, 252.54}, {287.46, 360}};
  ASSERT_EQ(left.size(), expected.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_NEAR(left[i].first, expected[i].first, 0.7);
    EXPECT_NEAR(left[i].second, expected[i].second, 0.7);
  }
}

TEST_F(PenHidden, AnEndLineThatMissesTheCircleHidesNothing) {
  double cy = 0, cz = 0, r = 1;
  struct Case {
    const char* what;
    double p[4];
    int events;
    const char* note;
  } cases[] = {
      {"crossing within the end line", {-2, 0.5, 0, 0.5}, 3, nullptr},
      {"both crossings beyond it", {-5, 0.5, -4, 0.5}, 3, "ERROR IN THPAIR - 0 INTS."},
      {"both crossings on it", {-2, 0.5, 2, 0.5}, 3, "ERROR IN THPAIR - 2 INTS."},
      {"no crossing at all", {-2, 3, 2, 3}, 1, "ERROR IN THPAIR - 0 INTS."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hlforget();
    hlcircreset();
    double p[4] = {c.p[0], c.p[1], c.p[2], c.p[3]}, q[4] = {0, 0, 0, 0};
    thpair(2, 1.0, 0, p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3], cy, cz, r);
    EXPECT_EQ(bc.hlncirc, c.events);
    EXPECT_EQ(hlnotes(), c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
  }
}

// ---- bonds

TEST_F(PenHidden, FlatCylinderBondIsARectangle) {
  for (double border : {0.0, 0.2}) {
    SCOPED_TRACE(border);
    fresh();
    wxgen.ppborder = border;
    penscene::balls({{0, 0, 0, 1}, {0, 3, 0, 1}});
    penscene::sticks({{1, 2, 0.2}});
    sort();
    const penscene::Lines lines = drawscene();
    // Side lines, far end and near end: straight, the bond lies in the drawing plane.
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].rfind(" PU ", 0) == 0 && lines[i] != " PU ;" && lines[i + 1].rfind(" PD ", 0) == 0 &&
          (i + 2 >= lines.size() || lines[i + 2].rfind(" PD ", 0) != 0))
        pairs.push_back(lines[i] + lines[i + 1]);
    EXPECT_EQ(pairs, (std::vector<std::string>{" PU 5098 4020 ; PD 5202 4020 ;", " PU 5098 3980 ; PD 5202 3980 ;",
                                               " PU 5098 4020 ; PD 5098 3980 ;", " PU 5202 3980 ; PD 5202 4020 ;"}));
    const std::vector<penscene::Polyline> all = penscene::runs(lines);
    const auto left = penarcs(penabout(all, 0, 0, 1), 0, 0), right = penarcs(penabout(all, 3, 0, 1), 3, 0);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NEAR(left[0].second, 78.46, 0.7);
    EXPECT_NEAR(left[1].first, 101.54, 0.7);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_NEAR(right[0].second, 258.46, 0.7);
    EXPECT_NEAR(right[1].first, 281.54, 0.7);
  }
}

TEST_F(PenHidden, SegmentCutByWhatLiesInFront) {
  struct Case {
    const char* what;
    double border;
    double y0, y1;
    int sortpos, mode;
    penscene::Lines lines;
    int drawn;
  } cases[] = {
      {"behind the atom", 0, -3, 3, 0, 0,
       {" PU 4700 4000 ;", " PD 4900 4000 ;", " PU 5100 4000 ;", " PD 5300 4000 ;"}, 1},
      {"with a border", 0.2, -3, 3, 0, 0,
       {" PU 4700 4000 ;", " PD 4880 4000 ;", " PU 5120 4000 ;", " PD 5300 4000 ;"}, 1},
      {"from inside the circle", 0, 0, 3, 0, 0, {" PU 5100 4000 ;", " PD 5300 4000 ;"}, 1},
      {"nothing in front", 0, -3, 3, 1, 0, {" PU 4700 4000 ;", " PD 5300 4000 ;"}, 1},
      {"wholly inside", 0, -0.5, 0.5, 0, 0, {}, 0},
      {"computed only", 0, -3, 3, 0, 1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    wxgen.ppborder = c.border;
    penscene::balls({{1, 0, 0, 1}});
    sort();
    sink.text.clear();
    int drawn = -1;
    double y0 = c.y0, z0 = 0, y1 = c.y1, z1 = 0;
    overbond(c.mode, drawn, c.sortpos, y0, z0, y1, z1, 0, 1);
    EXPECT_EQ(written(), c.lines);
    EXPECT_EQ(drawn, c.drawn);
  }
  // What the computation leaves: the stretches before and after the circle.
  EXPECT_EQ(bc.hlcount4, 4);
}

TEST_F(PenHidden, SegmentInsideANearerBandIsHidden) {
  // A thick bond between two small atoms: its band covers z -1 to 1 from y -5 to 5.
  penscene::balls({{1, -5, 0, 0.05}, {1, 5, 0, 0.05}});
  penscene::sticks({{1, 2, 1.0}});
  sort();
  int drawn = -1;
  double y0 = -1, z0 = 0.5, y1 = 1, z1 = 0.5;
  overbond(0, drawn, 0, y0, z0, y1, z1, 0, 1);
  EXPECT_EQ(drawn, 0);
  EXPECT_TRUE(sink.text.empty());
  // Half in: cut where it leaves the band's end.
  y0 = 4, y1 = 6;
  overbond(0, drawn, 0, y0, z0, y1, z1, 0, 1);
  EXPECT_EQ(written(), (penscene::Lines{" PU 5500 4050 ;", " PD 5600 4050 ;"}));
  EXPECT_EQ(drawn, 1);
}

TEST_F(PenHidden, BackCrystalEdgesAreCutByAtomsInFront) {
  wxgen.outdevice = OutDevice::plotter;
  bc.backedges = 2;  // solid
  gnfc[0][0].normal[0] = gnfc[0][1].normal[0] = -0.3;
  corn[0].xyz[1] = -3, corn[1].xyz[1] = 3;
  bc.edgetab[0][1] = 1, bc.edgetab[1][1] = 2, bc.edgetab[2][1] = 1, bc.edgetab[3][1] = 2;
  bc.ncorner = 2, bc.nfacedisp = 2, bc.nedge = 1;
  penscene::balls({{1, 0, 0, 1}});
  sort();
  {
    PenReachScope reach;
    plot(1, 0);
  }
  EXPECT_EQ(written(), (penscene::Lines{" PU 4700 4000 ;", " PD 4900 4000 ;", " PU 5100 4000 ;", " PD 5300 4000 ;"}));
  scene::clearshape();
}

TEST_F(PenHidden, FrontCrystalEdgesKeepABorderFree) {
  // A front edge upright at y 0 with a blank border of 0.2 Angstrom to either side.
  gnfc[0][0].normal[0] = gnfc[0][1].normal[0] = 0.3;
  corn[0].xyz[2] = -3, corn[1].xyz[2] = 3;
  bc.edgetab[0][1] = 1, bc.edgetab[1][1] = 2, bc.edgetab[2][1] = 1, bc.edgetab[3][1] = 2;
  bc.ncorner = 2, bc.nfacedisp = 2, bc.nedge = 1;
  wxgen.ppborder = 0.2;
  int drawn = -1;
  double y0 = -3, z0 = 0, y1 = 3, z1 = 0;
  overbond(0, drawn, 0, y0, z0, y1, z1, 0, 1);
  EXPECT_EQ(written(), (penscene::Lines{" PU 4700 4000 ;", " PD 4980 4000 ;", " PU 5020 4000 ;", " PD 5300 4000 ;"}));
  // A back edge from the same corners is not cut by it.
  sink.text.clear();
  bc.polycentre = 1;
  bc.polycentre2 = 2;
  overbond(2, drawn, 0, y0, z0, y1, z1, 0, 1);
  EXPECT_EQ(written(), (penscene::Lines{" PU 4700 4000 ;", " PD 5300 4000 ;"}));
  // Without a border the edge hides nothing.
  sink.text.clear();
  wxgen.ppborder = 0;
  overbond(0, drawn, 0, y0, z0, y1, z1, 0, 1);
  EXPECT_EQ(written().size(), 2u);
  scene::clearshape();
  bc.nedge = bc.ncorner = 0;
}

// ---- ellipses

// The points a polyline reaches, a point repeated by a chord of no length taken once: the
// outline table's angles use the program's pi, the angles found on the chords the exact one.
std::vector<std::pair<int, int>> penreached(const penscene::Polyline& run) {
  std::vector<std::pair<int, int>> out;
  for (const auto& p : run.draws)
    if (out.empty() || out.back() != p) out.push_back(p);
  return out;
}

TEST_F(PenHidden, EllipticArcsInQuarters) {
  double a = 1, b = 0.5, cy = 0, cz = 0, ux = 1, uy = 0;
  int pos = 0;
  // Nothing in front: 0 to pi is two quarter arcs, the second going on from the first.
  overell(pos, a, b, cy, cz, ux, uy, 0, wxgen.pi);
  std::vector<penscene::Polyline> all = penscene::runs(written());
  ASSERT_EQ(all.size(), 1u) << "no move line between the arcs";
  EXPECT_EQ(all[0].x, 5100);
  EXPECT_EQ(all[0].y, 4000);
  std::vector<std::pair<int, int>> points = penreached(all[0]);
  ASSERT_EQ(points.size(), 16u);
  EXPECT_EQ(points[7], std::make_pair(5000, 4050));
  EXPECT_EQ(points.back(), std::make_pair(4900, 4000));
  // 3 pi/2 to 2 pi: the first quarter ends at pi/2, so the first piece runs back through the
  // centre and comes out as the arc from -pi/2 up to pi/2; pi/2 to pi and pi to 3 pi/2 follow,
  // and the last piece, 3 pi/2 to 2 pi, lies past the end of the outline table.
  sink.text.clear();
  overell(pos, a, b, cy, cz, ux, uy, 3 * wxgen.halfpi, wxgen.twopi);
  all = penscene::runs(written());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].x, 5000);
  EXPECT_EQ(all[0].y, 3950);
  points = penreached(all[0]);
  ASSERT_EQ(points.size(), 32u);
  EXPECT_EQ(points[7], std::make_pair(5100, 4000));
  EXPECT_EQ(points[15], std::make_pair(5000, 4050)) << "the first piece ends at pi/2";
  EXPECT_EQ(points[23], std::make_pair(4900, 4000));
  EXPECT_EQ(points.back(), std::make_pair(5000, 3950));
}

TEST_F(PenHidden, AngleOnAnEllipse) {
  double ux = 0, ang = -1;
  ptell(0, 2, 0, 0, ux, 1, ang);
  EXPECT_NEAR(ang, 0, 1e-12);
  ptell(-1, 0, 0, 0, ux, 1, ang);
  EXPECT_NEAR(ang, wxgen.halfpi, 1e-6);
  ptell(1, 0, 0, 0, ux, 1, ang);
  EXPECT_NEAR(ang, 3 * wxgen.halfpi, 1e-6);
}

// ---- polyhedra

TEST_F(PenHidden, ExpandMovesSquareCornersAlongTheirDiagonals) {
  penscene::balls({{0, 0, 0, 0.3, 1, PlotCode::centre}, {0, 1, 1, 0.2}, {0, -1, 1, 0.2}, {0, -1, -1, 0.2}, {0, 1, -1, 0.2}});
  polypack::pack({{1, 1, {{2, 3, 1, 0}, {3, 4, 1, 0}, {4, 5, 1, 0}, {5, 2, 1, 0}}}}, {{1, 0, 0}});
  wxgen.ppborder = 0.1;
  hlwork().drawwork = {1, 1, 1, 1};
  int poly = 1;
  expand(poly, 4);
  const HlOutline& o = hlwork().exp;
  ASSERT_EQ(o.corner.size(), 5u);
  for (std::size_t m = 1; m < o.corner.size(); ++m) {
    const int atom = o.corner[m];
    EXPECT_NEAR(o.y[m], 1.1 * xyzgen(atom - 1, 1), 1e-12) << atom;
    EXPECT_NEAR(o.z[m], 1.1 * xyzgen(atom - 1, 2), 1e-12) << atom;
  }
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(o.edge[0][k] != 0 && o.edge[1][k] != 0) << k;
  EXPECT_TRUE(hlnotes().empty());

  // Corner 3 in line with its neighbours: off its first edge by the border, once reported.
  fresh();
  penscene::balls({{0, 0, 0, 0.3, 1, PlotCode::centre}, {0, 1, 1, 0.2}, {0, 0, 1, 0.2}, {0, -1, 1, 0.2}, {0, 0, -1, 0.2}});
  polypack::pack({{1, 1, {{2, 3, 1, 0}, {3, 4, 1, 0}, {4, 5, 1, 0}, {5, 2, 1, 0}}}}, {{1, 0, 0}});
  hlwork().drawwork = {1, 1, 1, 1};
  expand(poly, 4);
  expand(poly, 4);
  for (std::size_t m = 1; m < o.corner.size(); ++m)
    if (o.corner[m] == 3) {
      EXPECT_NEAR(o.y[m], 0, 1e-12);
      EXPECT_NEAR(o.z[m], 1.1, 1e-12);
    }
  EXPECT_EQ(hlnotes(), (std::vector<std::string>{"DFAC out of range"}));
}

TEST_F(PenHidden, AtomsBehindAPolyhedronOutline) {
  struct Case {
    const char* what;
    double y, z, r, border;
    std::vector<std::pair<double, double>> arcs;
  } cases[] = {
      {"inside, crossing nothing", 0.3, 0.2, 0.2, 0, {}},
      {"just outside", 1.05, 0, 0.02, 0, {{0, 360}}},
      {"just outside, inside the enlarged outline", 1.05, 0, 0.02, 0.1, {}},
      {"across an edge", 1, 0, 0.5, 0, {{0, 180}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    wxgen.ppborder = c.border;
    // A square outline about atom 1 (all four edges outline edges), atom 6 behind it.
    penscene::balls({{0, 0, 0, 0.3, 1, PlotCode::centre}, {0, 1, 1, 0.2, 1, PlotCode::ligand},
                     {0, -1, 1, 0.2, 1, PlotCode::ligand}, {0, -1, -1, 0.2, 1, PlotCode::ligand},
                     {0, 1, -1, 0.2, 1, PlotCode::ligand}, {-1, c.y, c.z, c.r}});
    ASSERT_EQ(ialinpo(1), 1);
    inpo[0] = _inpo{};
    bc.npoly = 1;
    polypack::pack({{1, 1, {{2, 3, 1, 0}, {3, 4, 1, 0}, {4, 5, 1, 0}, {5, 2, 1, 0}}}}, {{1, 0, 0}});
    sort();
    const auto found = penarcs(penabout(penscene::runs(drawscene()), c.y, c.z, c.r), c.y, c.z);
    ASSERT_EQ(found.size(), c.arcs.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, c.arcs[i].first, 3);
      EXPECT_NEAR(found[i].second, c.arcs[i].second, 3);
    }
  }
}

// An octahedron of radius 2 about atom 1, its six ligands of radius 0.5, turned by 20 degrees
// about the vertical so that its top corner lies behind the centre.
void penoctahedron(std::vector<penscene::Ball>& list, std::vector<polypack::Xyz>& at) {
  const double t = 20 * kPenDeg, c = std::cos(t), s = std::sin(t);
  const polypack::Xyz raw[6] = {{2, 0, 0}, {-2, 0, 0}, {0, -2, 0}, {0, 2, 0}, {0, 0, 2}, {0, 0, -2}};
  list = {{0, 0, 0, 0.3, 1, PlotCode::centre}};
  at.clear();
  for (const polypack::Xyz& p : raw) {
    const polypack::Xyz q{p[0] * c - p[2] * s, p[1], p[0] * s + p[2] * c};
    at.push_back(q);
    list.push_back({q[0], q[1], q[2], 0.5, 2, PlotCode::ligand});
  }
}

void penpackoctahedron(const std::vector<polypack::Xyz>& at) {
  // Corners 2 front, 3 back, 4 left, 5 right, 6 top, 7 bottom; faces by (front or back) x
  // (left or right) x (top or bottom).
  std::vector<std::array<int, 3>> faces;
  for (int fb : {2, 3})
    for (int lr : {4, 5})
      for (int tb : {6, 7}) faces.push_back({fb, lr, tb});
  std::vector<polypack::Xyz> normals;
  for (const auto& f : faces) normals.push_back(polypack::outward(at[f[0] - 2], at[f[1] - 2], at[f[2] - 2]));
  const int pairs[12][2] = {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {6, 4}, {6, 5}, {7, 4}, {7, 5}};
  std::vector<polypack::PackedEdge> edges;
  for (const auto& p : pairs) {
    int found[2] = {0, 0}, n = 0;
    for (std::size_t f = 0; f < faces.size(); ++f)
      if (std::count(faces[f].begin(), faces[f].end(), p[0]) && std::count(faces[f].begin(), faces[f].end(), p[1]))
        found[n++] = static_cast<int>(f) + 1;
    edges.push_back({p[0], p[1], found[0], found[1]});
  }
  polypack::pack({{1, 1, edges}}, normals);
}

TEST_F(PenHidden, LigandSpheresLeaveGapsAtCornersBehind) {
  std::vector<penscene::Ball> list;
  std::vector<polypack::Xyz> at;
  penoctahedron(list, at);
  penscene::balls(list);
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  bc.npoly = 1;
  penpackoctahedron(at);
  bc.ligandsph = 1;
  sort();
  const std::vector<penscene::Polyline> all = penscene::runs(drawscene());
  auto point = [](double y, double z) { return std::make_pair(static_cast<int>(std::lround(5000 + 100 * y)),
                                                              static_cast<int>(std::lround(4000 + 100 * z))); };
  auto towards = [](const polypack::Xyz& from, const polypack::Xyz& to, bool inspace) {
    const double d = inspace ? std::sqrt(std::pow(to[0] - from[0], 2) + std::pow(to[1] - from[1], 2) +
                                         std::pow(to[2] - from[2], 2))
                             : std::hypot(to[1] - from[1], to[2] - from[2]);
    const double f = 0.45 / d;
    return polypack::Xyz{from[0] + f * (to[0] - from[0]), from[1] + f * (to[1] - from[1]), from[2] + f * (to[2] - from[2])};
  };
  const polypack::Xyz& top = at[4];
  // The front edge into the top corner stops 0.9 r short of it in the drawing plane.
  const polypack::Xyz front = towards(top, at[0], false);
  const polypack::Xyz left = towards(top, at[2], true), right = towards(top, at[3], true);
  int frontends = 0, gaps = 0;
  for (const penscene::Polyline& r : all) {
    if (r.raised || r.draws.size() != 1) continue;  // the straight pieces
    const auto a = std::make_pair(r.x, r.y), b = r.draws[0];
    if (a == point(front[1], front[2]) || b == point(front[1], front[2])) ++frontends;
    const auto l = point(left[1], left[2]), g = point(right[1], right[2]);
    if ((a == l && b == g) || (a == g && b == l)) ++gaps;
  }
  EXPECT_EQ(frontends, 1);
  EXPECT_EQ(gaps, 1) << "one gap segment joins the two outline edges at the top corner";
  EXPECT_TRUE(hlnotes().empty());
}

TEST_F(PenHidden, AGapWithOnePointIsNotDrawn) {
  // One outline edge into a corner behind the centre: the edge stops short, no gap follows.
  penscene::balls({{0, 0, 0, 0.3, 1, PlotCode::centre}, {1, 0, 1, 0.3, 1, PlotCode::ligand},
                   {-1, 0, -1, 0.3, 1, PlotCode::ligand}});
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  bc.npoly = 1;
  polypack::pack({{1, 1, {{2, 3, 1, 0}}}}, {{1, 0, 0}});
  bc.ligandsph = 1;
  sort();
  int straight = 0;
  for (const penscene::Polyline& r : penscene::runs(drawscene())) {
    if (r.raised) continue;
    ++straight;
    // From where ligand 2's circle leaves the edge down to 0.9 r in space short of ligand 3.
    EXPECT_EQ(r.draws.back(), std::make_pair(5000, 4000 - 100 + static_cast<int>(std::lround(100 * 0.27 * std::sqrt(2.0) / 2)))) << r.x << " " << r.y;
  }
  EXPECT_EQ(straight, 1);
}

// ---- passes by pen

TEST_F(PenHidden, OnePassPerPenInOrderOfFirstUse) {
  wxgen.penchange = 2;
  penscene::balls({{0, -5, 0, 0.5, 3}, {0, 0, 0, 0.5, 1}, {0, 5, 0, 0.5, 3}});
  penscene::sticks({{2, 3, 0, 2}});
  sort();
  const penscene::Lines lines = drawscene();
  std::vector<std::string> pens;
  std::vector<int> circles(1, 0), moves(1, 0);
  for (const std::string& l : lines) {
    if (l.rfind(" SP ", 0) == 0) {
      pens.push_back(l);
      circles.push_back(0);
      moves.push_back(0);
    } else if (l == " PU ;") {
      ++circles.back();
    } else if (l.rfind(" PU ", 0) == 0) {
      ++moves.back();
    }
  }
  EXPECT_EQ(pens, (std::vector<std::string>{" SP 3 ;", " SP 1 ;", " SP 2 ;"}));
  EXPECT_EQ(circles, (std::vector<int>{0, 2, 1, 0}));
  EXPECT_EQ(moves, (std::vector<int>{0, 2, 1, 1})) << "each circle one run; the bond one line";

  // Pen changes on and nothing to draw: no pass, no pen.
  fresh();
  penscene::balls({{0, 0, 0, 0, 4}});
  sort();
  EXPECT_TRUE(drawscene().empty());
}

// ---- the grid against the walk over every later item

// n atoms of radius 0.5 to 1.5 in a box, bonded to a near neighbour, some as polyhedron
// centres with their ligands; the same scene for every seed.
void penrandomscene(int n, unsigned seed, bool withpolyhedra) {
  std::mt19937 rng(seed);
  auto unit = [&rng]() { return static_cast<double>(rng()) / 4294967296.0; };
  std::vector<penscene::Ball> list;
  for (int i = 0; i < n; ++i)
    list.push_back({unit() * 10, unit() * 20, unit() * 20, 0.3 + unit() * 0.6, 1 + static_cast<int>(rng() % 3)});
  std::vector<penscene::Stick> bonds;
  for (int i = 1; i < n; i += 3)
    bonds.push_back({i, i + 1, (rng() % 2) ? 0.15 : 0.0, 1, (rng() % 7) == 0});
  if (withpolyhedra) {
    // Atom 1 at the middle of a tetrahedron of atoms 2 to 5.
    list[0] = {5, 10, 10, 0.3, 1, PlotCode::centre};
    const polypack::Xyz t[4] = {{6, 10, 11.5}, {6, 11.3, 9.2}, {6, 8.7, 9.2}, {3.5, 10, 10}};
    for (int k = 0; k < 4; ++k) list[k + 1] = {t[k][0], t[k][1], t[k][2], 0.4, 2, PlotCode::ligand};
  }
  penscene::balls(list);
  penscene::sticks(bonds);
  if (withpolyhedra) {
    const polypack::Xyz A = {-1.5, 0, 0}, B = {1, 0, 1.5}, C = {1, 1.3, -0.8}, D = {1, -1.3, -0.8};
    ASSERT_EQ(ialinpo(1), 1);
    inpo[0] = _inpo{};
    bc.npoly = 1;
    polypack::pack({{1, 1, {{2, 3, 1, 2}, {3, 4, 1, 3}, {4, 2, 1, 4}, {5, 2, 2, 4}, {5, 3, 2, 3}, {5, 4, 3, 4}}}},
         {polypack::outward(B, C, D), polypack::outward(A, B, C), polypack::outward(A, C, D), polypack::outward(A, D, B)});
  }
}

TEST_F(PenHidden, GridWritesTheBytesOfTheWholeWalk) {
  struct Case {
    const char* what;
    int atoms;
    double border;
    bool perspective, polyhedra, ligands, crystal;
  } cases[] = {
      {"500 atoms with bonds", 500, 0, false, false, false, false},
      {"with a border and crystal edges", 150, 0.1, false, true, true, true},
      {"in perspective", 150, 0.05, true, true, false, true},
  };
  // Plots the atoms, bonds and polyhedra, then the back crystal edges cut by them.
  auto everything = [this]() {
    drawscene();
    const std::size_t atoms = sink.text.size();
    wxgen.outdevice = OutDevice::plotter;
    plot(1, 0);
    EXPECT_TRUE(bc.nedge == 0 || sink.text.size() > atoms) << "the back edge shows in places";
    return sink.text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    scene::clearshape();
    bc.nedge = bc.ncorner = 0;
    if (c.crystal) {
      // Across the scene: two front edges (y 0 to 20 at z 6 and 14) and a back one (at z 10).
      const double z[3] = {6, 14, 10}, n[3] = {0.5, 0.5, -0.5};
      for (int e = 1; e <= 3; ++e) {
        corn[2 * e - 2].xyz[0] = corn[2 * e - 1].xyz[0] = 5;
        corn[2 * e - 2].xyz[1] = 0, corn[2 * e - 1].xyz[1] = 20;
        corn[2 * e - 2].xyz[2] = corn[2 * e - 1].xyz[2] = z[e - 1];
        gnfc[0][2 * e - 2].normal[0] = gnfc[0][2 * e - 1].normal[0] = n[e - 1];
        bc.edgetab[0][e] = 2 * e - 1, bc.edgetab[1][e] = 2 * e, bc.edgetab[2][e] = 2 * e - 1, bc.edgetab[3][e] = 2 * e;
      }
      bc.ncorner = 6, bc.nfacedisp = 6, bc.nedge = 3;
      bc.backedges = 2;
    }
    penrandomscene(c.atoms, 11, c.polyhedra);
    wxgen.ppborder = c.border;
    bc.ligandsph = c.ligands;
    wxgen.perspon = c.perspective;
    wxgen.viewdist = 40;
    wxgen.perspx = 10;
    wxgen.perspy = 10;
    sort();
    usepenreach(false);
    const std::string every = everything();
    const std::vector<std::string> everynotes = hlnotes();
    hlforget();
    usepenreach(true);
    std::string grid;
    {
      PenReachScope reach;
      grid = everything();
    }
    EXPECT_GT(every.size(), 1000u);
    EXPECT_TRUE(every == grid) << every.size() << " " << grid.size();
    EXPECT_EQ(hlnotes(), everynotes);
    EXPECT_EQ(every.find("nan"), std::string::npos);
    hlforget();
  }
  scene::clearshape();
  bc.nedge = bc.ncorner = 0;
}

// ---- scenes that overflow the fixed tables of old

TEST_F(PenHidden, OversizedAndDamagedScenes) {
  auto both = [this](const char* what) {
    SCOPED_TRACE(what);
    sort();
    usepenreach(false);
    const std::string every = (drawscene(), sink.text);
    const std::vector<std::string> notes = hlnotes();
    hlforget();
    usepenreach(true);
    const std::string grid = (drawscene(), sink.text);
    EXPECT_TRUE(every == grid);
    EXPECT_EQ(hlnotes(), notes);
    EXPECT_EQ(grid.find("nan"), std::string::npos);
    EXPECT_EQ(grid.find("-2147483648"), std::string::npos);
    return grid;
  };

  // One outline behind 60 nearer atoms on its rim: 121 events, 60 arcs left.
  std::vector<penscene::Ball> list{{0, 0, 0, 3}};
  for (int k = 0; k < 60; ++k) list.push_back({1, 3 * std::sin(k * 6 * kPenDeg), 3 * std::cos(k * 6 * kPenDeg), 0.12});
  penscene::balls(list);
  std::vector<penscene::Polyline> all = penscene::runs(penscene::split(both("behind 60 atoms")));
  EXPECT_EQ(penabout(all, 0, 0, 3).size(), 60u);

  // 33 pens, one atom each.
  fresh();
  wxgen.penchange = 2;
  list.clear();
  for (int k = 0; k < 33; ++k) list.push_back({0, 3.0 * k, 0, 1, k + 1});
  penscene::balls(list);
  const penscene::Lines lines = penscene::split(both("33 pens"));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(" SP ", 0) == 0; }),
            33);
  wxgen.penchange = 0;

  // A 32-corner bipyramid seen down its axis, in front of an atom whose rim crosses all 30
  // outline edges twice.
  fresh();
  list = {{0, 0, 0, 0.1, 1, PlotCode::centre}};
  std::vector<polypack::Xyz> at;
  for (int k = 0; k < 30; ++k) at.push_back({0, 2 * std::sin(k * 12 * kPenDeg), 2 * std::cos(k * 12 * kPenDeg)});
  at.push_back({1.5, 0, 0});
  at.push_back({-1.5, 0, 0});
  for (const polypack::Xyz& p : at) list.push_back({p[0], p[1], p[2], 0.05, 1, PlotCode::ligand});
  list.push_back({-3, 0, 0, 2.045});
  penscene::balls(list);
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  bc.npoly = 1;
  std::vector<polypack::PackedEdge> edges;
  std::vector<polypack::Xyz> normals;
  for (int k = 0; k < 30; ++k) {
    const int a = 2 + k, b = 2 + (k + 1) % 30;
    normals.push_back(polypack::outward(at[a - 2], at[b - 2], at[30]));
    normals.push_back(polypack::outward(at[a - 2], at[b - 2], at[31]));
    edges.push_back({a, b, 2 * k + 1, 2 * k + 2});
  }
  for (int k = 0; k < 30; ++k) {
    const int a = 2 + k, prev = (k + 29) % 30;
    edges.push_back({a, 32, 2 * k + 1, 2 * prev + 1});
    edges.push_back({a, 33, 2 * k + 2, 2 * prev + 2});
  }
  polypack::pack({{1, 1, edges}}, normals);
  wxgen.ppborder = 0.05;
  all = penscene::runs(penscene::split(both("32-corner polyhedron")));
  EXPECT_EQ(penabout(all, 0, 0, 2.045).size(), 30u) << "the rim shows past each corner of the enlarged outline";
  wxgen.ppborder = 0;

  // Bonds of no length: atoms at one place.
  fresh();
  penscene::balls({{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 2, 0, 0.5}, {1, 2, 0, 0.5, 1, PlotCode::wireframe}});
  penscene::sticks({{1, 2, 0.2}, {3, 4, 0.2}, {1, 1, 0.1}});
  both("zero-length bonds");

  // Atoms behind the eye: not drawn, reported once.
  fresh();
  wxgen.perspon = 1;
  wxgen.viewdist = 5;
  penscene::balls({{0, 0, 0, 1}, {6, 1, 0, 1}, {7, -1, 0, 1}, {4.8, 3, 0, 0.5}});
  penscene::sticks({{1, 2, 0.2}, {1, 3, 0}});
  both("behind the eye");
  EXPECT_EQ(hlnotes(), (std::vector<std::string>{"Atom(s) behind observer - increase perspective distance"}));
}

// ---- the plot an independent reader checked

std::string penreadfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 60 spheres of radius 0.5 to 1.5 Angstrom in a 10 Angstrom box, from a fixed seed. The plot
// and the spheres' discs in plotter units (far to near) are committed; tools/penplot_oracle.py
// read the plot back through hp2xx and found every chord outside the nearer discs and every
// rim point clear of them drawn. ORVEX_WRITE_GOLDEN=1 writes them anew.
TEST_F(PenHidden, SixtySeededSpheresAsTheOracleChecked) {
  std::mt19937 rng(60);
  auto unit = [&rng]() { return static_cast<double>(rng()) / 4294967296.0; };
  std::vector<penscene::Ball> list;
  for (int i = 0; i < 60; ++i) {
    const double x = 10 * unit(), y = 10 * unit(), z = 10 * unit();
    list.push_back({x, y, z, 0.5 + unit()});
  }
  penscene::balls(list);
  sort();
  sink.text.clear();
  cmxon();
  pendraw();
  cmxoff();
  std::string discs;
  for (int pos = 1; pos <= bc.nsort; ++pos) {
    const int a = sortlist()[pos - 1];
    char line[96];
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f\n", 5000 + 100 * xyzgen(a - 1, 1), 4000 + 100 * xyzgen(a - 1, 2),
                  100 * atradius(a));
    discs += line;
  }
  const std::string dir = std::string(ORVEX_TESTDATA_DIR) + "/penplot/";
  if (std::getenv("ORVEX_WRITE_GOLDEN")) {
    std::ofstream(dir + "spheres60.pgl", std::ios::binary) << sink.text;
    std::ofstream(dir + "spheres60.discs", std::ios::binary) << discs;
  }
  EXPECT_TRUE(sink.text == penreadfile(dir + "spheres60.pgl"));
  EXPECT_EQ(discs, penreadfile(dir + "spheres60.discs"));
}

// ---- messages of a whole plot

// A user interface that looks at the plot file whenever a message is shown.
class PenFileWatchingUi : public ScopedScriptedUi {
 public:
  std::string path;
  std::vector<std::string> fileathand;
  int ask(const std::string& text, const std::string& caption, int style) override {
    std::ifstream in(path, std::ios::binary);
    fileathand.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ScopedScriptedUi::ask(text, caption, style);
  }
};

std::string penplotpath;
std::string penchooseplot(const SaveFileRequest&) { return penplotpath; }

TEST(PenPlotMessages, EachOnceWhenTheFileIsClosed) {
  BcGuard guard;
  scene::reset();
  TempDir dir;
  penplotpath = dir.file("behind.pgl");
  UiHooks h = uihooks();
  h.choosesavefile = penchooseplot;
  ScopedUiHooks hooks(h);
  installoutputdevices();
  PenFileWatchingUi watch;
  watch.path = penplotpath;
  wxgen.scalemode = 2;
  wxgen.fixpenscale = 0.1;
  wxgen.calcerr = 0;
  bc.axcell = bc.markon = bc.gridon = 0;
  bc.crysatoms = 1;
  // A stereo pair in perspective with two atoms behind the eye: two images, one message.
  wxgen.stereo = 1;
  wxgen.stangle = 3;
  wxgen.perspon = 1;
  wxgen.viewdist = 5;
  penscene::balls({{0, 0, 0, 1}, {6, 1, 0, 1}, {7, -1, 0, 1}});
  bc.resort = 1;
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  ASSERT_EQ(watch.shown.size(), 1u);
  EXPECT_EQ(watch.shown[0].text, "Atom(s) behind observer - increase perspective distance");
  EXPECT_EQ(watch.shown[0].caption, "Message");
  const std::string end = " SP0 ;\r\n";
  ASSERT_GT(watch.fileathand[0].size(), end.size());
  EXPECT_EQ(watch.fileathand[0].substr(watch.fileathand[0].size() - end.size()), end) << "the file was complete";
  // The next plot reports again.
  ppout(0, 0, 2 * wxgen.ppmaxy, 2 * wxgen.ppmaxx);
  EXPECT_EQ(watch.shown.size(), 2u);
  installdevicehooks({});
  delallpt();
  sortlist().clear();
  bc.nsort = 0;
}

}  // namespace
