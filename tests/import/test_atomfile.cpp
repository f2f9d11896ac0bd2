// Atoms from a free-form input file into the structure being edited: replace or append, the
// header taken over where the file gives it, and a file that yields nothing changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "import/atomfile.h"
#include "tests/import/readerfixture.h"

namespace {

class AtomFile : public imptest::ReaderTest {
 protected:
  void read(const std::string& text) {
    const std::string path = dir.file("atoms.inp");
    imptest::writefile(path, text);
    dorfsub(path.c_str(), 4);
  }
  bool asked() const { return ui.sawText("Delete current atoms ?"); }
};

const char* const threeatoms = "C1 0.1 0.2 0.3\nC2 0.2 0.3 0.4\nO1 0.3 0.4 0.5\n";

TEST_F(AtomFile, ReplaceOrAppend) {
  // An empty structure: no question.
  read("C1 0.1 0.2 0.3\nC2 0.2 0.3 0.4\nO1 0.3 0.4 0.5\nN1 0 0 0\nS1 0.5 0.5 0.5\n");
  EXPECT_FALSE(asked());
  ASSERT_EQ(bc.natom, 5);

  // Five atoms, No: the file's follow the old ones.
  ui.answers = {MB_NO};
  read("NA9 0.5 0 0\nCL9 0 0.5 0\nK1 0.25 0.25 0.25\n");
  EXPECT_TRUE(asked());
  ASSERT_EQ(bc.natom, 8);
  EXPECT_STREQ(inat[0].label, "C1");
  EXPECT_STREQ(inat[7].label, "K1");

  // Cancel: nothing changes.
  ui.clear();
  ui.answers = {MB_CANCEL};
  read(threeatoms);
  EXPECT_EQ(bc.natom, 8);

  // Yes: the file's replace them.
  ui.clear();
  read(threeatoms);
  ASSERT_EQ(bc.natom, 3);
  EXPECT_STREQ(inat[2].label, "O1");
}

TEST_F(AtomFile, TheHeaderWhereTheFileGivesIt) {
  calctest::nacl();
  const double a = bc.cellabc[0];
  const int ops = bc.nsymop;
  read("C1 0.1 0.2 0.3\n");
  EXPECT_EQ(bc.cellabc[0], a);  // no cell, no symmetry in the file: the structure's stay
  EXPECT_EQ(bc.nsymop, ops);

  read("TITL new atoms\nCELL 5 6 7 90 100 90\nSPGP P 21/c\nHALL -P 2ybc\nC1 0.1 0.2 0.3\n");
  EXPECT_STREQ(wxgen.title, "NEW ATOMS");
  EXPECT_EQ(bc.cellabc[2], 7.0);
  EXPECT_EQ(bc.symkind, 1);
  EXPECT_EQ(bc.sgno, 14);

  // Operators without a symbol into a structure without one: the group from the operators.
  calctest::freshstructure();
  bc.sghm[0] = '\0';
  bc.noncentric = 1;  // the file gives no lattice: the structure's acentric P stays
  read("CELL 5 5 5 90 90 90\nSYMM -x, -y, z\nSYMM x, y, z\nC1 0.1 0.2 0.3\n");
  EXPECT_EQ(bc.symopt, SymOption::custom);
  EXPECT_EQ(bc.sgno, 3);
}

TEST_F(AtomFile, AFileThatYieldsNothingKeepsTheStructure) {
  calctest::nacl();
  const std::string title = wxgen.title;
  read("TITL garbage\nCELL 1 2 3 90 90 90\nSYMM x+1/2, y, z\n");
  EXPECT_TRUE(ui.sawText("No atoms found in import file"));
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(bc.cellabc[0], 5.64);
  EXPECT_EQ(std::string(wxgen.title), title);
  EXPECT_STREQ(inat[0].label, "Na");

  ui.clear();
  dorfsub(dir.file("missing.inp").c_str(), 4);
  EXPECT_TRUE(ui.sawText("Open failed for atom input file"));
  EXPECT_EQ(bc.natom, 2);
}

}  // namespace
