// The WIEN2k structure reader: the shared files and a rhombohedral one against ASE and spglib,
// the lattice line, the operation rows, Angstrom cells and files that end too early.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/wien2k.h"
#include "symmetry/symoplist.h"
#include "tests/import/oracletable.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::ReaderTest;
using Wien2k = ReaderTest;

std::string structfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/wien2k/" + name; }

TEST_F(Wien2k, FilesAgainstAse) {
  // tools/gen_wien2k_fixture.py: ASE's reading of each file, spglib's group; columns cell
  // atoms and space-group number after the cell.
  const auto rows = imptest::oraclerows(structfile("wien2k_ase.tsv"));
  ASSERT_EQ(rows.size(), 3u);
  for (const imptest::OracleRow& o : rows) {
    SCOPED_TRACE(o.file);
    ui.clear();
    ASSERT_TRUE(readfile(qwien, structfile(o.file)));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], o.cell[k], 1e-5);
      EXPECT_NEAR(bc.cellang[k], o.cell[k + 3], 1e-5);
    }
    EXPECT_EQ(bc.sgno, o.count(1));
    atomin();
    EXPECT_EQ(bc.nucellat, o.count(0));
  }
}

TEST_F(Wien2k, SharedFileDetails) {
  ASSERT_TRUE(readfile(qwien, structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct")));
  // The title line as it stands, trailing blanks and all, cut to 69 characters.
  EXPECT_EQ(std::string(wxgen.title), "laco3" + std::string(64, ' '));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(label(2), "O_1");  // the name "O 1", one word
  EXPECT_EQ(inat[2].type, 8);
  EXPECT_DOUBLE_EQ(inat[2].xyz[0], 0.5);
  EXPECT_DOUBLE_EQ(inat[2].xyz[2], 0.0);
  EXPECT_STREQ(bc.sghm, "Pm-3m");
  EXPECT_TRUE(ui.shown.empty());
  // The file's 48 operations, when they are to be used.
  wxgen.checkxyz = 1;
  ASSERT_TRUE(readfile(qwien, structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct")));
  EXPECT_EQ(bc.nsymop, 48);
  EXPECT_EQ(imptest::operators().at(47), "+x,+y,+z");
  wxgen.checkxyz = 0;

  ASSERT_TRUE(readfile(qwien, structfile("BaGa2_P6mmm_fields_run_together.struct")));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "Ba0+");
  EXPECT_EQ(inat[0].type, 56);
  EXPECT_EQ(inat[1].type, 31);
  EXPECT_STREQ(bc.sghm, "P6/mmm");
  EXPECT_EQ(bc.sgno, 191);
}

TEST_F(Wien2k, LatticeLine) {
  struct Case {
    const char* line;
    int nat, lattice;
    const char* sghm;
    const char* sgnumber;
    int sgno;
  } cases[] = {
      {"P   LATTICE,NONEQUIV.ATOMS:  3221_Pm-3m", 3, 1, "Pm-3m", "221", 221},
      {"P   LATTICE,NONEQUIV.ATOMS:  2 191_P6/mmm", 2, 1, "P6/mmm", " 191", 191},
      {"CXZ LATTICE,NONEQUIV.ATOMS:  2 64_Cmca", 2, 3, "Cmca", " 64", 64},
      {"  F LATTICE,NONEQUIV.ATOMS:  1 225 Fm-3m", 1, 5, "Fm-3m", " 225", 225},
      {"B   LATTICE,NONEQUIV.ATOMS:  1_Im-3m", 1, 6, "Im-3m", "", 0},
      {"R   LATTICE,NONEQUIV.ATOMS:  2 166_R-3m", 2, 7, "R-3m", " 166", 166},
      {"H   LATTICE,NONEQUIV.ATOMS:  4 194", 4, 1, "", "", 0},  // no separator: neither
      {"XYZ LATTICE,NONEQUIV.ATOMS:  4", 4, 1, "", "", 0},
      {"P", 0, 1, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    _lsymm s{};
    EXPECT_EQ(wienlattice(c.line, s), c.nat);
    EXPECT_EQ(s.lattice, c.lattice);
    EXPECT_STREQ(s.sghm, c.sghm);
    EXPECT_STREQ(s.sgnumber, c.sgnumber);
    EXPECT_EQ(s.sgno, c.sgno);
  }
  // A symbol field longer than its record is cut, never overrun.
  _lsymm s{};
  (void)wienlattice("P   LATTICE,NONEQUIV.ATOMS:  1" + std::string(40, '7') + "_Pm-3m", s);
  EXPECT_EQ(std::string(s.sgnumber), std::string(sizeof s.sgnumber - 1, '7'));
}

TEST_F(Wien2k, OperationRows) {
  struct Case {
    const char* row;
    const char* text;
  } cases[] = {
      {"-1 0 0 0.50000000", "1/2-x"},
      {" 0 1 0 0.00000000", "+y"},
      {" 1-1 0 0.00000000", "+x-y"},
      {" 0 0 1 0.16666667", "1/6+z"},
      {" 0 0-1 0.83333333", "5/6-z"},
      {" 0 1 0-0.50000000", "-1/2+y"},
      {" 1 0 0 0.25000000", "1/4+x"},
      {" 0 0 1 0.20000000", "0.2+z"},     // beyond the fractions: the decimal
      {" 1 0 0-0.20000000", "-0.2+x"},    // with its sign, never a lone "-"
      {" 0 0 1-0.00000000", "+z"},
      {" 0 0 1", "+z"},
  };
  for (const Case& c : cases) EXPECT_EQ(wienrowtext(c.row), c.text) << c.row;
}

TEST_F(Wien2k, AngstromCellAndRhombohedralAxes) {
  std::string text = filecontents(structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct"));
  text.replace(text.find("unit=bohr"), 9, "unit=ang ");
  ASSERT_TRUE(readtext(qwien, text, "ang.struct"));
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 7.26209);

  ASSERT_TRUE(readfile(qwien, structfile("rhombo_R-3m_hexaxes_noops.struct")));
  EXPECT_EQ(bc.nsymop, 6);  // R-3m on rhombohedral axes: no centring, the inversion apart
  EXPECT_NEAR(bc.cellang[0], 47.07015, 1e-5);
  EXPECT_EQ(bc.natom, 2);
}

TEST_F(Wien2k, FileEndsEarly) {
  const std::string full = filecontents(structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct"));
  // The text up to and with line n (from 1).
  auto lines = [&](int n) {
    std::size_t pos = 0;
    for (int k = 0; k < n; ++k) pos = full.find('\n', pos) + 1;
    return full.substr(0, pos);
  };
  struct Case {
    int lines;
    const char* message;
    int atoms;
  } cases[] = {
      {0, "Error reading file - line: 1.000000", 0},
      {1, "Error reading file - line: 2.000000", 0},
      {3, "Error reading file - line: 4.000000", 0},
      {5, "Error reading file - line: 5.100000", 0},
      {15, "Error reading file - line: 5.000000", 2},
      {17, "Error reading file - line: 5.100000", 2},  // after the third position line
      {21, "Error reading file - line: 5.000000", 3},
      {24, "Error reading file - line: 6.000000", 3},
      {40, "Error reading file - line: 6.000000", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ASSERT_TRUE(readfile(qwien, structfile("BaGa2_P6mmm_fields_run_together.struct")));
    ui.clear();
    EXPECT_FALSE(readtext(qwien, lines(c.lines), "cut.struct"));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, c.message);
    EXPECT_EQ(ui.shown.back().caption, "Error");
    EXPECT_EQ(bc.natom, c.atoms);
    EXPECT_EQ(limpfile, nullptr);
    // What was in memory before comes back.
    abandonimport();
    EXPECT_EQ(bc.natom, 2);
    EXPECT_STREQ(bc.sghm, "P6/mmm");
  }
}

TEST_F(Wien2k, PositionLineWithoutAtomIsStillRead) {
  std::string text = filecontents(structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct"));
  text.replace(text.find("ATOM   2"), 8, "ATOX   2");
  ASSERT_TRUE(readtext(qwien, text, "atox.struct"));
  EXPECT_TRUE(ui.sawText("ATOM line not found"));
  EXPECT_EQ(bc.natom, 3);
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.5);
}

// The keyword of a position line in the case other programs write it: read as "ATOM", no box.
TEST_F(Wien2k, PositionKeywordInAnyCase) {
  const std::string original = filecontents(structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct"));
  ASSERT_TRUE(readfile(qwien, structfile("lacoo3_LaCoO3_Pm-3m_48ops.struct")));
  atomin();
  const int sites = bc.nucellat;
  ASSERT_EQ(sites, 5);
  std::vector<std::string> labels;
  for (int i = 0; i < bc.natom; ++i) labels.push_back(label(i));
  for (const char* keyword : {"Atom", "atom", "aTOM"}) {
    SCOPED_TRACE(keyword);
    std::string text = original;
    for (std::size_t at = text.find("\nATOM"); at != std::string::npos; at = text.find("\nATOM", at + 1))
      text.replace(at + 1, 4, keyword);
    ui.clear();
    ASSERT_TRUE(readtext(qwien, text, "mixed.struct"));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.cellabc[k], 7.262090 * 0.529177208, 1e-9);
    ASSERT_EQ(bc.natom, 3);
    for (int i = 0; i < bc.natom; ++i) EXPECT_EQ(label(i), labels[static_cast<std::size_t>(i)]);
    EXPECT_DOUBLE_EQ(inat[2].xyz[0], 0.5);
    EXPECT_DOUBLE_EQ(inat[2].xyz[2], 0.0);
    atomin();
    EXPECT_EQ(bc.nucellat, sites);
  }
}

}  // namespace
