// The American Mineralogist reader: the database's sylvite entry against gemmi, symbols and
// origin shifts, the columns found from the header, the data-set choice and damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/ammin.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using Ammin = ReaderTest;

// Runs the reader qammin on a stored database entry and on small texts put together by dataset and
// aligned, then looks at what it left in the shared records bc, inat, elip and wxgen. The
// fixture's readfile and readtext open the file as limpfile before they call the reader. After a
// refused import the tests call abandonimport themselves, since they bypass the caller that would
// do it, and then expect the structure of the import before.
std::string amcfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/ammin/" + name; }

// One data set: mineral name, reference, the cell line, an origin line when given, the
// header and the atom lines.
std::string dataset(const std::string& name, const std::string& cell, const std::string& atoms,
                    const std::string& origin = "", const std::string& header = "atom        x         y         z") {
  // An empty origin adds no line at all, not a blank one, because the line after a starred symbol
  // is taken as the origin shift.
  return name + "\nAuthor A\nAmerican Mineralogist 1 (2000) 1-2\n_database_code_amcsd 0000001\n" + cell + "\n" +
         (origin.empty() ? "" : origin + "\n") + header + "\n" + atoms;
}

// An atom line of Fe at 0.1 0.2 0.3 under "atom        x         y         z", the further
// numbers right-aligned under the names that follow.
template <class... A>
std::string aligned(const char* rest, A... v) {
  // The fixed part is 33 characters long and its numbers end in columns 13, 23 and 33, under x, y
  // and z. A further name such as "  B(1,1)" takes 8 columns, so "%8.3f" ends its number under the
  // name; "   occ" takes 6 and needs "%6.2f".
  char tail[128];
  std::snprintf(tail, sizeof tail, rest, v...);
  return std::string("Fe     0.1000    0.2000    0.3000") + tail;
}

TEST_F(Ammin, SylviteAgainstGemmi) {
  std::ifstream in(amcfile("ammin_gemmi.tsv"));
  std::string line;
  // The first line of the table is its header and is overwritten by the second, the only row used.
  std::getline(in, line);
  std::getline(in, line);
  std::istringstream f(line);
  std::string file;
  double cell[6];
  int atoms, cellatoms;
  f >> file;
  for (double& v : cell) f >> v;
  f >> atoms >> cellatoms;
  ASSERT_TRUE(readfile(qammin, amcfile(file)));
  EXPECT_TRUE(ui.shown.empty());
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(bc.cellabc[k], cell[k]);
    EXPECT_DOUBLE_EQ(bc.cellang[k], cell[k + 3]);
  }
  EXPECT_EQ(bc.sgno, 225);
  ASSERT_EQ(bc.natom, atoms);
  EXPECT_EQ(label(1), "Cl");
  EXPECT_EQ(inat[1].type, 17);
  EXPECT_DOUBLE_EQ(inat[1].xyz[2], 0.5);
  ASSERT_NE(elip, nullptr);
  // Type 10 is an isotropic U, whose one value stands in coef[0].
  EXPECT_EQ(elip[1].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[1].coef[0], 0.0127);
  EXPECT_STREQ(wxgen.title, "_database_code_amcsd 0003201");
  // The reader stores only the listed atoms; the count in the whole cell exists once atomin has
  // applied the symmetry.
  atomin();
  EXPECT_EQ(bc.nucellat, cellatoms);
}

TEST_F(Ammin, SymbolsAndOrigin) {
  struct Case {
    std::string cell, origin;
    const char* sghm;
    double x;
  } cases[] = {
      {"3.0 3.0 5.0 90 90 120 P6_3/mmc", "", "P63/mmc", 0.1},
      {"5.0 6.0 7.0 90 100 90 *P2_1/c", "0.25 0 0", "P21/c", 0.35},
      {"5.0 6.0 7.0 90 100 90 *P2_1/c", "0.25", "P21/c", 0.35},  // the missing shifts are 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const std::string text = dataset("X", c.cell, "Fe    0.10000   0.20000   0.30000\n", c.origin);
    ASSERT_TRUE(readtext(qammin, text, "s.amc"));
    EXPECT_STREQ(bc.sghm, c.sghm);
    ASSERT_EQ(bc.natom, 1);
    EXPECT_DOUBLE_EQ(inat[0].xyz[0], c.x);
    EXPECT_DOUBLE_EQ(inat[0].xyz[1], 0.2);
  }
}

TEST_F(Ammin, ColumnsFromTheHeader) {
  const std::string cell = "5.0 5.0 5.0 90 90 90 Pm-3m";
  struct Case {
    const char* header;
    std::string line;
    // The names in the header choose the type: B(1,1) gives 0, U(1,1) gives 8 and Biso gives 6.
    int tftype;
    // Values are kept as written, in the order 11, 22, 33, 12, 13, 23, with no conversion between
    // B and U. A Biso of 1.25 fills the first place and the other five must be 0.
    double coef[6];
    double occ;
  } cases[] = {
      {"atom        x         y         z  B(1,1)  B(2,2)  B(3,3)  B(1,2)  B(1,3)  B(2,3)",
       aligned("%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f", 0.011, 0.022, 0.033, 0.012, 0.013, 0.023), 0,
       {0.011, 0.022, 0.033, 0.012, 0.013, 0.023}, 1.0},
      {"atom        x         y         z  U(1,1)  U(2,2)  U(3,3)  U(1,2)  U(1,3)  U(2,3)   occ",
       aligned("%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%6.2f", 0.011, 0.022, 0.033, 0.012, 0.013, 0.023, 0.0), 8,
       {0.011, 0.022, 0.033, 0.012, 0.013, 0.023}, 1.0},
      {"atom        x         y         z   occ  Biso", aligned("%6.2f%6.2f", 0.5, 1.25), 6,
       {1.25, 0, 0, 0, 0, 0}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ASSERT_TRUE(readtext(qammin, dataset("X", cell, c.line + "\n", "", c.header), "c.amc"));
    ASSERT_EQ(bc.natom, 1);
    EXPECT_DOUBLE_EQ(inat[0].xyz[2], 0.3);
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.tftype);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(elip[0].coef[k], c.coef[k]) << k;
  }

  // Labels are cut to the first four columns; a blank column reads 0.0; the list ends at "<".
  const std::string atoms = "Fe123  0.1000    0.2000    0.3000\n"
                            "       0.5000              0.5000\n"
                            "  <end of table>\n"
                            "O       0.9000    0.9000    0.9000\n";
  ASSERT_TRUE(readtext(qammin, dataset("X", cell, atoms), "l.amc"));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "Fe12");
  EXPECT_EQ(label(1), "0.0");
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.5);
  // Fields are found by column: if the line were split at blanks, its second 0.5 would land in y
  // instead of z.
  EXPECT_DOUBLE_EQ(inat[1].xyz[1], 0.0);
}

TEST_F(Ammin, DataSetChoice) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  const std::string atom = "Fe      0.1000    0.2000    0.3000\n\n";
  const std::string three = dataset("First", "3 3 3 90 90 90 Pm-3m", atom) +
                            dataset("Second", "4 4 4 90 90 90 *Pm-3m", atom, "0.5 0.5 0.5") +
                            dataset("Third", "5 5 5 90 90 90 Pm-3m", atom);
  // Choices count from 1. The second set is the only one with a cell of 4 and an origin shift, so
  // x = 0.1 + 0.5 = 0.6 shows that both came from the chosen set.
  DataSetChoice::chosen = 2;
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(qammin, three, "three.amc"));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_EQ(wxgen.ndatasets, 3);
  // A data set is listed under its database code line, not under the mineral name "Second".
  EXPECT_EQ(getxdatnam(2), "_database_code_amcsd 0000001");
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 4.0);
  ASSERT_EQ(bc.natom, 1);
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], 0.6);

  // Cancelling makes the reader return false with the file already closed; abandonimport then
  // leaves the cell of 4 from the import before.
  DataSetChoice::chosen = 0;
  EXPECT_FALSE(readtext(qammin, three, "three.amc"));
  EXPECT_EQ(limpfile, nullptr);
  abandonimport();
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 4.0);

  // One set more than the limit of 100, with the last one kept as the choice.
  std::string many;
  for (int i = 0; i < 101; ++i) many += dataset("M" + std::to_string(i), "3 3 3 90 90 90 Pm-3m", atom);
  DataSetChoice::chosen = 100;
  ui.clear();
  ASSERT_TRUE(readtext(qammin, many, "many.amc"));
  // Counted, because sawText would also pass if the message came twice.
  int n = 0;
  for (const auto& s : ui.shown) n += s.text == "More than 100 data sets: remainder ignored";
  EXPECT_EQ(n, 1);
  EXPECT_EQ(bc.natom, 1);
}

TEST_F(Ammin, DamagedFiles) {
  const std::string cell = "3 3 3 90 90 90 Pm-3m";
  // The whole text has 165 characters, so its first half of 82 ends inside the cell line, after "3
  // 3 3 9", and never reaches the header.
  const std::string good = dataset("X", cell, "Fe      0.1000    0.2000    0.3000\n");
  // A header alone is not enough: the second and third cases have one but lack the lines that
  // stand above it in a whole entry.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no header", "X\nY\n" + cell + "\nFe 0 0 0\n", "Error reading atom format line"},
      {"header on the first line", "atom x y z\nFe 0 0 0\n", "Error reading atom format line"},
      {"header at once after the cell", cell + "\natom x y z\nFe 0 0 0\n", "Error reading atom format line"},
      {"no origin line", "X\n3 3 3 90 90 90 *Pm-3m\n", "Error reading atom format line"},
      {"cut at half", good.substr(0, good.size() / 2), "Error reading atom format line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a good import, so that the one atom found at the end is the earlier
    // structure's and not a leftover of the damaged file.
    ASSERT_TRUE(readtext(qammin, good, "g.amc"));
    // Drops earlier messages, so that the one looked for can only come from the damaged file.
    ui.clear();
    EXPECT_FALSE(readtext(qammin, c.text, "d.amc"));
    EXPECT_TRUE(ui.sawText(c.message));
    EXPECT_EQ(limpfile, nullptr);
    abandonimport();
    EXPECT_EQ(bc.natom, 1);
  }
}

}  // namespace
