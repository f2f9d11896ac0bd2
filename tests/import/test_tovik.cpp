// The "Tovik ORVEX" input reader: MgI2 written from its CIF against gemmi, the title, space,
// edge and angle lines, the atom list and its end, and lines that hold no atom.
#include <gtest/gtest.h>

#include <string>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "import/tovik.h"
#include "tests/import/oracletable.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::ReaderTest;
using Tovik = ReaderTest;

// Runs the qrorvex reader on one data file and on short texts built in place, then checks the
// global records it fills (bc, inat, wxgen) and the messages kept in ui. Expected values for MgI2
// come from one row of a table; the other tests carry theirs with them. The records hold the
// result of the last read, so a check has to stand before the next read. The cell atoms are
// counted after atomin() has run on the structure read.
std::string inpfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/tovik/" + name; }

TEST_F(Tovik, MgI2AgainstGemmi) {
  // tools/gen_tovik_fixture.py: columns sgno, atoms, cell atoms after the cell.
  const auto rows = imptest::oraclerows(inpfile("tovik_gemmi.tsv"));
  ASSERT_EQ(rows.size(), 1u);
  const imptest::OracleRow& o = rows[0];
  ASSERT_TRUE(readfile(qrorvex, inpfile(o.file)));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_STREQ(wxgen.title, " MgI2 cadmium iodide type ");
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(bc.cellabc[k], o.cell[k]);
    EXPECT_DOUBLE_EQ(bc.cellang[k], o.cell[k + 3]);
  }
  EXPECT_EQ(bc.sgno, o.count(0));
  ASSERT_EQ(bc.natom, o.count(1));
  EXPECT_EQ(label(1), "I1");
  EXPECT_EQ(inat[1].type, 53);
  atomin();
  EXPECT_EQ(bc.nucellat, o.count(2));
}

// One edge or angle can fill the others: in the R row a = 5.0 sets all three edges and alpha all
// three angles, and the symbol gains ":R". A stated angle wins over the group's own, so P -6 m 2
// ends at gamma 100. In the last row c = 7(2) leaves c at b's 6, and beta = 100.5(3) leaves 90.
TEST_F(Tovik, SpaceEdgeAndAngleLines) {
  struct Case {
    const char* space;
    const char* edges;
    const char* angles;
    const char* sghm;
    double cell[6];
  } cases[] = {
      {"space = P 63/m m c", "a = 3.21 c = 5.21", "", "P 63/m m c", {3.21, 3.21, 5.21, 90, 90, 120}},
      {"SPACE R -3 m", "a = 5.0", "alpha = 57.3", "R -3 m:R", {5, 5, 5, 57.3, 57.3, 57.3}},
      {"space = P -6 m 2", "c = 5 a = 3", "gamma = 100", "P -6 m 2", {3, 3, 3, 90, 90, 100}},
      {"space P 1", "a 5 b=6 c = 7(2)", "beta = 100.5(3) gamma = 91", "P 1", {5, 6, 6, 90, 90, 91}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.space);
    const std::string text = std::string(c.space) + "\n" + c.edges + "\n" + c.angles + "\natom\nFe 0 0 0 Fe1\n";
    ASSERT_TRUE(readtext(qrorvex, text, "s.inp"));
    EXPECT_STREQ(bc.sghm, c.sghm);
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(bc.cellabc[k], c.cell[k]);
      EXPECT_DOUBLE_EQ(bc.cellang[k], c.cell[k + 3]);
    }
  }
}

TEST_F(Tovik, TitleAndAtoms) {
  // The first title wins, without the text after "!". A blank line between atoms is passed over,
  // words after the label are ignored, and the dashes end the list, so Cu is not counted.
  const std::string text = "title First ! a comment\nTitle Second\nspace = P m -3 m\na = 4\n\n"
                           "atoms\nFe 0.0 0.0 0.0 Fe1\n\nO 0.5 0.5 0.5 O 1 x\n-----\nCu 0.1 0.1 0.1 Cu1\n";
  ASSERT_TRUE(readtext(qrorvex, text, "t.inp"));
  EXPECT_STREQ(wxgen.title, " First ");
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "Fe1");
  EXPECT_EQ(inat[0].type, 26);
  EXPECT_EQ(label(1), "O");
  EXPECT_DOUBLE_EQ(inat[1].xyz[2], 0.5);
}

TEST_F(Tovik, LinesWithoutAtoms) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
    int atoms;
  } cases[] = {
      {"no atom keyword", "title x\nspace = P 1\na = 3\nalpha = 90\n", "End of file or read error", 0},
      {"file ends after the space line", "space = P 1\n", "End of file or read error", 0},
      {"atom line without a label", "atom\nFe 0 0 0\nCu 0.5 0.5 0.5 Cu1\nO\n" + std::string(500, 'x') + "\n",
       "Error reading atom coordinate line", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    EXPECT_EQ(readtext(qrorvex, c.text, "n.inp"), c.atoms > 0);
    EXPECT_TRUE(ui.sawText(c.message));
    if (c.atoms > 0) {
      EXPECT_EQ(bc.natom, c.atoms);
    }
    int n = 0;
    // Three lines of the last case hold no usable atom, yet one message is expected for the whole
    // read.
    for (const auto& s : ui.shown) n += s.text == c.message;
    EXPECT_EQ(n, 1);
    if (c.atoms == 0) {
      EXPECT_EQ(ui.shown.back().text, noatoms("n.inp"));
    }
  }
}

}  // namespace
