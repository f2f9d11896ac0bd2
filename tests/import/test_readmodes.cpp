// Modes from a text file: the binary modes file written from it, read back here by the
// layout it must have, and the atom vectors of the first mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "import/readmodes.h"
#include "tests/import/mdsfile.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::MdsFile;
using imptest::readmds;

// The text gives neither the number of atoms nor the cell, so both must stand in the globals
// before convert() runs.
class ReadModes : public imptest::ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // Two atoms in a cubic cell of edge 2.
    ASSERT_EQ(nalinat(2), 1);
    bc.natom = 2;
    inat[0] = inat[1] = _inat{};
    const double x[3][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    // The matrix is diagonal, so each length is twice that of the fractional vector, and row or
    // column order makes no difference.
    std::memcpy(bc.xtocart, x, sizeof x);
  }
  // Uses the same file name on each call, so a second conversion within one test finds the
  // modes.mds of the first still there.
  int convert(const std::string& text) {
    const std::string path = dir.file("modes.txt");
    imptest::writefile(path, text);
    return readmodesfile(path);
  }
  std::string mdspath() { return dir.file("modes.mds"); }
};

// Two atoms need six numbers a mode. A1 has them spread over three lines with blank lines behind;
// B2 has words after the sixth.
const char* const twomodes =
    "MODE A1 100.0\n0.5 0 0\n0 0.25\n0.5\n\n\nMODE B2 250.5\n  1 0 0  0 1 0  trailing words\n";

TEST_F(ReadModes, TwoBlocksMakeAModesFile) {
  ASSERT_EQ(convert(twomodes), 1);
  const MdsFile f = readmds(mdspath());
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.title, "New title");
  EXPECT_EQ(f.natom, 2);
  EXPECT_EQ(f.nmap, 0);
  ASSERT_EQ(f.nmode, 2);
  // 92 fixed bytes, 16 for each atom, and for each mode 56 plus 32 for each atom: 92 + 32 + 2 *
  // 120 = 364.
  EXPECT_EQ(f.size, 92u + 2 * 16 + 2 * (56 + 2 * 32));
  EXPECT_EQ(f.modes[0].species, "A1");
  EXPECT_DOUBLE_EQ(f.modes[1].freq, 250.5);
  // Components along the axes, the length in Angstrom.
  EXPECT_EQ(f.modes[0].values, (std::vector<double>{0.5, 0, 0, 1.0, 0, 0.25, 0.5, std::sqrt(0.25 + 1.0)}));
  // Only the length is scaled by the cell: 1 along an edge of 2 gives 2. In A1 above, (0, 0.25,
  // 0.5) becomes (0, 0.5, 1), hence the root of 1.25.
  EXPECT_EQ(f.modes[1].values, (std::vector<double>{1, 0, 0, 2.0, 0, 1, 0, 2.0}));

  EXPECT_EQ(bc.mdnmode, 2);
  EXPECT_EQ(bc.mdmode, 1);
  EXPECT_EQ(bc.hasvib, 1u);
  EXPECT_EQ(bc.hasvectors, 1u);
  EXPECT_EQ(wxgen.mdstate, 2);
  ASSERT_NE(wxgen.mdfp, nullptr);
  EXPECT_EQ(std::string(wxgen.mdfile), mdspath());
  EXPECT_EQ(mode[1].freq, 250.5);
  EXPECT_EQ(inat[1].shubnikov, 1);
  // 0.5 is the component in A1, where B2 has 1: atvec holds the first mode although B2 was read
  // last.
  EXPECT_DOUBLE_EQ(atvec[0].comp[0], 0.5);
  EXPECT_DOUBLE_EQ(atvec[0].length, 1.0);
  // The file stays open for reading.
  char title[10] = {};
  // Nothing seeks before this read, so the stream must already stand at the title. The tenth byte
  // stays zero and ends the string.
  ASSERT_EQ(std::fread(title, 1, 9, wxgen.mdfp), 9u);
  EXPECT_STREQ(title, "New title");
}

// A mode that cannot be read ends the list, and the modes before it are kept. The message counts
// from 0, so "mode 1" is the second. Even a file without a single good mode returns 1 and leaves a
// readable modes file.
TEST_F(ReadModes, WhereTheModesEnd) {
  struct Case {
    const char* text;
    int modes;
    const char* message;
  } cases[] = {
      {"MODE A1 100.0\n1 0 0 0 1 0\n# a comment\nMODE A2 200.0\n1 0 0 0 1 0\n", 1, "Error reading mode 1"},
      {"MODE A1 100.0\n1 0 0 0 1 0\nMODE A2 200.0\n1 0 0 0 1 0\nMODE A3\n1 0 0 0 1 0\n", 2, nullptr},
      {"mode A1 100.0\n1 0 0 0 1 0\n", 0, "Error reading mode 0"},
      {"MODE A1 100.0\n1 0 0 0 1 0\nMODE A2 200.0\n1 0 x 0 1 0\n", 1, "Error reading mode 1"},
      {"MODE A1 100.0\n1 0 0 0 1\n", 0, "Error reading mode 0"},  // the file ends within the mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui.clear();
    ASSERT_EQ(convert(c.text), 1);
    const MdsFile f = readmds(mdspath());
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.nmode, c.modes);
    EXPECT_EQ(bc.mdnmode, c.modes);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message));
    }
  }
}

TEST_F(ReadModes, AnExistingModesFileGoesOnlyWhenTheUserSaysSo) {
  imptest::writefile(mdspath(), "older modes");
  ui.answers = {MB_NO};
  EXPECT_EQ(convert(twomodes), 0);
  EXPECT_TRUE(ui.sawText("The file " + mdspath() + " exists - replace it?"));
  std::ifstream in(mdspath());
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "older modes");

  ui.clear();
  ui.answers = {MB_YES};
  EXPECT_EQ(convert(twomodes), 1);
  EXPECT_EQ(readmds(mdspath()).nmode, 2);
}

TEST_F(ReadModes, AFileThatDoesNotOpen) {
  EXPECT_EQ(readmodesfile(dir.file("missing.txt")), 0);
  EXPECT_TRUE(ui.sawText("File open failed"));
  EXPECT_EQ(wxgen.mdstate, 0);
}

}  // namespace
