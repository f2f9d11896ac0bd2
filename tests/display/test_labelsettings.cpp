// The label dialogs without windows: what they load and store, the moved labels put back, the
// labels switched on and off, the angle-label list, and the colour chooser's texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/lettering.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "display/labelactions.h"
#include "display/letteringfields.h"
#include "display/palettechoice.h"
#include "settings/defaults.h"
#include "strfile/openfile.h"
#include "tests/settings/startup.h"

namespace {

// Exercises the label dialogs' load and store functions and the actions on moved, deleted and
// hidden labels, all through global records and arrays. Each test starts from released arrays and
// reset records, then fills in what it needs by hand or, in the derived fixture, opens a structure
// file. A moved label is linked both ways: its movelist entry holds the owner's item number and
// the owner's movidx points back, so scene has to run before moved. Questions go to the scripted
// ui, which takes answers from the test and keeps the texts for the checks.
class LabelSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    delallpt();
    startup::resetrecords();
    initatoms();
    bc.calcout = 0;
  }
  void TearDown() override { delallpt(); }

  // Generated atoms and bonds enough for the moved-label entries.
  static void scene(int atoms, int bonds) {
    // ASSERT needs a void function and returns from that one alone: a failure here ends scene, not
    // the test that called it.
    ASSERT_TRUE(nalgnatom(atoms));
    ASSERT_TRUE(nalgnbond(bonds));
    bc.ngnatom = atoms;
    bc.ngnbond = bonds;
    for (int i = 0; i < atoms; ++i) gnatom[i] = _gnatom{}, gnatom[i].key = 1.0 + i;
    for (int i = 0; i < bonds; ++i) gnbond[i] = _gnbond{}, gnbond[i].at1 = 1, gnbond[i].at2 = 2;
  }
  // One moved label per kind given, each with its owner's index set.
  static void moved(const std::vector<std::pair<int, int>>& entries) {  // kind, item
    bc.nmovelist = 0;
    for (auto [kind, item] : entries) {
      // The count is raised here, before movidx is set, so movidx is the place in the list plus
      // one and 0 means no entry.
      _movelist& m = movelist[bc.nmovelist++];
      m = _movelist{};
      m.kind = kind;
      m.item = item;
      m.dx = 0.1;
      if (kind == LABEL_ATOM && item >= 0 && item < bc.ngnatom) gnatom[item].movidx = bc.nmovelist;
      // Bond items count on after the atoms: with 4 atoms, item 4 is gnbond[0] and item 6 is
      // gnbond[2]. Callers must name a bond that exists, whereas atom items may lie outside the
      // array.
      if (kind == LABEL_BOND) gnbond[item - bc.ngnatom].movidx = bc.nmovelist;
    }
  }
  static std::vector<int> kinds() {
    std::vector<int> k;
    for (int i = 0; i < bc.nmovelist; ++i) k.push_back(movelist[i].kind);
    return k;
  }

  ScopedScriptedUi ui;
};

// ---- zerolab

TEST_F(LabelSettings, ZeroBondDisplacementsKeepsTheOtherKinds) {
  scene(4, 3);
  // Items 0 to 3 are the atoms, 4 to 6 the bonds, and 7 lies past both. After OK the two bond
  // entries go and the angle entry moves up to second place.
  moved({{LABEL_ATOM, 1}, {LABEL_BOND, 4}, {LABEL_BOND, 6}, {LABEL_ANGLE, 7}});
  ui.answers = {MB_CANCEL};
  zerolab(LABEL_BOND);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "2 bond label displacements found - zero all bond displacements?");
  EXPECT_EQ(ui.shown[0].caption, "");
  EXPECT_EQ(kinds(), (std::vector<int>{0, 2, 2, 3}));  // Cancel: unchanged
  EXPECT_EQ(gnbond[0].movidx, 2);

  ui.answers = {MB_OK};
  zerolab(LABEL_BOND);
  EXPECT_EQ(kinds(), (std::vector<int>{0, 3}));
  EXPECT_EQ(bc.nmovelist, 2);
  EXPECT_EQ(gnbond[0].movidx, 0);
  EXPECT_EQ(gnbond[2].movidx, 0);
  EXPECT_EQ(gnatom[1].movidx, 1);  // the atom entry stays where it was
}

TEST_F(LabelSettings, ZeroWithoutEntriesOfTheKindOnlySaysSo) {
  scene(4, 3);
  moved({{LABEL_BOND, 4}, {LABEL_BOND, 5}});
  zerolab(LABEL_ATOM);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No current atom label displacements");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(bc.nmovelist, 2);
}

TEST_F(LabelSettings, ZeroRemovesUnattachedAndDamagedEntriesWithoutTouchingAtoms) {
  scene(4, 3);
  // Left unattached by a recalculation (-1), and an item past every array (a damaged file).
  moved({{LABEL_ATOM, -1}, {LABEL_ATOM, 3}, {LABEL_ATOM, 5000}});
  // A marker on an atom that no entry names: removing the entries with items -1 and 5000 must
  // leave it alone, while atom 3, which has a proper entry, gets its link cleared.
  gnatom[0].movidx = 7;
  zerolab(LABEL_ATOM);
  EXPECT_EQ(bc.nmovelist, 0);
  EXPECT_EQ(gnatom[0].movidx, 7);
  EXPECT_EQ(gnatom[3].movidx, 0);
}

TEST_F(LabelSettings, ZeroWithACountPastTheTableStaysWithinIt) {
  scene(2, 0);
  // The count claims 50 entries more than the table holds. The question must speak of the 200 real
  // ones, not 250, and the list still ends up empty.
  bc.nmovelist = MOVELISTMAX + 50;
  for (int i = 0; i < MOVELISTMAX; ++i) movelist[i] = _movelist{i % 2, LABEL_ANGLE, 1, 1, 0, 0, 0};
  zerolab(LABEL_ANGLE);
  EXPECT_EQ(bc.nmovelist, 0);
  EXPECT_TRUE(ui.sawText("200 angle label displacements found - zero all angle displacements?"));
}

// ---- the lettering block

TEST_F(LabelSettings, OffsetsShowInTheDisplayUnitAndColoursUnpack) {
  wxgen.unitcm = 1;
  // The record holds inches and the fields the display unit: 0.5 x 2.54 shows as 1.27, and 2.54
  // entered is stored as 1.0.
  wxgen.unitfac = 2.54;
  atmlet.xoff = 0.5;
  atmlet.color = 255;
  LetteringFields f = loadlettering(atmlet, ATOMPSFONTMAX);
  EXPECT_DOUBLE_EQ(f.right, 1.27);
  EXPECT_EQ(std::vector<int>(f.letter, f.letter + 3), (std::vector<int>{255, 0, 0}));
  EXPECT_STREQ(offsetcaption(), "Offset (cm.)");
  f.right = 2.54;
  f.letter[0] = 0, f.letter[1] = 128, f.letter[2] = 1;
  storelettering(f, atmlet, true);
  EXPECT_DOUBLE_EQ(atmlet.xoff, 1.0);
  // Red is the lowest byte: 0 + 128 x 256 + 1 x 65536 = 98304.
  EXPECT_EQ(atmlet.color, 98304u);
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  EXPECT_STREQ(offsetcaption(), "Offset (in.)");
  EXPECT_DOUBLE_EQ(loadlettering(atmlet, ATOMPSFONTMAX).right, 1.0);
}

TEST_F(LabelSettings, TheFontDescriptionShowsTheSizeWithoutSign) {
  EXPECT_EQ(fontdescription("DejaVu Sans", -10), "DejaVu Sans - 10 pt");
  EXPECT_EQ(fontdescription("Courier", 12), "Courier - 12 pt");
  // The smallest int, written as a difference because 2147483648 does not fit an int. For the same
  // reason its sign cannot be dropped by negating it as an int.
  EXPECT_EQ(fontdescription("X", -2147483647 - 1), "X - 2147483648 pt");
}

TEST_F(LabelSettings, StoredChoicesOutsideTheirItemsShowTheNearest) {
  // Letter and bond-decimal choices are numbered one below their value: 9 shows as item 5 and is
  // stored as 6, and 7 shows as item 4 and is stored as 5. Angle decimals have no such shift, so
  // -1 becomes 0.
  bc.labmaxlet = 9;
  bc.bolabdec = 7;
  bc.anglabdec = -1;
  atmlet.show = 5;
  AtomLabelFields atoms = loadatomlabels();
  EXPECT_EQ(atoms.maxletters, 5);  // "6"
  EXPECT_EQ(atoms.show, 2);
  storeatomlabels(atoms);
  EXPECT_EQ(bc.labmaxlet, 6);
  BondLabelFields bonds = loadbondlabels();
  EXPECT_EQ(bonds.decimals, 4);  // "5"
  storebondlabels(bonds);
  EXPECT_EQ(bc.bolabdec, 5);
  AngleLabelFields angles = loadanglelabels();
  EXPECT_EQ(angles.decimals, 0);
  storeanglelabels(angles);
  EXPECT_EQ(bc.anglabdec, 0);
}

TEST_F(LabelSettings, APostScriptNameOfADamagedRecordIsCutToTheDialogsRoom) {
  // A name filling the whole field, without its terminator.
  for (_letter* let : {&atmlet, &bndlet}) std::memset(let->psfont, 'N', sizeof let->psfont);
  EXPECT_EQ(loadatomlabels().let.psfont.size(), 63u);
  BondLabelFields bonds = loadbondlabels();
  EXPECT_EQ(bonds.let.psfont.size(), 255u);
  storebondlabels(bonds);
  // The length can be taken here because the store has written the terminator that the fill left
  // out.
  EXPECT_EQ(std::strlen(bndlet.psfont), 255u);
}

TEST_F(LabelSettings, OpaqueAtomLabelsMakeTheAxisLettersOpaque) {
  AtomLabelFields f = loadatomlabels();
  f.let.opaque = 1;
  storeatomlabels(f);
  EXPECT_EQ(atmlet.opaque, 1);
  EXPECT_EQ(axilet.opaque, 1);
  f.let.opaque = 0;
  storeatomlabels(f);
  EXPECT_EQ(axilet.opaque, 0);
}

TEST_F(LabelSettings, TheAngleDialogLeavesTheSequenceAndStoresTheShownSpecification) {
  anglet.sequence = 1;
  ASSERT_EQ(newangleentry(), 0);
  AngleLabelFields f = loadanglelabels();
  EXPECT_EQ(f.type, 6);
  f.let.sequence = 0;
  f.amax = 95;
  f.width = 0.00508;
  // Set after loading, so just the store converts: 0.00508 / 2.54 = 0.002.
  wxgen.unitfac = 2.54;
  storeanglelabels(f);
  EXPECT_EQ(anglet.sequence, 1);
  EXPECT_DOUBLE_EQ(inang[0].amax, 95);
  EXPECT_DOUBLE_EQ(bc.anglabwid, 0.002);
}

// ---- the angle-label list

TEST_F(LabelSettings, NewSpecificationsGrowTheArrayByFive) {
  // The expected capacities hold only from an empty array: the first entry makes room for 5 and
  // the sixth raises it to 10.
  ASSERT_EQ(bc.inangcap, 0);
  std::vector<int> caps;
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(newangleentry(), i);
    caps.push_back(bc.inangcap);
  }
  EXPECT_EQ(caps, (std::vector<int>{5, 5, 5, 5, 5, 10}));
  EXPECT_EQ(inang[5].type, 6);
  EXPECT_DOUBLE_EQ(inang[5].amax, 130.0);
  EXPECT_DOUBLE_EQ(inang[5].dmax, 2.0);
}

TEST_F(LabelSettings, DeletingASpecificationMovesTheLaterOnesDown) {
  for (int i = 0; i < 3; ++i) {
    const int k = newangleentry();  // grows inang: index it afterwards
    ASSERT_EQ(k, i);
    inang[k].type = 10 + i;
  }
  // One scripted answer serves one question: the next call uses up the Cancel, and the deletion
  // after it goes through with none scripted.
  ui.answers = {MB_CANCEL};
  EXPECT_FALSE(deleteangleentry(0));
  EXPECT_EQ(ui.shown.back().text, "Delete angle specification number 1");
  EXPECT_EQ(bc.ninang, 3);
  EXPECT_TRUE(deleteangleentry(0));
  EXPECT_EQ(bc.ninang, 2);
  EXPECT_EQ(inang[0].type, 11);
  EXPECT_EQ(inang[1].type, 12);
  EXPECT_EQ(keptangleentry(0), 0);
  EXPECT_TRUE(deleteangleentry(1));
  EXPECT_EQ(keptangleentry(1), 0);  // past the end: the last one
  EXPECT_FALSE(deleteangleentry(5));
  ui.answers = {MB_CANCEL};
  EXPECT_FALSE(clearangleentries());
  EXPECT_EQ(bc.ninang, 1);
  EXPECT_TRUE(clearangleentries());
  EXPECT_EQ(bc.ninang, 0);
  // Clearing resets the count but keeps the room for later specifications.
  EXPECT_EQ(bc.inangcap, 5);
}

// ---- the generated labels

TEST_F(LabelSettings, RestoreAllEmptiesTheLabelOffListAlsoWithoutAtoms) {
  ASSERT_TRUE(ialxld(10));
  bc.nxld = 3;
  EXPECT_TRUE(restoreatomlabels());
  EXPECT_EQ(ui.shown.back().text, "Restore all deleted labels ?");
  EXPECT_EQ(bc.nxld, 0);
  // Unlike the angle specifications, this list gives up its array along with its count.
  EXPECT_EQ(bc.xldmax, 0);
  EXPECT_EQ(bc.xld, nullptr);
}

class NaclLabels : public LabelSettings {
 protected:
  // Hides the base version, so it has to call it first to open the file into reset records.
  // Messages from opening are dropped at the end, leaving shown to the test's own.
  void SetUp() override {
    LabelSettings::SetUp();
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    ASSERT_GT(bc.ngnbond, 0);
    ui.clear();
  }
  static int bondsoff() {
    int n = 0;
    for (int i = 0; i < bc.ngnbond; ++i) n += gnbond[i].labeloff != 0;
    return n;
  }
};

TEST_F(NaclLabels, BondLabelsDeletedStayOffThroughARecalculation) {
  ASSERT_EQ(bc.ngnbond, 54);
  EXPECT_TRUE(deletebondlabels());
  EXPECT_EQ(ui.shown.back().text, "Do you want to mark all bond labels as non-plotting?");
  EXPECT_EQ(bc.nbondel, 54);
  // This has to come before atomin: it carries the off marks over the recalculation, after which
  // all 54 bonds must still be off.
  nonplotlist();
  atomin();
  EXPECT_EQ(bc.nbondel, 54);
  EXPECT_EQ(bondsoff(), 54);
  EXPECT_TRUE(showbondlabels());
  EXPECT_EQ(ui.shown.back().text, "There are 54 non-plotting bond labels - restore all?");
  EXPECT_EQ(bc.nbondel, 0);
  EXPECT_EQ(bondsoff(), 0);
  // None off: still asked, with 0.
  EXPECT_TRUE(showbondlabels());
  EXPECT_EQ(ui.shown.back().text, "There are 0 non-plotting bond labels - restore all?");
}

TEST_F(NaclLabels, AtomLabelsDeletedStayOffThroughARecalculation) {
  EXPECT_TRUE(deleteatomlabels());
  nonplotlist();
  atomin();
  ASSERT_GT(bc.ngnatom, 0);
  for (int i = 0; i < bc.ngnatom; ++i) EXPECT_EQ(gnatom[i].labeloff, 1) << i;
  ui.answers = {MB_CANCEL};
  EXPECT_FALSE(restoreatomlabels());
  EXPECT_EQ(gnatom[0].labeloff, 1);
}

TEST_F(NaclLabels, AngleLabelsHiddenStayHiddenThroughARecalculation) {
  ASSERT_EQ(newangleentry(), 0);
  // There are no angle labels to hide until a specification is set and atomin has run. The limits
  // are raised from the new-entry values of 2.0 and 130.
  inang[0].type = 11;  // Na
  inang[0].dmax = 3.0;
  inang[0].amax = 180.0;
  anglet.show = 1;
  atomin();
  ASSERT_GT(bc.ngnang, 0);
  const int labels = bc.ngnang;
  EXPECT_TRUE(deleteanglelabels());
  EXPECT_EQ(bc.nangdel, labels);
  nonplotlist();
  atomin();
  // The count must match before the flags are compared, or the loop would be checking a different
  // set of angles.
  ASSERT_EQ(bc.ngnang, labels);
  for (int i = 0; i < bc.ngnang; ++i) EXPECT_EQ(gnang[i].hidden, 1) << i;
  EXPECT_TRUE(showanglelabels());
  EXPECT_EQ(ui.shown.back().text, "There are " + std::to_string(labels) + " non-plotting angles - restore all?");
  EXPECT_EQ(bc.nangdel, 0);
}

// ---- the colour chooser

TEST_F(LabelSettings, ChooserLabelsPromptAndResult) {
  EXPECT_EQ(colourlabel(255, 0, 128), "255   0 128");
  EXPECT_EQ(colourlabel(static_cast<unsigned>(rgb2cref(0, 128, 255))), "  0 128 255");
  EXPECT_EQ(colourprompt("background"), "Select color for: background");
  EXPECT_EQ(colourprompt(std::string(300, 'x').c_str()).size(), 255u);
  const unsigned custom = static_cast<unsigned>(rgb2cref(0, 128, 255));
  EXPECT_EQ(custom, 16744448u);
  // Button 0 gives the custom colour, 1 to 16 a palette entry, and 17, past the palette, the
  // custom colour again.
  EXPECT_EQ(chosencolour(0, custom), custom);
  // Radio button k + 1 is palette entry k; entry 2 of the default palette is red.
  EXPECT_EQ(chosencolour(3, custom), 255u);
  bc.mainpal[15][0] = 300;  // a damaged palette keeps the low bits, as its swatch shows
  // 300 - 256 = 44 is what remains in the low eight bits.
  EXPECT_EQ(chosencolour(16, custom), static_cast<unsigned>(rgb2cref(44, 255, 128)));
  EXPECT_EQ(chosencolour(17, custom), custom);
}

}  // namespace
