// Boundary input without a display: the option loop over scripted dialogs, the chooser's
// buttons, the unit-cell faces, the forms list with its per-atom distances, the form editor's
// paging and what the molecule, translation-limits and whole-molecule dialogs write.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/boundaryinput.h"
#include "tests/calc/calcfixture.h"

using namespace calctest;

namespace {

// Each dialog the loop opens takes the next scripted step; the chooser's step returns its
// result. What was opened is kept as text: "chooser 1" (the button checked on entry) or
// "open 3".
class ScriptedDialogs : public BoundaryDialogs {
 public:
  // One entry is used for each dialog opened, in order. Chooser and option dialogs share the same
  // queue, so a script reads like the user's path through the loop.
  std::deque<std::function<int()>> steps;
  std::vector<std::string> opened;

  // The button is noted before the step runs, so the text shows the state the chooser was opened
  // with and not what the step changed.
  int chooser() override {
    opened.push_back("chooser " + std::to_string(chooserbutton(bc.bndoption)));
    return next();
  }
  // An option dialog has no result. Its step works through what it writes into bc, and the number
  // returned is dropped.
  void open(int option) override {
    opened.push_back("open " + std::to_string(option));
    (void)next();
  }

 private:
  // Taking front() from an empty deque is undefined, so a loop that opens more dialogs than
  // expected is reported as a test failure instead.
  int next() {
    if (steps.empty()) {
      ADD_FAILURE() << "no step left";
      return 0;
    }
    auto step = steps.front();
    steps.pop_front();
    return step();
  }
};

// Steps as a user takes them.
std::function<int()> ok() {
  return [] { return 0; };
}
// An option dialog asks for the chooser by leaving bndoption at 0.
std::function<int()> changeoption() {
  return [] {
    bc.bndoption = 0;
    return 0;
  };
}
std::function<int()> choose(int option) {
  return [option] { return option; };
}
// Cancel returns the option in force. It is read when the step runs, not when the script is
// written, so it reflects what the loop has set by then.
std::function<int()> cancelchooser() {
  return [] { return bc.bndoption; };
}

// Set 1 holds the boundary forms and set 0 the display forms. `i` counts from 0, and the number of
// forms is left for the caller to set.
void putform(int set, int i, int h, int k, int l, double dist) {
  infm[set][i].hkl[0] = h;
  infm[set][i].hkl[1] = k;
  infm[set][i].hkl[2] = l;
  infm[set][i].dist = dist;
}

// Form number n gets indices (n, 0, 0) and distance 9 + n, so each form can be recognised after
// deleting, copying or paging.
void boundaryforms(int n) {
  for (int i = 0; i < n; ++i) putform(1, i, i + 1, 0, 0, 10.0 + i);
  bc.nformbnd = n;
}

// Boundary settings are global, so they are reset before and after each test to keep one test's
// option or forms from reaching the next.
class BoundaryInput : public ::testing::Test {
 protected:
  void SetUp() override { freshstructure(); }
  void TearDown() override { freshstructure(); }
  ScopedScriptedUi ui;
  ScriptedDialogs dialogs;
};

const char* mustselect = "A boundary option must be selected - do you want to select no bounds (molecule) ?";
const char* special = "Special boundary condition: Input atoms = generated atoms. Do you want to change ?";

}  // namespace

// ---- the loop

TEST_F(BoundaryInput, OwnDialogOkShowsOneDialog) {
  // An option that has a dialog goes straight to it. The chooser appears only when the dialog asks
  // for a change.
  bc.bndoption = 3;
  dialogs.steps = {ok()};
  getboundary(dialogs);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"open 3"}));
  EXPECT_EQ(bc.bndoption, 3);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BoundaryInput, ChangeOptionThenCancelReturnsToTheSameDialog) {
  bc.bndoption = 2;
  bc.nedge = 12;
  dialogs.steps = {changeoption(), cancelchooser(), ok()};
  getboundary(dialogs);
  // "chooser 1" is the button of option 2. The loop has therefore put the old option back after
  // the step set it to 0, which is also what lets Cancel return to it.
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"open 2", "chooser 1", "open 2"}));
  EXPECT_EQ(bc.bndoption, 2);
  // Cancelling the change brings the option back but not the edges, which are gone after the round
  // trip.
  EXPECT_EQ(bc.nedge, 0);
}

TEST_F(BoundaryInput, NoOptionMustBeSelected) {
  bc.bndoption = 0;
  bc.slicemode = 1;
  // Answers are used in order: No opens the chooser a second time, and Yes then accepts a molecule
  // without bounds.
  ui.answers = {MB_NO, MB_YES};
  dialogs.steps = {cancelchooser(), cancelchooser()};
  getboundary(dialogs);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"chooser -1", "chooser -1"}));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, mustselect);
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(ui.shown[0].style, MB_YES_NO);
  // Option 4 is taken over without opening its dialog, with slice mode cleared and translations
  // off along all three axes.
  EXPECT_EQ(bc.bndoption, 4);
  EXPECT_EQ(bc.slicemode, 0u);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{1, 1, 1}));
}

TEST_F(BoundaryInput, OkWithNothingCheckedAsksToo) {
  bc.bndoption = 0;
  ui.answers = {MB_NO, MB_YES};
  // OK with no button returns 0 and leads to the same question as Cancel. After No, option 5 is
  // valid at once, so the queued Yes is never used.
  dialogs.steps = {choose(0), choose(5), ok()};
  getboundary(dialogs);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"chooser -1", "chooser -1", "open 5"}));
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(bc.bndoption, 5);
}

TEST_F(BoundaryInput, InputAtomsEqualGeneratedAtoms) {
  bc.bndoption = 6;
  ui.answers = {MB_NO};
  // Option 6 has no dialog of its own, only this question. No leaves the loop with the option kept
  // and translations off.
  getboundary(dialogs);
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_TRUE(ui.sawText(special));
  EXPECT_EQ(bc.bndoption, 6);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{1, 1, 1}));

  // Yes: the chooser opens with nothing checked; its Cancel asks the question again.
  ui.clear();
  ui.answers = {MB_YES, MB_NO};
  dialogs.steps = {cancelchooser()};
  getboundary(dialogs);
  EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"chooser -1"}));
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].text, special);
  // Cancel led back to the special question, whose No keeps option 6 as it was before the chooser.
  EXPECT_EQ(bc.bndoption, 6);

  // Yes, then OK in the chooser with nothing checked: the must-select question.
  ui.clear();
  // The first Yes answers the special question and the second the must-select question, which ends
  // in option 4.
  ui.answers = {MB_YES, MB_YES};
  dialogs.steps = {choose(0)};
  getboundary(dialogs);
  EXPECT_TRUE(ui.sawText(mustselect));
  EXPECT_EQ(bc.bndoption, 4);
}

TEST_F(BoundaryInput, DisplayFormsWhenTheOptionChanges) {
  // Two display forms exist at the start. The mode says whether they are independent (1) or absent
  // (2), and the option chosen decides whether they may stay.
  struct Case {
    int option, mode;
    std::deque<int> answers;
    bool asked;
    int nformdisp, modeafter;
  };
  const Case cases[] = {
      {7, 1, {MB_NO}, true, 0, 0},   // sphere, independent display forms: asked, No clears
      {7, 1, {MB_YES}, true, 2, 1},  // Yes keeps them
      {7, 2, {}, false, 0, 2},       // none: cleared without a question
      {4, 1, {MB_NO}, true, 0, 0},
      {1, 1, {}, false, 2, 1},  // unit cell, forms, slice: neither asked nor cleared
      {2, 1, {}, false, 2, 1},
      {3, 2, {}, false, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    freshstructure();
    ui.clear();
    dialogs.opened.clear();
    bc.bndoption = 0;
    bc.nformdisp = 2;
    // Without boundary forms there is nothing to copy to the display forms on leaving, which could
    // otherwise refill a list that had just been cleared.
    bc.nformbnd = 0;
    bc.dispformmode = c.mode;
    ui.answers = c.answers;
    dialogs.steps = {choose(c.option), ok()};
    getboundary(dialogs);
    EXPECT_EQ(ui.sawText("Keep independent display faces?"), c.asked);
    EXPECT_EQ(bc.nformdisp, c.nformdisp);
    EXPECT_EQ(bc.dispformmode, c.modeafter);
    EXPECT_EQ(bc.bndoption, c.option);
  }
}

TEST_F(BoundaryInput, LeavingCopiesBoundaryFormsToDisplayForms) {
  for (int option : {2, 4}) {
    SCOPED_TRACE(option);
    freshstructure();
    boundaryforms(3);
    bc.facesymbnd = 1;
    // In mode 0 the display forms follow the boundary forms, so leaving the loop overwrites the
    // empty display list with all three forms and their symmetry setting.
    bc.dispformmode = 0;
    bc.nformdisp = 0;
    bc.bndoption = option;
    dialogs.steps = {ok()};
    getboundary(dialogs);
    EXPECT_EQ(bc.nformdisp, 3);
    EXPECT_EQ(bc.facesymdisp, 1);
    // The third form was made with h = 3 and distance 10 + 2 = 12, so both its indices and its
    // distance were copied.
    EXPECT_EQ(infm[0][2].hkl[0], 3);
    EXPECT_DOUBLE_EQ(infm[0][2].dist, 12.0);
  }
  // Independent display forms stay.
  freshstructure();
  boundaryforms(3);
  bc.dispformmode = 1;
  bc.nformdisp = 1;
  bc.bndoption = 2;
  dialogs.steps = {ok()};
  getboundary(dialogs);
  EXPECT_EQ(bc.nformdisp, 1);
}

TEST_F(BoundaryInput, WholeMoleculesNeverUseIndividualDistances) {
  // The scripted dialogs change nothing, so it is the loop itself that switches the individual
  // distances off for these two options.
  for (int option : {9, 10}) {
    bc.bndoption = option;
    bc.indivdist = 1;
    dialogs.steps = {ok()};
    getboundary(dialogs);
    EXPECT_EQ(bc.indivdist, 0u) << option;
  }
  // Forms without molecules keep them.
  bc.bndoption = 2;
  bc.indivdist = 1;
  dialogs.steps = {ok()};
  getboundary(dialogs);
  EXPECT_EQ(bc.indivdist, 1u);
}

TEST_F(BoundaryInput, OptionOutsideTheTableOpensNothing) {
  // 12 lies just past the last option, 11. No steps are queued, so opening any dialog would fail
  // the test, and the unknown value itself is left as it is.
  for (int option : {13, -2, 12}) {
    bc.bndoption = option;
    getboundary(dialogs);
    EXPECT_EQ(bc.bndoption, option);
  }
  EXPECT_TRUE(dialogs.opened.empty());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BoundaryInput, EveryOptionOpensItsDialog) {
  // Option 6 is missing because it asks a question instead of opening a dialog, and 0 because it
  // leads to the chooser.
  for (int option : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) {
    dialogs.opened.clear();
    bc.bndoption = option;
    dialogs.steps = {ok()};
    getboundary(dialogs);
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"open " + std::to_string(option)}));
  }
}

TEST(BoundaryChooser, ButtonsAndOptions) {
  // Buttons follow the options but skip 6, so from button 5 on the two run apart by two: button 5
  // is option 7.
  const int options[10] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(chooseroption(k), options[k]) << k;
    EXPECT_EQ(chooserbutton(options[k]), k) << k;
  }
  // Options without a button give -1 and buttons that don't exist give 0, which the loop takes as
  // nothing chosen. The extreme values must not be used as an index.
  for (int option : {0, 6, 12, -1, 2147483647}) EXPECT_EQ(chooserbutton(option), -1) << option;
  for (int button : {-1, 10, -2147483647}) EXPECT_EQ(chooseroption(button), 0) << button;
  // One button checked across both boxes.
  EXPECT_EQ(chooserclick(-1, 7), 7);
  // The second argument is the button clicked. It replaces the checked one if it exists, and a
  // click outside 0 to 9 leaves the old one checked.
  EXPECT_EQ(chooserclick(2, 5), 5);
  EXPECT_EQ(chooserclick(2, 10), 2);
  EXPECT_EQ(chooserclick(2, -1), 2);
}

// ---- unit cell

TEST_F(BoundaryInput, UnitCellHalfCellOnCubicP) {
  setcell(10, 10, 10);
  bc.lattice = 1;
  // A translation setting and a slice mode are left over on purpose, since accepting the unit cell
  // has to clear both.
  bc.transoff[1] = 1;
  bc.slicemode = 1;
  UnitCellFields f = unitcellfieldsofbc();
  f.primcell = 0;
  f.subopt = 0;
  applyunitcell(f);
  EXPECT_EQ(bc.bndoption, 1);
  EXPECT_EQ(bc.slicemode, 0u);
  EXPECT_EQ(bc.facesymbnd, 2);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{0, 0, 0}));
  ASSERT_EQ(bc.nformbnd, 6);
  // Suboption 0 puts the faces near half the cell: 0.499 x 10 = 4.99 on the negative side and
  // 0.5009 x 10 = 5.009 on the positive. The last column is the spacing, 10.
  EXPECT_EQ(boundaryformline(0), "    1      -1     0     0      4.9900    10.0000");
  EXPECT_EQ(boundaryformline(1), "    2       1     0     0      5.0090    10.0000");
  EXPECT_EQ(boundaryformline(5), "    6       0     0     1      5.0090    10.0000");
}

TEST_F(BoundaryInput, UnitCellPrimitiveOfFaceCentredLattice) {
  nacl();
  UnitCellFields f = unitcellfieldsofbc();
  f.primcell = 1;
  f.subopt = 3;
  applyunitcell(f);
  ASSERT_EQ(bc.nformbnd, 6);
  // Faces come in opposite pairs, the second of each pair being the first with all signs reversed.
  const int expected[6][3] = {{-1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, -1, 1}, {1, 1, -1}, {-1, -1, 1}};
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(infm[1][i].hkl[j], expected[i][j]) << i;
    // d of {111} in a = 5.64, cctbx uctbx.unit_cell((5.64,)*3 + (90,)*3).d((1,-1,-1)) = 3.25626;
    // the faces stand at d + 0.0001
    EXPECT_NE(boundaryformline(i).find("3.2564     3.2563"), std::string::npos) << "[" << boundaryformline(i) << "]";
  }
  EXPECT_EQ(bc.primcell, 1u);

  // Without a lattice the Bravais directions are used and the lattice becomes P.
  freshstructure();
  setcell(5.64, 5.64, 5.64);
  bc.lattice = 0;
  // The same fields still ask for the primitive cell, but with lattice 0 the second face is (1, 0,
  // 0) and no longer a {111} face.
  applyunitcell(f);
  EXPECT_EQ(bc.lattice, 1);
  EXPECT_EQ(infm[1][1].hkl[0], 1);
  EXPECT_EQ(infm[1][1].hkl[1], 0);
}

TEST_F(BoundaryInput, UnitCellSuboptionDistances) {
  setcell(4, 5, 6);
  bc.lattice = 1;
  bc.nbond = 0;
  bc.npoly = 0;
  struct Case {
    int subopt;
    double negative, positive;  // distances of -a and +a
  };
  // With a = 4 the half cell gives 1.996 and 2.0036. Suboptions 1 and 2 start at the origin and
  // end one cell further, 3 reaches a full cell to both sides, and 4 uses the distance entered.
  // The extra 0.0001 puts a face just outside the atoms lying on it.
  const Case cases[] = {
      {0, 0.499 * 4, 0.5009 * 4}, {1, 0.0001, 4.0001}, {2, 0.0001, 4.0001}, {3, 4.0001, 4.0001}, {4, 2.5, 2.5}};
  for (const Case& c : cases) {
    UnitCellFields f;
    f.subopt = c.subopt;
    f.dist = 2.5;
    applyunitcell(f);
    EXPECT_NEAR(infm[1][0].dist, c.negative, 1e-9) << c.subopt;
    EXPECT_NEAR(infm[1][1].dist, c.positive, 1e-9) << c.subopt;
  }
  EXPECT_DOUBLE_EQ(bc.bnddist, 2.5);
  // The "Default" choice is stored by OK alone.
  bc.bnddefopt = 3;
  UnitCellFields f;
  f.defopt = 1;
  applyunitcell(f);
  EXPECT_EQ(bc.bnddefopt, 3);
}

TEST_F(BoundaryInput, FormLineWithHugeIndex) {
  setcell(5, 5, 5);
  // Ten digits and a sign are wider than the usual column. The line has to grow instead of cutting
  // the number or running two indices together.
  putform(1, 0, 2147483647, -2147483647, 1, 1.0);
  bc.nformbnd = 1;
  EXPECT_EQ(boundaryformline(0).substr(0, 30), "    1   2147483647 -2147483647");
  // MAXFORM is the first row past the table and gives an empty line instead of a read beyond it.
  EXPECT_EQ(boundaryformline(MAXFORM), "");
}

// ---- forms

TEST_F(BoundaryInput, FormsLimit) {
  boundaryforms(20);
  EXPECT_FALSE(formsaddroom());
  EXPECT_EQ(bc.nformbnd, 20);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for boundary forms: 20");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  boundaryforms(19);
  // A successful call raises the count itself. The new form is therefore counted before the editor
  // has filled it in, and giving it up means lowering the count again.
  EXPECT_TRUE(formsaddroom());
  EXPECT_EQ(bc.nformbnd, 20);
}

TEST_F(BoundaryInput, DeletedFormTakesItsDistanceRow) {
  boundaryforms(4);
  bc.natom = 2;
  // Distances are indexed by form and atom, both counted from 1, so row f belongs to infm[1][f -
  // 1]. The value 100 + f shows where each row ends up.
  for (int f = 1; f <= 4; ++f) bc.indivdst[f][1] = 100 + f;
  ui.answers = {MB_NO};
  EXPECT_FALSE(formsdelete(2));
  EXPECT_EQ(bc.nformbnd, 4);
  EXPECT_EQ(ui.shown[0].text, "Delete boundary form number 2 ?");
  EXPECT_EQ(ui.shown[0].style, MB_YES_NO);
  EXPECT_TRUE(formsdelete(2));
  ASSERT_EQ(bc.nformbnd, 3);
  EXPECT_EQ(infm[1][0].hkl[0], 1);
  EXPECT_EQ(infm[1][1].hkl[0], 3);
  EXPECT_EQ(infm[1][2].hkl[0], 4);
  // Row 3 moved down to row 2 together with its form. If only the forms moved, each later form
  // would be using its neighbour's distances.
  EXPECT_DOUBLE_EQ(bc.indivdst[2][1], 103);
  EXPECT_DOUBLE_EQ(bc.indivdst[3][1], 104);
  // Three forms are left, so number 4 is now out of range, and 0 is not a valid number either.
  EXPECT_FALSE(formsdelete(4));
  EXPECT_FALSE(formsdelete(0));
}

TEST_F(BoundaryInput, NewFormRowStartsAtItsDistance) {
  boundaryforms(2);
  bc.natom = 3;
  // A leftover value in the row the third form will use. It has to be replaced and must not pass
  // for a distance the user entered.
  bc.indivdst[3][2] = -7;
  putform(1, 2, 0, 0, 1, 8.5);
  bc.nformbnd = 3;  // the editor kept a third form
  formsafteredit(2);
  // Row 3 belongs to the form at index 2, so each of the three atoms starts at that form's overall
  // distance of 8.5.
  for (int a = 1; a <= 3; ++a) EXPECT_DOUBLE_EQ(bc.indivdst[3][a], 8.5);
  EXPECT_DOUBLE_EQ(bc.indivdst[1][1], 0);  // older rows untouched
}

TEST_F(BoundaryInput, FormsOkTranslationsAndSymmetry) {
  boundaryforms(2);
  FormsFields f = formsfieldsofbc();
  f.trans[0] = false;
  f.facesym = 1;
  bc.slicemode = 1;
  EXPECT_EQ(formsok(f), 1);
  // transoff is the reverse of the dialog's check boxes: clearing the first one sets its entry to
  // 1.
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(bc.facesymbnd, 1);
  EXPECT_EQ(bc.slicemode, 0u);
  EXPECT_EQ(bc.indivdist, 0u);
}

TEST_F(BoundaryInput, FormsOkIndividualDistances) {
  FormsFields f;
  f.individual = true;

  // Too many forms and then too many atoms are tried, and each must refuse before the switch is
  // turned on.
  boundaryforms(7);
  EXPECT_EQ(formsok(f), 0);
  EXPECT_TRUE(ui.sawText("Too many forms for independent distances"));
  EXPECT_EQ(bc.indivdist, 0u);

  ui.clear();
  boundaryforms(3);
  for (int i = 0; i < 61; ++i) addatom("C", 6, 0, 0, 0);
  EXPECT_EQ(formsok(f), 0);
  EXPECT_TRUE(ui.sawText("Too many atoms for independent distances"));
  EXPECT_EQ(bc.indivdist, 0u);

  // 3 forms, 10 atoms: Cancel leaves the table but the switch on, OK fills 30 entries.
  ui.clear();
  // The count is lowered directly, so only the first ten of the 61 atoms take part in the fill.
  bc.natom = 10;
  bc.indivdst[2][5] = -1;
  ui.answers = {MB_CANCEL};
  EXPECT_EQ(formsok(f), 0);
  EXPECT_EQ(ui.shown[0].text, "Do you want to set all atom central distances to the overall values?");
  EXPECT_EQ(ui.shown[0].style, MB_OK | MB_CANCEL);
  // Cancel makes OK return 0 and leaves the distances alone, but the switch has been set by then.
  // The test turns it off below so that the question comes again.
  EXPECT_EQ(bc.indivdist, 1u);
  EXPECT_DOUBLE_EQ(bc.indivdst[2][5], -1);
  bc.indivdist = 0;
  EXPECT_EQ(formsok(f), 1);
  int filled = 0;
  // The table is searched well beyond the 3 x 10 entries in use, so a value written outside them
  // would raise the count above 30. The -1 marker must have been replaced by 11 as well.
  for (int form = 1; form <= 6; ++form)
    for (int a = 1; a <= 60; ++a)
      if (bc.indivdst[form][a] != 0) {
        ++filled;
        EXPECT_DOUBLE_EQ(bc.indivdst[form][a], 10.0 + form - 1);
      }
  EXPECT_EQ(filled, 30);

  // Already on: nothing asked.
  ui.clear();
  EXPECT_EQ(formsok(f), 1);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BoundaryInput, ResetDistances) {
  boundaryforms(2);
  bc.natom = 2;
  // With individual distances not wanted, the call neither asks nor changes anything.
  formsreset(false);
  EXPECT_TRUE(ui.shown.empty());
  ui.answers = {MB_CANCEL};
  formsreset(true);
  // As with OK in the forms dialog, the switch goes on before the question, so Cancel leaves it on
  // with the table unfilled.
  EXPECT_EQ(bc.indivdist, 1u);
  EXPECT_DOUBLE_EQ(bc.indivdst[1][1], 0);
  formsreset(true);
  EXPECT_DOUBLE_EQ(bc.indivdst[2][2], 11.0);
  // Refused: everything stays.
  ui.clear();
  bc.indivdist = 0;
  boundaryforms(7);
  formsreset(true);
  EXPECT_TRUE(ui.sawText("Too many forms for independent distances"));
  EXPECT_EQ(bc.indivdist, 0u);
}

// ---- form editor

TEST_F(BoundaryInput, EditorNewFormAtTheEnd) {
  wxgen.sounds = 1;
  boundaryforms(3);
  // The fields are the set, the form number counted from 1, and whether the form is new.
  FormEditState s{1, 3, false};
  EXPECT_EQ(formeditheading(s), "Revise boundary form number 3");
  EXPECT_TRUE(formeditonlast(s));
  bool asked = false;
  // An existing form with unchanged fields is left without a question. Moving on from the last
  // form rings once and opens a new one.
  EXPECT_TRUE(formeditnext(s, formfieldsof(1, 3), [&] { return asked = true; }));
  EXPECT_FALSE(asked);
  EXPECT_EQ(ui.bells, 1);
  EXPECT_EQ(bc.nformbnd, 4);
  EXPECT_EQ(formeditheading(s), "Add boundary form number 4");
  // Form 4 is new, so Cancel takes back the slot that "next" had counted.
  formeditcancel(s);
  EXPECT_EQ(bc.nformbnd, 3);
}

TEST_F(BoundaryInput, EditorLimit) {
  boundaryforms(20);
  FormEditState s{1, 20, false};
  // At the limit the step is refused as a whole: no slot is opened and the editor stays on form
  // 20.
  EXPECT_FALSE(formeditnext(s, formfieldsof(1, 20), [] { return true; }));
  EXPECT_EQ(ui.shown.at(0).text, "Limit reached for forms: 20");
  EXPECT_EQ(bc.nformbnd, 20);
  EXPECT_EQ(s.n, 20);
}

TEST_F(BoundaryInput, EditorRefusesZeroIndices) {
  boundaryforms(3);
  bc.listsel = 1;
  FormEditState s{1, 2, false};
  const FormFields zero;
  // The check comes before storing and moving, in both directions. A Yes cannot save the zeros,
  // and form number, list row and record all stay as they were.
  EXPECT_FALSE(formeditnext(s, zero, [] { return true; }));
  EXPECT_TRUE(ui.sawText("Indices cannot all be zero"));
  EXPECT_FALSE(formeditlast(s, zero, [] { return true; }));
  EXPECT_EQ(s.n, 2);
  EXPECT_EQ(bc.listsel, 1);
  EXPECT_EQ(infm[1][1].hkl[0], 2);
  // On the last form the slot opened by the click is taken back.
  s.n = 3;
  EXPECT_FALSE(formeditnext(s, zero, [] { return true; }));
  EXPECT_EQ(bc.nformbnd, 3);
}

TEST_F(BoundaryInput, EditorDeclinedNewFormsAreDropped) {
  boundaryforms(5);  // the caller raised the count to 5 for a new form
  FormEditState s{1, 5, true};
  FormFields edited{{1, 1, 1}, 4.0};
  // Declining a new form on the way back removes it, so the count drops to 4 and the editor shows
  // the form before it as an existing one.
  EXPECT_TRUE(formeditlast(s, edited, [] { return false; }));
  EXPECT_EQ(bc.nformbnd, 4);
  EXPECT_EQ(s.n, 4);
  EXPECT_EQ(formeditheading(s), "Revise boundary form number 4");

  // No while moving on with "New Form": the declined form goes, a fresh slot takes its place.
  putform(1, 4, 0, 0, 0, 0);
  FormEditState t{1, 5, true};
  // Raises the count again as a caller does before it opens the editor on a new form.
  bc.nformbnd = 5;
  EXPECT_TRUE(formeditnext(t, edited, [] { return false; }));
  // The count is 5 both before and after, but for different reasons: the declined form was dropped
  // to 4 and a fresh slot was added.
  EXPECT_EQ(bc.nformbnd, 5);
  EXPECT_EQ(t.n, 5);
  EXPECT_TRUE(t.isnew);
  formeditcancel(t);
  EXPECT_EQ(bc.nformbnd, 4);
  // No slot with all indices zero may be left among the counted forms, since such a form defines
  // no face.
  for (int i = 0; i < bc.nformbnd; ++i)
    EXPECT_FALSE(infm[1][i].hkl[0] == 0 && infm[1][i].hkl[1] == 0 && infm[1][i].hkl[2] == 0) << i;
}

TEST_F(BoundaryInput, EditorPagingStoresAndMovesTheListRow) {
  boundaryforms(3);
  bc.listsel = 0;
  FormEditState s{1, 1, false};
  EXPECT_FALSE(formeditlast(s, formfieldsof(1, 1), [] { return true; }));  // nothing before form 1
  int questions = 0;
  auto yes = [&] {
    ++questions;
    return true;
  };
  FormFields f = formfieldsof(1, 1);
  f.dist += 4e-6;  // within the tolerance: unchanged
  EXPECT_TRUE(formeditnext(s, f, yes));
  EXPECT_EQ(questions, 0);
  // The list row counts from 0, so form 2 is row 1. It has to follow each step in either
  // direction.
  EXPECT_EQ(bc.listsel, 1);
  f = formfieldsof(1, 2);
  // A changed index has no tolerance: the question is put once, and Yes stores the 7 before the
  // step to form 3.
  f.hkl[2] = 7;
  EXPECT_TRUE(formeditnext(s, f, yes));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(infm[1][1].hkl[2], 7);
  EXPECT_EQ(s.n, 3);
  EXPECT_EQ(bc.listsel, 2);
  EXPECT_TRUE(formeditlast(s, formfieldsof(1, 3), yes));
  EXPECT_EQ(bc.listsel, 1);
  // No drops the changes of an existing form.
  f = formfieldsof(1, 2);
  f.dist = 99;
  EXPECT_TRUE(formeditlast(s, f, [] { return false; }));
  // Form 2 keeps its own 10 + 1 = 11, though the step back itself succeeded.
  EXPECT_DOUBLE_EQ(infm[1][1].dist, 11.0);
}

TEST_F(BoundaryInput, EditorDisplaySet) {
  bc.nformdisp = 1;
  putform(0, 0, 1, 1, 0, 3.0);
  FormEditState s{0, 1, false};
  EXPECT_EQ(formeditheading(s), "Revise display form number 1");
  FormFields f{{2, 0, 0}, 1.5};
  EXPECT_TRUE(setrevform(0, 1, f));
  EXPECT_EQ(infm[0][0].hkl[0], 2);
  // Numbers end at 20 and sets at 1. Anything beyond returns false instead of writing past the
  // array.
  EXPECT_FALSE(setrevform(0, 21, f));
  EXPECT_FALSE(setrevform(2, 1, f));
}

// ---- molecule, translation limits, whole molecules

TEST_F(BoundaryInput, MoleculeLimitsAndWholeMoleculesWriteBack) {
  bc.slicemode = 1;
  bndnoneok();
  EXPECT_EQ(bc.bndoption, 4);
  EXPECT_EQ(bc.slicemode, 0u);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{1, 1, 1}));

  // The third axis is switched off but its limits are still stored, so transoff alone tells that
  // they are not in use.
  const bool enabled[3] = {true, true, false};
  const int lower[3] = {-1, 0, -2}, upper[3] = {1, 2, 3};
  bndtrok(enabled, lower, upper);
  EXPECT_EQ(bc.bndoption, 5);
  EXPECT_EQ(std::vector<int>(bc.transoff, bc.transoff + 3), (std::vector<int>{0, 0, 1}));
  // The first index of celllim is 0 for the lower and 1 for the upper limits, the second is the
  // axis.
  EXPECT_EQ(bc.celllim[0][2], -2);
  EXPECT_EQ(bc.celllim[1][2], 3);

  const int cells[3] = {2, 1, 20};
  bndmolok(cells, 1);
  EXPECT_EQ(bc.bndoption, 8);
  EXPECT_EQ(bc.molcells[2], 20);
  EXPECT_EQ(bc.molwhich, 1);
}

TEST_F(BoundaryInput, TranslationLimitsFillTheirCells) {
  nacl();
  const bool enabled[3] = {true, true, true};
  const int lower[3] = {-1, -1, -1}, upper[3] = {1, 1, 1};
  bndtrok(enabled, lower, upper);
  atomin();
  EXPECT_EQ(wxgen.calcerr, 0);
  // Limits of -1 to 1 are three cells along each axis, so 27 cells with 8 atoms each give 216.
  // This checks that the limits written by the dialog are the ones atomin reads.
  EXPECT_EQ(bc.ngnatom, 27 * 8);
}
