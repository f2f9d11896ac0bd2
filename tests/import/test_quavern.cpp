// The QUAVERN structure reader: quartz written from its CIF against gemmi, the records and
// their failures, and the Cartesian symmetry file named inside the file.
#include <gtest/gtest.h>

#include <string>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/quavern.h"
#include "tests/import/oracletable.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::ReaderTest;
using Quavern = ReaderTest;

std::string qvnfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/quavern/" + name; }

TEST_F(Quavern, QuartzAgainstGemmi) {
  // tools/gen_quavern_fixture.py: columns sgno, atoms, cell atoms after the cell.
  const auto rows = imptest::oraclerows(qvnfile("quavern_gemmi.tsv"));
  ASSERT_EQ(rows.size(), 1u);
  const imptest::OracleRow& o = rows[0];
  ASSERT_TRUE(readfile(qquaver, qvnfile(o.file)));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_STREQ(wxgen.title, "alpha quartz COD 1526860");
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(bc.cellabc[k], o.cell[k], 1e-9);
    EXPECT_NEAR(bc.cellang[k], o.cell[k + 3], 1e-5);
  }
  EXPECT_EQ(bc.sgno, o.count(0));
  ASSERT_EQ(bc.natom, o.count(1));
  EXPECT_EQ(label(1), "Si1");
  EXPECT_EQ(inat[1].type, 14);
  atomin();
  EXPECT_EQ(bc.nucellat, o.count(2));
}

TEST_F(Quavern, Records) {
  const std::string head = "title\nVERS 1.0\n";
  struct Case {
    const char* what;
    std::string text;
    double cell[6];
    int type;
  } cases[] = {
      // Radians to degrees by the file's pi: not quite 90 and 120.
      {"triclinic angles", head + "SYM1 1 0 0 1 1 0 0 0 0 0 1 0\nCELL 5 6 7 1.5707963 1.5707963 2.0943951\n"
                               "ATOM 1 Fe1 26 0 0 0\n",
       {5, 6, 7, 89.999997, 89.999997, 119.999998}, 26},
      {"type beyond 100, blanks in an operator, no line end at the end",
       head + "OPER  -x , -y ,z\nCELL 5 5 5 1.5707963 1.5707963 1.5707963\nATOM 1 O1 108 0.1 0.2 0.3",
       {5, 5, 5, 89.999997, 89.999997, 89.999997}, 8},
      {"hexagonal axes from the system",
       head + "SYM1 1 0 0 191 6 0 0 0 0 0 1 0\nCELL 3 0 5 1.5707963 1.5707963 0\nATOM 1 C1 6 0 0 0\n",
       {3, 3, 5, 89.999997, 89.999997, 120}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(readtext(qquaver, c.text, "r.qvn"));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], c.cell[k], 1e-6);
      EXPECT_NEAR(bc.cellang[k], c.cell[k + 3], 1e-6);
    }
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(inat[0].type, c.type);
  }

  // "SSTR" takes the Schoenflies symbol only after a "SYM1" of option 3 (a molecule, whose
  // symmetry stays the file's: a crystal without a group would be made P1).
  const std::string sym1 = "SYM1 3 0 0 0 1 0 0 0 0 0 1 0\nLATT 1 1 1\n", sstr = "SSTR C2v x 25\n",
                    atom = "ATOM 1 C1 6 0 0 0\n";
  ASSERT_TRUE(readtext(qquaver, head + sstr + sym1 + atom, "s.qvn"));
  EXPECT_STREQ(bc.schoenflies, "");
  ASSERT_TRUE(readtext(qquaver, head + sym1 + sstr + atom, "s.qvn"));
  EXPECT_STREQ(bc.schoenflies, "C2v");
}

TEST_F(Quavern, Failures) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no version record", "VERS 1.0\nATOM 1 C1 6 0 0 0\n", "Not a valid .QVN file"},
      {"empty file", "", "File read error: "},
      {"atom tag alone", "t\nVERS 1\nATOM\n", "File read error: ATOM"},
      {"cell without numbers", "t\nVERS 1\nCELL a b c d e f and more text\n", "File read error: CELL a b c d e f and"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(readfile(qquaver, qvnfile("quartz.qvn")));
    ui.clear();
    EXPECT_FALSE(readtext(qquaver, c.text, "f.qvn"));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, c.message);
    EXPECT_EQ(ui.shown.back().caption, "Error");
    abandonimport();
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(bc.sgno, 152);
  }
}

TEST_F(Quavern, CartesianSymmetryFile) {
  const std::string head = "t\nVERS 1\nINTN P 31 2 1\nHALL P 31 2\"\nSSTR D3 x 152\nSYM1 1 0 0 152 4 0 0 0 0 0 1 0\n";
  // A molecule (translations off), whose symmetry the Cartesian matrices give.
  const std::string atoms = "LATT 1 1 1\nCELL 5 5 5 1.5707963 1.5707963 1.5707963\nATOM 1 C1 6 0 0 0\n";
  // Named in the file's folder, whatever the folder the program runs in.
  ASSERT_TRUE(readtext(qquaver, head + "CFTT ico.sym\n 60 1\n" + atoms, "c.qvn"));
  EXPECT_FALSE(ui.sawText("Error reading Cartesian symmetry matrices"));
  EXPECT_EQ(bc.natom, 1);
  EXPECT_EQ(bc.symopt, SymOption::cartesian);
  EXPECT_EQ(std::string(bc.cartsymfile), dir.file("ico.sym"));

  struct Case {
    const char* what;
    std::string record;
  } cases[] = {
      {"no two integers", "CFTT ico.sym\nATOM 1 C1 6 0 0 0\n"},
      {"a name outside the folder", "CFTT ../../etc/passwd\n 60 1\n"},
      {"an absolute name", "CFTT /etc/passwd\n 60 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(readtext(qquaver, head + c.record + atoms, "c.qvn"));
    EXPECT_TRUE(ui.sawText("Error reading Cartesian symmetry matrices"));
    // P1 in place of the matrices that cannot be read.
    EXPECT_EQ(bc.symopt, SymOption::spacegroup);
    EXPECT_STREQ(bc.sghall, "P1");
    EXPECT_STREQ(bc.sgnumber, "1");
  }
}

}  // namespace
