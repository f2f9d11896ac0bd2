// Scale fitting: extent, scale by mode, centring, perspective centre and viewer distance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "render2d/scalefit.h"
#include "tests/render2d/scene.h"

namespace {

class ScaleFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene::reset();
    rdiag(wxgen.rotinc);
    rdiag(wxgen.rottot);
    const double cube[3][3] = {{4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
    scene::cellrows(cube);
    bc.axcell = 0;
    wxgen.stereo = 0;
    wxgen.perspon = 0;
    wxgen.autocentre = 1;
    wxgen.fitfac = 0.96;
    wxgen.rescale = 1;
    bc.newextent = 1;
  }
  void TearDown() override { delallpt(); }

  // Atoms (0, +-4, 0) of radius 1.
  void pair() {
    scene::inputatom(1.0);
    scene::atoms({{0, 4, 0}, {0, -4, 0}});
  }
};

}  // namespace

TEST_F(ScaleFitTest, EachViewWithCentring) {
  pair();
  wxgen.scalemode = 1;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_NEAR(scale, 57.6, 1e-12);  // 0.96 x 300 / 5, the width is the limit
  EXPECT_EQ(wxgen.hmax, 5);
  EXPECT_EQ(wxgen.vmin, -1);
  EXPECT_EQ(wxgen.disph, 0);
  EXPECT_EQ(bc.newextent, 0);

  wxgen.stereo = 1;  // 92 % of the fit factor
  maxscale(300, 200, scale);
  EXPECT_NEAR(scale, 52.992, 1e-12);

  // Off-centre: the picture's box is centred in the area.
  wxgen.stereo = 0;
  for (int i = 0; i < 2; ++i) bc.gnxyz[i][1] += 10, bc.gnxyz[i][2] -= 3;
  maxscale(300, 200, scale);
  EXPECT_NEAR(scale, 57.6, 1e-12);
  EXPECT_NEAR(wxgen.disph, -10, 1e-12);
  EXPECT_NEAR(wxgen.dispv, 3, 1e-12);
  EXPECT_EQ(wxgen.perspd, 0);

  wxgen.rescale = 0.5;
  maxscale(300, 200, scale);
  EXPECT_NEAR(scale, 28.8, 1e-12);
}

TEST_F(ScaleFitTest, WithoutCentringTheOriginStaysInTheMiddle) {
  scene::inputatom(1.0);
  scene::atoms({{0, 2, 0}, {0, -6, 0}});
  wxgen.scalemode = 1;
  wxgen.autocentre = 0;
  wxgen.disph = 1;  // the user's displacement: -7 .. 4 across
  wxgen.dispv = 0;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_NEAR(scale, 0.96 * 300 / 6, 1e-12);
  EXPECT_EQ(wxgen.disph, 1);
}

TEST_F(ScaleFitTest, UniversalScaleDoesNotTurn) {
  pair();
  bc.gnxyz[0][0] = 2;  // off the turning axis' plane
  wxgen.scalemode = 0;
  double scale = 0;
  maxscale(300, 200, scale);
  const double first = scale;
  // Radius 1 from the centre (1, 0, 0): the point (x + 1, y + 1, z + 1).
  double reach = std::sqrt(2 * 2 + 5 * 5 + 1 * 1);
  EXPECT_NEAR(wxgen.hmax, reach, 1e-12);
  EXPECT_NEAR(scale, 0.96 * 200 / reach, 1e-12);
  wxgen.wvec[0] = 1, wxgen.wvec[1] = 1, wxgen.wvec[2] = 0;
  rotmat(40);
  rotate();
  maxscale(300, 200, scale);
  EXPECT_EQ(scale, first);
}

TEST_F(ScaleFitTest, UniversalReachOfAnAtomIsNotItsDistancePlusRadius) {
  scene::inputatom(2.0);
  scene::atoms({{-5, 0, 0}});
  wxgen.scalemode = 0;
  wxgen.autocentre = 0;
  wxgen.disph = wxgen.dispv = 0;
  double scale = 0;
  maxscale(100, 100, scale);
  EXPECT_NEAR(wxgen.hmax, std::sqrt(3 * 3 + 2 * 2 + 2 * 2), 1e-12);  // not 7
}

TEST_F(ScaleFitTest, FixedFactorsLeaveTheArgument) {
  pair();
  wxgen.scalemode = 2;
  wxgen.fixscrscale = 0.5, wxgen.devdpi = 72;
  wxgen.fixprscale = 0.25, wxgen.scaledpi = 300;
  wxgen.fixpenscale = 0.1, wxgen.ppunits = 1021;
  double scale = 123;
  maxscale(300, 200, scale);
  EXPECT_EQ(scale, 123);
  EXPECT_DOUBLE_EQ(wxgen.scrscale, 36);
  EXPECT_DOUBLE_EQ(wxgen.prscale, 75);
  EXPECT_DOUBLE_EQ(wxgen.penscale, 102.1);
}

TEST_F(ScaleFitTest, NothingDrawableKeepsTheScale) {
  for (int mode : {0, 1}) {
    wxgen.scalemode = mode;
    bc.newextent = 1;
    double scale = 42;
    maxscale(300, 200, scale);
    EXPECT_EQ(scale, 42) << mode;
    scene::atoms({{0, 0, 0}});  // one point: no size either
    gnatom[0].plotcode = 4;
    bc.newextent = 1;
    maxscale(300, 200, scale);
    EXPECT_EQ(scale, 42) << mode;
    freegnatom();
    freegnxyz();
    bc.ngnatom = 0;
  }
}

TEST_F(ScaleFitTest, PerspectiveDistanceCorrectedOnce) {
  ScopedScriptedUi ui;
  scene::atoms({{12, 0, 0}, {-12, 1, 0}});
  for (int i = 0; i < 2; ++i) gnatom[i].plotcode = 4;  // points
  wxgen.scalemode = 1;
  wxgen.perspon = 1;
  wxgen.viewdist = 10;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.dmax, 12);
  EXPECT_DOUBLE_EQ(wxgen.viewdist, 14.5);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Perspective distance too small - corrected");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(wxgen.perspx, 0.5);  // the perspective centre is the structure centre
  maxscale(300, 200, scale);
  EXPECT_EQ(ui.shown.size(), 1u);
  // During continuous motion nothing is shown, but the distance is still corrected.
  wxgen.viewdist = 10;
  wxgen.inmotion = 1;
  maxscale(300, 200, scale);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(wxgen.viewdist, 14.5);
}

TEST_F(ScaleFitTest, ProjectionFactorOfTheEllipsoids) {
  scene::atoms({{3, 0, 0}, {1, 0, 0}});  // centre depth 2
  wxgen.scalemode = 1;
  wxgen.perspon = 1;
  wxgen.viewdist = 18;
  bc.dispmode = 1;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_DOUBLE_EQ(bc.projfac, 18.0 / 20.0);
  bc.dispmode = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(bc.projfac, 1.0);
}

TEST_F(ScaleFitTest, OmittedSecondaryVibrationAtoms) {
  scene::inputatom(0.0);
  scene::atoms({{0, 1, 0}, {0, -1, 0}, {0, 50, 0}});
  bc.hasvib = 1;
  bc.vibsecond = 2;
  bc.mdnatom = 2;
  wxgen.scalemode = 1;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmax, 1);
  EXPECT_EQ(bc.boxmax[1], 50);  // the bounding box still holds it
}

TEST_F(ScaleFitTest, HiddenAndPdbAtoms) {
  scene::inputatom(0.0);
  scene::atoms({{0, 1, 0}, {0, -1, 0}, {0, 30, 0}, {0, -30, 0}});
  gnatom[2].plotcode = -1;  // hidden
  gnatom[3].plotcode = 5;   // incomplete polyhedron, not a sphere
  wxgen.scalemode = 1;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmin, -1);
  bc.polyatsph = 1;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmin, -30);

  // Water of a protein file hidden: an atom of residue HOH is not measured.
  bc.polyatsph = 0;
  ASSERT_EQ(nalinat(2), 1);
  bc.natom = 2;
  inat[1] = inat[0];
  pdbat = static_cast<_pdbat*>(std::calloc(3, sizeof(_pdbat)));
  ASSERT_NE(pdbat, nullptr);
  pdb.present = 1;
  pdb.hide = 2;
  pdbat[1].kind = 2;
  std::memcpy(pdbat[1].resname, "HOH", 4);
  gnatom[2].plotcode = 1;
  gnatom[2].inatno = 2;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmax, 1);
  pdb.hide = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmax, 30);
}

TEST_F(ScaleFitTest, AxesAndCellInTheExtent) {
  scene::inputatom(0.0);
  scene::atoms({{0, 1, 0}, {0, -1, 0}});
  wxgen.scalemode = 1;
  bc.axinscale = 1;
  bc.celldisp[0] = bc.celldisp[1] = bc.celldisp[2] = -0.5;  // cell -2 .. 2 along each axis
  bc.axcell = 2;
  bc.axpos = 1;  // corner axes: the cell still counts in the view, not in the box
  bc.newextent = 1;
  double scale = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmax, 2);
  EXPECT_EQ(bc.boxmax[1], 1);
  bc.axpos = 0;
  bc.newextent = 1;
  maxscale(300, 200, scale);
  EXPECT_EQ(bc.boxmax[1], 2);

  // Movable axes from the origin, a quarter of each edge (1 Angstrom) on either side.
  bc.axcell = 1;
  bc.axscale = 0.25;
  wxgen.axorgx = 3;
  wxgen.axorgy = 0;
  bc.axdisp = 0;
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmax, 4);
  EXPECT_EQ(wxgen.hmin, -1);
  bc.axpos = 3;  // corner axes never count
  maxscale(300, 200, scale);
  EXPECT_EQ(wxgen.hmax, 1);
}
