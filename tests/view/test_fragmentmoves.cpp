// The rules of the fragment dialogs: the list rows and the selection they keep, the texts of
// the Revise dialog, the translation entries with their refusals, the moves and their totals,
// the carry of screen directions into the frame of the input atoms, and the rotation centre
// with the average of the atoms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "tests/calc/bondfixture.h"
#include "tests/support/bcguard.h"
#include "tests/view/fragmentfixture.h"
#include "view/fragmentdialogs.h"

namespace fragmentmoves {

using fragfix::makefragments;
using fragfix::turnview;

class FragmentMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::inputasgenerated();
    makefragments({2, 3, 2});
    bc.curfrag = 2;
    // The view shows the input atoms as they are.
    rdiag(bc.oriinit);
    rdiag(wxgen.rottot);
  }
  void TearDown() override { calctest::freshstructure(); }
  std::string lastmessage() const { return ui.shown.empty() ? "" : ui.shown.back().text; }

  BcGuard guard;
  ScopedScriptedUi ui;
};

TEST_F(FragmentMoves, ListRowsAndTheSelectionTheyKeep) {
  const std::vector<std::string> rows = fragmentrows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "   1   M part 1");
  EXPECT_EQ(rows[2], "   3   M part 3");
  EXPECT_STREQ(fragmentheading, "  No.   Title");
  // A row left by another list dialog that this list does not have: the first row.
  for (auto [stored, shown] : {std::pair{5, 0}, std::pair{-1, 0}, std::pair{2, 2}, std::pair{3, 0}}) {
    bc.listsel = stored;
    EXPECT_EQ(fragmentlistrow(3), shown) << stored;
    EXPECT_EQ(bc.listsel, shown);
  }
  bc.nfrag = 0;
  EXPECT_EQ(fragmentrows().size(), 1u) << "no count is one fragment";
  EXPECT_EQ(bc.nfrag, 1);
}

TEST_F(FragmentMoves, ReviseTexts) {
  const ReviseTexts t = revisetexts(frag[1]);
  EXPECT_EQ(t.range, "Start and end atoms:     3      5");
  EXPECT_EQ(t.cartesian, "Displacement vector - Cartesian:         0.125   0.000   0.500");
  EXPECT_EQ(t.structure, "Displacement vector - structure axes:    1.000   2.000   3.000");
  EXPECT_EQ(t.centre, "Center point (Cartesian):                1.000   1.000   2.000");
  EXPECT_EQ(fragmentnumbertext(), "2 of 3");
  // Shown at single precision: 0.036500001 is 0.036 there (as a double it would round up).
  frag[1].vecc[0] = 0.036500001;
  EXPECT_EQ(revisetexts(frag[1]).cartesian, "Displacement vector - Cartesian:         0.036   0.000   0.500");
  storefragmenttitle(frag[1], std::string(100, 'x'));
  EXPECT_EQ(std::string(frag[1].title), std::string(80, 'x'));
}

TEST_F(FragmentMoves, TranslationEntriesAndTheirRefusals) {
  // Every opening: distance 1, the Cartesian kind, the stored vectors.
  bc.trandist = 7;
  bc.trancart[0] = 2;
  const TranslateEntries opening = openingtranslation();
  EXPECT_EQ(opening.distance, 1.0);
  EXPECT_EQ(opening.kind, translatecartesian);
  EXPECT_EQ(opening.cartesian[0], 2.0);
  struct Case {
    TranslateEntries e;
    const char* message;  // "" stored
  };
  const Case cases[] = {
      {{1, {0, 0, 0}, {1, 0, 0}, translatecartesian}, "All vector components are zero"},
      {{0, {0, 0, 1}, {1, 0, 0}, translatecartesian}, "Distance is zero"},
      {{1, {0, 0, 1}, {0, 0, 0}, translatestructure}, "All vector components are zero"},
      {{0, {0, 0, 0}, {1, 0, 0}, translatestructure}, ""},  // the distance is not tested
      {{-10, {3, 4, 0}, {0, 0, 1}, translatecartesian}, ""},
  };
  for (const Case& c : cases) {
    ui.clear();
    bc.trandist = 99;
    const bool stored = storetranslation(c.e);
    EXPECT_EQ(stored, c.message[0] == 0) << c.message;
    EXPECT_EQ(lastmessage(), c.message);
    if (stored) {
      EXPECT_EQ(bc.trandist, c.e.distance);
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bc.trancart[k], c.e.cartesian[k]);
        EXPECT_EQ(bc.transtruc[k], c.e.structure[k]);
      }
    } else {
      EXPECT_EQ(bc.trandist, 99.0) << "nothing stored";
    }
  }
  EXPECT_STREQ(translatequestion(translatecartesian), "Translate on Cartesian vector ?");
  EXPECT_STREQ(translatequestion(translatestructure), "Translate on structure vector ?");
}

TEST_F(FragmentMoves, MovesAndTheirTotals) {
  _frag& f = frag[1];
  const std::vector<_inat> start(inat, inat + 7);
  const double rotcen0[3] = {f.rotcen[0], f.rotcen[1], f.rotcen[2]};
  zerotranslation(f);
  // (3, 4, 0) with -10: d = (-6, -8, 0).
  ASSERT_TRUE(storetranslation({-10, {3, 4, 0}, {0, 0, 1}, translatecartesian}));
  const Vec3 step = cartesianstep();
  EXPECT_EQ(step, Vec3(-6, -8, 0));
  const FragmentMove m = storedmove(translatecartesian, f);
  EXPECT_NEAR(m.d.x, -6, 1e-12);
  EXPECT_NEAR(m.d.y, -8, 1e-12);
  EXPECT_NEAR(m.s.x, -6 / 3.0, 1e-12) << "along the axes of the fragment's cell (3, 0, 0)";
  EXPECT_NEAR(m.s.y, -8 / 3.0, 1e-12);
  translatefragment(f, m);
  for (int i = 2; i < 5; ++i) {
    EXPECT_NEAR(inat[i].xyz[0], start[i].xyz[0] - 6, 1e-12);
    EXPECT_NEAR(inat[i].xyz[1], start[i].xyz[1] - 8, 1e-12);
  }
  EXPECT_EQ(std::memcmp(inat, start.data(), sizeof(_inat) * 2), 0) << "the first fragment stays";
  EXPECT_EQ(std::memcmp(inat + 5, start.data() + 5, sizeof(_inat) * 2), 0) << "the third too";
  EXPECT_NEAR(f.rotcen[0], rotcen0[0] - 6, 1e-12);
  EXPECT_NEAR(f.center[1], rotcen0[1] - 8, 1e-12);
  EXPECT_EQ(cartesianlocation(f), "Location - Cartesian:         -6.000  -8.000   0.000");
  EXPECT_EQ(structurelocation(f), "Location - structure axes:    -2.000  -2.667   0.000");
  EXPECT_EQ(wxgen.wvec[0], m.d.x) << "the move is left in the work vectors";
  EXPECT_EQ(bc.tvec1[1], m.s.y);

  // Structure vector (1, 0, 0) with 1: by the cell's row a, and (1, 0, 0) on the totals.
  ASSERT_TRUE(storetranslation({1, {0, 0, 1}, {1, 0, 0}, translatestructure}));
  const FragmentMove a = storedmove(translatestructure, f);
  EXPECT_EQ(a.d, Vec3::from(f.xxm[0]));
  EXPECT_EQ(a.s, Vec3(1, 0, 0));
  translatefragment(f, a);
  EXPECT_NEAR(f.vecs[0], -2.0 + 1, 1e-12);
  EXPECT_NEAR(inat[2].xyz[0], start[2].xyz[0] - 6 + 3, 1e-12);

  // Remove Previous: back to the zero point, the totals 0.
  translatefragment(f, removalmove(f));
  for (int i = 2; i < 5; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], start[i].xyz[k], 1e-12);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(f.rotcen[k], rotcen0[k], 1e-12);
    EXPECT_NEAR(f.vecc[k], 0, 1e-12);
    EXPECT_NEAR(f.vecs[k], 0, 1e-12);
  }
  // Set Zero, then Remove Previous: nothing moves.
  translatefragment(f, storedmove(translatestructure, f));
  const std::vector<_inat> moved(inat, inat + 7);
  zerotranslation(f);
  translatefragment(f, removalmove(f));
  EXPECT_EQ(std::memcmp(inat, moved.data(), sizeof(_inat) * 7), 0);
}

TEST_F(FragmentMoves, ScreenDirectionsAreCarriedIntoTheInputFrame) {
  turnview();
  // Whatever the number of fragments, the step along the screen's x is carried so that, once
  // placed by the view, the atoms move along the screen's x.
  for (int fragments : {3, 1}) {
    bc.nfrag = fragments;
    bc.curfrag = 1;
    _frag& f = frag[0];
    ASSERT_TRUE(storetranslation({1, {1, 0, 0}, {0, 0, 1}, translatecartesian}));
    const FragmentMove m = storedmove(translatecartesian, f);
    double view[3][3];
    inputframe(view);
    const Vec3 seen = transpose(Mat33::from(view)) * m.d;
    EXPECT_NEAR(seen.x, 1, 1e-12) << fragments;
    EXPECT_NEAR(seen.y, 0, 1e-12);
    EXPECT_NEAR(m.d.y, -1, 1e-6) << "the input frame is turned back (by rotmat's turn of 90 degrees to 1e-7)";
    // The centre of the view frame moves as the screen shows the step.
    const Vec3 centre = Vec3::from(f.center);
    translatefragment(f, m);
    EXPECT_NEAR(f.center[0], centre.x + 1, 1e-12);
    EXPECT_NEAR(f.center[1], centre.y, 1e-12);
  }
  // The centre typed in the view frame is the rotation centre carried into the input frame.
  _frag& f = frag[0];
  f.center[0] = 1;
  f.center[1] = f.center[2] = 0;
  centretoinput(f);
  EXPECT_NEAR(f.rotcen[0], 0, 1e-6);
  EXPECT_NEAR(f.rotcen[1], -1, 1e-6);
  EXPECT_NEAR(f.rotcen[2], 0, 1e-6);
  // Placed by the view, it is the centre again.
  double view[3][3];
  inputframe(view);
  const Vec3 back = transpose(Mat33::from(view)) * Vec3::from(f.rotcen);
  EXPECT_NEAR(back.x, 1, 1e-14);
  EXPECT_NEAR(back.y, 0, 1e-14);
}

TEST_F(FragmentMoves, TheAverageNeedsACalculation) {
  EXPECT_EQ(averagetext(frag[1]), "(calculate first)");
  Vec3 average;
  EXPECT_FALSE(fragmentaverage(frag[1], average));
  atomin();
  ASSERT_EQ(bc.ngnatom, 7);
  ASSERT_TRUE(fragmentaverage(frag[1], average));
  double sum[3] = {0, 0, 0};
  for (int i = 2; i < 5; ++i)
    for (int k = 0; k < 3; ++k) sum[k] += bc.gnxyz[i][k];
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(average[k], sum[k] / 3) << k;
  EXPECT_EQ(averagetext(frag[1]), "   0.7500  -1.5000   0.6250");
  // A fragment of one atom: its place; one read in and not calculated: none.
  frag[2].last = frag[2].first;
  ASSERT_TRUE(fragmentaverage(frag[2], average));
  EXPECT_EQ(average, Vec3::from(bc.gnxyz[5]));
  frag[2].last = 9;
  EXPECT_EQ(averagetext(frag[2]), "(calculate first)");
  frag[2].last = frag[2].first - 1;
  EXPECT_EQ(averagetext(frag[2]), "(no atoms)");
  setdefaultorientation(frag[1]);
  EXPECT_EQ(Mat33::from(frag[1].xrac).row(2), Vec3(0, 0, 1));
}

}  // namespace fragmentmoves
