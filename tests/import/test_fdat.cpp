// The CCDC FDAT reader: an entry written from a COD structure against gemmi, the header's
// codes, cell scaling, operators, atoms and connectivity, sections that go on over several
// lines, the entry choice and records cut short.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/fdat.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "tests/import/importfixture.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using Fdat = ReaderTest;

std::string fdtfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/fdat/" + name; }

// The counts of a header record.
struct Counts {
  // How many items each section of the entry holds. A section with a count of 0 has no line in the
  // text, so the counts and the records that a test appends must agree.
  int system = 3, text[4] = {0, 0, 0, 0}, ops = 1, elements = 0, atoms = 1, further = 0, conn = 0, cellflag = 1;
  int centro = 2;
};

std::string fdatheader(const std::string& code, const Counts& c) {
  char line[96];
  // The eleven three-column numbers fill columns 24-56: text lengths from 27, then operators in
  // 39-41, elements in 42-44, atoms in 45-47, further atoms in 48-50 and connectivity in 54-56.
  // The cell flag is column 57 and centro column 60. A count above 999 would shift the rest.
  std::snprintf(line, sizeof line, "#%-8s%1d%1d%6d%6s%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d%1d%1d%1d%1d%s", code.c_str(),
                c.system, 0, 0, "", 0, c.text[0], c.text[1], c.text[2], c.text[3], c.ops, c.elements, c.atoms,
                c.further, 0, c.conn, c.cellflag, 0, 0, c.centro, "00000000000000000000");
  return std::string(line) + "\n";
}

// The cell record: six integers with their decimal digits, the group number and symbol.
std::string cellrecord(const long v[6], const int d[6], int sgno, const char* symbol) {
  char line[96];
  // A value is the integer divided by ten to the power of its digit: 12345 with 3 is 12.345, 1055
  // with 1 is 105.5. The values fill columns 1-36, their digits 37-42; after 18 blanks the group
  // number is in 61-63 and the symbol starts in 64.
  std::snprintf(line, sizeof line, "%6ld%6ld%6ld%6ld%6ld%6ld%1d%1d%1d%1d%1d%1d%12s%6s%3d%-8s", v[0], v[1], v[2], v[3],
                v[4], v[5], d[0], d[1], d[2], d[3], d[4], d[5], "", "", sgno, symbol);
  return std::string(line) + "\n";
}

// With the digits below, 5000 is an edge of 5.000 and 90 an angle of 90.
const long cubic[6] = {5000, 5000, 5000, 90, 90, 90};
const int cubicdigits[6] = {3, 3, 3, 0, 0, 0};
// One operator is 15 columns, three rows of three digits and a two-column translation in twelfths.
// Each digit is one more than the matrix element, so 0, 1, 2 mean -1, 0, 1: "211 0" is +X, and
// "121 6" is 1/2+Y.
const std::string identity = "211 0121 0112 0\n";

// Atoms three to a line: label and coordinates in units of 0.00001.
std::string atomlines(const std::vector<std::string>& atoms) {
  std::string s;
  // An atom is 26 columns and a blank separates it from the next, so three fill exactly 80; the
  // line ends after every third atom and after the last.
  for (std::size_t i = 0; i < atoms.size(); ++i) s += atoms[i] + (i % 3 == 2 || i + 1 == atoms.size() ? "\n" : " ");
  return s;
}
std::string atomline(const char* label, long x, long y, long z) {
  char a[40];
  std::snprintf(a, sizeof a, "%-5s%7ld%7ld%7ld", label, x, y, z);
  return a;
}

TEST_F(Fdat, AzathioprineAgainstGemmi) {
  // tools/gen_fdat_fixture.py: the COD entry written as FDAT records, and gemmi's reading.
  std::ifstream in(fdtfile("fdat_gemmi.tsv"));
  std::string line;
  // The first line of the table is passed over; the second holds the file name, the six cell
  // values, the group number and the two atom counts.
  std::getline(in, line);
  std::getline(in, line);
  std::istringstream f(line);
  std::string file;
  double cell[6];
  int sgno, atoms, cellatoms;
  f >> file;
  for (double& v : cell) f >> v;
  f >> sgno >> atoms >> cellatoms;
  ASSERT_TRUE(readfile(fdat, fdtfile(file)));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_STREQ(wxgen.title, "AZATHP01");
  for (int k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(bc.cellabc[k], cell[k]);
    EXPECT_DOUBLE_EQ(bc.cellang[k], cell[k + 3]);
  }
  EXPECT_EQ(bc.sgno, sgno);
  EXPECT_EQ(bc.noncentric, 0);
  ASSERT_EQ(bc.natom, atoms);
  EXPECT_EQ(label(25), "O19");
  EXPECT_DOUBLE_EQ(inat[25].xyz[0], -0.316);
  EXPECT_EQ(inat[0].type, 16);
  atomin();
  EXPECT_EQ(bc.nucellat, cellatoms);
}

TEST_F(Fdat, CrystalSystemCodes) {
  struct Case {
    int code;
    const char* symbol;
    int axtype, rhombaxes;
  } cases[] = {
      {1, "P-1     ", 1, 1},  {2, "P21/c   ", 2, 1}, {3, "Pnma    ", 3, 1}, {4, "P4/mmm  ", 5, 1},
      {5, "-3m     ", 4, 1},  {5, "3m      ", 4, 1}, {5, "6/mmm   ", 6, 1}, {5, "P4      ", 5, 1},
      {6, "Fm-3m   ", 7, 1},  {7, "R-3R    ", 4, 2}, {7, "R-3r    ", 4, 2}, {7, "R-3     ", 4, 1},
      {9, "X       ", 9, 1},
  };
  // The code alone does not settle the axes: under 5 the symbol decides between 4, 5 and 6, and
  // under 7 a final R or r gives rhombaxes 2 while axtype stays 4. The unlisted code 9 comes back
  // unchanged.
  for (const Case& c : cases) {
    // No case expects 0, so an output that fdataxes leaves unset shows up as a failure.
    int axtype = 0, rhombaxes = 0;
    fdataxes(c.code, c.symbol, axtype, rhombaxes);
    EXPECT_EQ(axtype, c.axtype) << c.code << c.symbol;
    EXPECT_EQ(rhombaxes, c.rhombaxes) << c.code << c.symbol;
  }
}

TEST_F(Fdat, CellOperatorsAndAtoms) {
  Counts c;
  c.ops = 2;
  c.atoms = 7;
  c.centro = 1;
  const long v[6] = {12345, 1055, 6000, 90, 1055, 90};
  const int d[6] = {3, 1, 3, 0, 1, 0};
  std::vector<std::string> atoms = {atomline("Fe1", 123456, 0, 50000), atomline("O1", -123456, 10000, 20000)};
  for (int i = 2; i < 7; ++i) atoms.push_back(atomline(("O" + std::to_string(i)).c_str(), 1000 * i, 0, 0));
  // Cutting the line end off the identity puts the second operator on the same line, as the format
  // packs them.
  const std::string text = fdatheader("TESTCELL", c) + cellrecord(v, d, 4, "P21") + identity.substr(0, 15) +
                           "011 0121 6110 0\n" + atomlines(atoms);
  wxgen.checkxyz = 1;  // the operators of the file
  ASSERT_TRUE(readtext(fdat, text, "c.fdt"));
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 12.345);
  EXPECT_DOUBLE_EQ(bc.cellabc[1], 105.5);
  EXPECT_DOUBLE_EQ(bc.cellang[0], 90.0);
  EXPECT_DOUBLE_EQ(bc.cellang[1], 105.5);
  EXPECT_EQ(bc.noncentric, 0);
  ASSERT_EQ(bc.natom, 7);
  // Whole cells are dropped and the sign is kept: 1.23456 becomes 0.23456, and -1.23456 becomes
  // -0.23456 rather than 0.76544.
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], 0.23456);
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], -0.23456);
  EXPECT_DOUBLE_EQ(inat[0].xyz[2], 0.5);
  EXPECT_EQ(label(6), "O6");
  const std::vector<std::string> ops = imptest::operators();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[1], "-X,1/2+Y,-Z");

  // The codes 2 1 1, 1 2 1, 1 1 2 with a translation " 6" in the last row: z + 1/2.
  const std::string shifted = fdatheader("TESTCELL", c) + cellrecord(v, d, 4, "P21") + "211 0121 0112 6" +
                              "011 0121 6110 0\n" + atomlines(atoms);
  ASSERT_TRUE(readtext(fdat, shifted, "s.fdt"));
  EXPECT_EQ(imptest::operators().at(0), "+X,+Y,1/2+Z");
}

TEST_F(Fdat, MoleculeAndConnectivity) {
  bc.impbound = 1;  // import as a molecule
  Counts c;
  c.atoms = 3;
  c.further = 1;
  c.conn = 6;  // T = 4 + (6 - 4) / 2 = 5: one pair after the four atoms
  const std::vector<std::string> atoms = {atomline("C1", 123456, 0, 0), atomline("C2", 0, 0, 0), atomline("O1", 20000, 0, 0),
                                          atomline("H1", 0, 30000, 0)};
  const std::string text =
      fdatheader("MOLECULE", c) + cellrecord(cubic, cubicdigits, 1, "P1") + identity + atomlines(atoms) + " 2 1 0 3 2 4\n";
  ASSERT_TRUE(readtext(fdat, text, "m.fdt"));
  ASSERT_EQ(bc.natom, 4);  // the further atom belongs to the molecule
  // Unlike in the crystal import above, a molecule keeps the whole cell in its coordinate.
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], 1.23456);
  ASSERT_NE(bc.ibctab, nullptr);
  EXPECT_EQ(bc.conntab, 5);
  // The first four values, 2 1 0 3, are the partners of atoms 1 to 4 in order, with 0 kept as no
  // partner; the remaining 2 4 is a pair of its own.
  const int pairs[5][2] = {{1, 2}, {2, 1}, {3, 0}, {4, 3}, {2, 4}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bc.ibctab[i].at1, pairs[i][0]) << i;
    EXPECT_EQ(bc.ibctab[i].at2, pairs[i][1]) << i;
  }

  // A count below the number of atoms: still a record for every atom, within the table.
  c.further = 0;
  c.atoms = 7;
  c.conn = 1;
  std::vector<std::string> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(atomline(("C" + std::to_string(i + 1)).c_str(), 10000 * i, 0, 0));
  ASSERT_TRUE(readtext(fdat, fdatheader("SHORTCON", c) + cellrecord(cubic, cubicdigits, 1, "P1") + identity +
                                 atomlines(seven) + " 2 3 4 5 6 7 1\n",
                       "s.fdt"));
  // The table must hold seven records although the count says 1; this stops the test before index
  // 6 is used.
  ASSERT_GE(bc.ibcmax, 7);
  EXPECT_EQ(bc.ibctab[6].at1, 7);
  EXPECT_EQ(bc.ibctab[6].at2, 1);

  // With 100 atoms and more the values take three digits, 26 to a line.
  c.atoms = 100;
  c.conn = 100;
  std::vector<std::string> many;
  std::string values;
  // Each atom is joined to the next and the last back to the first. At 78 columns a line, the 100
  // values take three full lines and one of 22.
  for (int i = 0; i < 100; ++i) {
    many.push_back(atomline("C", 1000 * i, 0, 0));
    char v[16];
    std::snprintf(v, sizeof v, "%3d", i == 99 ? 1 : i + 2);
    values += v;
    if (i % 26 == 25 || i == 99) values += "\n";
  }
  ASSERT_TRUE(readtext(fdat, fdatheader("HUNDRED", c) + cellrecord(cubic, cubicdigits, 1, "P1") + identity +
                                 atomlines(many) + values,
                       "h.fdt"));
  EXPECT_EQ(bc.natom, 100);
  EXPECT_EQ(bc.ibctab[98].at2, 100);
  EXPECT_EQ(bc.ibctab[99].at2, 1);
}

TEST_F(Fdat, SectionsOverSeveralLines) {
  Counts c;
  c.system = 6;  // cubic, as the group
  c.text[0] = 70;
  c.text[1] = 30;  // 100 characters: two lines
  c.ops = 6;       // five on a line, the sixth on the next
  c.elements = 17;
  c.atoms = 2;
  std::string ops;
  // Five operators of 15 columns make 75, and the 16 elements below make 80. A section that took a
  // wrong number of lines would misplace the atoms, which come last.
  for (int k = 0; k < 5; ++k) ops += identity.substr(0, 15);
  ops += "\n" + identity;
  std::string elements;
  for (int k = 0; k < 16; ++k) elements += "C   1";
  elements += "\nH   2\n";
  const std::string text = fdatheader("LONGSECT", c) + cellrecord(cubic, cubicdigits, 221, "Pm-3m") +
                           std::string(80, 'T') + "\n" + std::string(20, 'T') + "\n" + ops + elements +
                           atomlines({atomline("Fe1", 0, 0, 0), atomline("Fe2", 50000, 50000, 50000)});
  ASSERT_TRUE(readtext(fdat, text, "l.fdt"));
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(1), "Fe2");
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.5);
}

TEST_F(Fdat, EntryChoice) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  Counts c;
  auto entry = [&](const char* code, const char* label) {
    return fdatheader(code, c) + cellrecord(cubic, cubicdigits, 221, "Pm-3m") + identity + atomlines({atomline(label, 0, 0, 0)});
  };
  const std::string two = entry("ABCDEF01", "Fe1") + entry("ABCDEF02", "Cu1");
  DataSetChoice::chosen = 2;
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(fdat, two, "two.fdt"));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_EQ(getxdatnam(1), " ABCDEF01");
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "Cu1");
  EXPECT_STREQ(wxgen.title, "ABCDEF02");

  DataSetChoice::chosen = 0;
  EXPECT_FALSE(readtext(fdat, two, "two.fdt"));
  abandonimport();
  EXPECT_EQ(label(0), "Cu1");

  std::string many;
  // The titles run from E1000 to E1100, one entry more than the limit. The message is expected
  // once, and the first entry can still be chosen.
  for (int i = 0; i < 101; ++i) many += entry(("E" + std::to_string(1000 + i)).c_str(), "Fe1");
  DataSetChoice::chosen = 1;
  ui.clear();
  ASSERT_TRUE(readtext(fdat, many, "many.fdt"));
  int n = 0;
  for (const auto& s : ui.shown) n += s.text == "More than 100 data sets: remainder ignored";
  EXPECT_EQ(n, 1);
  EXPECT_STREQ(wxgen.title, "E1000");
}

TEST_F(Fdat, RecordsCutShort) {
  Counts c;
  c.text[0] = 10;
  c.elements = 1;
  c.atoms = 4;
  const std::string head = fdatheader("CUTSHORT", c);
  const std::string cell = cellrecord(cubic, cubicdigits, 221, "Pm-3m");
  const std::string atoms =
      atomlines({atomline("Fe1", 0, 0, 0), atomline("Fe2", 10000, 0, 0), atomline("Fe3", 20000, 0, 0), atomline("Fe4", 30000, 0, 0)});
  // The sections in file order. The cases below stop one section later each time, and the number
  // in the message rises with them from 2 to 6.
  const std::string full = head + cell + "0123456789\n" + identity + "Fe  4\n" + atoms;
  struct Case {
    const char* what;
    std::string text;
    const char* message;
    const char* caption;
  } cases[] = {
      {"no cell record", head, "Read failed for FDAT file (2)", "Error"},
      {"no text record", head + cell, "Read failed for FDAT file (3)", "Error"},
      {"no operators", head + cell + "0123456789\n", "Read failed for FDAT file (4)", "Error"},
      {"no element record", head + cell + "0123456789\n" + identity, "Read failed for FDAT file (5)", "Error"},
      {"atoms cut at the second line", full.substr(0, full.rfind("Fe4")), "Read failed for FDAT file (6)", "Message"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A complete entry is read before each cut one, so the four atoms checked at the end can only
    // be those from before the failure.
    ASSERT_TRUE(readtext(fdat, full, "f.fdt"));
    ASSERT_EQ(bc.natom, 4);
    ui.clear();
    EXPECT_FALSE(readtext(fdat, k.text, "d.fdt"));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, k.message);
    EXPECT_EQ(ui.shown.back().caption, k.caption);
    abandonimport();
    EXPECT_EQ(bc.natom, 4);
  }

  // A blank header: no atoms, refused.
  ui.clear();
  EXPECT_FALSE(readtext(fdat, std::string(80, ' ') + "\n", "b.fdt"));
  EXPECT_EQ(ui.shown.back().text, noatoms("b.fdt"));
  // No abandonimport comes before this check: the refused read itself must leave the four atoms.
  EXPECT_EQ(bc.natom, 4);

  // The connectivity of a molecule cut short.
  bc.impbound = 1;
  // Fresh counts drop the text and element sections, so the entry is complete up to its atoms and
  // lacks just the connectivity that conn announces.
  c = Counts{};
  c.atoms = 2;
  c.conn = 2;
  ui.clear();
  EXPECT_FALSE(readtext(fdat, fdatheader("CONNCUT", c) + cell + identity + atomlines({atomline("C1", 0, 0, 0), atomline("C2", 10000, 0, 0)}),
                        "k.fdt"));
  EXPECT_TRUE(ui.sawText("Read failed for FDAT file (7)"));
}

}  // namespace
