// The orientation model through the rotation dialogs' rules: step rotations, alignment,
// clinographic viewing, stereo rotation, removing rotations, the current orientation, and
// the frame in which a fragment turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/calccommand.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "strfile/readfile.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/bcguard.h"
#include "view/alignment.h"
#include "view/clinoview.h"
#include "view/currentorient.h"
#include "view/stereorotation.h"
#include "view/steprotation.h"

// A named namespace: the suites are compiled in batches, where anonymous helpers would meet.
namespace viewrotations {

const std::string naclfile = std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str";

Mat33 rows(const double m[3][3]) { return Mat33::from(m); }

void expectmatrix(const Mat33& got, const Mat33& want, double tol, const std::string& what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got(i, j), want(i, j), tol) << what << " [" << i << "][" << j << "]";
}

void expectvec(const Vec3& got, const Vec3& want, double tol, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " [" << i << "]";
}

std::vector<Vec3> generated() {
  std::vector<Vec3> out;
  for (int a = 0; a < bc.ngnatom; ++a) out.push_back(Vec3::from(bc.gnxyz[a]));
  return out;
}

// p M for every position.
std::vector<Vec3> turned(const std::vector<Vec3>& points, const Mat33& m) {
  std::vector<Vec3> out;
  for (const Vec3& p : points) out.push_back(transpose(m) * p);
  return out;
}

void expectpositions(const std::vector<Vec3>& want, double tol, const std::string& what) {
  ASSERT_EQ(bc.ngnatom, static_cast<int>(want.size())) << what;
  for (int a = 0; a < bc.ngnatom; ++a) expectvec(Vec3::from(bc.gnxyz[a]), want[a], tol, what);
}

// The rotation about Cartesian axis k by `angle` degrees, from cos and sin (as throt makes it).
Mat33 exactturn(int k, double angle) {
  const double c = std::cos(angle * wxgen.degrad), s = std::sin(angle * wxgen.degrad);
  Mat33 m = Mat33::identity();
  const int i = (k + 1) % 3, j = (k + 2) % 3;  // about z: x toward y
  m(i, i) = c, m(i, j) = s, m(j, i) = -s, m(j, j) = c;
  return m;
}

// The turn rotmat makes about `axis` by `angle` degrees, on its own.
Mat33 turn(const Vec3& axis, double angle) {
  rdiag(wxgen.rotinc);
  axis.to(wxgen.wvec);
  rotmat(angle);
  return rows(wxgen.rotinc);
}

// A structure calculated for the test, and the records put back afterwards.
class CalculatedView : public ::testing::Test {
 protected:
  void calculate(int atoms) {
    atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    ASSERT_EQ(bc.ngnatom, atoms);
  }
  BcGuard guard;
  FreedArrays freed;
  ScopedScriptedUi ui;
};

// examples/nacl.str read and calculated; the program's defaults before it.
class NaclView : public CalculatedView {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    int error = -1;
    finoutr(naclfile.c_str(), error);
    ASSERT_EQ(error, 0);
    bc.calcout = 0;
    wxgen.sounds = 1;
    bc.fragonly = 0;
    bc.nfrag = 1;
    atomin();
    naclatoms = bc.ngnatom;
    ASSERT_GT(naclatoms, 10);
    calculate();
  }
  void calculate() { CalculatedView::calculate(naclatoms); }
  int naclatoms = 0;
};

// ---- the orientation invariant

TEST_F(NaclView, EveryTurnKeepsCoordinatesStandardTimesInitialTimesTotal) {
  const std::vector<Vec3> standard = generated();
  const Mat33 standardcell = rows(bc.xtocart);
  expectmatrix(rows(bc.oriinit), Mat33::identity(), 0, "no initial orientation");

  bc.initrot[0] = 10, bc.initrot[1] = 20, bc.initrot[2] = 30;
  bc.clinoon = 1;
  calculate();
  EXPECT_EQ(bc.initroton, 1u);
  EXPECT_EQ(wxgen.clinoon, 1);
  const Mat33 initial = exactturn(0, 10) * exactturn(1, 20) * exactturn(2, 30) * rows(bc.clinomat);
  expectmatrix(rows(bc.oriinit), initial, 1e-12, "oriinit: initial rotations, then the clinographic one");
  expectpositions(turned(standard, initial), 1e-9, "after the calculation");

  // Five dialog turns.
  steprotationopen();
  cartrotpress(1, vieweraxes, 25);
  cartrotpress(2, clinographicaxes, -40);
  steprotationdone();
  steprotationopen();
  const int uvw[3] = {1, 1, 0};
  ASSERT_TRUE(vecrotpress(uvw, 33));
  steprotationdone();
  AlignFields align;
  align.first[0] = 1, align.first[1] = 1, align.first[2] = 1;
  align.usedefault = 1;
  alignapply(align);
  EXPECT_EQ(wxgen.clinoon, 0) << "the alignment's orientation has no clinographic turn";
  strotopen();
  ASSERT_TRUE(strotpress(4));
  strotok();
  ASSERT_TRUE(clinoapply(0));
  EXPECT_FALSE(clinoapply(0)) << "\"On\" twice turns once";
  const Mat33 total = rows(wxgen.rottot);
  expectpositions(turned(standard, initial * total), 1e-9, "after five turns");
  expectmatrix(rows(bc.xtocart), standardcell * initial * total, 1e-9, "xtocart");

  // rotmat's turns are orthogonal to about 1e-10 only (wxgen.sqrt2 = 1.414213562), so the
  // transpose of the total takes the turns back to about 1e-8 Angstrom.
  remorot(1);
  expectmatrix(rows(wxgen.rottot), Mat33::identity(), 0, "remorot(1): no interactive turn");
  expectpositions(turned(standard, initial), 1e-7, "remorot(1): the orientation of the calculation");
  EXPECT_EQ(bc.stereorot, 0) << "the stereo rotation went with it";
  remorot(0);
  expectpositions(standard, 1e-7, "remorot(0): the standard setting");
  expectmatrix(rows(bc.xtocart), standardcell, 1e-7, "remorot(0): xtocart");
  EXPECT_EQ(wxgen.clinoon, 0);
}

// ---- Rotate on Structure Vector

TEST_F(NaclView, ThreeThirtyDegreePressesAreOneNinetyDegreePress) {
  const Mat33 before = rows(wxgen.rottot);
  const Mat33 cell = rows(bc.xtocart);
  const int c[3] = {0, 0, 1};
  steprotationopen();
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(vecrotpress(c, 30));
  EXPECT_EQ(ui.bells, 3);
  const std::vector<Vec3> start = generated();
  steprotationdone();
  const std::vector<Vec3> once = generated();
  const Mat33 total = rows(wxgen.rottot);

  // From the same start, the same as one press of 90 degrees.
  calculate();
  expectpositions(start, 0, "calculated again");
  steprotationopen();
  ASSERT_TRUE(vecrotpress(c, 90));
  steprotationdone();
  // Each rotmat turn keeps lengths to about 1e-10 (wxgen.sqrt2 = 1.414213562), so three turns
  // and one agree to a few 1e-9 Angstrom.
  expectpositions(once, 5e-9, "one press of 90 degrees");
  expectmatrix(rows(wxgen.rottot), before * total, 1e-9, "rottot: the previous total times the turn");
  expectvec(rows(bc.xtocart).row(0), cell.row(1), 5e-9, "a onto the former b");
  EXPECT_EQ(bc.rotangle, 90);
}

TEST_F(NaclView, ZeroVectorRefusedButStored) {
  steprotationopen();
  const Mat33 start = rows(wxgen.rotinc);
  const int zero[3] = {0, 0, 0};
  EXPECT_FALSE(vecrotpress(zero, 45));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "All vector indices cannot be zero");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(ui.bells, 0);
  expectmatrix(rows(wxgen.rotinc), start, 0, "no turn");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bc.rotvec[i], 0);
}

TEST(RotationTexts, CounterAndFragmentTitle) {
  BcGuard guard;
  EXPECT_EQ(rotationcounttext(0), "No rotations done");
  EXPECT_EQ(rotationcounttext(3), "No. of rotations made: 3");
  const struct {
    int nfrag;
    unsigned fragonly;
    int curfrag;
    const char* title;
  } cases[] = {{0, 0, 1, ""}, {1, 1, 1, ""}, {2, 0, 2, "Rotate all fragments"}, {3, 1, 2, "Rotate fragment No. 2"}};
  for (const auto& c : cases) {
    bc.nfrag = c.nfrag;
    bc.fragonly = c.fragonly;
    bc.curfrag = c.curfrag;
    EXPECT_EQ(fragmenttitle(), c.title) << c.nfrag << " " << c.fragonly;
  }
}

// ---- Rotate on Cartesian Axis

TEST_F(NaclView, CartesianPressOutsideTheRangeTurnsAndIsStored) {
  steprotationopen();
  cartrotpress(2, vieweraxes, 400);
  EXPECT_EQ(bc.rotangle, 400);
  ASSERT_GT(wxgen.degrad, 0.0174);  // a turn at all
  // With the stored degree constant 360 degrees is 9e-8 rad more than a full turn.
  expectmatrix(rows(wxgen.rotinc), turn({0, 0, 1}, 40), 2e-7, "400 degrees turn as 40");
}

TEST_F(NaclView, BothAxisSetsAgreeWithoutTheClinographicTurnOnly) {
  ASSERT_EQ(wxgen.clinoon, 0);
  for (int axis = 0; axis < 3; ++axis) {
    steprotationopen();
    cartrotpress(axis, clinographicaxes, 20);
    const Mat33 clino = rows(wxgen.rotinc);
    steprotationopen();
    cartrotpress(axis, vieweraxes, 20);
    expectmatrix(rows(wxgen.rotinc), clino, 0, "clinographic view off");
  }
  ASSERT_TRUE(clinoapply(0));
  steprotationopen();
  cartrotpress(0, clinographicaxes, 20);
  const Mat33 clino = rows(wxgen.rotinc);
  expectmatrix(clino, turn(Vec3::from(wxgen.clinomat[0]), 20), 1e-15, "about the clinographic row");
  steprotationopen();
  cartrotpress(0, vieweraxes, 20);
  EXPECT_GT(std::fabs(rows(wxgen.rotinc)(1, 2) - clino(1, 2)), 1e-3) << "with it on they differ";
}

// ---- Align Face or Vector

TEST(AlignDefaults, SecondDirectionFromTheFirst) {
  const struct {
    int first[3], second[3];
  } cases[] = {{{1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, -1, 0}}, {{1, 1, 1}, {0, -1, 1}},
               {{-2, 0, 0}, {0, 0, -2}}};
  for (const auto& c : cases) {
    int second[3] = {9, 9, 9};
    defaultsecond(c.first, second);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(second[i], c.second[i]) << c.first[0] << c.first[1] << c.first[2];
  }
}

TEST(AlignCheck, ZeroAndZoneRefused) {
  const struct {
    int first[3], second[3];
    int usedefault;
    const char* message;  // null: accepted
  } cases[] = {
      {{1, 1, 0}, {1, 1, 0}, 0, "Face and vector must satisfy  hu + kv + lw = 0"},
      {{1, 1, 0}, {1, -1, 0}, 0, nullptr},
      {{1, 1, 0}, {0, 0, 1}, 0, nullptr},
      {{0, 0, 0}, {0, 0, 1}, 0, "All indices cannot be zero"},
      {{0, 0, 0}, {0, 0, 1}, 1, "All indices cannot be zero"},
      {{1, 0, 0}, {0, 0, 0}, 0, "All indices cannot be zero"},
      {{1, 0, 0}, {0, 0, 0}, 1, nullptr},  // the default is made from the first
      {{1, 1, 0}, {1, 1, 0}, 1, nullptr},
      // 65535^2 x 3 does not fit an int; the sum is exact.
      {{65535, 65535, -65535}, {65535, 65535, 65535}, 0, "Face and vector must satisfy  hu + kv + lw = 0"},
  };
  for (const auto& c : cases) {
    ScopedScriptedUi ui;
    AlignFields f;
    std::memcpy(f.first, c.first, sizeof f.first);
    std::memcpy(f.second, c.second, sizeof f.second);
    f.usedefault = c.usedefault;
    EXPECT_EQ(aligncheck(f), c.message == nullptr) << c.first[0] << c.first[1] << c.first[2];
    if (c.message) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
      EXPECT_EQ(ui.shown[0].caption, "Message");
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
  }
}

TEST(AlignLabels, FollowTheMode) {
  EXPECT_STREQ(alignlabels(0).first, "Indices of face (hkl)");
  EXPECT_STREQ(alignlabels(0).given, "Use given alignment vector");
  EXPECT_STREQ(alignlabels(0).fallback, "Use default alignment vector");
  EXPECT_STREQ(alignlabels(0).second, "Given alignment vector (uvw)");
  EXPECT_STREQ(alignlabels(1).first, "Indices of vector (uvw)");
  EXPECT_STREQ(alignlabels(1).given, "Use given alignment face");
  EXPECT_STREQ(alignlabels(1).fallback, "Use default alignment face");
  EXPECT_STREQ(alignlabels(1).second, "Given alignment face (hkl)");
}

// A monoclinic cell turned before the alignment: the orientation reached does not depend on
// it. The length of [1 0 -1], |a - c|, is gemmi's (tools/gen_align_fixture.py).
TEST(AlignMonoclinic, FaceInThePictureVectorUpright) {
  BcGuard guard;
  ScopedScriptedUi ui;
  FreedArrays freed;
  calctest::freshstructure();
  calctest::setcell(5.1, 6.2, 7.3, 90, 105, 90);
  bc.fragonly = 0;
  bc.bndoption = Boundary::unitcell;
  rdiag(wxgen.rottot);
  wxgen.clinoon = 1;
  std::memcpy(wxgen.clinomat, bc.clinomat, sizeof wxgen.clinomat);
  (void)turn({0.3, -1, 2}, 77);
  rotate();
  AlignFields f;
  f.first[0] = 1, f.first[1] = 0, f.first[2] = 1;
  f.second[0] = 1, f.second[1] = 0, f.second[2] = -1;
  ASSERT_TRUE(aligncheck(f));
  for (int k = 0; k < 2; ++k) {
    alignapply(f);
    const Mat33 x = rows(bc.xtocart);
    const Vec3 upright = x.row(0) - x.row(2);  // [1 0 -1]
    expectvec(upright, {0, 0, 9.928326}, 1e-6, k ? "aligned twice" : "aligned once");
    // The face normal, the reciprocal vector a* + c* (columns of carttox), toward the viewer.
    const Mat33 g = rows(bc.carttox);
    const Vec3 normal = normalized(g.col(0) + g.col(2));
    expectvec(normal, {1, 0, 0}, 1e-7, "the face lies in the picture plane");
  }
  EXPECT_EQ(wxgen.clinoon, 0);
  expectmatrix(rows(wxgen.clinomat), Mat33::identity(), 0, "clinomat");
  expectmatrix(rows(wxgen.rotinc), Mat33::identity(), 0, "rotinc reset");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bc.alignhkl[i][0], f.first[i]);
    EXPECT_EQ(bc.alignhkl[i][1], f.second[i]);
  }
}

TEST_F(NaclView, CubicFaceAlignment) {
  const struct {
    int first[3];
    Vec3 toviewer, upright;  // where a and c end
  } cases[] = {{{1, 0, 0}, {1, 0, 0}, {0, 0, 1}}};
  for (const auto& c : cases) {
    AlignFields f;
    std::memcpy(f.first, c.first, sizeof f.first);
    f.usedefault = 1;
    alignapply(f);
    const Mat33 x = rows(bc.xtocart);
    // The arc cosine of a cosine near 1 keeps about 1e-8 of the angle.
    expectvec(normalized(x.row(0)), c.toviewer, 1e-7, "a toward the viewer");
    expectvec(normalized(x.row(2)), c.upright, 1e-7, "c upright");
  }
  // (0 0 1) with the default vector (0 -1 0): ab in the picture, -b upright.
  AlignFields f;
  f.first[0] = 0, f.first[1] = 0, f.first[2] = 1;
  f.usedefault = 1;
  alignapply(f);
  // The last step takes the arc cosine of about -1 + 1e-10 (rotmat's turns are orthogonal to
  // 1e-10 with wxgen.sqrt2 = 1.414213562), which keeps the direction to about 3e-5.
  expectvec(normalized(rows(bc.xtocart).row(1)), {0, 0, -1}, 1e-4, "-b upright");
  const int stored[3] = {0, -1, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bc.alignhkl[i][1], stored[i]) << "the default stored";
}

// ---- Stereopair Rotation

TEST_F(NaclView, StereoRotationIsAbsolute) {
  bc.stereorot = 0;
  bc.strotangle = 3;
  strotopen();
  EXPECT_EQ(stereorotationtext(), "Current rotation:    0.00");
  EXPECT_TRUE(strotpress(3));
  EXPECT_FALSE(strotpress(3)) << "the same angle again";
  EXPECT_EQ(ui.bells, 1);
  expectmatrix(rows(wxgen.rotinc), turn({0, 0, 1}, 3), 1e-12, "one turn of 3");

  strotopen();
  bc.stereorot = 0;
  ASSERT_TRUE(strotpress(3));
  ASSERT_TRUE(strotpress(5));
  EXPECT_EQ(stereorotationtext(), "Current rotation:    5.00");
  EXPECT_EQ(bc.strotangle, 5);
  expectmatrix(rows(wxgen.rotinc), turn({0, 0, 1}, 5), 1e-12, "3 and 2");

  // A negative rotation is removed too.
  strotopen();
  bc.stereorot = 0;
  ASSERT_TRUE(strotpress(-3));
  EXPECT_EQ(stereorotationtext(), "Current rotation:   -3.00");
  ASSERT_TRUE(strotremove());
  EXPECT_EQ(bc.stereorot, 0);
  expectmatrix(rows(wxgen.rotinc), Mat33::identity(), 1e-9, "-3 and +3");
  const int bells = ui.bells;
  EXPECT_FALSE(strotremove()) << "nothing to remove";
  EXPECT_EQ(ui.bells, bells);

  // Below the tolerance nothing is added; at it a turn is.
  strotopen();
  bc.stereorot = 1;
  EXPECT_FALSE(strotpress(1.0004));
  EXPECT_TRUE(strotpress(1.0005 + 1e-12));
}

TEST_F(NaclView, StereoOkTurnsTheLightAndEndsTheStereoPair) {
  bc.shadinit = 1;
  wxgen.stereo = 1;
  const Vec3 light = Vec3::from(bc.illumvec);
  const std::vector<Vec3> start = generated();
  strotopen();
  strotok();  // without a press
  EXPECT_EQ(bc.shadinit, 0);
  EXPECT_EQ(wxgen.stereo, 0);
  EXPECT_EQ(bc.strotflag, 0u);
  expectpositions(start, 0, "the identity applied");

  bc.stereorot = 0;
  strotopen();
  ASSERT_TRUE(strotpress(90));
  strotok();
  expectvec(Vec3::from(bc.illumvec), transpose(turn({0, 0, 1}, 90)) * light, 1e-12, "the light turns along");
}

// ---- Clinographic Viewing, Remove Rotations

TEST_F(NaclView, ClinographicStateOnlyChangesOnce) {
  ASSERT_EQ(wxgen.clinoon, 0);
  EXPECT_FALSE(clinoapply(1)) << "off while off";
  const std::vector<Vec3> start = generated();
  ASSERT_TRUE(clinoapply(0));
  EXPECT_FALSE(clinoapply(0));
  expectpositions(turned(start, rows(bc.clinomat)), 1e-9, "one clinographic turn");
  expectmatrix(rows(wxgen.clinomat), rows(bc.clinomat), 0, "kept in the view");
  ASSERT_TRUE(clinoapply(1));
  expectpositions(start, 1e-9, "off again");
  expectmatrix(rows(wxgen.clinomat), Mat33::identity(), 0, "identity");
  // Switched on with the stored setting off: "Return to initial orientation" removes it.
  bc.clinoon = 0;
  ASSERT_TRUE(clinoapply(0));
  remorot(1);
  EXPECT_EQ(wxgen.clinoon, 0);
  expectpositions(start, 1e-8, "initial orientation");
}

// ---- Current Orientation

TEST_F(NaclView, CurrentOrientationOfTheStandardSetting) {
  const OrientRows rows0 = currentorientation(0);
  EXPECT_EQ(rows0.viewvector, " 1.000  0.000  0.000");
  EXPECT_EQ(rows0.viewface, " 1.000  0.000  0.000");
  EXPECT_EQ(rows0.vertvector, " 0.000  0.000  1.000");
  EXPECT_EQ(rows0.vertface, " 0.000  0.000  1.000");
  // A small real turn shows as -0.000; a half turn about c looks down -a.
  steprotationopen();
  cartrotpress(2, vieweraxes, 0.01);
  steprotationdone();
  EXPECT_EQ(currentorientation(1).viewvector, " 1.000 -0.000  0.000");
  steprotationopen();
  cartrotpress(2, vieweraxes, 179.99);
  steprotationdone();
  EXPECT_EQ(currentorientation(1).viewvector, "-1.000  0.000  0.000");
}

TEST(CurrentOrientation, MonoclinicFaceRowIsTheReciprocalDirection) {
  BcGuard guard;
  calctest::setcell(5.1, 6.2, 7.3, 90, 105, 90);
  bc.bndoption = Boundary::unitcell;
  // Standard setting: the depth axis x is along a* (face (1 0 0)); the vector row is the
  // fractional components of x, (1/a sin b, 0, -cos b / (c sin b)) scaled to unit length.
  const OrientRows r = currentorientation(0);
  EXPECT_EQ(r.viewface, " 1.000  0.000  0.000");
  const double sb = std::sin(105 * M_PI / 180), cb = std::cos(105 * M_PI / 180);
  const Vec3 v = normalized({1 / (5.1 * sb), 0, -cb / (7.3 * sb)});
  char want[64];
  std::snprintf(want, sizeof want, "%6.3f %6.3f %6.3f", v.x, v.y, v.z);
  EXPECT_EQ(r.viewvector, want);
  EXPECT_EQ(r.vertvector, " 0.000  0.000  1.000");
}

// ---- Continuous Rotation

TEST(ContinuousRotation, OkStoresBoth) {
  BcGuard guard;
  autorotok(-2.5, 0);
  EXPECT_EQ(wxgen.stepangle, -2.5);
  EXPECT_EQ(bc.autorotaxis, 0);
}

// ---- the frame of a fragment

// Two fragments of an Input=generated structure: atoms 1-2 and 3-5.
class TwoFragments : public CalculatedView {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    calctest::setcell(1, 1, 1);
    calctest::setsymmetry(1, 1, {"x,y,z"});
    const double p[5][3] = {{0, 0, 0}, {1, 0.5, 0}, {2, 1, 1}, {3, -1, 0.5}, {2.5, 0, -1}};
    for (const auto& q : p) calctest::addatom("C", 1, q[0], q[1], q[2]);
    bc.bndoption = Boundary::inputatoms;
    bc.slicemode = 0;
    int cap = 0;
    frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, 2));
    ASSERT_NE(frag, nullptr);
    bc.fragcap = cap;
    bc.nfrag = 2;
    frag[0].first = 1, frag[0].last = 2;
    frag[1].first = 3, frag[1].last = 5;
    const double centre[3] = {2.5, 0, 0.25};
    for (int k = 0; k < 2; ++k) {
      rdiag(frag[k].xxm);
      rdiag(frag[k].xxmi);
      rdiag(frag[k].xrac);
    }
    std::memcpy(frag[1].rotcen, centre, sizeof centre);
    bc.fragonly = 0;
    bc.curfrag = 1;
    wxgen.datastate = DataState::calculated;
    calculate(5);
  }
};

TEST_F(TwoFragments, FragmentTurnsAboutTheScreenAxis) {
  // The whole view a quarter turn about z.
  steprotationopen();
  cartrotpress(2, vieweraxes, 90);
  steprotationdone();
  const Mat33 total = rows(wxgen.rottot);
  const std::vector<Vec3> view = generated();
  const Vec3 centre = transpose(total) * Vec3::from(frag[1].rotcen);  // in the view

  // Fragment 2 a quarter turn about the screen's x axis.
  bc.fragonly = 1;
  bc.curfrag = 2;
  steprotationopen();
  cartrotpress(0, vieweraxes, 90);
  steprotationdone();
  bc.fragonly = 0;
  ASSERT_TRUE(calccommand());
  expectmatrix(rows(wxgen.rottot), total, 1e-12, "the view keeps its turn");
  const Mat33 screenx = turn({1, 0, 0}, 90);
  for (int a = 0; a < 5; ++a) {
    const Vec3 want = a < 2 ? view[a] : transpose(screenx) * (view[a] - centre) + centre;
    expectvec(Vec3::from(bc.gnxyz[a]), want, 1e-9, "atom " + std::to_string(a + 1));
  }
  // The fragment's view-frame cell matrix took the turn seen on the screen.
  expectmatrix(rows(frag[1].mat1), rows(frag[1].xxm) * rows(bc.oriinit) * total, 1e-9, "after the calculation");
}

TEST_F(TwoFragments, AlignedFragmentTurnsInItsInputFrame) {
  wxgen.clinoon = 1;
  std::memcpy(wxgen.clinomat, bc.clinomat, sizeof wxgen.clinomat);
  steprotationopen();
  cartrotpress(1, vieweraxes, 35);
  steprotationdone();
  std::vector<Vec3> offsets;  // input-frame offsets of fragment 2 from its centre
  for (int a = 2; a < 5; ++a) offsets.push_back(Vec3::from(inat[a].xyz) - Vec3::from(frag[1].rotcen));
  bc.fragonly = 1;
  bc.curfrag = 2;
  AlignFields f;  // face (1 0 0), vector (0 0 1)
  alignapply(f);
  EXPECT_EQ(wxgen.clinoon, 1) << "the view still holds the clinographic turn";
  bc.fragonly = 0;
  // The fragment's a (row 0 of mat1) toward the viewer, c upright, in the view frame.
  const Mat33 cell = rows(frag[1].mat1);
  expectvec(normalized(cell.row(0)), {1, 0, 0}, 1e-7, "a toward the viewer");
  expectvec(normalized(cell.row(2)), {0, 0, 1}, 1e-7, "c upright");
  // Its atoms, calculated again, lie as its axes say: offset (input, xxm = I) x mat1.
  const Vec3 centre = transpose(rows(bc.oriinit) * rows(wxgen.rottot)) * Vec3::from(frag[1].rotcen);
  ASSERT_TRUE(calccommand());
  for (int a = 2; a < 5; ++a)
    expectvec(Vec3::from(bc.gnxyz[a]) - centre, transpose(cell) * offsets[a - 2], 1e-9, "atom " + std::to_string(a + 1));
}

}  // namespace viewrotations
