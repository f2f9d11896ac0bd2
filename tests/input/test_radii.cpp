// The RADII file: the shipped table, bad and odd files, and the lookups by label and type.
#include <gtest/gtest.h>

#include <string>

#include "input/radii.h"
#include "tests/input/bondgenfixture.h"

using bondtest::BondTest;

namespace {

// The scan returns the first entry whose type matches, as an index from 0, or -1 when the type is
// absent. A caller has to rule out -1 before using the result as an index into radtab.
int entryof(int type) {
  for (int k = 0; k < radtab.n; ++k)
    if (radtab.type[k] == type) return k;
  return -1;
}

}  // namespace

// Covalent radii of Cordero et al. (2008) and the sign of the usual charge.
TEST_F(BondTest, ShippedRadiiAreCovalentWithChargeSigns) {
  ASSERT_EQ(readradii(), 1);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(radtab.n, 96);
  struct Row {
    int type;
    const char* sym;
    double radius;
    int code;
  } rows[] = {{1, "H ", 0.31, 0},  {6, "C ", 0.76, 0},   {7, "N ", 0.71, -1}, {8, "O ", 0.66, -1},
              {11, "NA", 1.66, 1}, {14, "SI", 1.11, 1},  {17, "CL", 1.02, -1}, {18, "AR", 1.06, 0},
              {20, "CA", 1.76, 1}, {53, "I ", 1.39, -1}, {96, "CM", 1.69, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    const int k = entryof(r.type);
    // ASSERT rather than EXPECT, because an entry that was not found gives -1 and the lines below
    // index the table with k.
    ASSERT_EQ(k, r.type - 1);  // line k is element k
    // The length of 2 is given explicitly so that the comparison takes in the blank after a
    // one-letter symbol: hydrogen is "H ", not "H".
    EXPECT_EQ(std::string(radtab.sym[k], 2), r.sym);
    EXPECT_DOUBLE_EQ(radtab.radius[k], r.radius);
    EXPECT_EQ(radtab.catan[k], r.code);
  }
}

TEST_F(BondTest, BadRadiiFilesAreReported) {
  // What stands where a type number is expected decides the outcome. A word there ends the table
  // quietly, as in "end of table", while a missing or unreadable field inside an entry is an error
  // with its line number. Line breaks count as ordinary space between fields.
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    int result;
    const char* message;  // "" none
    int entries;          // -1: the table as it was
  } cases[] = {
      {"no file", nullptr, 0, "Failed to open RADII file", -1},
      {"short entry", "6 C 0.76 0\n7 N\n", 0, "Error reading RADII, line 2", -1},
      {"radius not a number", "6 C 0.76 0\n8 O x -1\n", 0, "Error reading RADII, line 2", -1},
      {"empty", "", 1, "No entries found in RADII file", 1},
      {"first word not a number", "carbon 6 0.76 0\n", 1, "No entries found in RADII file", 1},
      {"ends at a word", "6 C 0.76 0\n8 O 0.66 -1\nend of table\n", 1, "", 2},
      {"one entry over lines", "6\nC\n0.76\n0", 1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shipped table is loaded anew for each case, since the case before may have left a
    // shorter table or pointed the program directory elsewhere. Only then does -1 mean the 96
    // shipped entries.
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    ASSERT_EQ(readradii(), 1);
    // Cleared after the first read so that the single message expected below can come only from
    // the second.
    ui.clear();
    if (c.text) {
      radiifile(c.text);
    } else {
      Paths::overrideProgramDir(dir.file("nowhere"));
    }
    EXPECT_EQ(readradii(), c.result);
    if (*c.message) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
      EXPECT_EQ(ui.shown[0].caption, "Message");
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
    EXPECT_EQ(radtab.n, c.entries < 0 ? 96 : c.entries);
    if (c.entries < 0) {
      EXPECT_DOUBLE_EQ(radtab.radius[entryof(6)], 0.76);
    }
  }
  // An empty file leaves one entry that only type 1 finds.
  radiifile("");
  ASSERT_EQ(readradii(), 1);
  EXPECT_EQ(std::string(radtab.sym[0], 2), "XX");
  EXPECT_EQ(radtab.type[0], 1);
}

TEST_F(BondTest, LongWordsAndLongFilesStayInTheTable) {
  // Only the first two letters of the word are kept, in upper case, so the long name ends up as
  // "CA".
  std::string text = "6 Carbon_with_a_very_long_name_indeed_of_many_characters 0.76 0\n";
  // Type k lands in entry k - 1, so the last entry holding type MNRADII shows that the surplus
  // lines were dropped and did not overwrite it.
  for (int k = 2; k <= 200; ++k) text += std::to_string(k) + " X 1.0 1\n";
  radiifile(text);
  ASSERT_EQ(readradii(), 1);
  EXPECT_EQ(radtab.n, MNRADII);
  EXPECT_EQ(std::string(radtab.sym[0], 2), "CA");
  EXPECT_EQ(radtab.type[MNRADII - 1], MNRADII);
}

TEST_F(BondTest, LabelsFindTheirTwoLetterElementFirst) {
  ASSERT_EQ(readradii(), 1);
  // "Ca1" has to give calcium's 1.76 and not carbon's 0.76, which is why two letters are tried
  // before one. In "C1" and "O_3" the second character is no letter, so the one-letter symbol
  // matches. Case is ignored, as "c" shows.
  struct Case {
    const char* label;
    int type;
    double byLabel, byType;
  } cases[] = {
      {"Ca1", 20, 1.76, 1.76}, {"C1", 6, 0.76, 0.76}, {"Cl2", 17, 1.02, 1.02},
      {"c", 6, 0.76, 0.76},    {"O_3", 8, 0.66, 0.66}, {"Na", 11, 1.66, 1.66},
  };
  for (const Case& c : cases) calctest::addatom(c.label, c.type, 0, 0, 0);
  for (int i = 0; i < bc.natom; ++i) {
    SCOPED_TRACE(cases[i].label);
    // Both lookups take atom numbers from 1, while the cases count from 0.
    EXPECT_DOUBLE_EQ(matchlabel(i + 1), cases[i].byLabel);
    EXPECT_DOUBLE_EQ(matchtype(i + 1), cases[i].byType);
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(BondTest, UnmatchedAtomsGetTheDefaultRadiusAndKeepTheLastCode) {
  ASSERT_EQ(readradii(), 1);
  calctest::addatom("Na1", 11, 0, 0, 0);
  calctest::addatom("Q1", 200, 0, 0, 0);
  calctest::addatom(" 1", 0, 0, 0, 0);  // a blank first character matches nothing
  EXPECT_DOUBLE_EQ(matchlabel(1), 1.66);
  // lcatan is set as a side result of a match. The three misses that follow leave it at sodium's
  // 1, so it describes the last atom matched and not the last one looked up.
  EXPECT_EQ(lcatan, 1);
  EXPECT_DOUBLE_EQ(matchlabel(2), 0.8);
  EXPECT_DOUBLE_EQ(matchlabel(3), 0.8);
  EXPECT_DOUBLE_EQ(matchtype(2), 0.8);
  EXPECT_EQ(lcatan, 1);
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].text, "Atom label not matched in RADII file");
  EXPECT_EQ(ui.shown[2].text, "Atom type (number) not matched in RADII file");
}
