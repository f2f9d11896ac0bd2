// The XTLVIEW reader: the space-group line, the symmetry options (operators and centring
// vectors, origin shift, axis transposition), the atom modes, several data sets and damaged
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/xtlview.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using Xtlview = ReaderTest;

// The text of one data set: title, a line the reader skips, group line and cell line, then
// symmetry and atoms set end to end. Each of these two must be empty or bring its own closing
// newline, or the text after it would join its last line. In these tests the last number of the
// cell line goes with symmetry: 1 with none, 0 with an operator list, -1 with an origin shift and
// three axis rows.
std::string xtldataset(const std::string& title, const std::string& group, const std::string& cell,
                    const std::string& symmetry, const std::string& atoms) {
  return title + "\nskipped\n" + group + "\n" + cell + "\n" + symmetry + atoms + "END\n";
}

// Two atoms, each a label line and a parameter line. O1's x of 0.9 lies near the cell edge, so
// that a shift of 0.25 carries it past 1.
const std::string CATOMS = "C1\n 0.1 0.2 0.3\nO1\n 0.9 0.5 0.5\n";

TEST_F(Xtlview, SpaceGroupLine) {
  struct Case {
    const char* line;
    const char* symbol;
    // 0 leaves the number unchecked.
    int sgno;
  } cases[] = {
      {"SPACE GROUP: P21/c", "P21/C", 14},
      // The rest of the line, blanks and all.
      {"space group = P 21/c", "P 21/C", 14},
      {"  SPACE GROUP (P n m a)", "P N M A", 62},
      // The reader's "not found" names no group: without operators the structure is P1.
      {"no group here", "P1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(readtext(qxtlview, xtldataset("title", c.line, "5 6 7 90 100 90 1", "", CATOMS), "g.xtl"));
    // The symbol comes back in capitals with its inner blanks kept.
    EXPECT_EQ(std::string(bc.sghm), c.symbol);
    if (c.sgno) {
      EXPECT_EQ(bc.sgno, c.sgno);
    }
    EXPECT_EQ(std::string(wxgen.title), "title");
    ASSERT_EQ(bc.natom, 2);
  }
}

TEST_F(Xtlview, OperatorsAndCentring) {
  // The count 2, then three rows of four numbers for each operator: the identity and the
  // inversion, both without translation.
  const std::string ops = "2\n1 0 0 0\n0 1 0 0\n0 0 1 0\n-1 0 0 0\n0 -1 0 0\n0 0 -1 0\n";
  struct Case {
    const char* what;
    std::string vectors;
    char letter;
  } cases[] = {
      {"no vector", "0 0 0\n", 'P'},
      {"C", "0.5 0.5 0\n0 0 0\n", 'C'},
      {"I", "0.5 0.5 0.5\n0 0 0\n", 'I'},
      {"two: R", "0.6667 0.3333 0.3333\n0.3333 0.6667 0.6667\n0 0 0\n", 'R'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The group line carries no symbol here, so the lattice letter has to come from the vectors.
    ASSERT_TRUE(readtext(qxtlview, xtldataset("t", "SPACE GROUP", "5 6 7 90 90 90 0", ops + c.vectors, CATOMS), "o.xtl"));
    EXPECT_EQ(bc.latletter, c.letter);
    // The inversion makes it centric and is not an operator of the list.
    EXPECT_EQ(bc.noncentric, 0);
    const std::vector<std::string> found = imptest::operators();
    EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const std::string& s) { return s.find("-X") == 0; }), 0);
  }
}

TEST_F(Xtlview, ShiftAndTransposition) {
  // The rows are the identity, so only the shift acts: 0.1 + 0.25 gives 0.35.
  ASSERT_TRUE(readtext(qxtlview,
                       xtldataset("t", "SPACE GROUP P 1", "5 6 7 90 90 90 -1", "0.25 0 0\n1 0 0\n0 1 0\n0 0 1\n", CATOMS),
                       "s.xtl"));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_NEAR(inat[0].xyz[0], 0.35, 1e-12);
  EXPECT_NEAR(inat[1].xyz[0], 0.15, 1e-12);  // 0.9 + 0.25 comes back into the cell

  struct Case {
    // The same matrix as m, here as file text for the reader and there as numbers for the direct
    // call; change the two together.
    const char* rows;
    int m[9];
    const char* code;
  } cases[] = {
      {"0 1 0\n0 0 1\n1 0 0\n", {0, 1, 0, 0, 0, 1, 1, 0, 0}, ":cab"},
      {"0 0 1\n1 0 0\n0 1 0\n", {0, 0, 1, 1, 0, 0, 0, 1, 0}, ":bca"},
      {"1 0 0\n0 0 -1\n0 1 0\n", {1, 0, 0, 0, 0, -1, 0, 1, 0}, ":a-cb"},
      {"0 1 0\n1 0 0\n0 0 -1\n", {0, 1, 0, 1, 0, 0, 0, 0, -1}, ":ba-c"},
      {"0 0 -1\n0 1 0\n1 0 0\n", {0, 0, -1, 0, 1, 0, 1, 0, 0}, ":-cba"},
      // One place off in the last row.
      {"0 1 0\n0 0 1\n1 0 1\n", {0, 1, 0, 0, 0, 1, 1, 0, 1}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const char* code = xtlaxiscode(c.m);
    // A std::string cannot be built from a null pointer, so a missing code is compared as empty
    // text.
    EXPECT_EQ(code ? std::string(code) : "", c.code ? c.code : "");
    ui.clear();
    // An unknown transposition does not refuse the file: the read still succeeds and only the
    // message tells of it.
    ASSERT_TRUE(readtext(qxtlview, xtldataset("t", "SPACE GROUP P 1 21 1", "5 6 7 90 90 90 -1",
                                           std::string("0 0 0\n") + c.rows, CATOMS),
                         "x.xtl"));
    EXPECT_EQ(ui.sawText("Unknown axis transposition - try using symbol"), c.code == nullptr);
  }
}

TEST_F(Xtlview, AtomModes) {
  // The ANIONS line and the blank line must not become atoms, which the count of 4 and the first
  // label C1 check.
  const std::string atoms = "ANIONS\nC1\n 0.1 0.2 0.3\n      \nANISOB\nO1\n 0.2 0.2 0.3 0.01 0.02 0.03 0 0 0\n"
                            "ANISOU\nN1\n 0.3 0.2 0.3 0.04\nISO\nS1\n 0.5\n";
  ASSERT_TRUE(readtext(qxtlview, xtldataset("t", "SPACE GROUP P 1", "5 6 7 90 90 90 1", "", atoms), "m.xtl"));
  ASSERT_EQ(bc.natom, 4);
  EXPECT_EQ(label(0), "C1");
  EXPECT_EQ(label(3), "S1");
  EXPECT_DOUBLE_EQ(inat[3].xyz[0], 0.5);
  // S1 gives only x; the missing coordinates read as 0.
  EXPECT_DOUBLE_EQ(inat[3].xyz[1], 0.0);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[1].tftype, 0);
  EXPECT_DOUBLE_EQ(elip[1].coef[2], 0.03);
  EXPECT_EQ(elip[2].tftype, 8);
  // N1 has a single value after its coordinates, and the short line is still taken.
  EXPECT_DOUBLE_EQ(elip[2].coef[0], 0.04);
}

TEST_F(Xtlview, DataSets) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  // The cell edges 5, 6 and 7 tell which data set was read.
  const std::string first = xtldataset("first", "SPACE GROUP P 1", "5 5 5 90 90 90 1", "", CATOMS);
  const std::string second = xtldataset("second", "SPACE GROUP P -1", "6 6 6 90 90 90 1", "", "N1\n 0.1 0.1 0.1\n");
  // Two data sets count as one: no chooser, the first is read.
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(qxtlview, first + second, "two.xtl"));
  EXPECT_EQ(DataSetChoice::opened, 0);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.0);

  const std::string third = xtldataset("third", "SPACE GROUP P 1", "7 7 7 90 90 90 1", "", CATOMS);
  // The choice counts from 1, so 2 means the data set with edge 6 and one atom.
  DataSetChoice::chosen = 2;
  ASSERT_TRUE(readtext(qxtlview, first + second + third + "STOP\n", "three.xtl"));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 6.0);
  EXPECT_EQ(std::string(wxgen.title), "second");
  ASSERT_EQ(bc.natom, 1);

  // A choice of 0 reads nothing: the call fails with the file closed, and after abandonimport the
  // cell of the previous read, 6, is in force.
  DataSetChoice::chosen = 0;
  EXPECT_FALSE(readtext(qxtlview, first + second + third, "three.xtl"));
  EXPECT_EQ(limpfile, nullptr);
  abandonimport();
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 6.0);

  std::string many;
  for (int k = 0; k < 120; ++k) many += xtldataset("set" + std::to_string(k), "SPACE GROUP P 1", "5 5 5 90 90 90 1", "", CATOMS);
  DataSetChoice::chosen = 1;
  ui.clear();
  ASSERT_TRUE(readtext(qxtlview, many, "many.xtl"));
  int n = 0;
  // Each matching message adds 1. The 20 data sets past the limit must give one message together,
  // not one each.
  for (const auto& s : ui.shown) n += s.text == "More than 100 data sets: remainder ignored";
  EXPECT_EQ(n, 1);
}

TEST_F(Xtlview, DamagedFiles) {
  const std::string whole = xtldataset("t", "SPACE GROUP P 1", "5 6 7 90 90 90 0",
                                    "2\n1 0 0 0\n0 1 0 0\n0 0 1 0\n-1 0 0 0\n0 -1 0 0\n0 0 -1 0\n0 0 0\n", CATOMS);
  struct Case {
    const char* what;
    std::string text;
    const char* message;  // none: the refusal of a file without atoms
  } cases[] = {
      {"short cell line", xtldataset("t", "SPACE GROUP P 1", "5 6 7", "", CATOMS), "Error reading cell line"},
      {"cut at half", whole.substr(0, whole.size() / 2), nullptr},
      {"huge operator count", xtldataset("t", "SPACE GROUP P 1", "5 6 7 90 90 90 0", "999999999\n1 0 0 0\n", CATOMS),
       nullptr},
      {"label without parameters", "t\nskipped\nSPACE GROUP P 1\n5 6 7 90 90 90 1\nC1\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    // The return value is left open; a case is judged by its message alone.
    static_cast<void>(readtext(qxtlview, c.text, "d.xtl"));
    // A failed read may leave the file open or the import half done, so both are ended before the
    // next case.
    closeimpfile();
    abandonimport();
    EXPECT_TRUE(ui.sawText(c.message ? c.message : noatoms("d.xtl")));
  }
}

}  // namespace
