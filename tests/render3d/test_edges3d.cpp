// Crystal edges, unit cell and axes in 3-D: which edges each target holds and in which
// colour, the cell of a primitive lattice, the order of the sections, and the axis labels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/cellgeom.h"
#include "render3d/edges3d.h"
#include "render3d/quadrics.h"
#include "tests/render3d/d3dcalls.h"
#include "tests/render3d/fakefonts.h"
#include "tests/render3d/glscene.h"
#include "tests/render3d/solids.h"

namespace {

using solids::count;
using solids::written;

class Edges3d : public solids::SharedFrame {
 protected:
  void SetUp() override {
    SharedFrame::SetUp();
    solids::cubecrystal(1.0, solids::bodydiagonal);
    bc.edgemode = 0;
    bc.backedges = 1;
    bc.gl3dedges = 0;
    bc.gl3dedgrad = 0.05;
    bc.frontedgecol = front;
    bc.backedgecol = back;
    bc.axcell = 0;
    axilet.show = 0;
  }
  // No crystal, a cell of 2 A edges along the picture's axes and the given sections (axcell);
  // movable axes of one cell edge drawn as lines, as the given axes type.
  void cellonly(int axcell, const double (*rows)[3] = nullptr) {
    static const double square[3][3] = {{0, 2, 0}, {0, 0, 2}, {2, 0, 0}};
    bc.nedge = 0;
    scene::cellrows(rows ? rows : square);
    bc.axcell = axcell;
    bc.axpos = 0;
    bc.axscale = 1;
    bc.gl3daxes = 0;
  }
  // The label texts and line ends the fourth back end is handed by plot3d.
  struct AxisCalls {
    std::vector<std::string> texts;
    std::vector<d3dcalls::Call> lines;
  };
  static AxisCalls axiscalls() {
    AxisCalls out;
    d3dcalls::Watch watch([&](d3dcalls::Call& c) {
      if (c.name == "D3Dgenlabel") out.texts.push_back(c.text);
    });
    plot3d(3);
    out.lines = watch.named("D3Ddoline");
    return out;
  }
  int glines() {
    glscene::frame(200, 200);
    int n = 0;
    for (const auto& p : glscene::feedback([] { plot3d(0); })) n += p.line ? 1 : 0;
    cleanup3d();
    return n;
  }
  const unsigned front = solids::rgb(255, 0, 0), back = solids::rgb(0, 0, 255);
};

TEST_F(Edges3d, BackEdgesOffInOpenGLKeepEveryCornerSphere) {
  // Along a body diagonal 9 edges touch a face turned to the viewer, 3 do not.
  EXPECT_EQ(glines(), 12);
  bc.backedges = 0;
  EXPECT_EQ(glines(), 9);
  bc.gl3dedges = 1;
  d3dcalls::Watch watch;
  plot3d(3);
  EXPECT_EQ(watch.named("D3Dline").size(), 9u);
  EXPECT_EQ(watch.named("D3Dsphere").size(), 8u);
}

// Crystal edges as cylinders with corner spheres, seen along the body diagonal in perspective:
// the picture is the one GLU's quadrics draw.
TEST_F(Edges3d, EdgeCylindersAndCornersAreTheGluPicture) {
  bc.gl3dedges = 1;
  bc.gl3dedgrad = 0.1;
  bc.glslices = bc.glcylslices = 16;
  bc.glstacks = 8;
  wxgen.perspon = 1;
  wxgen.viewdist = 6;
  wxgen.perspx = 0.3;
  wxgen.perspy = 0.2;
  glscene::frame(200, 200);
  const auto ours = glscene::picture(*gl);
  cleanup3d();
  quadricsfromglu(true);
  glscene::frame(200, 200);
  const auto glu = glscene::picture(*gl);
  cleanup3d();
  quadricsfromglu(false);
  EXPECT_GT(glu.others(), 2000);
  EXPECT_EQ(glscene::differing(glu, ours), 0);
}

TEST_F(Edges3d, OutlineEdgesTakeTheBackColour) {
  // Facing the cube: 4 edges of the near face; the other 8 lie on faces seen edge-on.
  solids::cubecrystal(1.0);
  bc.edgemode = 0;
  // The recorder writes numbers with six digits: a colour is told apart by its nearest.
  const auto colours = [] {
    std::vector<double> out;
    d3dcalls::Watch watch;
    plot3d(3);
    for (const auto& c : watch.named("D3Dcoline")) out.push_back(c.v[0]);
    return out;
  };
  const auto near = [](const std::vector<double>& all, unsigned colour) {
    return std::count_if(all.begin(), all.end(), [colour](double c) { return std::fabs(c - colour) < 50; });
  };
  const auto seen = colours();
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(near(seen, front), 4);
  EXPECT_EQ(near(seen, back), 8);
  // Without back edges the outline edges go too.
  bc.backedges = 0;
  EXPECT_EQ(colours().size(), 4u);
  // Black and white: one grey for all.
  bc.backedges = 1;
  wxgen.bwout = 1;
  EXPECT_EQ(near(colours(), bc.greycref[bc.frontedgeshade]), 12);
}

TEST_F(Edges3d, FilesHoldEveryEdgeAsAFrontEdge) {
  bc.backedges = 0;
  const std::string v = written([] { plot3d(1); });
  EXPECT_EQ(count(v, "IndexedLineSet"), 12);
  EXPECT_EQ(count(v, " Material { emissiveColor 1.000000 0.000000 0.000000 }\n"), 12);
  const std::string pov = written([] { plot3d(2); });
  EXPECT_EQ(pov.rfind("// Crystal edges\n", 0), 0u);
  EXPECT_EQ(count(pov, "cylinder {"), 12);
  EXPECT_EQ(count(pov, ">, edgerad open\n  material {LineMaterial}\n  pigment { edgecolfrt }\n"), 12);
  EXPECT_EQ(count(pov, "sphere {"), 8);
  EXPECT_EQ(count(pov, "> edgerad \n  material {LineMaterial}\n  pigment {edgecolfrt}\n"), 8);
  // Edges not drawn: not even the comment.
  for (int mode : {1, 2}) {
    bc.edgemode = mode == 1 ? 1 : 0;
    bc.crysatoms = mode == 2 ? 1 : 0;
    EXPECT_EQ(written([] { plot3d(2); }), "") << mode;
  }
}

TEST_F(Edges3d, CellAndAxesInTheirOrder) {
  cellonly(3);
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;
  bc.ucshow = 0;
  bc.uc3dstyle = 0;
  const std::string pov = written([] { plot3d(2); });
  ASSERT_NE(pov.find("// Unit cell\n"), std::string::npos);
  EXPECT_LT(pov.find("// Unit cell\n"), pov.find("// Crystal axes\n"));
  EXPECT_EQ(count(pov, "pigment { ucedgecol }"), 12);
  EXPECT_EQ(count(pov, "pigment {ucedgecol}"), 8);
  EXPECT_EQ(count(pov, "pigment { axescol }"), 3);
  EXPECT_EQ(count(pov, "pigment {axescol}"), 6);
  EXPECT_EQ(count(written([] { plot3d(1); }), "IndexedLineSet"), 12 + 3);
  // Faces only: the cell's edges are left out.
  bc.ucshow = 1;
  EXPECT_EQ(count(written([] { plot3d(2); }), "// Unit cell"), 0);
}

TEST_F(Edges3d, PrimitiveCellOfAPrimitiveLatticeIsTheConventionalOne) {
  cellonly(2);
  bc.ucshow = 0;
  bc.primdisp = 0;
  const std::string conventional = written([] { plot3d(1); });
  bc.primdisp = 1;
  bc.lattice = Lattice::primitive;
  EXPECT_EQ(written([] { plot3d(1); }), conventional);
  bc.lattice = Lattice::facecentred;
  EXPECT_NE(written([] { plot3d(1); }), conventional);
}

TEST_F(Edges3d, AxisLabelsByAxesType) {
  cellonly(1);
  axilet.show = 1;
  struct Row {
    int axtype, rhomb;
    std::vector<std::string> texts;
  } table[] = {
      {AxesType::cubic, 0, {"a1", "a2", "a3"}},     {AxesType::hexagonal, 0, {"a1", "a2", "c"}},
      {AxesType::trigonal, 1, {"a1", "a2", "a3"}},  {AxesType::trigonal, 0, {"a1", "a2", "c"}},
      {AxesType::cartesian, 0, {"a", "b", "c"}},    {AxesType::orthorhombic, 0, {"a", "b", "c"}},
  };
  for (const Row& r : table) {
    bc.axtype = r.axtype;
    bc.rhombaxes = r.rhomb;
    EXPECT_EQ(axiscalls().texts, r.texts) << r.axtype << " " << r.rhomb;
  }
  // OpenGL letters the three labels in the axis lettering's font; the files get none.
  fakefonts::Server fonts;
  glscene::frame(200, 200);
  std::vector<std::string> lettered;
  for (const auto& t : fakefonts::drawn([] { plot3d(0); })) lettered.push_back(t.text);
  cleanup3d();
  EXPECT_EQ(lettered, (std::vector<std::string>{"a", "b", "c"}));
  for (const std::string& file : {written([] { plot3d(1); }), written([] { plot3d(2); })})
    EXPECT_EQ(file.find("\"b\""), std::string::npos);
}

TEST_F(Edges3d, CornerAxisPointingOutIsTurnedAndNamed) {
  // a points left, out of the lower left corner; b up; c at the viewer.
  const double rows[3][3] = {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}};
  cellonly(1, rows);
  bc.axtype = AxesType::orthorhombic;
  bc.axpos = 1;
  bc.axoffset = 0.5;
  axilet.show = 1;
  wxgen.xcen = wxgen.ycen = 100;
  wxgen.scrscale = 50;
  const AxisCalls calls = axiscalls();
  const std::vector<std::string> expected = {"-a", "b", "c"};
  EXPECT_EQ(calls.texts, expected);
  // The corner 0.5 inch in from the lower left: (36 - 100) / 50 A; a turned to point right.
  const auto& lines = calls.lines;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NEAR(lines[0].v[0], -1.28, 1e-6);
  EXPECT_NEAR(lines[0].v[1], -1.28, 1e-6);
  EXPECT_NEAR(lines[0].v[3], -0.28, 1e-6);
}

TEST_F(Edges3d, OneEndedAxesInPerspectiveStartHalfwayBetweenMovedEnds) {
  cellonly(1);
  bc.axoneend = 1;
  bc.axproj = 0;
  wxgen.perspon = 1;
  wxgen.viewdist = 20;
  wxgen.autocentre = 0;
  wxgen.perspx = wxgen.perspy = 0;
  const auto lines = axiscalls().lines;
  ASSERT_EQ(lines.size(), 3u);
  // Axis a from (0, -2, 0) to (0, 2, 0) at depth 0: not moved, drawn from its middle.
  EXPECT_NEAR(lines[0].v[0], 0, 1e-9);
  EXPECT_NEAR(lines[0].v[3], 2, 1e-9);
  // An axis off the view axis: the moved ends are (y / f) with f = 20 / (20 - depth).
  const double rows2[3][3] = {{2, 2, 0}, {0, 0, 2}, {2, 0, 0}};
  scene::cellrows(rows2);
  const auto moved = axiscalls().lines;
  ASSERT_EQ(moved.size(), 3u);
  const double plus = 2 * (20 - 2) / 20.0, minus = -2 * (20 + 2) / 20.0;
  EXPECT_NEAR(moved[0].v[0], (plus + minus) / 2, 1e-4);
  EXPECT_NEAR(moved[0].v[3], plus, 1e-4);
}

}  // namespace
