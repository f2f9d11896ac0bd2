// Input bonds from atomic radii: the records of each pair of types, hydrogen bonds, the
// cation-anion option, the radius sources, the style template, old bonds and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "input/bondgen.h"
#include "tests/input/bondgenfixture.h"

using bondtest::BondTest;

namespace {

// By default a radius is looked up by label. Radius source 1 looks it up by type and source 2
// takes the radius given here. That input radius also sets the bond cylinder, whichever source is
// chosen.
struct TypedAtom {
  const char* label;
  int type;
  double radius;
};

// The part of an _inbo record that depends on the pair of types. Colours, patterns and pen are
// left out because they come from the template and have their own test.
struct Rec {
  int type1, type2;
  double dmin, dmax, radius;
  int dashed, intermol;
};

// Atoms are added to whatever structure exists, so a loop over cases has to reset it first. All of
// them sit at the origin, as the expected records follow from types and radii alone.
void atoms(const std::vector<TypedAtom>& list) {
  for (const TypedAtom& a : list) calctest::addatom(a.label, a.type, 0, 0, 0, a.radius);
}

// Copies the records from index `from` to the end. A test that keeps old bonds passes their number
// and sees just the generated ones.
std::vector<Rec> records(int from = 0) {
  std::vector<Rec> out;
  for (int i = from; i < bc.nbond; ++i) {
    const _inbo& b = inbo[i];
    out.push_back({b.type1, b.type2, b.dmin, b.dmax, b.radius, b.dashed, b.intermol});
  }
  return out;
}

void expectrecords(const std::vector<Rec>& want, int from = 0) {
  const std::vector<Rec> got = records(from);
  // A wrong count ends this helper before the loop can index past the end of `got`. The calling
  // test records the failure but carries on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(got[k].type1, want[k].type1);
    EXPECT_EQ(got[k].type2, want[k].type2);
    EXPECT_NEAR(got[k].dmin, want[k].dmin, 1e-12);
    EXPECT_NEAR(got[k].dmax, want[k].dmax, 1e-12);
    EXPECT_NEAR(got[k].radius, want[k].radius, 1e-12);
    EXPECT_EQ(got[k].dashed, want[k].dashed);
    EXPECT_EQ(got[k].intermol, want[k].intermol);
  }
}

// OK of the bond-generation dialog with these options.
int generate(const GenbondOptions& o = {}) { return genbondsok(o, false); }

}  // namespace

// Radii C 0.76, O 0.66, Na 1.66, Cl 1.02, H 0.31, Ca 1.76; maximum 1.2 x the sum; cylinder 0.3 x
// the smaller input radius.
TEST_F(BondTest, PairsOfTypesInTheOrderOfFirstOccurrence) {
  // With pairs = 1 two types of the same sign make no record. Na and Cl lose 11-11 and 17-17,
  // while carbon with code 0 still pairs with itself and with Na.
  GenbondOptions cationanion;
  cationanion.pairs = 1;
  GenbondOptions hbonds;
  hbonds.hbonds = true;
  GenbondOptions bytype;
  bytype.radsrc = 1;
  GenbondOptions inputradii;
  inputradii.radsrc = 2;
  GenbondOptions constant;
  constant.cylmode = 1;
  constant.cylrad = 0.05;
  struct Case {
    const char* name;
    std::vector<TypedAtom> atoms;
    GenbondOptions options;
    // Records run through the upper triangle: first type with itself, then with each later one.
    // Na-Cl gives 1.2 x (1.66 + 1.02) = 3.216. With hydrogen bonds on, O-H gets a dashed record
    // from 1.18 to 2.25 ahead of the ordinary one, whose maximum becomes 1.18 instead of 1.164 so
    // that the two ranges meet, and H-H is dropped. A negative input radius counts by its size:
    // 0.6 and -1.0 give 1.2 x 1.6 = 1.92.
    std::vector<Rec> want;
  } cases[] = {
      {"carbon only", {{"C1", 6, 0.7}, {"C2", 6, 0.7}}, {}, {{6, 6, 0.2, 1.824, 0.21, 0, 0}}},
      {"sodium then chlorine",
       {{"Na1", 11, 1.0}, {"Cl1", 17, 1.0}},
       {},
       {{11, 11, 0.2, 3.984, 0.3, 0, 0}, {11, 17, 0.2, 3.216, 0.3, 0, 0}, {17, 17, 0.2, 2.448, 0.3, 0, 0}}},
      {"cation-anion only", {{"Na1", 11, 1.0}, {"Cl1", 17, 1.0}}, cationanion, {{11, 17, 0.2, 3.216, 0.3, 0, 0}}},
      {"code 0 pairs with all", {{"C1", 6, 1.0}, {"Na1", 11, 1.0}}, cationanion,
       {{6, 6, 0.2, 1.824, 0.3, 0, 0}, {6, 11, 0.2, 2.904, 0.3, 0, 0}}},
      {"oxygen then hydrogen",
       {{"O1", 8, 1.0}, {"H1", 1, 1.0}},
       hbonds,
       {{8, 8, 0.2, 1.584, 0.3, 0, 0}, {8, 1, 1.18, 2.25, 0.0, 1, 1}, {8, 1, 0.2, 1.18, 0.3, 0, 0}}},
      {"hydrogen without acceptor row",
       {{"C1", 6, 1.0}, {"H1", 1, 1.0}},
       hbonds,
       {{6, 6, 0.2, 1.824, 0.3, 0, 0}, {6, 1, 0.2, 1.284, 0.3, 0, 0}}},
      {"hydrogen bonds on, no hydrogen",
       {{"O1", 8, 1.0}, {"N1", 7, 1.0}},
       hbonds,
       {{8, 8, 0.2, 1.584, 0.3, 0, 0}, {8, 7, 0.2, 1.644, 0.3, 0, 0}, {7, 7, 0.2, 1.704, 0.3, 0, 0}}},
      {"hydrogen bonds off", {{"O1", 8, 1.0}, {"H1", 1, 1.0}}, {},
       {{8, 8, 0.2, 1.584, 0.3, 0, 0}, {8, 1, 0.2, 1.164, 0.3, 0, 0}, {1, 1, 0.2, 0.744, 0.3, 0, 0}}},
      {"calcium, not carbon", {{"Ca1", 20, 1.0}}, {}, {{20, 20, 0.2, 4.224, 0.3, 0, 0}}},
      {"by type number", {{"X1", 8, 1.0}}, bytype, {{8, 8, 0.2, 1.584, 0.3, 0, 0}}},
      {"input radii", {{"C1", 6, 0.6}, {"O1", 8, -1.0}}, inputradii,
       {{6, 6, 0.2, 1.44, 0.18, 0, 0}, {6, 8, 0.2, 1.92, 0.18, 0, 0}, {8, 8, 0.2, 2.4, 0.3, 0, 0}}},
      {"input radius 0 makes no pair", {{"C1", 6, 0.0}, {"O1", 8, 1.0}}, inputradii,
       {{8, 8, 0.2, 2.4, 0.3, 0, 0}}},
      {"constant cylinder", {{"C1", 6, 0.6}}, constant, {{6, 6, 0.2, 1.824, 0.05, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Atoms and messages of the previous case would otherwise add types to this one and spoil the
    // check that nothing was shown.
    calctest::freshstructure();
    ui.clear();
    atoms(c.atoms);
    EXPECT_EQ(generate(c.options), 1);
    EXPECT_TRUE(ui.shown.empty());
    expectrecords(c.want);
  }
}

// With the input radii as source the cation/anion codes come from RADII by type number.
TEST_F(BondTest, InputRadiiTakeTheirCodesByTypeNumber) {
  atoms({{"A", 11, 1.0}, {"B", 17, 1.0}});
  GenbondOptions o;
  o.radsrc = 2;
  o.pairs = 1;
  EXPECT_EQ(generate(o), 1);
  // The maximum 1.2 x (1.0 + 1.0) = 2.4 shows that the input radii were used, and the absence of
  // 11-11 and 17-17 shows that the codes were still found.
  expectrecords({{11, 17, 0.2, 2.4, 0.3, 0, 0}});
}

TEST_F(BondTest, GeneratedBondsTakeTheStyleOfTheTemplate) {
  atoms({{"Na1", 11, 1.0}, {"Cl1", 17, 1.0}});
  EXPECT_EQ(generate(), 1);  // no bond array yet
  // The array is allocated with room to spare: three records are in use out of ten.
  EXPECT_EQ(bc.nbondmax, 10);
  ASSERT_EQ(bc.nbond, 3);
  for (int i = 0; i < bc.nbond; ++i) {
    EXPECT_EQ(inbo[i].rimcol, 0u);
    EXPECT_EQ(inbo[i].fillcol, 0xffffffu);
    EXPECT_EQ(inbo[i].rimpat, 15);
    EXPECT_EQ(inbo[i].fillpat, 0);
    EXPECT_EQ(inbo[i].pen, 1);
    EXPECT_DOUBLE_EQ(inbo[i].linewidth, 0.0);
  }
  // A template the user edited: only its colours, patterns and pen reach the records.
  ASSERT_TRUE(makebondtemplate(4));
  // The template lives in the slot just past the last counted record. It exists only because
  // makebondtemplate made room for it, and bc.nbond does not include it.
  _inbo& t = inbo[bc.nbond];
  t = _inbo{};
  // rgb2cref puts red in the lowest byte, so pure red is read back below as 0x0000ff and pure blue
  // as 0xff0000.
  t.fillcol = static_cast<unsigned>(rgb2cref(255, 0, 0));
  t.rimcol = static_cast<unsigned>(rgb2cref(0, 0, 255));
  t.rimpat = 3;
  t.fillpat = 7;
  t.pen = 2;
  // Line width, dashed and intermol get values that differ from what generated bonds carry, so
  // copying the template as a whole would show up in the loop below.
  t.linewidth = 4.0;
  t.dashed = 1;
  t.intermol = 1;
  // Passing true makes the records take their style from the edited slot, where generate() passes
  // false. The count is 3 again and not 6 because the default options replace the old bonds.
  EXPECT_EQ(genbondsok(GenbondOptions{}, true), 1);
  ASSERT_EQ(bc.nbond, 3);
  for (int i = 0; i < bc.nbond; ++i) {
    EXPECT_EQ(inbo[i].fillcol, 0x0000ffu);
    EXPECT_EQ(inbo[i].rimcol, 0xff0000u);
    EXPECT_EQ(inbo[i].rimpat, 3);
    EXPECT_EQ(inbo[i].fillpat, 7);
    EXPECT_EQ(inbo[i].pen, 2);
    EXPECT_DOUBLE_EQ(inbo[i].linewidth, 0.0);
    EXPECT_EQ(inbo[i].dashed, 0);
    EXPECT_EQ(inbo[i].intermol, 0);
  }
}

TEST_F(BondTest, OldBondsAndConnectivityTables) {
  // An answer of 0 means that no question is expected and none is queued. Answering No overrides
  // deleteold: both old records stay and bndkeepold becomes 1, just as if keeping them had been
  // chosen.
  struct Case {
    const char* name;
    bool deleteold;
    int conntab;
    int answer;  // to "Delete the connectivity table(s) ?"
    int kept;    // old records before the new one
    int keepold;
  } cases[] = {
      {"delete", true, 0, 0, 0, 0},
      {"keep", false, 0, 0, 2, 1},
      {"delete with table, Yes", true, 5, MB_YES, 0, 0},
      {"delete with table, No", true, 5, MB_NO, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calctest::freshstructure();
    ui.clear();
    atoms({{"C1", 6, 1.0}});
    // Room for two records and two in use, so adding a third has to enlarge the array and carry
    // the old contents over.
    ASSERT_TRUE(makebondtemplate(2));
    inbo[0] = _inbo{};
    // A negative first type marks a connectivity-table record, which is why nconnrec is set to 1
    // below.
    inbo[0].type1 = -1;
    inbo[1] = _inbo{};
    inbo[1].type1 = inbo[1].type2 = 9;
    bc.nbond = 2;  // exactly full
    bc.nconnrec = 1;
    bc.conntab = c.conntab;
    if (c.answer) ui.answers.push_back(c.answer);
    GenbondOptions o;
    o.deleteold = c.deleteold;
    EXPECT_EQ(generate(o), 1);
    EXPECT_EQ(ui.sawText("Delete the connectivity table(s) ?"), c.conntab != 0);
    EXPECT_EQ(bc.bndkeepold, c.keepold);
    // One carbon type makes exactly one new pair, so the count is the kept records plus one.
    ASSERT_EQ(bc.nbond, c.kept + 1);
    if (c.kept) {
      EXPECT_EQ(inbo[0].type1, -1);
      EXPECT_EQ(inbo[1].type1, 9);
      EXPECT_EQ(bc.conntab, c.conntab);
      EXPECT_EQ(bc.nconnrec, 1);
    } else {
      // Deleting the old bonds also resets both table fields, since the records they describe are
      // gone.
      EXPECT_EQ(bc.conntab, 0);
      EXPECT_EQ(bc.nconnrec, 0);
    }
    expectrecords({{6, 6, 0.2, 1.824, 0.3, 0, 0}}, c.kept);
  }
}

TEST_F(BondTest, MissingRadiiLeavesTheBondsAndTheCursor) {
  // Being static, the vector can be used by the hook's lambda without a capture. It also outlives
  // the test body, hence the clear() before use.
  static std::vector<int> cursor;
  cursor.clear();
  UiHooks hooks = uihooks();
  hooks.setwatch = [](int on) { cursor.push_back(on); };
  ScopedUiHooks scoped(hooks);
  atoms({{"C1", 6, 1.0}});
  ASSERT_TRUE(makebondtemplate(4));
  inbo[0] = _inbo{};
  inbo[0].type1 = 3;
  bc.nbond = 1;
  // The program directory now points to a place without a RADII file, so the run fails before any
  // radius is known.
  Paths::overrideProgramDir(dir.file("nowhere"));
  EXPECT_EQ(generate(), 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Failed to open RADII file");
  // The default options would delete old bonds, but a failed run must leave them alone, so
  // deletion may not come before the file has been read.
  ASSERT_EQ(bc.nbond, 1);
  EXPECT_EQ(inbo[0].type1, 3);
  ASSERT_FALSE(cursor.empty());
  // Only the last call counts: whatever the run switched on, the watch cursor has to be off again
  // on the failure path too.
  EXPECT_EQ(cursor.back(), 0);
}

// An unmatched label is one message for the whole run, however many types miss.
TEST_F(BondTest, UnmatchedLabelsAreReportedOnce) {
  // Three labels without a match and one with. The run still succeeds, and four types give 4 x 5 /
  // 2 = 10 records.
  atoms({{"Q1", 200, 1.0}, {"Q2", 201, 1.0}, {"Zz", 202, 1.0}, {"C1", 6, 1.0}});
  EXPECT_EQ(generate(), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Atom label not matched in RADII file");
  ASSERT_EQ(bc.nbond, 10);
  EXPECT_NEAR(inbo[0].dmax, 1.2 * 1.6, 1e-12);  // 0.8 for an unmatched type
}

TEST_F(BondTest, MoreThan120TypesPairTheFirst120) {
  // Each atom has a type number of its own, counted up from 1, so a type's number is also its
  // place in the order of occurrence.
  for (int t = 1; t <= 130; ++t) calctest::addatom("C", t, 0, 0, 0, 1.0);
  GenbondOptions o;
  // With the input radii as source no label has to match, so the limit warning is the only
  // message.
  o.radsrc = 2;
  EXPECT_EQ(generate(o), 1);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for atom types: 120");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  // 120 types give 120 x 121 / 2 = 7260 pairs including each with itself. The last one is 120-120,
  // so types 121 to 130 take no part.
  EXPECT_EQ(bc.nbond, 120 * 121 / 2);
  EXPECT_EQ(inbo[bc.nbond - 1].type1, 120);
  EXPECT_EQ(inbo[bc.nbond - 1].type2, 120);
}

// The PDB record of a type's first atom decides: kind 0 (neither ATOM nor HETATM) pairs with
// nothing after it.
TEST_F(BondTest, PdbTypesWithoutRecordKindArePassedOver) {
  // Set before the atoms are added, because the test needs pdbat to exist for them. The ASSERT
  // below stops it if the array is missing.
  pdb.present = 1;
  atoms({{"C1", 6, 1.0}, {"O1", 8, 1.0}, {"O2", 8, 1.0}});
  ASSERT_NE(pdbat, nullptr);
  pdbat[0].kind = 1;
  pdbat[1].kind = 0;
  // The second oxygen has a valid kind but comes too late: type 8 was judged by O1. Neither 6-8
  // nor 8-8 is made.
  pdbat[2].kind = 2;
  EXPECT_EQ(generate(), 1);
  expectrecords({{6, 6, 0.2, 1.824, 0.3, 0, 0}});
}
