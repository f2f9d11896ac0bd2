// The IZA zeolite reader: the database's frameworks against gemmi, the title and crystal-data
// lines, atom lines that hold less than they should, and the cell lines' messages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "import/iza.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::ReaderTest;
using Iza = ReaderTest;

std::string izafile(const std::string& name) { return ORVEX_TESTDATA_DIR "/iza/" + name; }

// A file with the crystal data of LTA and the given atom section.
std::string withatoms(const std::string& atoms) {
  return "LTA\nMaterial name: Linde Type A\nCrystal data: space group Pm-3m (No. 221)\n"
         "  a = 11.9190 A   b = 11.9190 A   c = 11.9190 A\n"
         "  alpha = 90.000 deg   beta = 90.000 deg   gamma = 90.000 deg\n"
         "Atomic coordinates\n" +
         atoms;
}

TEST_F(Iza, FrameworksAgainstGemmi) {
  // tools/gen_iza_fixture.py: the files written from the database's CIFs, and gemmi's reading.
  std::ifstream in(izafile("iza_gemmi.tsv"));
  std::string line;
  int files = 0;
  bc.imptypesrc = 1;  // the element from the type symbol: the T sites are silicon
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string file, sghm;
    double cell[6];
    int sgno, atoms, cellatoms;
    f >> file;
    for (double& v : cell) f >> v;
    f >> sgno >> sghm >> atoms >> cellatoms;
    SCOPED_TRACE(file);
    ++files;
    ui.clear();
    ASSERT_TRUE(readfile(qiza, izafile(file)));
    EXPECT_TRUE(ui.shown.empty());
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(bc.cellabc[k], cell[k]);
      EXPECT_DOUBLE_EQ(bc.cellang[k], cell[k + 3]);
    }
    EXPECT_EQ(bc.sgno, sgno);
    EXPECT_EQ(bc.sghm, sghm);
    ASSERT_EQ(bc.natom, atoms);
    EXPECT_EQ(inat[bc.natom - 1].type, 14);
    atomin();
    EXPECT_EQ(bc.nucellat, cellatoms);
  }
  EXPECT_EQ(files, 2);

  ASSERT_TRUE(readfile(qiza, izafile("LTA.iza")));
  EXPECT_STREQ(wxgen.title, "LTA-Linde Type A");
  EXPECT_STREQ(bc.sgnumber, "221");
  EXPECT_EQ(label(3), "T1");
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 6);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 1.5);
}

TEST_F(Iza, CrystalDataLines) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
    double a, alpha;
    const char* sghm;
    int sgno;
  } cases[] = {
      {"markers in capitals", "X\nCRYSTAL DATA: space group Fm-3c (No. 226)\n a = 24.5 A b = 24.5 A c = 24.5 A\n"
                              " alpha = 90 deg beta = 90 deg gamma = 90 deg\nATOMIC COORDINATES\nSi1 Si 0 0 0 1 1\n",
       nullptr, 24.5, 90, "Fm-3c", 226},
      {"empty line before the edges", "X\nCrystal data: space group Fm-3c (No. 226)\n\n"
                                      " alpha = 90 deg beta = 90 deg gamma = 90 deg\nAtomic coordinates\nSi1 Si 0 0 0\n",
       "Error reading a, b, c line", 0, 0, "Fm-3c", 226},
      {"file ends after the edges", "X\nCrystal data: space group Pm-3m (No. 221)\n a = 5 A b = 5 A c = 5 A\n",
       "alpha, beta, gamma line not found", 5, 0, "Pm-3m", 0},
      {"file ends at the crystal data", "X\nCrystal data: space group Pm-3m (No. 221)\n", "a, b, c line not found", 0,
       0, "Pm-3m", 0},
      {"no atom section", withatoms("").substr(0, withatoms("").find("Atomic")), "End of file or read error", 11.919,
       90, "Pm-3m", 221},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    const bool atoms = c.text.find("Si1") != std::string::npos;
    EXPECT_EQ(readtext(qiza, c.text, "x.iza"), atoms);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message));
    }
    if (!atoms) {
      // Read to its end, but without atoms: refused.
      EXPECT_EQ(ui.shown.back().text, noatoms("x.iza"));
      continue;
    }
    EXPECT_STREQ(bc.sghm, c.sghm);
    if (c.a > 0) {
      EXPECT_DOUBLE_EQ(bc.cellabc[0], c.a);
    }
    if (c.sgno) {
      EXPECT_EQ(bc.sgno, c.sgno);
    }
  }
}

TEST_F(Iza, ShortAtomLines) {
  bc.imptypesrc = 1;
  ASSERT_TRUE(readtext(qiza, withatoms("O1 O 0.1 0.2 0.3 1.0 1.5\nT1\n" + std::string(300, 'W') + " Si 0.5\n"),
                       "s.iza"));
  ASSERT_EQ(bc.natom, 3);
  EXPECT_EQ(inat[0].type, 8);
  // A line with a label alone has no type symbol: the previous line's O is not carried over.
  EXPECT_EQ(label(1), "T1");
  EXPECT_NE(inat[1].type, 8);
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.0);
  EXPECT_EQ(label(2), "WWWWWWW");  // cut to what the atom holds
  EXPECT_DOUBLE_EQ(inat[2].xyz[0], 0.5);
  EXPECT_EQ(inat[2].type, 14);
}

TEST_F(Iza, LongTitle) {
  const std::string text = std::string(200, 'T') + "\nMaterial name: " + std::string(200, 'M') + "\n" +
                           withatoms("Si1 Si 0 0 0 1 1\n").substr(withatoms("").find("Crystal"));
  ASSERT_TRUE(readtext(qiza, text, "t.iza"));
  const std::string title = wxgen.title;
  EXPECT_EQ(title.substr(0, 76), std::string(75, 'T') + "-");
  EXPECT_EQ(title.find_first_not_of("TM-"), std::string::npos);
  EXPECT_EQ(bc.natom, 1);
}

}  // namespace
