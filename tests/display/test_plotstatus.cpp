// Non-plotting generated atoms: the plotting-status entries after OK, restoring all of them,
// and the options of the calculation output.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "display/plotstatus.h"
#include "tests/calc/calcfixture.h"

namespace {

// Drives applyplotstat and restoreatoms through a scripted message box and checks what they leave
// in the global records. The four numbers passed are start, end, action and the value stored in
// bc.interbomode; action 3 marks a range, 2 restores it, 1 restores all and 0 only ends the
// dialog. A non-plotting atom is a negative plotcode, so marking and restoring change the sign and
// keep the size. nonplotlist then gathers the keys of the negative ones into bc.xad. As gnatom and
// bc outlive a test, the structure is made fresh before and after each one.
class PlotStatus : public ::testing::Test {
 protected:
  void SetUp() override { calctest::freshstructure(); }
  void TearDown() override { calctest::freshstructure(); }
  // Generated atoms with these plot codes, keys 1, 2, ...
  static void atoms(const std::vector<int>& codes) {
    // A fatal assertion needs a function returning void, which is why the helper returns nothing.
    ASSERT_TRUE(nalgnatom(static_cast<int>(codes.size())));
    for (size_t i = 0; i < codes.size(); ++i) {
      gnatom[i] = _gnatom{};
      gnatom[i].plotcode = codes[i];
      // Keys run from 1 like the atom numbers of the dialog, so the atom at index 1 is listed as
      // 2.
      gnatom[i].key = static_cast<double>(i + 1);
    }
    bc.ngnatom = static_cast<int>(codes.size());
  }
  static std::vector<int> codes() {
    std::vector<int> c;
    for (int i = 0; i < bc.ngnatom; ++i) c.push_back(gnatom[i].plotcode);
    return c;
  }
  ScopedScriptedUi ui;
};

TEST_F(PlotStatus, MarkingAndRestoringASequence) {
  atoms({1, 2, 0, -3, 1, 1});
  // Mark 2 to 5: zero and negative codes stay.
  EXPECT_TRUE(applyplotstat({2, 5, 3, 2}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Mark generated atoms 2 through 5 as non-plotting ?");
  EXPECT_EQ(ui.shown[0].caption, "");
  // Atom 2 turns from 2 to -2 and atom 5 from 1 to -1; atom 4 was negative already and atom 6 lies
  // outside the range.
  EXPECT_EQ(codes(), (std::vector<int>{1, -2, 0, -3, -1, 1}));
  EXPECT_EQ(bc.interbomode, 2);
  EXPECT_EQ(bc.newextent, 1);
  nonplotlist();
  EXPECT_EQ(bc.nxad, 3);
  EXPECT_EQ(std::vector<double>(bc.xad, bc.xad + 3), (std::vector<double>{2, 4, 5}));

  // Restore 4 to the end (40 is more than there are).
  ui.clear();
  // Cleared first, so that the 1 found below can only come from the restore.
  bc.resort = 0;
  // The end 40 is cut to the 6 atoms. Atoms 4 and 5 lose their sign, while atom 2 stays at -2
  // because it lies before the start.
  EXPECT_TRUE(applyplotstat({4, 40, 2, 0}));
  EXPECT_EQ(bc.pstatto, 6);
  EXPECT_EQ(ui.shown[0].text, "Restore generated atoms 4 through 6 to plotting ?");
  EXPECT_EQ(codes(), (std::vector<int>{1, -2, 0, 3, 1, 1}));
  EXPECT_EQ(bc.resort, 1u);

  // A declined question changes no code, and the dialog still ends.
  ui.clear();
  ui.answers = {MB_CANCEL};
  EXPECT_TRUE(applyplotstat({1, 6, 3, 0}));
  EXPECT_EQ(codes(), (std::vector<int>{1, -2, 0, 3, 1, 1}));
}

TEST_F(PlotStatus, TheEndIsFixedAndTheStartChecked) {
  atoms(std::vector<int>(27, 1));
  // The stored end follows from two steps in this order: an end below the start is raised to it,
  // then it is cut to the 27 atoms. INT_MAX with end 0 thus becomes INT_MAX and then 27. The start
  // is stored as entered even when it is refused.
  const struct {
    int start, end, action;
    bool done;
    int storedend;
    const char* shown;
  } cases[] = {
      {5, 0, 3, true, 5, "Mark generated atoms 5 through 5 as non-plotting ?"},
      {5, 3, 0, true, 5, nullptr},
      {5, 40, 0, true, 27, nullptr},
      {0, 4, 2, false, 4, "Start atom number is invalid"},
      {-3, 4, 3, false, 4, "Start atom number is invalid"},
      {28, 40, 0, false, 27, "Start atom number is invalid"},
      {INT_MAX, 0, 3, false, 27, "Start atom number is invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    ui.clear();
    // Cancelling keeps the one valid marking case from changing a code, so all 27 must still be 1
    // after the loop.
    ui.answers = {MB_CANCEL};
    EXPECT_EQ(applyplotstat({c.start, c.end, c.action, 1}), c.done);
    EXPECT_EQ(bc.pstatfrom, c.start);
    EXPECT_EQ(bc.pstatto, c.storedend);
    EXPECT_EQ(bc.pstataction, c.action);
    EXPECT_EQ(bc.interbomode, 1);
    if (c.shown) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.shown);
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
  }
  EXPECT_EQ(codes(), std::vector<int>(27, 1));
}

TEST_F(PlotStatus, NoGeneratedAtoms) {
  bc.ngnatom = 0;
  // Action 1 is left out because it takes no range: it succeeds below even with start 0.
  for (int action : {0, 2, 3}) {
    ui.clear();
    EXPECT_FALSE(applyplotstat({1, 1, action, 0}));
    EXPECT_EQ(ui.shown.at(0).text, "Start atom number is invalid");
  }
  // A count the array cannot hold is not followed.
  bc.ngnatom = 5;
  ui.clear();
  EXPECT_FALSE(applyplotstat({1, 5, 3, 0}));
  // A list count left over from before must end at 0 once restoring all is accepted, although no
  // atom record backs it.
  bc.nxad = 2;
  ui.answers = {MB_OK};
  EXPECT_TRUE(applyplotstat({1, 1, 1, 0}));
  EXPECT_EQ(bc.nxad, 0);
}

TEST_F(PlotStatus, RestoreAllAsksWithTheCountItIsGiven) {
  atoms({-1, 2, -3, 0});
  bc.nmolfound = 4;
  bc.noldnplot = 3;
  nonplotlist();
  ASSERT_EQ(bc.nxad, 2);
  ui.answers = {MB_CANCEL};
  restoreatoms();
  EXPECT_EQ(ui.shown[0].text, "There are 2 non-plotting atoms - restore all to plotting ?");
  EXPECT_EQ(codes(), (std::vector<int>{-1, 2, -3, 0}));
  EXPECT_EQ(bc.nxad, 2);
  EXPECT_EQ(bc.nmolfound, 4);
  // noldnplot is cleared even on Cancel, whereas nmolfound, the codes and the list change only
  // when the question is accepted.
  EXPECT_EQ(bc.noldnplot, 0);

  ui.clear();
  bc.noldnplot = 3;
  restoreatoms();
  EXPECT_EQ(codes(), (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(bc.nxad, 0);
  EXPECT_EQ(bc.nmolfound, 0);
  EXPECT_EQ(bc.noldnplot, 0);

  // Through the dialog's action: the notice when none is hidden, and the dialog ends.
  ui.clear();
  bc.resort = 0;
  bc.newextent = 0;
  EXPECT_TRUE(applyplotstat({0, 0, 1, 0}));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "There are no non-plotting atoms");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(bc.resort, 1u);
  EXPECT_EQ(bc.newextent, 1);
}

TEST_F(PlotStatus, CalculationOutputBoxesAndBack) {
  // A nonzero entry switches its output off, so the 7 unchecks the faces box and comes back as a
  // plain 1.
  const int noprint[6] = {7, 0, 1, 0, 0, 0};
  std::copy(noprint, noprint + 6, bc.noprint);
  bc.listangles = 2;
  bc.interfrag = 5;
  bc.calcout = 2;
  CalcOutFields f = calcoutfields();
  EXPECT_FALSE(f.faces);
  EXPECT_TRUE(f.cellcrystal);
  EXPECT_FALSE(f.cellcartesian);
  EXPECT_TRUE(f.allatoms && f.polyhedra && f.bonds && f.angles && f.interfrag);
  // The radio choice is listangles less one: 2 shows as item 1. Storing adds the one again, but
  // only while the angles box is checked, and writes 0 otherwise.
  EXPECT_EQ(f.which, 1);
  EXPECT_EQ(f.output, 2);
  storecalcout(f);
  EXPECT_EQ(std::vector<int>(bc.noprint, bc.noprint + 6), (std::vector<int>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(bc.listangles, 2);
  EXPECT_EQ(bc.interfrag, 1u);

  bc.listangles = 0;
  f = calcoutfields();
  EXPECT_FALSE(f.angles);
  EXPECT_EQ(f.which, 0);
  f.which = 1;  // the radio box alone does not list angles
  f.bonds = false;
  f.output = 0;
  storecalcout(f);
  EXPECT_EQ(bc.listangles, 0);
  EXPECT_EQ(bc.noprint[5], 1);
  EXPECT_EQ(bc.calcout, 0);
  f.angles = true;
  f.which = 0;
  storecalcout(f);
  EXPECT_EQ(bc.listangles, 1);
}

}  // namespace
