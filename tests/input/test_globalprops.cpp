// Global atom and bond properties: the values the dialog opens with, the questions of the
// apply and the records it changes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/globalprops.h"
#include "tests/calc/calcfixture.h"

using calctest::addatom;

namespace {

// Drives the global property dialog without its window: globalfieldsopen fills a GlobalFields from
// the kept settings, a test edits it, and applyglobal asks about the flagged properties and
// changes the chosen records. Atoms are in inat, with temperature factors in elip and vectors in
// atvec under the same index, and bonds are in inbo. The dialog's values and flags are kept in bc
// between applies, so one apply influences what the next opening shows. The scripted ui collects
// the questions and refusals.
class GlobalProps : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    // An apply with random choice changes these globals, so they are set to known values on both
    // sides of a test.
    iseed = 1;
    dorand = false;
    rfrac = 0.5;
  }
  void TearDown() override {
    calctest::freshstructure();
    iseed = 1;
    dorand = false;
    rfrac = 0.5;
  }
  // n atoms of type 8 with radius 1 and pen 1.
  static void atoms(int n) {
    // All atoms lie at the origin, since the selection goes by number, type or fragment and not by
    // position.
    for (int i = 1; i <= n; ++i) addatom(("O" + std::to_string(i)).c_str(), 8, 0, 0, 0, 1.0);
  }
  static std::vector<int> changed(int pen) {
    std::vector<int> c;
    for (int i = 0; i < bc.natom; ++i)
      if (inat[i].pen == pen) c.push_back(i + 1);
    return c;
  }
  // The fields of the dialog with one atom property chosen.
  static GlobalFields choose(int option, int flag) {
    // Starting from the opened fields means that flags kept from an earlier apply are still set;
    // the chosen flag is added to them.
    GlobalFields f = globalfieldsopen();
    f.option = option;
    f.atflags[flag] = true;
    return f;
  }
  static void bond(double radius) {
    // A failed ASSERT leaves this helper but not the test that called it. The count is raised
    // last, after the new record has been cleared and given its radius.
    ASSERT_TRUE(ialinbo(bc.nbond + 1));
    inbo[bc.nbond] = _inbo{};
    inbo[bc.nbond].radius = radius;
    ++bc.nbond;
  }
  ScopedScriptedUi ui;
};

}  // namespace

TEST_F(GlobalProps, SequenceTypeAndFragmentChooseTheAtoms) {
  // Sequence limits are cut to the atoms present: 0 to 2 gives atoms 1 and 2, and 9 to 40 gives 9
  // and 10 of ten. A reversed range such as 7 to 2 chooses nothing.
  const struct {
    int option, from, to, type, frag;
    std::vector<int> atoms;
  } cases[] = {
      {GlobalOption::sequence, 3, 5, 0, 0, {3, 4, 5}},
      {GlobalOption::sequence, 0, 2, 0, 0, {1, 2}},
      {GlobalOption::sequence, 9, 40, 0, 0, {9, 10}},
      {GlobalOption::sequence, 7, 2, 0, 0, {}},
      {GlobalOption::allatoms, 0, 0, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {GlobalOption::type, 0, 0, 6, 0, {2, 7}},
      {GlobalOption::type, 0, 0, 99, 0, {}},
      {GlobalOption::fragment, 0, 0, 0, 2, {5, 6, 7}},
      {GlobalOption::fragment, 0, 0, 0, 0, {}},
      {GlobalOption::fragment, 0, 0, 0, 3, {}},
  };
  for (const auto& c : cases) {
    calctest::freshstructure();
    atoms(10);
    // Indices 1 and 6 are atoms 2 and 7, the pair expected for type 6.
    inat[1].type = inat[6].type = 6;
    ASSERT_TRUE(growblock(frag, bc.fragcap, 2));
    // Fragment numbers count from 1, so number 2 is frag[1] with atoms 5 to 7, while 0 and 3 match
    // no fragment.
    bc.nfrag = 2;
    frag[0] = _frag{};
    frag[0].first = 1;
    frag[0].last = 4;
    frag[1] = _frag{};
    frag[1].first = 5;
    frag[1].last = 7;
    GlobalFields f = choose(c.option, AtomChange::pen);
    f.seqfrom = c.from;
    f.seqto = c.to;
    f.seltype = c.type;
    f.frag = c.frag;
    f.pen = 4;
    ui.clear();
    // No answer is queued, so the scripted ui gives its default, which lets the change go ahead.
    applyglobal(f);
    EXPECT_EQ(changed(4), c.atoms) << c.option << " " << c.from << " " << c.to << " " << c.frag;
    EXPECT_EQ(ui.shown.size(), 1u);  // the question only, also where nothing changes
  }
}

TEST_F(GlobalProps, QuestionsNameTheSelection) {
  atoms(2);
  const struct {
    int option;
    const char* text;
  } cases[] = {
      {GlobalOption::allatoms, "Modify pen number for all atoms ?"},
      {GlobalOption::type, "Modify pen number for type 8 atoms ?"},
      {GlobalOption::sequence, "Modify pen number for atom sequence: 1 to 2 ?"},
      {GlobalOption::fragment, "Modify pen number for structure fragment 1 ?"},
  };
  for (const auto& c : cases) {
    GlobalFields f = choose(c.option, AtomChange::pen);
    // The fields of all the selections are filled in every case, so the text has to follow the
    // option and not whichever field has a value.
    f.seltype = 8;
    f.seqfrom = 1;
    f.seqto = 2;
    f.frag = 1;
    ui.clear();
    applyglobal(f);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.text);
    EXPECT_EQ(ui.shown[0].caption, "");
  }
}

TEST_F(GlobalProps, TypeChangeLeavesAtomsOfTheNewType) {
  atoms(3);
  inat[0].type = 11;
  GlobalFields f = choose(GlobalOption::type, AtomChange::type);
  f.seltype = 8;
  f.newtype = 11;
  // Type and pen change in the same apply. Atoms 2 and 3 must get the pen as well, although after
  // the type change they no longer match the selected type 8.
  f.atflags[AtomChange::pen] = true;
  f.pen = 5;
  applyglobal(f);
  EXPECT_EQ(changed(5), (std::vector<int>{2, 3}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(inat[i].type, 11);
  EXPECT_EQ(bc.glnewtype, 11);
}

TEST_F(GlobalProps, RadiusFactorTwiceAndCancelKeepsTheValue) {
  atoms(3);
  GlobalFields f = choose(GlobalOption::allatoms, AtomChange::radius);
  // Mode 1 multiplies the present radius, so two applies give 1.0 * 1.2 * 1.2 = 1.44. Mode 0, used
  // further down, sets the radius itself.
  f.radmode = 1;
  f.radfac = 1.2;
  applyglobal(f);
  applyglobal(f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(inat[i].radius, 1.44, 1e-12);
  EXPECT_EQ(bc.newextent, 1);

  bc.newextent = 0;
  f.radmode = 0;
  f.rad = 0.7;
  // After Cancel the entered radius and mode are still kept for the next opening, but the
  // property's flag is cleared and neither the atoms nor the extent flag change.
  ui.answers = {MB_CANCEL};
  applyglobal(f);
  EXPECT_EQ(ui.shown.back().text, "Modify radius for all atoms ?");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(inat[i].radius, 1.44, 1e-12);
  EXPECT_DOUBLE_EQ(bc.glatrad, 0.7);
  EXPECT_EQ(bc.glatradmode, 0);
  EXPECT_EQ(bc.glatchange[AtomChange::radius], 0);
  EXPECT_EQ(bc.newextent, 0);
  EXPECT_FALSE(globalfieldsopen().atflags[AtomChange::radius]);  // opens cleared
}

TEST_F(GlobalProps, RefusalsForTempFactorsAndVectors) {
  atoms(2);
  // The first case has temperature factors but takes its atoms from the input list, which is
  // refused; the other two lack the records they would change. Unlike a Cancel, a refusal leaves
  // the flag set.
  const struct {
    unsigned hastfac;
    int bndoption;
    int flag;
    const char* message;
  } cases[] = {
      {1, Boundary::inputatoms, AtomChange::tempfactors, "Temperature factors cannot be modified for 'Input=Generated'"},
      {0, Boundary::unitcell, AtomChange::tempfactors, "No temperature factors present"},
      {0, Boundary::unitcell, AtomChange::vector, "No vectors present"},
  };
  for (const auto& c : cases) {
    if (c.hastfac) {
      ASSERT_EQ(nalelip(bc.natommax), 1);
      elip[0].coef[0] = 0.01;
    }
    bc.hastfac = c.hastfac;
    bc.bndoption = c.bndoption;
    std::memset(bc.glatchange, 0, sizeof bc.glatchange);  // the flags are kept from case to case
    GlobalFields f = choose(GlobalOption::allatoms, c.flag);
    f.coef[0] = 0.5;
    ui.clear();
    applyglobal(f);
    ASSERT_EQ(ui.shown.size(), 1u) << c.message;
    EXPECT_EQ(ui.shown[0].text, c.message);
    EXPECT_EQ(ui.shown[0].caption, "Message");
    EXPECT_EQ(bc.glatchange[c.flag], 1);  // the flag keeps its value
    if (c.hastfac) {
      EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.01);
    }
  }
}

TEST_F(GlobalProps, TemplatesAfterTheLastAtomGoIntoTheAtoms) {
  atoms(3);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  // Three atoms occupy records 0 to 2, so index 3, equal to bc.natom, is the template that the
  // dialog opens with.
  elip[3].coef[2] = 0.25;  // the template record
  atvec[3].length = 1.5;
  GlobalFields f = globalfieldsopen();
  EXPECT_TRUE(f.tfpage);
  EXPECT_TRUE(f.vecpage);
  EXPECT_DOUBLE_EQ(f.coef[2], 0.25);
  EXPECT_DOUBLE_EQ(f.veclen, 1.5);
  f.option = GlobalOption::sequence;
  f.seqfrom = 2;
  f.seqto = 3;
  f.atflags[AtomChange::tempfactors] = true;
  f.atflags[AtomChange::vector] = true;
  f.tftype = 10;
  // Only coef[0] is edited. The 0.25 in coef[2] came from the template on opening, and it must
  // reach atoms 2 and 3 along with the new value.
  f.coef[0] = 0.05;
  f.vec[2] = 2;
  f.veclen = 4;
  applyglobal(f);
  EXPECT_EQ(elip[3].tftype, 10);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(elip[i].tftype, 10);
    EXPECT_DOUBLE_EQ(elip[i].coef[0], 0.05);
    EXPECT_DOUBLE_EQ(elip[i].coef[2], 0.25);
    EXPECT_DOUBLE_EQ(atvec[i].comp[2], 2);
    EXPECT_DOUBLE_EQ(atvec[i].length, 4);
  }
  // Atom 1 lies outside the sequence 2 to 3 and keeps its empty records.
  EXPECT_EQ(elip[0].tftype, 0);
  EXPECT_DOUBLE_EQ(atvec[0].length, 0);
}

TEST_F(GlobalProps, LabelsWidthsSpacingAndHachures) {
  atoms(2);
  wxgen.unitfac = 2.54;  // centimetres
  GlobalFields f = choose(GlobalOption::allatoms, AtomChange::label);
  f.label = "Fe 2+ long";
  for (int k : {AtomChange::linewidth, AtomChange::hachspacing, AtomChange::hachpattern, AtomChange::rimcolour})
    f.atflags[k] = true;
  // The width is entered in the user's unit and stored divided by unitfac: 2.54 / 2.54 = 1. The
  // hachure spacing is stored as entered, 0.15.
  f.linewidth = 2.54;
  f.hachspace = 0.15;
  f.hachno = 16;
  f.rim[0] = 255;
  applyglobal(f);
  for (int i = 0; i < 2; ++i) {
    // Blanks become underscores and the label is cut to seven characters.
    EXPECT_STREQ(inat[i].label, "Fe_2+_l");
    EXPECT_NEAR(inat[i].linewidth, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(inat[i].hachspace, 0.15);
    EXPECT_EQ(inat[i].hachpat, 16);
    EXPECT_EQ(inat[i].rimcol, static_cast<unsigned>(rgb2cref(255, 0, 0)));
  }
  // They open as empty, 0, 0.3 and 0 every time.
  const GlobalFields again = globalfieldsopen();
  EXPECT_EQ(again.label, "");
  EXPECT_DOUBLE_EQ(again.linewidth, 0);
  EXPECT_DOUBLE_EQ(again.hachspace, 0.3);
  EXPECT_EQ(again.hachno, 0);
  // The flag is kept although the label itself opens empty.
  EXPECT_TRUE(again.atflags[AtomChange::label]);
  // The fixture's own resets do not name this factor, so the test puts it back for those that
  // follow.
  wxgen.unitfac = 1;
}

TEST_F(GlobalProps, RandomChoiceRepeatsFromTheSameSeed) {
  // Atoms chosen with glibc's rand from seed 1, each apply re-seeded with the last draw
  // (tools/randomchoices.c prints them).
  atoms(10);
  GlobalFields f = choose(GlobalOption::sequence, AtomChange::pen);
  f.seqfrom = 1;
  f.seqto = 10;
  f.random = true;
  f.fraction = 0.5;
  f.pen = 2;
  applyglobal(f);
  EXPECT_EQ(changed(2), (std::vector<int>{2, 6, 7, 9}));
  f.pen = 3;
  // The seed was moved on by the first apply, so the same fields now pick other atoms. Atoms 2, 6
  // and 9 are picked again and go from pen 2 to pen 3.
  applyglobal(f);
  EXPECT_EQ(changed(3), (std::vector<int>{1, 2, 3, 5, 6, 9, 10}));
  EXPECT_TRUE(dorand);

  bool first = true;
  iseed = 1;
  int taken = 0;
  for (int i = 0; i < 100; ++i) taken += israndom(1.0, first) + israndom(-0.1, first);
  EXPECT_EQ(taken, 100);  // 1 takes every atom, below 0 none
}

TEST_F(GlobalProps, BondsWithAndWithoutTheirPage) {
  atoms(1);
  bond(0.1);
  bond(0.2);
  bc.glborad = 0.05;
  bc.glbochange[BondChange::radius] = 1;
  bc.glbochange[BondChange::dashing] = 1;
  bc.glbodash = 1;
  // The page depends on this count and not on bc.nbond: two bonds exist, yet the dialog opens
  // without its bond page.
  bc.ngnbond = 0;
  dorand = true;  // no effect on bonds
  GlobalFields f = globalfieldsopen();
  EXPECT_FALSE(f.bondpage);
  f.option = GlobalOption::allbonds;
  f.boflags[BondChange::radius] = false;  // no page: its values do not count
  f.borad = 9;
  // Without the page the values kept in bc are applied: radius 0.05 and dashing, with one question
  // for each. The cleared flag and the 9 in the fields are ignored.
  applyglobal(f);
  EXPECT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Modify radius for all bonds ?");
  EXPECT_EQ(ui.shown[1].text, "Modify dashing for all bonds ?");
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(inbo[i].radius, 0.05);
    EXPECT_EQ(inbo[i].dashed, 1);
  }
  EXPECT_DOUBLE_EQ(bc.glborad, 0.05);
  EXPECT_DOUBLE_EQ(inat[0].radius, 1.0);

  bc.ngnbond = 5;
  inbo[0].radius = 0.1;
  inbo[1].radius = 0.2;
  // Whether there is a page is decided on opening, so the fields are fetched again after the count
  // has changed.
  f = globalfieldsopen();
  ASSERT_TRUE(f.bondpage);
  f.boflags[BondChange::dashing] = false;
  f.boradmode = 1;
  f.boradfac = 1.5;
  ui.clear();
  // Now the fields count: dashing is off, which leaves one question, and the factor 1.5 turns 0.1
  // and 0.2 into 0.15 and 0.3.
  applyglobal(f);
  EXPECT_EQ(ui.shown.size(), 1u);
  EXPECT_NEAR(inbo[0].radius, 0.15, 1e-12);
  EXPECT_NEAR(inbo[1].radius, 0.3, 1e-12);
  EXPECT_EQ(bc.globoradmode, 1);
}
