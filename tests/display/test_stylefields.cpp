// The crystal edges, axes, scale grid, atom marks and protein dialogs without windows: what
// they load, what OK stores, the axes' show rules, the residue list and the PDB values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "display/crystalstyle.h"
#include "display/overlaystyle.h"
#include "display/proteinstyle.h"
#include "import/pdbread.h"
#include "settings/defaults.h"
#include "tests/import/readerfixture.h"
#include "tests/settings/startup.h"

namespace {

class StyleFields : public ::testing::Test {
 protected:
  // Arrays are freed before the records are reset, and initatoms comes last so that its defaults
  // are not wiped; tests below rely on defaults such as a mark size of 0.1.
  void SetUp() override {
    delallpt();
    startup::resetrecords();
    initatoms();
  }
  void TearDown() override { delallpt(); }
  static void centimetres() {
    wxgen.unitcm = 1;
    wxgen.unitfac = 2.54;
  }
  ScopedScriptedUi ui;
};

// ---- crystal axes

TEST_F(StyleFields, AxesShowFollowsCellAndPosition) {
  // Bit 0 of axcell shows the axes and bit 1 the unit cell, so switching the axes on turns 2 into
  // 3 and switching them off turns 3 into 2. An axpos of 0 means movable axes, and 1 to 4 are the
  // corners, one more than the "Position" item. With "none" chosen axpos keeps its value, which is
  // why the pair 0, 0 comes back unchanged.
  struct Case {
    int axcell, axpos;
    int shown, position;  // "Show" and "Position" on entry
    int chosen;           // "Show" at OK
    int axcellafter, axposafter;
  } cases[] = {
      {2, 3, AxesShow::none, 2, AxesShow::movable, 3, 0},    // the unit cell stays shown
      {2, 0, AxesShow::none, 0, AxesShow::movable, 3, 0},
      {3, 2, AxesShow::corner, 1, AxesShow::none, 2, 0},     // "Upper left"
      {1, 0, AxesShow::movable, 0, AxesShow::corner, 1, 1},  // "Lower left" untouched
      {0, 0, AxesShow::none, 0, AxesShow::none, 0, 0},
      {1, 9, AxesShow::corner, 3, AxesShow::corner, 1, 4},   // a damaged position: the last one
      {1, -2, AxesShow::corner, 0, AxesShow::movable, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.axcell << ", " << c.axpos);
    bc.axcell = c.axcell;
    bc.axpos = c.axpos;
    AxesFields f = loadaxes();
    EXPECT_EQ(f.show, c.shown);
    EXPECT_EQ(f.position, c.position);
    // Only "Show" is changed, so a corner stored afterwards comes from the position that loadaxes
    // filled in.
    f.show = c.chosen;
    storeaxes(f);
    EXPECT_EQ(bc.axcell, c.axcellafter);
    EXPECT_EQ(bc.axpos, c.axposafter);
  }
}

TEST_F(StyleFields, AxesOffsetInTheDisplayUnitAndThePostScriptName) {
  centimetres();
  bc.axoffset = 0.75;
  std::strcpy(axilet.psfont, "Times-Roman");
  AxesFields f = loadaxes();
  // 0.75 in times 2.54 is 1.905 cm; the 2.54 entered below goes back as 1 in.
  EXPECT_DOUBLE_EQ(f.offset, 1.905);
  EXPECT_STREQ(axesoffsetcaption(), "Offset (cm.)");
  f.offset = 2.54;
  f.psfont = "Helvetica";
  f.usepsfont = false;
  bc.newextent = 0;
  storeaxes(f);
  EXPECT_DOUBLE_EQ(bc.axoffset, 1.0);
  EXPECT_STREQ(axilet.psfont, "Times-Roman");  // kept while the check is off
  EXPECT_EQ(axilet.usepsfont, 0);
  EXPECT_EQ(bc.newextent, 1);
  f.usepsfont = true;
  f.psfont = std::string(300, 'x');
  storeaxes(f);
  // The 300 letters are cut to the array size less one, which leaves room for the terminating
  // zero.
  EXPECT_EQ(std::strlen(axilet.psfont), sizeof axilet.psfont - 1);
}

TEST_F(StyleFields, LocateStoresTheStyleAndOriginOnly) {
  bc.axcell = 2;
  bc.axpos = 3;
  bc.axoneend = 0;
  bc.newextent = 0;
  AxesFields f = loadaxes();
  f.rgb[0] = 200;
  f.oneended = true;
  f.horizontal = 4;
  f.show = AxesShow::movable;
  f.position = 0;
  // With the same fields storeaxes would set axpos to 0. Here the colour, the origin and the shown
  // bit are taken over, while the one-ended flag, the corner and newextent keep their values.
  storeaxeslocate(f);
  EXPECT_EQ(wxgen.mousemode, MouseMode::axes);
  // The low byte of the packed colour holds rgb[0].
  EXPECT_EQ(bc.axescolor & 255u, 200u);
  EXPECT_EQ(bc.axoneend, 0);
  EXPECT_EQ(wxgen.axorgx, 4);
  EXPECT_EQ(bc.axcell, 3);
  EXPECT_EQ(bc.axpos, 3);  // corner axes stay corner axes
  EXPECT_EQ(bc.newextent, 0);
}

// ---- crystal edges and faces

TEST_F(StyleFields, EdgesDashLengthInTheDisplayUnit) {
  centimetres();
  wxgen.dashlen = 0.2;
  EdgeFields f = loadedges();
  EXPECT_DOUBLE_EQ(f.dashlen, 0.508);
  EXPECT_STREQ(dashcaption(), "Dash length (cm.)");
  f.dashlen = 1;
  bc.newextent = 0;
  storeedges(f);
  // The entered 1 cm is stored as about 0.394 in. Changing the unit afterwards alters the caption
  // and the shown number, not the stored length.
  EXPECT_DOUBLE_EQ(wxgen.dashlen, 1 / 2.54);
  EXPECT_EQ(bc.newextent, 1);
  wxgen.unitcm = 0;
  wxgen.unitfac = 1;
  EXPECT_STREQ(dashcaption(), "Dash length (in.)");
  EXPECT_DOUBLE_EQ(loadedges().dashlen, 1 / 2.54);
}

TEST_F(StyleFields, DamagedStoredChoicesShowTheNearestItem) {
  // Patterns are limited to 0 to 15 and crysatoms to 0 to 2. The 16 is the first value past the
  // end, so it catches a limit that is off by one.
  bc.frontedgeshade = 20;
  bc.backedgeshade = -3;
  bc.crysatoms = 7;
  bc.gridshade = 20;
  bc.markshade = 99;
  bc.axesshade = 16;
  const EdgeFields e = loadedges();
  EXPECT_EQ(e.frontshade, 15);
  EXPECT_EQ(e.backshade, 0);
  EXPECT_EQ(e.crysatoms, 2);
  EXPECT_EQ(loadgrid().pattern, 15);
  EXPECT_EQ(loadmarks().pattern, 15);
  EXPECT_EQ(loadaxes().pattern, 15);
}

// ---- scale grid and atom marks

TEST_F(StyleFields, GridAndMarksStartOffWithTheirDefaults) {
  EXPECT_EQ(bc.gridon, 0u);
  EXPECT_EQ(bc.markon, 0u);
  const GridFields g = loadgrid();
  EXPECT_DOUBLE_EQ(g.interval, 1.0);
  EXPECT_EQ(g.pattern, 15);
  const MarkFields m = loadmarks();
  EXPECT_DOUBLE_EQ(m.size, 0.1);
  EXPECT_EQ(m.choice, 0);
  EXPECT_EQ(m.type + m.input + m.generated, 0);
}

TEST_F(StyleFields, MarksChoiceSizeAndNumbers) {
  centimetres();
  MarkFields m = loadmarks();
  EXPECT_DOUBLE_EQ(m.size, 0.254);
  EXPECT_STREQ(markunitcaption(), "cm.");
  m.size = 2.54;
  m.choice = 7;  // "5 - Incomplete polyhedron"
  m.type = 3;
  m.input = -4;
  m.generated = 5;
  storemarks(m);
  EXPECT_DOUBLE_EQ(bc.marksize, 1.0);
  // The stored type is the item index plus one, so item 7 becomes 8.
  EXPECT_EQ(bc.marktype, 8);
  EXPECT_EQ(bc.markopt[0], 3);
  EXPECT_EQ(bc.markopt[1], -4);
  EXPECT_EQ(bc.markopt[2], 5);
  // A type out of range shows the first item and not the nearest: 12 gives item 0, unlike the
  // patterns above.
  for (int stored : {0, 12, -1}) {
    bc.marktype = stored;
    EXPECT_EQ(loadmarks().choice, 0) << stored;  // "Type"
  }
}

// ---- protein display

TEST_F(StyleFields, ResidueTokens) {
  using Entries = std::vector<std::pair<int, char>>;
  // A token is a whole number with an optional sign and at most one letter, which is stored as a
  // capital; without a letter the chain is A. Reading ends at the first token that does not fit,
  // but keeps the entries before it: in "12 A 45B" the lone A stops it after 12, and 45B is lost.
  // A number too large for an int counts as a misfit too.
  struct Case {
    const char* text;
    Entries entries;
  } cases[] = {
      {"7", {{7, 'A'}}},
      {"7b", {{7, 'B'}}},
      {"-3c", {{-3, 'C'}}},
      {"+5", {{5, 'A'}}},
      {"12 A 45B", {{12, 'A'}}},
      {"12AB", {}},
      {"12.5A", {}},
      {"2147483648A", {}},
      {"-2147483648", {{-2147483647 - 1, 'A'}}},
      {"+-5", {}},
      {"", {}},
      {" \t\r\n ", {}},
      {"1a\n2B\t\t3\r\n", {{1, 'A'}, {2, 'B'}, {3, 'A'}}},
      {"4 x 5", {{4, 'A'}}},
      {"4\xc3\xa9", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A count left over from before shows that each reading starts the list anew, also when the
    // text gives no entry.
    pdb.nresshow = 3;
    readresidues(c.text);
    Entries got;
    for (int k = 0; k < pdb.nresshow; ++k) got.emplace_back(pdb.resshow[k], pdb.chainshow[k]);
    EXPECT_EQ(got, c.entries);
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StyleFields, ResidueTextAndBackUnchanged) {
  pdb.nresshow = 2;
  pdb.resshow[0] = 12;
  pdb.chainshow[0] = 'A';
  pdb.resshow[1] = 145;
  pdb.chainshow[1] = 'B';
  // Every entry ends in a blank, the last one too, and the parser must accept that.
  EXPECT_EQ(residuetext(), "12A 145B ");
  readresidues(residuetext());
  EXPECT_EQ(residuetext(), "12A 145B ");
  pdb.nresshow = 0;
  EXPECT_EQ(residuetext(), "");
}

TEST_F(StyleFields, ResidueListKeepsTwentyWithOneMessage) {
  std::string text;
  // Entries 21 to 25 are dropped with a single message, not five, and the last slot kept holds
  // residue 20.
  for (int k = 1; k <= 25; ++k) text += std::to_string(k) + "C ";
  readresidues(text);
  ASSERT_EQ(pdb.nresshow, MAXPDBSHOW);
  EXPECT_EQ(pdb.resshow[19], 20);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for residues shown: 20");

  // A text of 10^5 characters.
  ui.clear();
  // The whole text is one number that overflows an int, so nothing is stored.
  readresidues(std::string(100000, '7'));
  EXPECT_EQ(pdb.nresshow, 0);
  readresidues(std::string(100000, ' ') + "9d");
  ASSERT_EQ(pdb.nresshow, 1);
  EXPECT_EQ(pdb.chainshow[0], 'D');
}

TEST_F(StyleFields, DamagedResidueCountsShowWithinTheRecord) {
  for (int k = 0; k < MAXPDBSHOW; ++k) pdb.resshow[k] = 1, pdb.chainshow[k] = 'A';
  pdb.nresshow = 25;
  // Each entry "1A " takes three characters, so a count of 25 must print just MAXPDBSHOW entries
  // and read no slot beyond them.
  EXPECT_EQ(residuetext().size(), 3u * MAXPDBSHOW);
  pdb.nresshow = -1;
  EXPECT_EQ(residuetext(), "");
  pdb.hide = 7;
  EXPECT_EQ(loadprotein().hide, 2);
}

TEST_F(StyleFields, ProteinOkStoresHideRadiusAndList) {
  ProteinFields f = loadprotein();
  EXPECT_DOUBLE_EQ(f.stickrad, 0.15);
  f.hide = 2;  // "Omit water"
  f.stickrad = -1;
  f.residues = "3a 4";
  storeprotein(f);
  EXPECT_EQ(pdb.hide, 2);
  // The radius is stored as entered, even a negative one.
  EXPECT_EQ(pdb.stickrad, -1);
  EXPECT_EQ(residuetext(), "3A 4A ");
}

// ---- PDB data of one atom

class PdbValues : public imptest::ReaderTest {};

TEST_F(PdbValues, AtomsOfTheSharedFile) {
  ASSERT_TRUE(readfile(qpdb, ORVEX_TESTDATA_DIR "/pdb/1orc.pdb"));
  ASSERT_TRUE(pdb.present);
  using V = std::array<std::string, 8>;
  // gemmi: atom 1 N GLN A 3; the first HETATM 502 O HOH A 100.
  // Blank alternate location and insertion code show a blank.
  EXPECT_EQ(pdbvalues(0), (V{"ATOM", "1", "N", " ", "GLN", "A", "3", " "}));
  // The search ends at the first record of kind 2, the one shown as HETATM.
  int het = -1;
  for (int i = 0; i < bc.natom && het < 0; ++i)
    if (pdbat[i].kind == 2) het = i;
  ASSERT_GE(het, 0);
  EXPECT_EQ(pdbvalues(het), (V{"HETATM", "502", "O", " ", "HOH", "A", "100", " "}));
  // The index just past the last atom and a negative one both give eight empty texts.
  EXPECT_EQ(pdbvalues(bc.natom), V{});
  EXPECT_EQ(pdbvalues(-1), V{});
}

TEST_F(PdbValues, RecordFieldsAsTexts) {
  ASSERT_TRUE(readfile(qpdb, ORVEX_TESTDATA_DIR "/pdb/1orc.pdb"));
  _pdbat& p = pdbat[0];
  p.kind = 0;
  // A zero chain character gives an empty text, whereas the blank altloc is shown as a blank.
  p.chain = '\0';
  p.altloc = ' ';
  p.icode = 'B';
  // All four bytes are filled without a terminating zero, so the name must be cut at three
  // characters and not read as a C string.
  std::memcpy(p.resname, "HOHX", 4);  // three letters and other data after them
  p.serial = -7;
  p.resseq = -12;
  using V = std::array<std::string, 8>;
  EXPECT_EQ(pdbvalues(0), (V{"ATOM", "-7", "N", " ", "HOH", "", "-12", "B"}));
}

}  // namespace
