// The view commands' rules without a display: the right bar's stereo and perspective fields,
// rescaling, the clinographic toggle, the guards of the Transform and diffraction commands,
// the pattern windows' rectangle, the fragments bar's turns and moves, and the paint rule of
// the OpenGL canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "gui/fullscreen.h"
#include "gui/viewcommands.h"
#include "tests/support/bcguard.h"

namespace {

// Exercises the rules behind the view commands by setting the global records, calling one command
// and reading back the records and any message box. Most tests run a table of cases, with a
// scripted user interface that supplies answers and collects the boxes shown. The fixtures for
// groups and fragments allocate the atom arrays in SetUp and release them in TearDown. The matrix
// and fragment tests start from identity orientations, so the expected coordinates can be worked
// out by hand.
void expectvec(const double got[3], double x, double y, double z, double tol, const char* what) {
  EXPECT_NEAR(got[0], x, tol) << what;
  EXPECT_NEAR(got[1], y, tol) << what;
  EXPECT_NEAR(got[2], z, tol) << what;
}

// ---- right bar fields

TEST(RightBarFields, StereoAngleInBoundsIsStoredElseWarned) {
  // Both bounds, -10 and 10, are themselves accepted, and an empty field means 3. Text such as
  // 1e400 overflows to infinity in the conversion and is refused, as is nan, which a plain pair of
  // out-of-range comparisons would let through.
  const struct {
    const char* text;
    bool stored;
    double angle;
  } cases[] = {
      {"", true, 3.0},        {"10", true, 10},     {"-10", true, -10},  {"  2.50", true, 2.5},
      {"abc", true, 0},       // the C conversion: no number reads as 0
      {"10.01", false, 0},    {"-10.5", false, 0},  {"nan", false, 0},   {"1e400", false, 0},
      {"-1e400", false, 0},   {"inf", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    BcGuard guard;
    ScopedScriptedUi ui;
    // 7 is the result of no row, so a kept angle cannot be mistaken for a stored one.
    wxgen.stangle = 7;
    wxgen.modified = 0;
    EXPECT_EQ(stanglefield(c.text), c.stored);
    if (c.stored) {
      EXPECT_EQ(wxgen.stangle, c.angle);
      EXPECT_EQ(wxgen.modified, 1);
      EXPECT_TRUE(ui.shown.empty());
    } else {
      EXPECT_EQ(wxgen.stangle, 7) << "the angle is kept";
      EXPECT_EQ(wxgen.modified, 0);
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Stereo rotation angle out of bounds");
      EXPECT_EQ(ui.shown[0].caption, "Warning");
    }
  }
}

TEST(RightBarFields, PerspectiveDistanceFromFive) {
  // The limit 5 itself is accepted and an empty field means 100. Unreadable text counts as 0,
  // which is in range for the stereo angle but too small here, so the same "abc" is refused.
  const struct {
    const char* text;
    bool stored;
    double distance;
  } cases[] = {
      {"5", true, 5},       {"", true, 100},      {"250.5", true, 250.5}, {"4.99", false, 0},
      {"2", false, 0},      {"abc", false, 0},    {"nan", false, 0},      {"1e400", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    BcGuard guard;
    ScopedScriptedUi ui;
    // 40 appears in no row, which makes an unwanted store visible.
    wxgen.viewdist = 40;
    wxgen.modified = 0;
    EXPECT_EQ(perspdistfield(c.text), c.stored);
    EXPECT_EQ(wxgen.viewdist, c.stored ? c.distance : 40);
    EXPECT_EQ(wxgen.modified, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_TRUE(ui.shown.empty());
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Perspective distance less than 5 A");
      EXPECT_EQ(ui.shown[0].caption, "Warning");
    }
  }
}

// ---- rescale

TEST(Rescale, PercentFieldUpAndDown) {
  // Up gives 1 + p/100 and down gives its reciprocal, so one step up and one down with the same
  // percentage cancel: 100 gives 2 and 0.5. An empty field means 5 percent; text without a number
  // means 0 percent, a factor of 1.
  const struct {
    const char* percent;
    bool up;
    double factor;
  } cases[] = {{"", true, 1.05}, {"", false, 1 / 1.05}, {"100", true, 2}, {"100", false, 0.5},
               {"  20.00", true, 1.2}, {"abc", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.percent + "\" " + (c.up ? "up" : "down"));
    BcGuard guard;
    wxgen.scalemode = 0;
    wxgen.rescale = 1;
    wxgen.scrscale = 10;
    wxgen.modified = 0;
    EXPECT_DOUBLE_EQ(rescalefactor(c.percent, c.up), c.factor);
    // The factor is also left in the global pc. applyrescale() takes no argument, so
    // rescalefactor() has to run first.
    EXPECT_DOUBLE_EQ(pc, c.factor);
    applyrescale();
    EXPECT_DOUBLE_EQ(wxgen.rescale, c.factor);
    EXPECT_DOUBLE_EQ(wxgen.scrscale, 10 * c.factor) << "the screen scale times the new rescale factor";
    EXPECT_EQ(wxgen.modified, 0) << "the caller marks it";
  }
}

TEST(Rescale, FixedScaleModeScalesTheThreeFactors) {
  BcGuard guard;
  // In this mode the three fix factors carry the scale and the working scales are derived from
  // them. The 100 percent step below doubles each factor.
  wxgen.scalemode = 2;
  wxgen.rescale = 1;
  wxgen.fixscrscale = 0.5;
  wxgen.fixprscale = 0.25;
  wxgen.fixpenscale = 2;
  wxgen.devdpi = 72;
  wxgen.scaledpi = 300;
  wxgen.ppunits = 1016;
  (void)rescalefactor("100", true);
  applyrescale();
  EXPECT_DOUBLE_EQ(wxgen.fixscrscale, 1.0);
  EXPECT_DOUBLE_EQ(wxgen.fixprscale, 0.5);
  EXPECT_DOUBLE_EQ(wxgen.fixpenscale, 4);
  // Each working scale is its doubled factor times a device value: 1.0 * 72 = 72, 0.5 * 300 = 150
  // and 4 * 1016 = 4064.
  EXPECT_DOUBLE_EQ(wxgen.scrscale, 72);
  EXPECT_DOUBLE_EQ(wxgen.prscale, 150);
  EXPECT_DOUBLE_EQ(wxgen.penscale, 4064);
  EXPECT_DOUBLE_EQ(wxgen.rescale, 1) << "the rescale factor is not the fixed mode's";
}

TEST(Rescale, APercentOfMinusHundredOrLessKeepsTheScale) {
  // At -100 percent the up factor would be 1 - 1 = 0 and the down factor 1 / 0. Applying either
  // would lose the scale for good, so both directions must leave it as it was.
  for (bool up : {true, false}) {
    BcGuard guard;
    wxgen.scalemode = 0;
    wxgen.rescale = 1;
    wxgen.scrscale = 10;
    (void)rescalefactor("-100", up);
    applyrescale();
    EXPECT_EQ(wxgen.rescale, 1) << up;
    EXPECT_EQ(wxgen.scrscale, 10) << up;
  }
}

// ---- clinographic view

TEST(ClinoToggle, TwiceBringsTheOrientationBack) {
  BcGuard guard;
  bc.ngnatom = 0;
  // Starting from the identity, the orientation after the first toggle must equal the clinographic
  // matrix itself.
  rdiag(wxgen.rottot);
  rdiag(wxgen.clinomat);
  wxgen.clinoon = 0;
  // A clinographic turn: 18.43 degrees about z, then 9.46 about y (any rotation will do).
  const double a = 18.43 * M_PI / 180, b = 9.46 * M_PI / 180;
  const double rz[3][3] = {{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}};
  const double ry[3][3] = {{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}};
  std::memcpy(bc.clinomat, rz, sizeof rz);
  // The product is left in the second argument, bc.clinomat, which is the matrix the toggle
  // applies and the loops below compare with.
  mmul(ry, bc.clinomat);

  clinotoggle();
  EXPECT_EQ(wxgen.clinoon, 1);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_DOUBLE_EQ(wxgen.clinomat[r][c], bc.clinomat[r][c]);
      EXPECT_NEAR(wxgen.rottot[r][c], bc.clinomat[r][c], 1e-12) << "the view turned by it";
    }
  clinotoggle();
  EXPECT_EQ(wxgen.clinoon, 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The stored matrix is reset to an exact identity, while the orientation is turned back by
      // calculation and so matches only within a tolerance.
      EXPECT_EQ(wxgen.clinomat[r][c], r == c ? 1.0 : 0.0);
      EXPECT_NEAR(wxgen.rottot[r][c], r == c ? 1.0 : 0.0, 1e-8) << "orientation back";
    }
}

// ---- Show All

TEST(ShowAll, ChangedByAHighlightedGroupOrRestoredAtoms) {
  // A change is reported when a group was highlighted (hlgroup not -1) or when the restore altered
  // nxad. The first row has neither and reports none.
  const struct {
    int hlgroup;
    bool restores;  // the question answered so that the deleted atoms come back
    bool changed;
  } cases[] = {{-1, false, false}, {2, false, true}, {-1, true, true}, {0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "group " << c.hlgroup << " restores " << c.restores);
    BcGuard guard;
    bc.gnatommax = 0;  // no generated atoms to record: nxad stays as the restore leaves it
    bc.nxad = 3;
    bc.hlgroup = c.hlgroup;
    wxgen.dirty = 0;
    // The unary plus turns each lambda into a plain function pointer. Without it the two branches
    // would have unrelated closure types and the conditional would not compile.
    void (*restore)() = c.restores ? +[] { bc.nxad = 0; } : +[] {};
    EXPECT_EQ(showallchanged(restore), c.changed);
    // The highlight is dropped and a redraw requested even in the row that reports no change.
    EXPECT_EQ(bc.hlgroup, -1);
    EXPECT_EQ(wxgen.dirty, 1);
  }
}

// ---- Transform and diffraction guards

TEST(DiffractionGuard, OnlyCrystalsWithLatticeTranslations) {
  // Permission needs loaded data, one of the space group, custom or Shubnikov options, cartsym at
  // 0 and all three transoff entries at 0. The last four rows each start from the allowed space
  // group case or break one of its conditions, so every condition is seen to refuse by itself.
  const struct {
    int datastate, symopt, cartsym, transoff[3];
    bool allowed, message;
  } cases[] = {
      {0, SymOption::pointgroup, 0, {0, 0, 0}, false, false},  // no data: nothing at all
      {2, SymOption::spacegroup, 0, {0, 0, 0}, true, false},
      {1, SymOption::custom, 0, {0, 0, 0}, true, false},
      {2, SymOption::shubnikov, 0, {0, 0, 0}, true, false},
      {2, SymOption::pointgroup, 0, {0, 0, 0}, false, true},
      {2, SymOption::nosymmetry, 0, {0, 0, 0}, false, true},
      {2, SymOption::cartesian, 0, {0, 0, 0}, false, true},
      {2, SymOption::spacegroup, 1, {0, 0, 0}, false, true},
      {2, SymOption::spacegroup, 0, {0, 0, 1}, false, true},
      {2, SymOption::spacegroup, 0, {1, 0, 0}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.datastate << " symopt " << c.symopt << " cartsym "
                                      << c.cartsym << " transoff " << c.transoff[0] << c.transoff[1]
                                      << c.transoff[2]);
    BcGuard guard;
    ScopedScriptedUi ui;
    wxgen.datastate = c.datastate;
    bc.symopt = c.symopt;
    bc.cartsym = c.cartsym;
    std::memcpy(bc.transoff, c.transoff, sizeof bc.transoff);
    EXPECT_EQ(diffractionallowed(), c.allowed);
    if (c.message) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Diffraction can only be done on crystals");
      EXPECT_EQ(ui.shown[0].caption, "Message");
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
  }
}

// Four generated atoms all belong to molecule 1, and nvecatoms = 1 makes the last of them a vector
// end point. Tests free single atoms by setting molec to 0. TearDown releases the arrays before
// the guard member is destroyed, because members outlive TearDown.
class GroupsGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    bc.bndoption = Boundary::unitcell;
    bc.nfrag = 1;
    ASSERT_EQ(nalgnatom(4), 1);
    bc.ngnatom = 4;
    bc.nvecatoms = 1;
    // A nonzero leftover, so that the reset to 0 in the permitted case can be seen.
    bc.nmolatoms = 7;
    wxgen.modified = 0;
    for (int i = 0; i < 4; ++i) gnatom[i].molec = 1;
  }
  void TearDown() override { delallpt(); }
  BcGuard guard;
  ScopedScriptedUi ui;
};

TEST_F(GroupsGuard, AnAtomOutsideTheMoleculesLetsTheDialogsRun) {
  // Index 1 is an ordinary atom, not the vector end point at index 3, so it counts as free.
  gnatom[1].molec = 0;
  EXPECT_TRUE(groupsallowed());
  EXPECT_EQ(bc.nmolatoms, 0);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(wxgen.modified, 0);
}

// The first row has a free atom, so only the fragment count can be the reason for refusal. In the
// third row the free atom is index 3, but just 4 - 1 = 3 atoms, indices 0 to 2, are candidates for
// a group.
TEST_F(GroupsGuard, RefusedWithItsMessageAndMarkedModified) {
  const struct {
    int bndoption, nfrag, freeatom;  // freeatom: a generated atom outside the molecules, -1 none
    const char* message;
  } cases[] = {
      {Boundary::inputatoms, 2, 1, "Groups cannot be located when multiple fragments are present"},
      {Boundary::unitcell, 1, -1, "All atoms are already in groups or molecules"},
      {Boundary::unitcell, 1, 3, "All atoms are already in groups or molecules"},  // a vector end point
      {Boundary::inputatoms, 1, -1, "All atoms are already in groups or molecules"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The fixture's message list is shared by all rows and must be emptied to count one box per
    // row.
    ui.clear();
    wxgen.modified = 0;
    bc.bndoption = c.bndoption;
    bc.nfrag = c.nfrag;
    for (int i = 0; i < 4; ++i) gnatom[i].molec = i == c.freeatom ? 0 : 1;
    EXPECT_FALSE(groupsallowed());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(wxgen.modified, 1);
  }
}

TEST(TransformGuards, MultipleStructuresAndGeneratedToInput) {
  BcGuard guard;
  ScopedScriptedUi ui;
  // With generated atoms not yet converted, multiple structures are refused while the conversion
  // goes ahead unasked. Setting Boundary::inputatoms below reverses both: the first is allowed and
  // the second asks.
  bc.bndoption = Boundary::unitcell;
  EXPECT_FALSE(mulstrallowed());
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Main structure must be 'Input=generated' to do multiple structures - convert with 'Generated to "
            "Input' item in the Transform Menu");
  ui.clear();
  EXPECT_TRUE(gentoinpallowed()) << "first conversion: no question";
  EXPECT_TRUE(ui.shown.empty());

  bc.bndoption = Boundary::inputatoms;
  EXPECT_TRUE(mulstrallowed());
  // The user's answer alone decides whether a repeated conversion goes ahead.
  for (int answer : {MB_OK, MB_CANCEL}) {
    ui.clear();
    ui.answers = {answer};
    EXPECT_EQ(gentoinpallowed(), answer == MB_OK);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Conversion of generated to input atoms has already been performed - repeat only to remove "
              "non-plotting atoms  or to make current orientation permanent");
    EXPECT_EQ(ui.shown[0].caption, "");
    EXPECT_EQ(ui.shown[0].style & (MB_OK | MB_CANCEL), MB_OK | MB_CANCEL);
  }
}

// Each field is corrected separately. A negative position becomes 0 and one above 1000 becomes 20;
// a width or height outside 100 to 4000 falls back to 600 or 400. The limits themselves pass
// unchanged, and so does the open flag.
TEST(PatternWindow, StoredRectangleClamped) {
  const struct {
    _winpos in, out;
  } cases[] = {
      {{-5, 2000, 50, 5000, 1}, {0, 20, 600, 400, 1}},
      {{0, 1000, 100, 4000, 0}, {0, 1000, 100, 4000, 0}},
      {{1001, -1, 99, 4001, 0}, {20, 0, 600, 400, 0}},
      {{300, 200, 640, 480, 0}, {300, 200, 640, 480, 0}},
  };
  for (const auto& c : cases) {
    const _winpos r = clamppatternrect(c.in);
    EXPECT_EQ(r.x, c.out.x);
    EXPECT_EQ(r.y, c.out.y);
    EXPECT_EQ(r.width, c.out.width);
    EXPECT_EQ(r.height, c.out.height);
    EXPECT_EQ(r.open, c.out.open);
  }
}

// ---- fragments bar

// Two fragments of Cartesian input atoms: atoms 1-2 and 3-5.
class FragmentsBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(nalinat(5), 1);
    bc.natom = 5;
    for (int i = 0; i < 5; ++i) {
      const double p[3] = {1.0 + i, 2.0 * i, -1.0 * i};
      std::memcpy(inat[i].xyz, p, sizeof p);
    }
    int cap = 0;
    // The new entries are expected to start zeroed: SetUp never sets vecs or vecc, yet the tests
    // count on them being 0. The capacity reported through cap must be kept in bc.fragcap.
    frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), cap, 2));
    ASSERT_NE(frag, nullptr);
    bc.fragcap = cap;
    bc.nfrag = 2;
    bc.bndoption = Boundary::unitcell;
    // Atom ranges count from 1 and include both ends, so fragment 2 covers inat[2] to inat[4].
    frag[0].first = 1, frag[0].last = 2;
    frag[1].first = 3, frag[1].last = 5;
    for (int k = 0; k < 2; ++k) {
      rdiag(frag[k].mat1);
      rdiag(frag[k].mat2);
      rdiag(frag[k].xrac);
    }
    // The two matrices are inverses of each other. xxmi takes a Cartesian shift to the fragment's
    // own axes, so a shift of 3 along y becomes 1.
    const double xxm[3][3] = {{2, 0, 0}, {0, 3, 0}, {0, 0, 1}};
    const double xxmi[3][3] = {{0.5, 0, 0}, {0, 1.0 / 3, 0}, {0, 0, 1}};
    std::memcpy(frag[1].xxm, xxm, sizeof xxm);
    std::memcpy(frag[1].xxmi, xxmi, sizeof xxmi);
    // This is the mean of atoms 3 to 5, at (3, 4, -2), (4, 6, -3) and (5, 8, -4), and it coincides
    // with atom 4.
    const double rotcen[3] = {4, 6, -3};
    std::memcpy(frag[1].rotcen, rotcen, sizeof rotcen);
    std::memcpy(frag[1].center, rotcen, sizeof rotcen);
    rdiag(wxgen.clinomat);
    rdiag(wxgen.rottot);
    for (int i = 0; i < 5; ++i) std::memcpy(before[i], inat[i].xyz, sizeof before[i]);
    // The current fragment starts as the first, so a successful command on the second visibly
    // changes it.
    bc.curfrag = 1;
    bc.newextent = 0;
  }
  void TearDown() override { delallpt(); }
  void expectfirstfragmentstays() {
    for (int i = 0; i < 2; ++i) expectvec(inat[i].xyz, before[i][0], before[i][1], before[i][2], 0, "fragment 1");
  }
  BcGuard guard;
  double before[5][3];
};

TEST_F(FragmentsBar, TranslateAlongBMovesFragmentTwoAlongItsRow) {
  // The selection counts from 0, so 1 means fragment 2, whereas bc.curfrag counts from 1 and
  // becomes 2.
  ASSERT_TRUE(fragtranslate(4, 1, 2.0));
  for (int i = 2; i < 5; ++i)
    expectvec(inat[i].xyz, before[i][0], before[i][1] + 2, before[i][2], 1e-12, "fragment 2: y + 2");
  expectfirstfragmentstays();
  // The Cartesian shift of 2 along y is divided by the axis scale 3, giving 2/3; vecc keeps the
  // unscaled 2.
  expectvec(frag[1].vecs, 0, 2.0 / 3, 0, 1e-6, "vecs along the fragment's axes");
  expectvec(frag[1].vecc, 0, 2, 0, 1e-12, "vecc");
  // The rotation centre has to travel with the atoms, from y = 6 to 8, or a later turn would swing
  // them about the old place.
  expectvec(frag[1].rotcen, 4, 8, -3, 1e-12, "rotcen");
  expectvec(frag[1].center, 4, 8, -3, 1e-12, "center");
  EXPECT_EQ(bc.curfrag, 2);
  EXPECT_EQ(bc.axinitflag, 1);
  EXPECT_EQ(bc.newextent, 1);
}

TEST_F(FragmentsBar, CartesianMoveTurnsWithTheViewOfAMultiFragmentInputStructure) {
  // Input atoms together with two fragments make the move follow the view, so the shift goes
  // through rottot first.
  bc.bndoption = Boundary::inputatoms;
  const double quarter[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};  // rows: x to y, y to -x
  std::memcpy(wxgen.rottot, quarter, sizeof quarter);
  ASSERT_TRUE(fragtranslate(0, 1, 1.5));
  // The matrix sends (1.5, 0, 0) to (0, -1.5, 0). On the fragment's axes that is -1.5 / 3 = -0.5.
  expectvec(wxgen.wvec, 0, -1.5, 0, 1e-12, "rottot x (1.5, 0, 0)");
  expectvec(inat[2].xyz, before[2][0], before[2][1] - 1.5, before[2][2], 1e-12, "atom 3");
  expectvec(frag[1].vecs, 0, -0.5, 0, 1e-12, "vecs");
}

// Apart from the zero and nan distances, the rows use selections just outside 0 to 1 and an axis
// just past 5. A refused call must leave atoms, vecc and newextent untouched.
TEST_F(FragmentsBar, NothingMovesForAZeroDistanceOrAMissingFragment) {
  const struct {
    int axis, selection;
    double distance;
  } cases[] = {{4, 1, 0.0}, {0, 2, 1.0}, {0, -1, 1.0}, {6, 1, 1.0}, {1, 1, std::nan("")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.axis << " " << c.selection << " " << c.distance);
    EXPECT_FALSE(fragtranslate(c.axis, c.selection, c.distance));
    for (int i = 0; i < 5; ++i) expectvec(inat[i].xyz, before[i][0], before[i][1], before[i][2], 0, "atoms");
    expectvec(frag[1].vecc, 0, 0, 0, 0, "vecc");
    EXPECT_EQ(bc.newextent, 0);
  }
}

TEST_F(FragmentsBar, RangesPastTheInputAtomsAreClamped) {
  // The range 0 to 400 is cut to 1 to 5, so this move shifts all five atoms, the first fragment's
  // included.
  frag[1].first = 0;
  frag[1].last = 400;  // from a damaged file
  ASSERT_TRUE(fragtranslate(2, 1, 1.0));
  for (int i = 0; i < 5; ++i) expectvec(inat[i].xyz, before[i][0], before[i][1], before[i][2] + 1, 0, "atom");
  frag[1].first = 1;
  frag[1].last = 400;
  ASSERT_TRUE(fragrotate(0, 1, 90));  // no overrun in the turn either
}

TEST_F(FragmentsBar, RotateTurnsOnlyTheChosenFragmentsInputAtoms) {
  bc.fragonly = 0;
  // The selected fragment turns about its own rotcen, and the view matrix is not involved.
  ASSERT_TRUE(fragrotate(0, 1, 90));  // button 0: about the screen normal (depth, x)
  EXPECT_EQ(bc.fragonly, 0u);
  EXPECT_EQ(bc.curfrag, 2);
  EXPECT_EQ(bc.axinitflag, 1);
  EXPECT_EQ(bc.newextent, 1);
  expectfirstfragmentstays();
  for (int i = 2; i < 5; ++i) {
    // About x through rotcen (4, 6, -3): (y, z) - centre turns by 90 degrees, x stays.
    const double dy = before[i][1] - 6, dz = before[i][2] + 3;
    const double len = std::hypot(dy, dz);
    const double gy = inat[i].xyz[1] - 6, gz = inat[i].xyz[2] + 3;
    EXPECT_NEAR(inat[i].xyz[0], before[i][0], 1e-12);
    EXPECT_NEAR(std::hypot(gy, gz), len, 1e-7) << "a turn (rotmat keeps to about 1e-9)";
    // A zero dot product with equal lengths means 90 degrees in either direction. Atom 3 starts at
    // (-2, 1) from the centre and may end at (1, 2) or (-1, -2). Atom 4 sits on the centre and
    // stays there.
    EXPECT_NEAR(dy * gy + dz * gz, 0, 1e-6) << "a quarter turn";
  }
  double id[3][3];
  rdiag(id);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(wxgen.rottot[r][c], id[r][c]) << "the view stays";
  // Button 1 turns it back.
  ASSERT_TRUE(fragrotate(1, 1, 90));
  // Buttons 0 and 1 turn in opposite senses about the same axis, so equal angles cancel within
  // rounding.
  for (int i = 2; i < 5; ++i) expectvec(inat[i].xyz, before[i][0], before[i][1], before[i][2], 1e-6, "back");
}

TEST_F(FragmentsBar, RotationRefusedForAMissingFragmentOrButton) {
  // Two pairs have a valid button with a missing fragment, and two a valid fragment with a missing
  // button, so each check is tried alone.
  for (auto [button, selection] : {std::pair{0, 2}, std::pair{0, -1}, std::pair{6, 0}, std::pair{-1, 0}}) {
    EXPECT_FALSE(fragrotate(button, selection, 90)) << button << " " << selection;
    // Refusal has to come before the current fragment is changed.
    EXPECT_EQ(bc.curfrag, 1);
  }
  for (int i = 0; i < 5; ++i) expectvec(inat[i].xyz, before[i][0], before[i][1], before[i][2], 0, "atoms");
}

// ---- OpenGL canvas

TEST(GlPaintRule, RenderWhenDirtyKeepOnlyOutsideMotion) {
  // A dirty picture is rendered, and kept only with the button up, no motion and a mode other than
  // glquad. A clean one is copied from the kept bitmap, even while the button is down. A clean one
  // without a bitmap is reported missing.
  const struct {
    int dirty;
    unsigned char leftdown;
    int inmotion, drawmode;
    bool havebitmap;
    GlPaint paint;  // render, keep, copy, missing
    int dirtyafter;
  } cases[] = {
      {1, 0, 0, DrawMode::glsingle, false, {true, true, false, false}, 1},
      {1, 0, 0, DrawMode::glpair, true, {true, true, false, false}, 1},
      {1, 1, 0, DrawMode::glsingle, true, {true, false, false, false}, 1},  // dragging
      {1, 0, 1, DrawMode::glsingle, true, {true, false, false, false}, 1},  // animation
      {1, 0, 0, DrawMode::glquad, true, {true, false, false, false}, 1},    // quad-buffered stereo
      {0, 0, 0, DrawMode::glsingle, true, {false, false, true, false}, 0},
      {0, 1, 0, DrawMode::glsingle, true, {false, false, true, false}, 0},
      {0, 0, 0, DrawMode::glsingle, false, {false, false, false, true}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dirty " << c.dirty << " leftdown " << int(c.leftdown) << " inmotion "
                                      << c.inmotion << " mode " << c.drawmode << " bitmap " << c.havebitmap);
    BcGuard guard;
    ScopedScriptedUi ui;
    wxgen.dirty = c.dirty;
    wxgen.leftdown = c.leftdown;
    wxgen.inmotion = c.inmotion;
    wxgen.drawmode = c.drawmode;
    wxgen.inanim = 0;
    EXPECT_EQ(glpaintstep(c.havebitmap), c.paint);
    // Rendering leaves the flag at 1. In the missing case it goes from 0 to 1, so the next paint
    // renders instead of looking for a bitmap again.
    EXPECT_EQ(wxgen.dirty, c.dirtyafter);
    EXPECT_TRUE(ui.shown.empty()) << "no box from a paint";
    EXPECT_EQ(!ui.logged.empty(), c.paint.missing) << "the missing picture goes to the log";
  }
}

}  // namespace
