// Element tables: the element file's format and limits, the shipped files, and the lookups by
// symbol and number.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "import/elements.h"
#include "tests/import/importfixture.h"
#include "tests/support/tempdir.h"

namespace {

using imptest::ImportTest;

std::string entryline(int number, const char* sym, double radius, int fill = 128) {
  char text[128];
  std::snprintf(text, sizeof text, "%3d'%s' %5.2f 0 0 0 %d %d %d 15 3 1\n", number, sym, radius, fill, fill, fill);
  return text;
}

// Element files of the program directory written by the test.
class ElementFile : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    Paths::overrideProgramDir(dir.path());
    bc.covradii = 1;
  }
  bool read(const std::string& text) {
    imptest::writefile(dir.file("ELEMENTS.COV"), text);
    return readelem();
  }
  TempDir dir;
};

TEST_F(ElementFile, TheTableEndsAtNumberZeroAnEmptyLineOrTheEnd) {
  const std::string three = entryline(999, "XX", 0.2) + entryline(1, " H", 0.31) + entryline(2, "He", 0.28);
  struct Case {
    const char* what;
    std::string text;
    int nelem;
  } cases[] = {
      {"end of file", three, 3},
      {"last line without line end", three.substr(0, three.size() - 1), 3},
      {"CR LF lines without a last line end", "999'XX'  0.20 0 0 0 1 1 1 15 3 1\r\n  1' H' 0.31 0 0 0 1 1 1 15 3 1", 2},
      {"number 0", three + entryline(0, "ZZ", 1.0) + entryline(3, "Li", 1.28), 3},
      {"empty line", three + "\n" + entryline(3, "Li", 1.28), 3},
      {"values past the ten and a line longer than 126 characters",
       three + "  3'Li'  1.28 0 0 0 1 1 1 15 3 1 " + std::string(200, 'x') + "\n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(read(c.text));
    EXPECT_EQ(nelem, c.nelem);
    EXPECT_TRUE(ui.shown.empty());
  }
  EXPECT_EQ(ielem[3], 3);
  EXPECT_DOUBLE_EQ(radel[3], 1.28);
  EXPECT_EQ(std::string(symbel[3], 2), "LI");
}

TEST_F(ElementFile, AtMost150EntriesOf200Lines) {
  std::string text = entryline(999, "XX", 0.2);
  for (int z = 1; z < 200; ++z) text += entryline(z, "Ab", 1.0 + z / 1000.0);
  ASSERT_TRUE(read(text));
  EXPECT_EQ(nelem, MNELEM);
  EXPECT_EQ(ielem[149], 149);
}

TEST_F(ElementFile, AnEmptyTableIsOneUnknownEntry) {
  for (const char* text : {"", "\n", "  0'XX' 0.2 0 0 0 1 1 1 15 3 1\n"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(read(text));
    ASSERT_EQ(nelem, 1);
    EXPECT_EQ(ielem[0], 1);
    EXPECT_EQ(std::string(symbel[0], 2), "XX");
    EXPECT_DOUBLE_EQ(radel[0], 0.2);
    EXPECT_EQ(iricel[0], bc.blackcref);
    EXPECT_EQ(ificel[0], bc.whitecref);
    EXPECT_EQ(iripel[0], 15);
    EXPECT_EQ(ifipel[0], 3);
    EXPECT_EQ(ipenel[0], 1);
  }
}

TEST_F(ElementFile, ABadLineIsReportedAndTheTablesStayAsTheyWere) {
  std::string good = entryline(999, "XX", 0.2);
  for (int z = 1; z <= 8; ++z) good += entryline(z, "Ab", 0.5);
  ASSERT_TRUE(read(good));
  ASSERT_EQ(nelem, 9);

  const std::string six = entryline(999, "XX", 0.2) + entryline(1, " H", 0.9) + entryline(2, "He", 0.9) +
                          entryline(3, "Li", 0.9) + entryline(4, "Be", 0.9) + entryline(5, " B", 0.9);
  struct Case {
    const char* what;
    std::string line7;
  } cases[] = {
      {"nine values", "  6' C' 0.76 0 0 0 1 1 1 15 3\n"},
      {"no apostrophe", "  6 C 0.76 0 0 0 1 1 1 15 3 1\n"},
      {"a value that is no number", "  6' C' 0.76 0 0 0 1 1 x 15 3 1\n"},
      {"blanks only", "   \n"},
      {"number 0 without its values", "  0'XX'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    EXPECT_FALSE(read(six + c.line7 + entryline(7, " N", 0.9)));
    EXPECT_TRUE(ui.sawText("Error in ELEMENTS, line 7"));
    EXPECT_EQ(nelem, 9);
    EXPECT_DOUBLE_EQ(radel[1], 0.5);
  }
}

// The table in memory is what the file says at every reading: the same text again puts back
// what was changed in memory since, another text is read anew, and a bad line after a good
// table is still reported.
TEST_F(ElementFile, EveryReadingGivesTheFilesTable) {
  const std::string two = entryline(999, "XX", 0.2) + entryline(1, " H", 0.31);
  ASSERT_TRUE(read(two));
  radel[1] = 9.0;
  symbel[1][0] = 'Q';
  nelem = 1;
  ASSERT_TRUE(read(two));
  EXPECT_EQ(nelem, 2);
  EXPECT_DOUBLE_EQ(radel[1], 0.31);
  EXPECT_EQ(symbel[1][0], ' ');

  ASSERT_TRUE(read(two + entryline(2, "He", 0.28)));
  EXPECT_EQ(nelem, 3);
  EXPECT_DOUBLE_EQ(radel[2], 0.28);
  ASSERT_TRUE(read(entryline(999, "XX", 0.2) + entryline(1, " H", 0.5)));
  EXPECT_EQ(nelem, 2);
  EXPECT_DOUBLE_EQ(radel[1], 0.5);

  ui.clear();
  EXPECT_FALSE(read(two + "  2 He 0.28\n"));
  EXPECT_TRUE(ui.sawText("Error in ELEMENTS, line 3"));
  ASSERT_TRUE(read(two));
  EXPECT_DOUBLE_EQ(radel[1], 0.31);
}

TEST_F(ElementFile, AMissingFileIsReported) {
  bc.covradii = 0;  // no ELEMENTS.ION in the folder
  EXPECT_FALSE(readelem());
  EXPECT_TRUE(ui.sawText("Failed to open ELEMENTS file"));
}

// The shipped files: line k + 1 is element k.
TEST_F(ImportTest, ShippedFilesHoldElementKOnLineKPlusOne) {
  struct Case {
    unsigned covradii;
    int z;
    const char* sym;
    double radius;
  } cases[] = {
      {1, 6, " C", 0.76}, {1, 14, "SI", 1.11}, {0, 11, "NA", 1.02}, {0, 8, " O", 1.40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sym);
    bc.covradii = c.covradii;
    ASSERT_TRUE(readelem());
    ASSERT_GE(nelem, 100);
    for (int k = 1; k < nelem; ++k) ASSERT_EQ(ielem[k], k);
    EXPECT_EQ(ielem[0], 999);
    EXPECT_EQ(std::string(symbel[c.z], 2), c.sym);
    EXPECT_NEAR(radel[c.z], c.radius, 1e-9);
  }
}

TEST_F(ImportTest, SymbolLookupFindsTwoLetterThenOneLetterSymbols) {
  bc.covradii = 1;
  ASSERT_TRUE(readelem());
  struct Case {
    const char* sym;
    int number;
  } cases[] = {{"CL1", 17}, {"C1", 6}, {"CA", 20}, {"Ca2+", 20}, {"O", 8}, {" O", 8},
               {"Xq1", 999}, {"", 999}, {"NA2", 11}, {"na", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sym);
    EXPECT_EQ(ielem[elementbysymbol(c.sym)], c.number);
  }
  EXPECT_EQ(elementbynumber(17), 17);
  EXPECT_EQ(elementbynumber(999), 0);
  EXPECT_EQ(elementbynumber(500), -1);
}

// Every symbol of two bytes, letters, digits and blanks in either case, finds the entry a scan
// of the table finds: the first with its two bytes in upper case, or else the first with the
// first byte as a one-letter symbol, or else entry 0. Both with the shipped table and with
// one that lists a symbol twice and has been changed in memory since its last lookup.
TEST_F(ImportTest, SymbolLookupAgreesWithAScanOfTheTable) {
  bc.covradii = 1;
  ASSERT_TRUE(readelem());
  auto scan = [](const char sym[2]) {
    const char c1 = static_cast<char>(std::toupper(static_cast<unsigned char>(sym[0])));
    const char c2 = static_cast<char>(std::toupper(static_cast<unsigned char>(sym[1])));
    for (int k = 0; k < nelem; ++k)
      if (symbel[k][0] == c1 && symbel[k][1] == c2) return k;
    if (c1 != ' ')
      for (int k = 0; k < nelem; ++k)
        if (symbel[k][0] == ' ' && symbel[k][1] == c1) return k;
    return 0;
  };
  const std::string bytes = " 0129ABCHLNOXZabchlnoxz+";
  auto everysymbol = [&] {
    for (char a : bytes)
      for (char b : bytes) {
        const char sym[3] = {a, b, '\0'};
        SCOPED_TRACE(sym);
        ASSERT_EQ(elementbysymbol(sym), scan(sym));
      }
  };
  // Twice: the second time the symbols looked up lately answer from what was kept of them.
  everysymbol();
  everysymbol();
  ASSERT_GT(nelem, 100);
  ASSERT_EQ(elementbysymbol("Na"), 11);
  ASSERT_EQ(elementbysymbol("xz"), 0);
  std::memcpy(symbel[40], "NA", 2);  // after sodium's own entry
  std::memcpy(symbel[11], "XZ", 2);  // sodium's: the later one is now the first
  std::memcpy(symbel[nelem - 1], " C", 2);
  EXPECT_EQ(elementbysymbol("Na"), 40);
  EXPECT_EQ(elementbysymbol("xz"), 11);
  everysymbol();
  everysymbol();
}

TEST_F(ImportTest, AnAtomTakesEveryPropertyItsFlagsLeaveFree) {
  bc.covradii = 1;
  bc.radfac = 0.5;
  ASSERT_TRUE(readelem());
  ASSERT_EQ(nalinat(2), 1);
  bc.natom = 2;
  std::strcpy(inat[0].label, "NA2");
  inat[0].linewidth = 3;
  setdeflt(1, true);
  const int na = elementbynumber(11);
  EXPECT_EQ(inat[0].type, 11);
  EXPECT_DOUBLE_EQ(inat[0].radius, radel[na] * 0.5);
  EXPECT_EQ(inat[0].fillcol, ificel[na]);
  EXPECT_EQ(inat[0].linewidth, 0.0);

  inat[1].type = 42;
  inat[1].radius = 2.5;
  inat[1].pen = 7;
  const int given[9] = {0, 0, 1, 1, 0, 0, 0, 0, 1};
  getelemx(2, "CL1", given);
  const int cl = elementbynumber(17);
  EXPECT_EQ(inat[1].type, 42);
  EXPECT_DOUBLE_EQ(inat[1].radius, 2.5);
  EXPECT_EQ(inat[1].pen, 7);
  EXPECT_EQ(inat[1].fillcol, ificel[cl]);
  EXPECT_EQ(inat[1].rimpat, iripel[cl]);

  setdeflt(2, false);
  EXPECT_EQ(inat[1].type, 1);
  EXPECT_DOUBLE_EQ(inat[1].radius, 0.2);
  EXPECT_EQ(inat[1].fillcol, bc.whitecref);
  EXPECT_EQ(inat[1].rimpat, 15);
  EXPECT_EQ(inat[1].fillpat, 3);
  EXPECT_DOUBLE_EQ(inat[1].hachspace, 0.1);
}

}  // namespace
