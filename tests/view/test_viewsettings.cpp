// The view settings behind the Scaling, Centering, Perspective, Stereopair Angle and Initial
// Orientation dialogs, on NaCl calculated in a unit-cell boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "calc/atomin.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "render2d/driver.h"
#include "render2d/drawtarget.h"
#include "render2d/scalefit.h"
#include "tests/calc/calcfixture.h"
#include "view/initialorient.h"
#include "view/projection.h"
#include "view/scaling.h"

namespace {

// Checks that the OK rules of the view dialogs turn typed or stored fields into global settings,
// and that those settings give the expected scales, picture points and atom coordinates. The plain
// rule tests set the globals wxgen and bc and read them back. The fixture tests start from a
// calculated structure, change a setting, and compare the result with a second drawing or with
// coordinates from a fresh atomin. Flags such as bc.newextent are set to a known value before a
// call, so that the later check shows what the call did to them.
class ViewSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::nacl();
    calctest::unitcellboundary();
    atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    wxgen.datastate = DataState::calculated;
    // The centre is half of the 800 by 600 drawing area set below.
    wxgen.xcen = 400;
    wxgen.ycen = 300;
    wxgen.devdpi = 72;
    wxgen.drawwid = 800;
    wxgen.drawhgt = 600;
  }
  void TearDown() override { delallpt(); }

  // Three numbers per atom in one flat list: entry i belongs to atom i / 3, axis i % 3.
  std::vector<double> coordinates() const {
    std::vector<double> xyz;
    for (int i = 0; i < bc.ngnatom; ++i) xyz.insert(xyz.end(), bc.gnxyz[i], bc.gnxyz[i] + 3);
    return xyz;
  }
  // The coordinates a fresh calculation gives from the present settings.
  std::vector<double> calculated() {
    // Recalculating replaces the coordinates in bc, so a test must copy the turned ones in an
    // earlier statement. Calling coordinates() and calculated() as two arguments of one call would
    // not do, because C++ leaves their order open.
    atomin();
    return coordinates();
  }
  // Interactive turns, so that wxgen.rottot is not the identity; built by throt, whose
  // matrices are orthogonal to rounding (rotmat's, with wxgen.sqrt2 = 1.414213562, only to
  // about 1e-9).
  static void turnabit() {
    rdiag(wxgen.rotinc);
    const double angles[3] = {37, -20, 11};
    int changed = 0;
    throt(angles, changed);
    rotate();
  }
  // A failing ASSERT here leaves this helper but not the test that called it. The number printed
  // is the index in the flat list, so 7 means atom 2, y.
  static void expectnear(const std::vector<double>& a, const std::vector<double>& b, double tol) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], tol) << i;
  }
  // Combines the initial orientation with the interactive turns, giving the orientation the
  // picture has now. The size is spelled out because m is a pointer here, and sizeof m would copy
  // too little.
  static void product(double m[3][3]) {
    std::memcpy(m, bc.oriinit, sizeof(double[3][3]));
    mmul(wxgen.rottot, m);
  }
  ScopedScriptedUi ui;
};

// ---- scaling

TEST(ScalingRules, RadioAndModeAndRescale) {
  // Modes 0 and 1 sit on the opposite radio buttons, 2 on its own. Unknown modes fall to radio 0,
  // so 7 goes to radio 0 and comes back as mode 1.
  const struct {
    int mode, radio;
  } modes[] = {{0, 1}, {1, 0}, {2, 2}, {7, 0}, {-1, 0}};
  for (const auto& m : modes) EXPECT_EQ(scaleradio(m.mode), m.radio) << m.mode;
  EXPECT_EQ(scalemodeofradio(scaleradio(7)), 1) << "an unknown mode is stored as 1";
  // Both limits, 0.01 and 1000, are accepted. A value outside them becomes 1, not the nearer
  // limit. NAN needs its own case because it compares false with both limits.
  const struct {
    double typed, stored;
  } rescales[] = {{0.01, 0.01}, {1000, 1000}, {0.0099, 1}, {0, 1}, {-2, 1}, {1000.01, 1}, {NAN, 1}, {2.5, 2.5}};
  for (const auto& r : rescales) EXPECT_EQ(rescaleclamp(r.typed), r.stored) << r.typed;
}

TEST(ScalingRules, CentimetresShownAndStored) {
  wxgen.unitcm = 1;
  wxgen.unitfac = 2.54;
  wxgen.fixscrscale = 0.5;
  wxgen.scalemode = 7;
  EXPECT_STREQ(scaleunitlabel(), "cm.");
  ScalingFields f = scalingfieldsofwxgen();
  // Stored in inches, shown in centimetres: 0.5 * 2.54 = 1.27. On the way back, the 2.54 typed
  // below is divided by 2.54 and stored as 1.0.
  EXPECT_DOUBLE_EQ(f.fixed[0], 1.27);
  EXPECT_EQ(f.radio, 0);
  f.fixed[0] = 2.54;
  f.rescale = 0.0099;
  bc.newextent = 0;
  scalingok(f);
  EXPECT_DOUBLE_EQ(wxgen.fixscrscale, 1.0);
  EXPECT_EQ(wxgen.scalemode, 1);
  EXPECT_EQ(wxgen.rescale, 1);
  EXPECT_EQ(bc.newextent, 1);
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  EXPECT_STREQ(scaleunitlabel(), "in.");
}

// The universal-maximum values, taken as fixed factors, give the scales of the universal
// maximum on all three devices; the rescale factor is taken out of them.
TEST_F(ViewSettings, UniversalValuesReproduceTheUniversalMaximum) {
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  wxgen.rescale = 1;
  wxgen.scalemode = 1;
  bc.newextent = 0;
  double values[3];
  // The call has to work out the universal maximum without disturbing the mode or the
  // pending-extent flag. It also leaves the three values in bc.scaleval and bc.scalefix.
  universalmaximum(values);
  EXPECT_EQ(wxgen.scalemode, 1);
  EXPECT_EQ(bc.newextent, 0) << "left as it was";
  EXPECT_EQ(bc.scaleval, values[0]);
  EXPECT_EQ(bc.scalefix[0], values[1]);
  EXPECT_EQ(bc.scalefix[1], values[2]);
  const double universal[3] = {wxgen.scrscale, wxgen.prscale, wxgen.penscale};
  for (double v : values) EXPECT_GT(v, 0);

  // Feeds the values back as fixed factors; maxscale must then arrive at the scales saved in
  // universal.
  wxgen.scalemode = 2;
  wxgen.fixscrscale = values[0];
  wxgen.fixprscale = values[1];
  wxgen.fixpenscale = values[2];
  double unused = 0;
  maxscale(wxgen.xcen, wxgen.ycen, unused);
  EXPECT_NEAR(wxgen.scrscale, universal[0], 1e-9);
  EXPECT_NEAR(wxgen.prscale, universal[1], 1e-9);
  EXPECT_NEAR(wxgen.penscale, universal[2], 1e-9);

  // With a rescale of 2 the drawing scale doubles, but the returned values stay the same. If they
  // included the factor, using them as fixed factors would apply it twice.
  wxgen.scalemode = 1;
  wxgen.rescale = 2;
  bc.newextent = 1;
  double twice[3];
  universalmaximum(twice);
  EXPECT_EQ(bc.newextent, 1) << "a pending measurement stays pending";
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(twice[k], values[k], 1e-12);
  EXPECT_NEAR(wxgen.scrscale, 2 * universal[0], 1e-9);
}

// ---- centring

TEST(CentringRules, OpeningChoice) {
  // Automatic centring wins even when displacements are stored, as in {1, 2, 3}. Without it, one
  // nonzero displacement of either sign is enough for the constant choice.
  const struct {
    int automatic;
    double h, v;
    int choice;
  } cases[] = {{0, 0, 0, nocentring}, {0, 0, 0.1, constantdisplacement}, {1, 0, 0, automaticcentring},
               {1, 2, 3, automaticcentring}, {0, -1, 0, constantdisplacement}};
  for (const auto& c : cases) {
    wxgen.autocentre = c.automatic;
    wxgen.disph = c.h;
    wxgen.dispv = c.v;
    EXPECT_EQ(centringchoice(), c.choice) << c.automatic << " " << c.h << " " << c.v;
  }
}

TEST(CentringRules, OkStoresByTheChoice) {
  // No centring wipes the typed 3 and 4 to zero, while automatic centring keeps them, so they are
  // still there if the user later changes the choice.
  const struct {
    int choice;
    double h, v;
    int automatic;
    double sh, sv;
  } cases[] = {{nocentring, 3, 4, 0, 0, 0}, {automaticcentring, 3, 4, 1, 3, 4}, {constantdisplacement, 2, -1, 0, 2, -1}};
  for (const auto& c : cases) {
    bc.newextent = 0;
    centringok(c.choice, c.h, c.v);
    EXPECT_EQ(wxgen.autocentre, c.automatic);
    EXPECT_EQ(wxgen.disph, c.sh);
    EXPECT_EQ(wxgen.dispv, c.sv);
    EXPECT_EQ(bc.newextent, 1);
  }
}

// A constant displacement of (2, -1) A moves every point of the screen picture right by 2 and
// down by 1 A at the drawing scale (fixed scale: 0.5 in./A at 72 dpi, 36 units per A).
TEST_F(ViewSettings, ConstantDisplacementMovesEveryPoint) {
  wxgen.scalemode = 2;
  wxgen.fixscrscale = 0.5;
  const auto draw = [](double h, double v) {
    centringok(h == 0 && v == 0 ? nocentring : constantdisplacement, h, v);
    RecordTarget target;
    wxgen.curdc = &target;
    drawatoms();
    // The target is local to this lambda, so the global pointer must be cleared before it goes out
    // of scope.
    wxgen.curdc = nullptr;
    return target.drawings();
  };
  const std::vector<RecordTarget::Call> still = draw(0, 0), moved = draw(2, -1);
  ASSERT_EQ(wxgen.scrscale, 36);
  ASSERT_EQ(still.size(), moved.size());
  int points = 0;
  for (size_t i = 0; i < still.size(); ++i) {
    const RecordTarget::Call &a = still[i], &b = moved[i];
    ASSERT_EQ(a.op, b.op) << i;
    ASSERT_EQ(a.args.size(), b.args.size()) << i;
    if (a.op == RecordTarget::Clear) continue;
    // Ellipses and rectangles keep their sizes; lines and point lists are x, y pairs.
    const size_t coords = a.op == RecordTarget::Ellipse || a.op == RecordTarget::Rectangle ? 2 : a.args.size();
    // For an ellipse or rectangle k takes the value 0 alone, so the size that follows the position
    // is not expected to shift.
    for (size_t k = 0; k + 2 <= coords; k += 2) {
      // 2 A * 36 = 72 units to the right. The vertical -1 A becomes +36 because y grows downwards
      // on the screen.
      EXPECT_EQ(b.args[k], a.args[k] + 72) << a.str();
      EXPECT_EQ(b.args[k + 1], a.args[k + 1] + 36) << a.str();
      ++points;
    }
  }
  // Without this the test would pass even if nothing but Clear had been recorded.
  EXPECT_GT(points, 10);
}

// ---- perspective and stereo pair

TEST(ProjectionRules, PerspectiveOk) {
  bc.newextent = 0;
  bc.resort = 0;
  perspecok(false, 1000);
  EXPECT_EQ(wxgen.perspon, 0);
  EXPECT_EQ(wxgen.viewdist, 1000) << "kept while off";
  EXPECT_EQ(bc.newextent, 1);
  EXPECT_EQ(bc.resort, 1u);
  perspecok(true, 0);
  EXPECT_EQ(wxgen.perspon, 1);
  EXPECT_EQ(wxgen.viewdist, 0);
}

TEST(ProjectionRules, StereoColoursFromSwapAndPartner) {
  bc.blackcref = 0;
  bc.whitecref = 0xFFFFFF;
  // One eye gets 0x0000FF and the other a partner chosen by kind: 0 gives 0xFF0000, 1 gives
  // 0x00FF00, 2 and the unknown 7 give 0xFFFF00. A nonzero swap exchanges the eyes and takes the
  // white background; it is stored as 1, so 3 becomes 1, while kind is stored unchanged.
  const struct {
    int swap, kind, storedswap;
    unsigned back, left, right;
  } cases[] = {{0, 2, 0, 0x000000, 0x0000FF, 0xFFFF00},
               {3, 0, 1, 0xFFFFFF, 0xFF0000, 0x0000FF},
               {0, 1, 0, 0x000000, 0x0000FF, 0x00FF00},
               {1, 7, 1, 0xFFFFFF, 0xFFFF00, 0x0000FF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.swap * 10 + c.kind);
    wxgen.stcolswap = c.swap;
    wxgen.stcolkind = c.kind;
    wxgen.stcolval = 0.25;
    wxgen.stereo = 1;
    // Unlike the perspective OK, this one must leave both flags at zero.
    bc.newextent = 0;
    bc.resort = 0;
    StereoFields f = stereofieldsofwxgen();
    f.angle = -90;
    stpairsok(f);
    EXPECT_EQ(wxgen.stcolswap, c.storedswap);
    EXPECT_EQ(wxgen.stcolkind, c.kind);
    EXPECT_EQ(wxgen.stcolback, c.back);
    EXPECT_EQ(wxgen.stcolleft, c.left);
    EXPECT_EQ(wxgen.stcolright, c.right);
    EXPECT_EQ(wxgen.stangle, -90);
    EXPECT_EQ(wxgen.stereo, 1);
    EXPECT_EQ(wxgen.stcolval, 0.25);
    EXPECT_EQ(bc.newextent, 0);
    EXPECT_EQ(bc.resort, 0u);
  }
}

// ---- initial orientation

TEST_F(ViewSettings, ChangesWithinTheToleranceAreDropped) {
  InitorFields f = initorfieldsofbc();
  // Half of the 0.001 step that is accepted further down: the call returns 0, and neither the
  // angle nor the matrix changes by a single bit.
  f.angles[1] = 0.0005;
  double oriinit[3][3];
  std::memcpy(oriinit, bc.oriinit, sizeof oriinit);
  EXPECT_EQ(initorok(f, false), 0);
  EXPECT_EQ(bc.initrot[1], 0);
  EXPECT_EQ(std::memcmp(oriinit, bc.oriinit, sizeof oriinit), 0);
  f.angles[1] = 0.001;
  EXPECT_EQ(initorok(f, false), 1);
  EXPECT_EQ(bc.initrot[1], 0.001);
  // Reading the fields again makes the angles equal to the stored ones, so the flag is the sole
  // difference.
  f = initorfieldsofbc();
  f.clino = true;
  EXPECT_EQ(initorok(f, false), 1) << "the clinographic flag alone";
  EXPECT_EQ(bc.clinoon, 1u);
  EXPECT_EQ(wxgen.clinoon, 1);
}

// Angles (30, 0, 45): the turn about x, then about z (row vectors), as scipy's
// Rotation.from_euler('xz', [30, 45], degrees=True).as_matrix().T gives it.
TEST_F(ViewSettings, NewAnglesRecordedWithoutTurningThePicture) {
  // Turning first makes wxgen.rottot differ from the identity. The new initial orientation must
  // then be balanced by a changed rottot, so that their product, and with it the picture, stays
  // put.
  turnabit();
  const std::vector<double> before = coordinates();
  double present[3][3];
  product(present);
  InitorFields f = initorfieldsofbc();
  f.angles[0] = 30;
  f.angles[2] = 45;
  ASSERT_EQ(initorok(f, false), 1);
  // For example, the second row starts with -cos 30 * sin 45 = -0.8660 * 0.7071 = -0.6124 and ends
  // with sin 30 = 0.5.
  const double expected[3][3] = {{0.7071067811865476, 0.7071067811865476, -2.7755575615628914e-17},
                                 {-0.6123724356957946, 0.6123724356957947, 0.49999999999999994},
                                 {0.35355339059327373, -0.3535533905932737, 0.8660254037844387}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(bc.oriinit[i][j], expected[i][j], 1e-8);
  EXPECT_EQ(std::memcmp(wxgen.rotinc, bc.oriinit, sizeof bc.oriinit), 0) << "left in the working rotation";
  const std::vector<double> after = coordinates();
  EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof(double)), 0);
  double now[3][3];
  product(now);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(now[i][j], present[i][j], 1e-12);

  // Argument 1 goes to the recorded initial orientation, 0 to the standard one. The second is
  // compared with a calculation at zero angles, which is why initrot is reset before calculated()
  // runs.
  remorot(1);
  const std::vector<double> initial = coordinates();
  expectnear(initial, calculated(), 1e-9);
  remorot(0);
  const std::vector<double> standard = coordinates();
  bc.initrot[0] = bc.initrot[2] = 0;
  expectnear(standard, calculated(), 1e-9);
}

TEST_F(ViewSettings, ClearThenOkRecordsTheClearedOrientation) {
  bc.initrot[2] = 30;
  bc.clinoon = 1;
  atomin();
  turnabit();
  double oriinit[3][3], rottot[3][3];
  std::memcpy(oriinit, bc.oriinit, sizeof oriinit);
  std::memcpy(rottot, wxgen.rottot, sizeof rottot);
  // Clear resets the settings but leaves both matrices alone, so at this point the settings and
  // bc.oriinit disagree until OK is given.
  initorclear();
  EXPECT_EQ(bc.initrot[2], 0);
  EXPECT_EQ(bc.clinoon, 0u);
  EXPECT_EQ(std::memcmp(oriinit, bc.oriinit, sizeof oriinit), 0) << "as after Cancel";
  EXPECT_EQ(std::memcmp(rottot, wxgen.rottot, sizeof rottot), 0);
  // The fields are read after Clear and so equal the stored settings. Comparing them would find no
  // change; the second argument makes the call rebuild anyway.
  ASSERT_EQ(initorok(initorfieldsofbc(), true), 1) << "OK after Clear rebuilds";
  remorot(1);
  const std::vector<double> unturned = coordinates();
  expectnear(unturned, calculated(), 1e-9);
}

// With a slice the initial orientation keeps the slice alignment, as a calculation builds it.
TEST_F(ViewSettings, SliceAlignmentKept) {
  bc.bndoption = 3;
  bc.slicemode = 1;
  // The direction lies in the slice plane: 0*0 + 0*1 + 1*0 = 0.
  const int hkl[3] = {0, 0, 1}, uvw[3] = {0, 1, 0};
  std::memcpy(bc.slicehkl, hkl, sizeof hkl);
  std::memcpy(bc.sliceuvw, uvw, sizeof uvw);
  bc.slicethick = 3.0;
  bc.sliceoffset = 0.0;
  bc.sliceheight = 12.0;
  bc.slicewidth = 12.0;
  setfopt(1);
  atomin();
  ASSERT_EQ(wxgen.calcerr, 0);
  ASSERT_GT(bc.ngnatom, 8);
  turnabit();
  InitorFields f = initorfieldsofbc();
  f.angles[2] = 30;
  ASSERT_EQ(initorok(f, false), 1);
  // Must undo the interactive turns yet keep the slice alignment together with the new 30 degree
  // angle, or the coordinates would differ from the fresh calculation.
  remorot(1);
  const std::vector<double> initial = coordinates();
  expectnear(initial, calculated(), 1e-9);
}

}  // namespace
