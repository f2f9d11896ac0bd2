// Crystal edges, unit cell and axes: edge classes, the two edge passes, cell and axes on the
// screen and the pen plotter, their dashes and letters, and the cell and axis geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/devmap.h"
#include "core/view.h"
#include "render2d/cellgeom.h"
#include "render2d/crystalplot.h"
#include "render_fixture.h"
#include "tests/render2d/scene.h"
#include "settings/deftables.h"

using Lines = std::vector<std::string>;

namespace {

class CrystalPlot : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    scene::clearshape();
    wxgen.tol = 0.0005;
    wxgen.xcen = 200;
    wxgen.ycen = 150;
    wxgen.scrscale = 25;
    wxgen.scrdash = 14.4;  // 0.2 inch at 72 dpi
    wxgen.devdash = 60;
    bc.plotscale = 204.2;
    bc.axscale = 0.25;
    setlattrans();
  }
  void TearDown() override {
    scene::clearshape();
    RenderTest::TearDown();
  }

  // Crystal edge e between two faces with the given depth components of their normals.
  static void edge(int e, double n1, double n2) {
    int f1 = 2 * e - 1, f2 = 2 * e;
    gnfc[0][f1 - 1].normal[0] = n1;
    gnfc[0][f2 - 1].normal[0] = n2;
    int c1 = 2 * e - 1, c2 = 2 * e;
    corn[c1 - 1].xyz[1] = 0, corn[c1 - 1].xyz[2] = e;
    corn[c2 - 1].xyz[1] = 1, corn[c2 - 1].xyz[2] = e;
    bc.edgetab[0][e] = c1, bc.edgetab[1][e] = c2, bc.edgetab[2][e] = f1, bc.edgetab[3][e] = f2;
    bc.ncorner = std::max(bc.ncorner, c2);
    bc.nfacedisp = std::max(bc.nfacedisp, f2);
    bc.nedge = std::max(bc.nedge, e);
  }

  int lines() const {
    int n = 0;
    for (const auto& c : target.drawings()) n += c.op == RecordTarget::Line;
    return n;
  }

  // Pieces of the axes lines by direction: horizontal (a), vertical (b), other (c), with the
  // longest piece of each.
  struct Pieces {
    int count[3] = {0, 0, 0};
    double longest[3] = {0, 0, 0};
  };
  Pieces axispieces() const {
    Pieces p;
    for (const auto& c : target.drawings()) {
      if (c.op != RecordTarget::Line) continue;
      int dx = c.args[2] - c.args[0], dy = c.args[3] - c.args[1];
      int k = dy == 0 ? 0 : dx == 0 ? 1 : 2;
      ++p.count[k];
      p.longest[k] = std::max(p.longest[k], std::hypot(dx, dy));
    }
    return p;
  }

  static Lines calls(const std::string& prefix) {
    Lines out;
    for (const auto& c : pendingcalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  static void cellrows(std::initializer_list<std::array<double, 3>> rows) {
    int i = 0;
    for (const auto& r : rows) {
      for (int k = 0; k < 3; ++k) bc.xtocart[i][k] = r[k];
      ++i;
    }
  }
};

}  // namespace

// ---- crystal edges

TEST_F(CrystalPlot, EdgeClasses) {
  struct {
    int persp;
    double n1, n2;
    int cls;
  } rows[] = {
      {0, 0.3, -0.3, 0},     {0, -0.3, 0.3, 0},  {0, -0.3, -0.3, 1}, {0, 0.0003, -0.3, 2},
      {0, 0.0, 0.0, 2},      {1, 0.3, -0.3, 0},  {1, -0.3, -0.3, 1}, {1, 0.0, 0.0, 1},
  };
  wxgen.viewdist = 100;
  for (const auto& r : rows) {
    wxgen.perspon = r.persp;
    edge(1, r.n1, r.n2);
    int e = 1, cls = -1;
    double x = 0, y = 0, z = 0;
    tstedg(e, cls, x, y, z);
    EXPECT_EQ(cls, r.cls) << r.persp << " " << r.n1 << " " << r.n2;
  }
  // With perspective the eye decides: a face seen edge-on from the front is seen from the
  // side from an eye off its plane.
  wxgen.perspon = 1;
  wxgen.viewdist = 10;
  gnfc[0][0].normal[0] = 0, gnfc[0][0].normal[1] = 1;
  gnfc[0][1].normal[0] = -1;
  int e = 1, cls = -1;
  double x = 0, y = -5, z = 0;  // the eye (10, 0, 0) lies on the face's +y side
  tstedg(e, cls, x, y, z);
  EXPECT_EQ(cls, 0);
}

TEST_F(CrystalPlot, FrontAndBackPasses) {
  bc.backedges = 1;
  edge(1, 0.3, -0.3);   // front
  edge(2, -0.3, -0.3);  // back
  edge(3, 0.0, -0.3);   // outline: neither pass
  plot(0, 0);
  Lines front;
  for (const auto& c : target.drawings()) front.push_back(c.str());
  EXPECT_EQ(front, (Lines{"line 200 125 225 125"}));  // (0, 1) - (1, 1), z up
  target.reset();
  plot(1, 0);
  EXPECT_GT(lines(), 1);  // dashed
  for (const auto& c : target.drawings()) EXPECT_EQ(c.args[1], 100) << c.str();
  bc.backedges = 2;  // solid back edges
  target.reset();
  plot(1, 0);
  EXPECT_EQ(lines(), 1);
}

TEST_F(CrystalPlot, EdgesOnThePenPlotter) {
  wxgen.outdevice = 3;
  edge(1, 0.3, -0.3);
  edge(2, -0.3, -0.3);
  plot(0, 0);
  plot(1, 0);
  EXPECT_EQ(calls("cmxplt"), (Lines{"cmxplt(0,1,1,1,0)"}));
  EXPECT_EQ(calls("overbond"), (Lines{"overbond(2,0,0,2,1,2,0,1)"}));
  EXPECT_EQ(bc.polycentre, 3);
  EXPECT_EQ(bc.polycentre2, 4);
  pendingcalls().clear();
  bc.crysatoms = 2;  // only the crystal: nothing can hide a back edge
  plot(1, 0);
  EXPECT_EQ(pendingcalls(), (Lines{"cmxplt(0,2,1,2,1)"}));
}

// ---- unit cell

TEST_F(CrystalPlot, CellDashesFollowTheirOwnSetting) {
  cellrows({{0, 4, 0}, {0, 0, 4}, {4, 0, 0}});
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;
  bc.axcell = 2;
  bc.uccol = 0x336699;
  struct {
    int backedges, celldashed;
    bool dashed;
  } rows[] = {{1, 0, false}, {2, 1, true}, {0, 1, true}};
  for (const auto& r : rows) {
    target.reset();
    bc.backedges = r.backedges;
    bc.celldashed = r.celldashed;
    plot(2, 0);
    // 12 edges; 4 of them along the depth axis are points, but still lines.
    if (r.dashed)
      EXPECT_GT(lines(), 12) << r.backedges;
    else
      EXPECT_EQ(lines(), 12) << r.backedges;
    for (const auto& c : target.drawings()) EXPECT_EQ(c.pen.colour, 0x336699u);
    EXPECT_EQ(bc.backedges, r.backedges);
  }
}

TEST_F(CrystalPlot, CellOnThePlotterStopsAtAWriteError) {
  wxgen.outdevice = 3;
  bc.axcell = 3;
  bc.backedges = 1;
  bc.celldashed = 0;
  wxgen.calcerr = 1;  // the first line fails
  plot(2, 0);
  EXPECT_EQ(calls("cmxplt").size(), 1u);
  EXPECT_EQ(bc.backedges, 1);
}

TEST_F(CrystalPlot, CellCornersAndEdges) {
  cellrows({{2, 0, 0}, {0, 3, 0}, {0, 0, 5}});
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;
  celcor(7, 1, 0);  // (1 1 1) of the conventional cell
  EXPECT_DOUBLE_EQ(bc.tvec1[0], 1);
  EXPECT_DOUBLE_EQ(bc.tvec1[1], 1.5);
  EXPECT_DOUBLE_EQ(bc.tvec1[2], 2.5);
  celcor(7, 5, 0);  // F: the primitive vectors (1/2 1/2 0) ... add up to (1 1 1) too
  EXPECT_DOUBLE_EQ(bc.tvec1[0], 1);
  celcor(1, 5, 0);  // the first primitive vector, from the displaced origin
  EXPECT_DOUBLE_EQ(wxgen.wvec[0], 0.0);
  EXPECT_DOUBLE_EQ(wxgen.wvec[1], 0.0);
  EXPECT_DOUBLE_EQ(wxgen.wvec[2], -0.5);
  EXPECT_DOUBLE_EQ(bc.tvec1[2], -2.5);
  cav.ncells[0] = 2, cav.ncells[1] = cav.ncells[2] = 1;
  cav.offset[0] = cav.offset[1] = cav.offset[2] = 0;
  celcor(1, 1, 1);  // the cavity box, two cells along a
  EXPECT_DOUBLE_EQ(bc.tvec1[0], 4);
  cav = _cav{};
  celedg(10, 1);  // (1 1 1) - (1 1 0)
  EXPECT_DOUBLE_EQ(wxgen.wvec[2], 0.5);
  EXPECT_DOUBLE_EQ(bc.tvec1[2], -0.5);
  EXPECT_DOUBLE_EQ(bc.tvec2[2], 2.5);
  EXPECT_DOUBLE_EQ(bc.tvec3[2], -2.5);
  EXPECT_DOUBLE_EQ(bc.tvec3[1], 1.5);
}

// ---- axes

// The letters written, each as "text@x,y" with its device centre, from the background box
// drawn before it.
Lines letters(const RecordTarget& target) {
  Lines out;
  const auto d = target.drawings();
  for (size_t i = 1; i < d.size(); ++i)
    if (d[i].op == RecordTarget::Text && d[i - 1].op == RecordTarget::Rectangle) {
      const auto& r = d[i - 1].args;
      out.push_back(d[i].text + "@" + std::to_string(r[0] + r[2] / 2) + "," + std::to_string(r[1] + r[3] / 2));
    }
  return out;
}

// The same for a letter written at the drawing point (y, z).
std::string letter(const char* text, double y, double z) {
  const _point p = devpoint(y, z, bc.labelscale);
  return std::string(text) + "@" + std::to_string(p.x) + "," + std::to_string(p.y);
}

TEST_F(CrystalPlot, AxisLetters) {
  struct {
    int axtype, rhomb;
    const char* want[3];
  } rows[] = {{1, 0, {"a", "b", "c"}},   {3, 0, {"a", "b", "c"}},  {8, 0, {"a", "b", "c"}},
              {4, 0, {"a1", "a2", "c"}}, {4, 1, {"a1", "a2", "a3"}}, {5, 0, {"a1", "a2", "c"}},
              {6, 0, {"a1", "a2", "c"}}, {6, 1, {"a1", "a2", "c"}}, {7, 0, {"a1", "a2", "a3"}}};
  for (const auto& r : rows) {
    bc.axtype = r.axtype;
    bc.rhombaxes = r.rhomb;
    char letters[3][4];
    axisletters(letters);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(letters[i], r.want[i]) << r.axtype << " " << r.rhomb;
  }
}

TEST_F(CrystalPlot, HexagonalMovableAxesAreLettered) {
  const double s = std::sqrt(3.0) / 2;
  cellrows({{0, 4, 0}, {0, -2, 4 * s}, {-6, 0, 0}});  // c points away from the viewer
  bc.axtype = 6;
  bc.axcell = 1;
  axilet.show = 1;
  axilet.opaque = 1;
  plot(2, 0);
  // The letter of c is behind the axes, so it comes first; the others after the lines.
  EXPECT_EQ(letters(target), (Lines{letter("c", 0, 0), letter("a1", 1, 0), letter("a2", -0.5, 0.866025)}));
  EXPECT_EQ(lines(), 3);
  axilet.show = 0;
}

TEST_F(CrystalPlot, DashedAxesAndTheSettingsAfterwards) {
  const double r = std::sqrt(0.5) * 8;
  cellrows({{0, 8, 0}, {0, 0, 8}, {0, r, r}});  // a across, b up, c diagonal; 100 px each
  bc.axcell = 1;
  bc.axdashed = 1;
  bc.backedges = 2;
  wxgen.dashratio = 0.45;
  plot(2, 0);
  Pieces p = axispieces();
  EXPECT_GT(p.count[0], p.count[1]);  // half-length dashes on a
  EXPECT_GT(p.count[1], 1);
  EXPECT_EQ(p.count[2], 1);  // c solid
  EXPECT_LE(p.longest[0], 0.5 * 14.4 * 0.45 * 0.6 + 1.5);
  EXPECT_NEAR(p.longest[1], 14.4 * 0.45, 1.5);
  EXPECT_EQ(bc.backedges, 2);
  EXPECT_EQ(bc.plotscale, 204.2);
  EXPECT_EQ(wxgen.devdash, 60);
  EXPECT_EQ(wxgen.scrdash, 14.4);
  EXPECT_EQ(wxgen.dashratio, 0.45);
}

TEST_F(CrystalPlot, OneEndedAxesStartAtTheOrigin) {
  cellrows({{0, 8, 0}, {0, 0, 8}, {-8, 0, 0}});
  bc.axcell = 1;
  wxgen.axorgx = 1;  // 25 px right of the centre
  for (int oneend : {0, 1}) {
    target.reset();
    bc.axoneend = oneend;
    plot(2, 0);
    ASSERT_EQ(lines(), 3);
    const auto a = target.drawings()[0];
    EXPECT_EQ(a.str(), oneend ? "line 225 150 275 150" : "line 175 150 275 150");
  }
}

TEST_F(CrystalPlot, CornerAxesPointIntoTheFrame) {
  cellrows({{0, 8, 0}, {0, 0, 8}, {0, -8, 4}});
  bc.axcell = 1;
  bc.axoffset = 0.75;  // 54 px at 72 dpi
  wxgen.devdpi = 72;
  wxgen.disph = 0.4;  // the primitives add it back
  axilet.show = 1;
  axilet.opaque = 1;
  struct {
    int pos;
    const char* start;  // the corner point in pixels
    Lines letters;
  } rows[] = {
      // Corner (-5.84, -3.84) less the displacement; c (-2, 1) would leave the frame.
      {1, "54 246", {letter("a", -4.24, -3.84), letter("b", -6.24, -1.84), letter("-c", -4.24, -4.84)}},
      // Corner (5.84, 3.84): a and b turn round, c (-2, 1) points in.
      {3, "346 54", {letter("-a", 3.44, 3.84), letter("-b", 5.44, 1.84), letter("c", 3.44, 4.84)}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.pos);
    target.reset();
    pendingcalls().clear();
    bc.axpos = r.pos;
    plot(2, 0);
    ASSERT_EQ(lines(), 3);
    for (const auto& c : target.drawings()) {
      if (c.op != RecordTarget::Line) continue;
      EXPECT_EQ(std::to_string(c.args[0]) + " " + std::to_string(c.args[1]), r.start) << c.str();
    }
    Lines got = letters(target);
    std::sort(got.begin(), got.end());
    Lines want = r.letters;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
  axilet.show = 0;
}

TEST_F(CrystalPlot, AxisEnds) {
  cellrows({{2, 0, 0}, {0, 4, 0}, {0, 0, 8}});
  bc.axdisp = 1;
  wxgen.axorgx = 2;
  wxgen.axorgy = 3;
  axend(1);  // b: a quarter of 4 on each side of the origin
  EXPECT_DOUBLE_EQ(bc.tvec1[1], 3);
  EXPECT_DOUBLE_EQ(wxgen.wvec[1], 1);
  EXPECT_DOUBLE_EQ(bc.tvec1[0], 1);
  wxgen.autocentre = 1;
  wxgen.wvec0[0] = 10, wxgen.wvec0[1] = 20, wxgen.wvec0[2] = 30;
  axend(2);
  EXPECT_DOUBLE_EQ(bc.tvec1[2], 3 + 2 + 30);
  EXPECT_DOUBLE_EQ(wxgen.wvec[2], 3 - 2 + 30);
  EXPECT_DOUBLE_EQ(bc.tvec1[1], 22);
}
