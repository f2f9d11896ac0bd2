// The GSAS experiment file reader: the shared files, with the multiplicities the files give,
// the phase choice, displacement kinds, magnetic moments and damaged records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/gsas.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using Gsas = ReaderTest;

std::string expfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/gsas/" + name; }

// The sum of the multiplicities in columns 72-74 of the atoms' A records.
int multiplicities(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  int sum = 0;
  // The size test comes first because the later tests index the line: line[11] is the twelfth
  // character, as in "CRS1  AT  1A", and substr(71, 3) takes columns 72 to 74 counted from one. A
  // record of 74 characters or fewer adds nothing, and std::stoi throws if those three columns
  // hold no number.
  while (std::getline(in, line))
    if (line.size() > 74 && line.compare(0, 3, "CRS") == 0 && line.compare(6, 2, "AT") == 0 && line[11] == 'A')
      sum += std::stoi(line.substr(71, 3));
  return sum;
}

// The expected number of atoms in the cell is no constant here: it is summed from the
// multiplicities in the file's own atom records, so the symmetry worked out by the program is held
// against what the file states.
TEST_F(Gsas, SharedFiles) {
  struct Case {
    const char* file;
    double cell[6];
    int sgno, atoms;
  } cases[] = {
      {"FAP_fluorapatite_P63m.EXP", {9.371724, 9.371724, 6.885867, 90, 90, 120}, 176, 7},
      {"SF6_190K_Im-3m.EXP", {5.88767, 5.88767, 5.88767, 90, 90, 90}, 229, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readfile(qgsas, expfile(c.file)));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], c.cell[k], 1e-6);
      EXPECT_NEAR(bc.cellang[k], c.cell[k + 3], 1e-6);
    }
    EXPECT_EQ(bc.sgno, c.sgno);
    EXPECT_EQ(bc.natom, c.atoms);
    // nucellat is compared after this call, while the cell, the space group and the count of input
    // atoms are already checked from the reader's result alone.
    atomin();
    EXPECT_EQ(bc.nucellat, multiplicities(filecontents(expfile(c.file))));
  }
}

TEST_F(Gsas, SharedFileAtoms) {
  ASSERT_TRUE(readfile(qgsas, expfile("FAP_fluorapatite_P63m.EXP")));
  EXPECT_STREQ(wxgen.title, "fap");
  ASSERT_EQ(label(0), "CA1");
  EXPECT_EQ(inat[0].type, 20);
  // These are the decimals as written, six places, and not 1/3 and 2/3: the comparison below is to
  // double precision, so 1.0/3 would fail.
  const double xyz[3] = {0.333333, 0.666667, 0.001913};
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[0].xyz[k], xyz[k]);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.006079);

  ASSERT_TRUE(readfile(qgsas, expfile("SF6_190K_Im-3m.EXP")));
  ASSERT_EQ(label(1), "F");
  // Type 8 carries several coefficients, of which the first three are checked, where type 10 of
  // CA1 above carries one.
  EXPECT_EQ(elip[1].tftype, 8);
  EXPECT_DOUBLE_EQ(elip[1].coef[0], 0.060259);
  EXPECT_DOUBLE_EQ(elip[1].coef[1], 0.222518);
  EXPECT_DOUBLE_EQ(elip[1].coef[2], 0.222518);
}

// FAP with its phase records copied as a second phase "fap2" of edge 9.5.
std::string twophases() {
  const std::string text = filecontents(expfile("FAP_fluorapatite_P63m.EXP"));
  std::istringstream in(text);
  // `out` starts as the whole text and the renumbered records gather in `second`, so the added
  // phase comes after the last record of the first one.
  std::string line, out = text, second;
  while (std::getline(in, line)) {
    // Records that do not begin with CRS1 are left out of the copy. The atom records go through
    // with the 1 at index 3 turned into a 2, which is why the second phase also has seven atoms.
    if (line.compare(0, 4, "CRS1") != 0) continue;
    line[3] = '2';
    if (line.compare(8, 4, "PNAM") == 0) line = "CRS2    PNAM  fap2";
    if (line.compare(6, 6, "ABC   ") == 0) line = "CRS2  ABC     9.500000  9.500000  6.885867";
    second += line + "\n";
  }
  return out + second;
}

// The choice counts from one: 2 reads "fap2" with its edge of 9.5, and 0 stands for a chooser that
// was cancelled. The second read must fail and leave the 9.5 of the first in place, so the two
// reads depend on their order.
TEST_F(Gsas, PhaseChoice) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  const std::string text = twophases();
  DataSetChoice::chosen = 2;
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(qgsas, text, "two.exp"));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_EQ(getxdatnam(1), "fap");
  EXPECT_EQ(getxdatnam(2), "fap2");
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 9.5);
  EXPECT_EQ(bc.natom, 7);

  DataSetChoice::chosen = 0;
  EXPECT_FALSE(readtext(qgsas, text, "two.exp"));
  // The file must be closed by the failed read itself, so this is checked before abandonimport is
  // called.
  EXPECT_EQ(limpfile, nullptr);
  abandonimport();
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 9.5);  // the structure before stays

  // One phase: no chooser.
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readfile(qgsas, expfile("SF6_190K_Im-3m.EXP")));
  EXPECT_EQ(DataSetChoice::opened, 0);
}

// The key is padded or cut to six characters, so the data begin at index 12 whatever the key's
// length. With col75 given, the line is brought to 74 characters and the flag becomes the 75th:
// record("AT  1B", "0.01", 'A') is 12 characters of head, the number, blanks, then A.
std::string record(const std::string& key, const std::string& data, char col75 = ' ') {
  std::string line = ("CRS1  " + key + "      ").substr(0, 12) + data;
  if (col75 != ' ') {
    line.resize(74, ' ');
    line += col75;
  }
  return line + "\n";
}

TEST_F(Gsas, AtomRecords) {
  const std::string head = "CRS1    PNAM  test\n" + record("ABC", "  4.0 4.0 4.0") + record("ANGLES", " 90 90 90") +
                           record("SG SYM", "P m -3 m");
  // Three atoms are begun but two are expected: the third has two coordinates, so neither it nor
  // its B record may leave an atom behind. The label FE12345678 is expected back as FE1234, six
  // characters.
  const std::string text = head + record("AT  1A", "FE        0.1 0.2 0.3 0.5 FE12345678") +
                           record("AT  1B", "0.01 0.02 0.03 0.0 0.0", 'A') + record("AT  1M", "1.0 0.0 0.0") +
                           record("AT  2A", "O   0.0 0.0 0.5 1.0 O1") + record("AT  2B", "0.02", 'X') +
                           record("AT  3A", "O   0.5 0.5") + record("AT  3B", "0.03", 'I');
  ASSERT_TRUE(readtext(qgsas, text, "a.exp"));
  EXPECT_EQ(bc.sgno, 221);
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "FE1234");
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 7);  // "A" with five numbers: the flag alone
  ASSERT_NE(atvec, nullptr);
  // The moment of 1.0 along the first axis is stored as a fraction of the 4.0 edge, 1.0 / 4.0 =
  // 0.25, while its length stays 1.0.
  EXPECT_NEAR(atvec[0].comp[0], 0.25, 1e-7);
  EXPECT_NEAR(atvec[0].comp[1], 0.0, 1e-12);
  EXPECT_NEAR(atvec[0].length, 1.0, 1e-12);
  EXPECT_EQ(label(1), "O1");  // the last atom, stored at the end of the file

  // A moment before the cell has no axes to go to.
  const std::string early = "CRS1    PNAM  test\n" + record("AT  1A", "FE  0.1 0.2 0.3 1.0 FE1") +
                            record("AT  1M", "1.0 0.0 0.0") + record("ABC", "  4.0 4.0 4.0") +
                            record("ANGLES", " 90 90 90");
  ASSERT_TRUE(readtext(qgsas, early, "b.exp"));
  ASSERT_EQ(bc.natom, 1);
  // The atom itself is still read; the moment that came too early is dropped.
  EXPECT_EQ(inat[0].shubnikov, 0);
}

TEST_F(Gsas, DamagedFiles) {
  std::string many;
  for (int i = 0; i < 120; ++i) many += "CRS1    PNAM  p" + std::to_string(i) + "\n";
  const std::string half = filecontents(expfile("FAP_fluorapatite_P63m.EXP"));
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut at half", half.substr(0, half.size() / 2)},
      {"huge NATOM", "CRS1    PNAM  x\n" + record("NATOM", "999999999") + record("AT  1A", "C 0 0 0 1 C1")},
      {"long label", "CRS1    PNAM  x\n" + record("AT  1A", "C 0 0 0 1 " + std::string(300, 'C'))},
      {"no numbers", "CRS1    PNAM  x\n" + record("ABC", "a b c") + record("ANGLES", "") + record("AT  1B", "x", 'A')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for the check of ui.shown.back() below, which must see a message of this case and not
    // one left by the case before.
    ui.clear();
    // Read to the end; a file left without atoms is refused.
    if (!readtext(qgsas, c.text, "d.exp")) {
      EXPECT_EQ(ui.shown.back().text, noatoms("d.exp"));
    }
    closeimpfile();
  }
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 1;
  ui.clear();
  EXPECT_FALSE(readtext(qgsas, many, "many.exp"));  // phases without atoms
  int n = 0;
  // Adds one for each message that matches. With 120 phases, 20 lie beyond the limit, and still
  // the message may come once.
  for (const auto& s : ui.shown) n += s.text == "More than 100 data sets: remainder ignored";
  EXPECT_EQ(n, 1);
}

}  // namespace
