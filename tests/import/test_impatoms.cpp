// Starting an import and taking in atoms: growth, thermal records, vectors, the element
// defaults by number and by symbol, and the small lists of an import.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "import/elements.h"
#include "import/impatoms.h"
#include "symmetry/symoplist.h"
#include "tests/import/importfixture.h"

namespace {

using imptest::atom;
using imptest::ImportTest;

// Room for 20 atoms is asked for, so the 21st addat has to enlarge the array itself, to 20 + 20 =
// 40. The last check reads the atom that caused the growth: 0.01 * 20 = 0.2.
TEST_F(ImportTest, TheTwentyFirstAtomGrowsTheArrayByTwenty) {
  initimport(0);
  ASSERT_TRUE(allocatom(20));
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(addat(atom("C1", 0.01 * i, 0, 0), "C1", ""));
  EXPECT_EQ(bc.natom, 21);
  EXPECT_EQ(bc.natommax, 40);
  EXPECT_DOUBLE_EQ(inat[20].xyz[0], 0.2);
}

// Stale counts and a cell edge are planted first, so the checks prove that initimport overwrites
// what an earlier structure left behind.
TEST_F(ImportTest, StartSetsAnEmptyStructureAndItsOperatorList) {
  bc.natom = 3;
  bc.nsymop = 4;
  bc.cellabc[0] = 7;
  initimport(2);
  EXPECT_EQ(bc.natom, 0);
  EXPECT_EQ(bc.symopt, 4);
  EXPECT_EQ(bc.lattice, 1);
  EXPECT_EQ(bc.latletter, 'P');
  EXPECT_EQ(bc.noncentric, 1);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 1.0);
  EXPECT_DOUBLE_EQ(bc.cellang[2], 90.0);
  EXPECT_TRUE(elementsok());
  addxyz("-x,-y,-z");
  // The identity is already in the list when addxyz is called, so a file's own operators follow
  // it, with their text kept as given.
  EXPECT_EQ(imptest::operators(), (std::vector<std::string>{"X,Y,Z; ", "-x,-y,-z"}));

  // Option 0 starts with no operators at all, not even the identity, and also drops the two left
  // by the first start.
  initimport(0);
  EXPECT_EQ(bc.symopt, 0);
  EXPECT_EQ(bc.nsymop, 0);
}

TEST_F(ImportTest, WithoutElementTablesAtomsGetPlainDefaults) {
  // This must precede initimport, which reads the ELEMENTS file and gives both messages.
  Paths::overrideProgramDir("/nonexistent");
  initimport(0);
  EXPECT_TRUE(ui.sawText("Failed to open ELEMENTS file"));
  EXPECT_TRUE(ui.sawText("Error in file ELEMENTS - standard defaults will be used"));
  EXPECT_FALSE(elementsok());
  ASSERT_TRUE(allocatom(1));
  // The atom brings both a number and a symbol for sodium, yet ends as type 1: without the tables
  // neither is used.
  ASSERT_TRUE(addat(atom("Na1", 0, 0, 0, 11), "Na1", "Na"));
  EXPECT_EQ(inat[0].type, 1);
  EXPECT_DOUBLE_EQ(inat[0].radius, 0.2);
  EXPECT_EQ(inat[0].fillpat, 3);
}

TEST_F(ImportTest, ThermalRecordsComeWithTheFirstAtomThatHasThem) {
  initimport(0);
  ASSERT_TRUE(allocatom(4));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(addat(atom("O", 0.1 * i, 0, 0), "O", ""));
  EXPECT_FALSE(bc.hastfac);

  // Types 10, 6 and -1 take uiso, 0.05, as first coefficient, and -1 is stored as type 7. Types 8
  // and 0 keep aniso[0], 0.011. The last coefficient stays 0.003 in all five cases.
  struct Case {
    int tftype;
    int wanttype;
    double wantfirst;  // the first coefficient
  } cases[] = {{10, 10, 0.05}, {6, 6, 0.05}, {8, 8, 0.011}, {-1, 7, 0.05}, {0, 0, 0.011}};
  for (const Case& c : cases) {
    _impat a = atom("Si", 0.5, 0.5, 0.5);
    a.hastf = 1;
    a.tftype = c.tftype;
    a.uiso = 0.05;
    const double aniso[6] = {0.011, 0.012, 0.013, 0.001, 0.002, 0.003};
    std::memcpy(a.aniso, aniso, sizeof aniso);
    ASSERT_TRUE(addat(a, "Si", ""));
    const _elip& e = elip[bc.natom - 1];
    EXPECT_EQ(e.tftype, c.wanttype) << c.tftype;
    EXPECT_DOUBLE_EQ(e.coef[0], c.wantfirst) << c.tftype;
    EXPECT_DOUBLE_EQ(e.coef[5], 0.003) << c.tftype;
  }
  ASSERT_TRUE(bc.hastfac);
  // These four atoms were added before any thermal record existed; creating the records must give
  // them type 7 and zero, not leave them unset.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(elip[i].tftype, 7);
    EXPECT_EQ(elip[i].coef[0], 0.0);
  }
  // Later atoms without thermal values get the cleared record too.
  ASSERT_TRUE(addat(atom("O", 0.9, 0, 0), "O", ""));
  EXPECT_EQ(elip[bc.natom - 1].tftype, 7);

  // Not read when the option is off.
  bc.readtfac = 0;
  // With the option on, type 10 would store 0.9 as first coefficient, as the cases above show;
  // here the record must look like that of an atom without thermal values.
  _impat a = atom("Si", 0.7, 0.5, 0.5);
  a.hastf = 1;
  a.tftype = 10;
  a.uiso = 0.9;
  ASSERT_TRUE(addat(a, "Si", ""));
  EXPECT_EQ(elip[bc.natom - 1].tftype, 7);
  EXPECT_EQ(elip[bc.natom - 1].coef[0], 0.0);
}

TEST_F(ImportTest, ThermalCoefficientsFindTheirAtomByLabelOrByPrefixAndKey) {
  initimport(0);
  ASSERT_TRUE(allocatom(4));
  // The two Si1 atoms differ only in their key, 3 and 5. A search by label stops at the first,
  // index 2, while the key can reach the second, index 4.
  const struct {
    const char* label;
    int key;
  } atoms[] = {{"O1", 1}, {"O2", 2}, {"Si1", 3}, {"O", 4}, {"Si1", 5}};
  for (const auto& a : atoms) {
    _impat r = atom(a.label, 0.1 * a.key, 0, 0);
    r.impkey = a.key;
    ASSERT_TRUE(addat(r, a.label, ""));
  }
  struct Case {
    const char* label;
    int key;
    int mode;
    int atom;  // from 0; -1 none
  } cases[] = {
      {"Si1", 0, 0, 2},  // the first of two equal labels
      {"O2", 0, 0, 1},   {"o2", 0, 0, -1}, {"O", 0, 0, 3},
      {"O2", 2, 1, 1},   // first two characters and the key
      {"O9", 2, 1, 1},   // else the first character and the key
      {"Si7", 5, 1, 4},  {"O", 4, 1, 3},   // a one-character label only with a one-character label
      {"Ox", 4, 1, 3},
      {"O", 1, 1, 0},    {"S", 3, 1, 2},   {"N1", 1, 1, -1},
  };
  int warned = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + std::string(" mode ") + std::to_string(c.mode));
    // Wipes the type 8 left by the previous case, so a hit can only come from this one. The
    // hastfac test is needed because the records do not exist until the first addtfac call.
    for (int i = 0; bc.hastfac && i < bc.natom; ++i) elip[i] = _elip{};
    _aniso t{};
    std::snprintf(t.label, sizeof t.label, "%s", c.label);
    t.impkey = c.key;
    t.coef[0] = 0.5;
    const int before = warned;
    addtfac(t, 8, c.mode, warned);
    // Checks every atom, so a match that also changed a second atom would fail; for -1 no atom may
    // have type 8.
    for (int i = 0; i < bc.natom; ++i) EXPECT_EQ(elip[i].tftype == 8, i == c.atom) << i;
    // The counter stops at 2, and the table has exactly two unmatched cases, o2 and N1. A third
    // would fail here unless warned is reset.
    EXPECT_EQ(warned, before + (c.atom < 0 ? 1 : 0));
  }
}

TEST_F(ImportTest, UnmatchedThermalCoefficientsWarnTwiceAtMost) {
  initimport(0);
  ASSERT_TRUE(allocatom(2));
  ASSERT_TRUE(addat(atom("C1", 0, 0, 0), "C1", ""));
  // The caller owns this counter and addtfac raises it, so the limit on messages holds across
  // calls only while the same variable is passed.
  int warned = 0;
  _aniso t{};
  std::strcpy(t.label, "X9");
  for (int k = 0; k < 3; ++k) addtfac(t, 8, 0, warned);
  EXPECT_EQ(warned, 2);
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Temperature factor atom label not identified");
  EXPECT_EQ(ui.shown[1].text, "Temperature factor atom label not identified - no more warning for this");
  EXPECT_TRUE(bc.hastfac);  // the records exist from the first call on
  EXPECT_EQ(elip[0].tftype, 7);
}

TEST_F(ImportTest, TheElementComesFromTheTypeNumberOrTheSymbol) {
  initimport(0);
  ASSERT_TRUE(allocatom(8));
  const int na = elementbynumber(11), cl = elementbynumber(17), c = elementbynumber(6);
  struct Case {
    const char* what;
    int imptypesrc;
    int type;
    const char* label;
    const char* typesym;
    int wanttype;
    int entry;
  } cases[] = {
      {"number", 1, 11, "Q1", "Cl", 11, na},
      {"unknown number: the type symbol", 1, 300, "Q1", "Cl", 17, cl},
      {"unknown number without symbol: the label", 1, 300, "Cl3", "", 17, cl},
      {"no number: the type symbol", 1, 0, "Q1", "Cl", 17, cl},
      {"labels chosen: the label", 0, 11, "C2", "Cl", 6, c},
      {"labels chosen, empty label: the number", 0, 11, "", "Cl", 11, na},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    bc.imptypesrc = k.imptypesrc;
    _impat a = atom(k.label, 0, 0, 0, k.type, k.typesym);
    // A radius without its flag set; the checks expect the element table's value times radfac
    // instead of 9.0.
    a.radius = 9.0;
    ASSERT_TRUE(addat(a, a.label, a.typesym));
    const _inat& got = inat[bc.natom - 1];
    EXPECT_EQ(got.type, k.wanttype);
    EXPECT_DOUBLE_EQ(got.radius, radel[k.entry] * bc.radfac);
    EXPECT_EQ(got.fillcol, ificel[k.entry]);
  }
  // On the symbol path the record's flags keep its values.
  bc.imptypesrc = 1;
  _impat a = atom("Q", 0, 0, 0, 0, "Cl");
  a.radius = 9.0;
  a.fillrgb[0] = 1;
  // With both flags set the radius 9.0 and the colour survive, though the type still becomes 17
  // from the symbol. The first colour component lands in the lowest bits, hence fillcol 1.
  a.givenflags[3] = a.givenflags[5] = 1;
  ASSERT_TRUE(addat(a, a.label, a.typesym));
  EXPECT_DOUBLE_EQ(inat[bc.natom - 1].radius, 9.0);
  EXPECT_EQ(inat[bc.natom - 1].fillcol, 1u);
  EXPECT_EQ(inat[bc.natom - 1].type, 17);
}

TEST_F(ImportTest, AtomsKeepSevenLabelCharactersAndTheirVectors) {
  wxgen.impno = IMPQVN;
  initimport(0);
  ASSERT_TRUE(allocatom(2));
  ASSERT_TRUE(addat(atom("ABCDEFGHIJ", 0.1, 0.2, 0.3, 214), "ABCDEFGHIJ", ""));
  EXPECT_STREQ(inat[0].label, "ABCDEFG");
  EXPECT_EQ(inat[0].type, 14);  // the vibration program's types modulo 100
  EXPECT_FALSE(bc.hasvectors);

  _impat a = atom("Fe1", 0, 0, 0);
  a.hasvec = 1;
  a.vec[2] = 0.5;
  a.veclen = 2.0;
  ASSERT_TRUE(addat(a, a.label, ""));
  ASSERT_TRUE(bc.hasvectors);
  EXPECT_EQ(inat[1].shubnikov, 1);
  EXPECT_DOUBLE_EQ(atvec[1].comp[2], 0.5);
  EXPECT_DOUBLE_EQ(atvec[1].length, 2.0);
  EXPECT_EQ(atvec[0].length, 0.0);

  _vector v{};
  v.comp[0] = 1.0;
  v.shubnikov = 3;
  // The last argument counts atoms from 0, so 0 reaches inat[0], and 5 lies beyond the two atoms
  // present.
  addvec(1, v, 0);
  EXPECT_EQ(inat[0].shubnikov, 3);
  EXPECT_DOUBLE_EQ(atvec[0].comp[0], 1.0);
  addvec(1, v, 5);  // no such atom: nothing

  // Lengths from the cell: along a of 5 Angstrom, and the zero vector.
  bc.cellabc[0] = 5;
  bc.cellabc[1] = 6;
  bc.cellabc[2] = 7;
  // The wrong length 9 shows that corrvec recomputes it from the components instead of keeping it.
  atvec[1] = _atvec{{0, 0, 0}, 9};
  corrvec();
  EXPECT_NEAR(atvec[0].length, 5.0, 1e-12);
  EXPECT_EQ(atvec[1].length, 0.0);
}

TEST_F(ImportTest, ConnectivityTableHasAnEntryPerAtom) {
  initimport(0);
  ASSERT_TRUE(allocatom(3));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(addat(atom("C", i, 0, 0), "C", ""));
  // The table is sized from the atoms already present, 3 * 5 = 15, so it comes after they are
  // added. Its third entry then names atom 3, counted from 1.
  ASSERT_TRUE(allocconn(5));
  EXPECT_EQ(bc.conntab, 5);
  EXPECT_EQ(bc.ibcmax, 15);
  EXPECT_EQ(bc.ibctab[2].at1, 3);
  setibc(4, 1, 2);
  EXPECT_EQ(bc.ibctab[4].at1, 1);
  EXPECT_EQ(bc.ibctab[4].at2, 2);
  // Valid indices run from 0 to 14, so 15 is the first one outside.
  setibc(15, 1, 2);  // past the table: nothing
  setibc(-1, 1, 2);
}

// Case is ignored, and an underscore ends a name too, which is why SADI_CCF3 and BOND_* count.
TEST_F(ImportTest, AnInstructionIsItsNameFollowedByABlankOrTheEnd) {
  struct Case {
    const char* line;
    bool tag;
  } cases[] = {{"rem some text", true}, {"REM", true}, {"REM\n", true}, {"REMARK", false},
               {"sfac C", true},        {"SFAC\tC", true}, {"SFACE", false}, {"C1 1 0.1 0.2", false},
               {"$H", true},            {"", false},       {"SADI_CCF3 0.02 C1 C2", true}, {"BOND_*", true}};
  for (const Case& c : cases) EXPECT_EQ(testtag(c.line), c.tag) << c.line;
  // Names stored padded with blanks, as the settings file gives them back.
  std::strcpy(bc.tagtab[20], "REM ");
  EXPECT_TRUE(testtag("REM text"));
  EXPECT_FALSE(testtag("REMX"));
}

TEST_F(ImportTest, InstructionTableIsBounded) {
  // Names are cut to four characters, so ABCDEF is found again as abcd.
  addtag("ABCDEF");
  EXPECT_STREQ(bc.tagtab[bc.ntags - 1], "ABCD");
  EXPECT_TRUE(testtag("abcd 1"));
  while (bc.ntags < 100) addtag("ZZZZ");
  // Cleared so that the limit message can only come from the next addtag.
  ui.clear();
  addtag("YYYY");
  EXPECT_EQ(bc.ntags, 100);
  EXPECT_TRUE(ui.sawText("Limit reached for SHELX keywords: 100"));
}

TEST_F(ImportTest, DataSetsUpToTheLimit) {
  EXPECT_TRUE(add2list("first", 1));
  // The second argument is the data set's number from 1: 100 fills dsname[99] and sets the count
  // to 100 although 2 to 99 were never added. The 40-character name is cut to 31.
  EXPECT_TRUE(add2list(std::string(40, 'n').c_str(), 100));
  EXPECT_EQ(wxgen.ndatasets, 100);
  EXPECT_EQ(std::string(wxgen.dsname[99]), std::string(31, 'n'));
  EXPECT_FALSE(add2list("one too many", 101));
  EXPECT_TRUE(ui.sawText("More than 100 data sets: remainder ignored"));
  EXPECT_EQ(wxgen.ndatasets, 100);
}

TEST_F(ImportTest, CrystalFormsAreOfferedOncePerImport) {
  initimport(0);
  // One No covers the whole import: the second form is dropped without another question.
  ui.answers = {MB_NO};
  imptform(1, 0, 0, 2.0);
  imptform(0, 1, 0, 2.0);
  EXPECT_EQ(bc.nformbnd, 0);
  EXPECT_EQ(ui.shown.size(), 1u);

  initimport(0);
  ui.clear();
  // Indices are rounded to whole numbers with halves away from zero: 1.4 gives 1, -0.5 gives -1
  // and 2.5 gives 3.
  imptform(1.4, -0.5, 2.5, 3.0);
  EXPECT_TRUE(ui.sawText("This file contains crystal forms - do you want to use them for the boundary?"));
  ASSERT_EQ(bc.nformbnd, 1);
  EXPECT_EQ(infm[1][0].hkl[0], 1);
  EXPECT_EQ(infm[1][0].hkl[1], -1);
  EXPECT_EQ(infm[1][0].hkl[2], 3);
  EXPECT_DOUBLE_EQ(infm[1][0].dist, 3.0);
  // These 24 forms follow the one already stored. Of 25 in all, 20 are kept and five refused, yet
  // only one limit message appears beside the question.
  for (int k = 1; k < 25; ++k) imptform(k, 0, 0, 1.0);
  EXPECT_EQ(bc.nformbnd, MAXFORM);
  EXPECT_TRUE(ui.sawText("Limit reached for crystal forms: 20"));
  EXPECT_EQ(ui.shown.size(), 2u);
}

}  // namespace
