// The RIETAN reader: fluorapatite with the cell and atoms of the shared RIETAN-2000 template
// and the operators of P 63/m, the thermal kinds by the count of numbers, operator columns,
// and files that are not .xyz files or end early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/rietan.h"
#include "tests/import/readerfixture.h"
#include "tests/import/rietveldsupport.h"

namespace {

using imptest::ReaderTest;
using Rietan = ReaderTest;

// One operator line: for each row the translation in 11 columns and two axis codes.
std::string opline(const double t[3], const int codes[3][2]) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%11.4f%2d%2d%11.4f%2d%2d%11.4f%2d%2d\n", t[0], codes[0][0], codes[0][1], t[1],
                codes[1][0], codes[1][1], t[2], codes[2][0], codes[2][1]);
  return buf;
}

// P 63/m as International Tables list it, rows by axis codes (1 x, 2 y, 3 z; negative minus).
std::string p63m() {
  struct Op {
    int codes[3][2];
    double tz;
  } ops[] = {
      {{{1, 0}, {2, 0}, {3, 0}}, 0},      {{{-2, 0}, {1, -2}, {3, 0}}, 0},   {{{-1, 2}, {-1, 0}, {3, 0}}, 0},
      {{{-1, 0}, {-2, 0}, {3, 0}}, 0.5},  {{{2, 0}, {-1, 2}, {3, 0}}, 0.5},  {{{1, -2}, {1, 0}, {3, 0}}, 0.5},
      {{{-1, 0}, {-2, 0}, {-3, 0}}, 0},   {{{2, 0}, {-1, 2}, {-3, 0}}, 0},   {{{1, -2}, {1, 0}, {-3, 0}}, 0},
      {{{1, 0}, {2, 0}, {-3, 0}}, -0.5},  {{{-2, 0}, {1, -2}, {-3, 0}}, -0.5}, {{{-1, 2}, {-1, 0}, {-3, 0}}, 0.5},
  };
  std::string s;
  for (const Op& op : ops) {
    const double t[3] = {0, 0, op.tz};
    s += opline(t, op.codes) + "  (skipped)\n";
  }
  return s;
}

// Fluorapatite: the cell of the template's CELLQ line as cosines, its seven atoms with B.
std::string fapatite(const std::string& count = "   70", const std::string& cell = "9.36884 9.36884 6.88371 0.0 0.0 -0.5") {
  return "  Fluorapatite by hand\nline\nENDCON1\n" + count +
         "\n"
         "O1       1.0  0.324184  0.485358  0.25  0.737457\n"
         "O2       1.0  0.591783  0.469823  0.25  0.739035\n"
         "O3       1.0  0.339149  0.257271  6.98004E-2  0.83381\n"
         "P        1.0  0.39731  0.367878  0.25  0.554302\n"
         "Ca1      1.0  0.333333  0.666667  1.33E-3  0.647714\n"
         "Ca2      1.0  0.241793  -7.9608E-3  0.25  0.531388\n"
         "F        1.0  0.0  0.0  0.25  1.42319\n"
         "skipped\n"
         "    2\n"
         "skipped 1\n"
         "skipped 2\n" +
         cell +
         "\n"
         "skipped\n"
         "skipped\n" +
         p63m() + "ENDSYM\n";
}

TEST_F(Rietan, Fluorapatite) {
  ASSERT_TRUE(readtext(qrietan, fapatite(), "fap.xyz"));
  EXPECT_EQ(std::string(wxgen.title), "Fluorapatite by hand");
  ASSERT_EQ(bc.natom, 7);
  EXPECT_EQ(label(6), "F");
  EXPECT_DOUBLE_EQ(inat[5].xyz[1], -7.9608E-3);
  // The cosines give the right angles exactly.
  EXPECT_EQ(bc.cellang[0], 90.0);
  EXPECT_EQ(bc.cellang[1], 90.0);
  EXPECT_EQ(bc.cellang[2], 120.0);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 9.36884);
  EXPECT_DOUBLE_EQ(bc.cellabc[2], 6.88371);
  EXPECT_EQ(bc.sgno, 176);
  // The file lists the identity the import starts with: it is there once, and the operators
  // are a group's (without the inversion, which the question took out).
  EXPECT_FALSE(ui.sawText("Space-group symmetry operations apparently invalid"));
  EXPECT_EQ(imptest::operators().size(), 6u);
  EXPECT_EQ(bc.noncentric, 0);
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[6].tftype, 6);
  EXPECT_DOUBLE_EQ(elip[6].coef[0], 1.42319);
  atomin();
  // Ca10(PO4)6F2, Z = 1.
  EXPECT_EQ(bc.nucellat, 42);

  // 35 gives 3 atoms; the first three of the list are read and the fourth is the skipped line.
  const std::string three = fapatite("35");
  std::string text = three;
  text.erase(text.find("P        1.0"), text.find("skipped\n") - text.find("P        1.0"));
  ASSERT_TRUE(readtext(qrietan, text, "three.xyz"));
  EXPECT_EQ(bc.natom, 3);
}

TEST_F(Rietan, AtomLines) {
  struct Case {
    const char* what;
    const char* line;
    const char* label;
    int tftype;
    double first;
  } cases[] = {
      // Blanks inside the nine label columns are the label's, as "_".
      {"five numbers: B", "O1 x y   1.0 0.1 0.2 0.3 0.7", "O1_x_y", 6, 0.7},
      {"ten numbers: U", "O1       1.0 0.1 0.2 0.3 0.01 0.02 0.03 0.001 0.002 0.003", "O1", 8, 0.01},
      {"four numbers: none", "O1       1.0 0.1 0.2 0.3", "O1", 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = fapatite("10");
    const std::size_t at = text.find("O1 ");
    text.replace(at, text.find('\n', at) - at, c.line);
    const std::size_t o2 = text.find("O2 ");
    text.erase(o2, text.find("skipped\n") - o2);
    ASSERT_TRUE(readtext(qrietan, text, "a.xyz"));
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(label(0), c.label);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[0].xyz[k], 0.1 * (k + 1));
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.tftype);
    EXPECT_DOUBLE_EQ(elip[0].coef[0], c.first);
  }
}

TEST_F(Rietan, OperatorColumns) {
  struct Case {
    double t[3];
    int codes[3][2];
    const char* op;
    int r[3][3];
    double shift[3];
  } cases[] = {
      {{0, 0, 0.5}, {{1, 0}, {2, 0}, {3, 0}}, "x,y,z+1/2", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0.5}},
      {{0.5, 0, -0.5}, {{1, -2}, {2, 0}, {3, 0}}, "x-y+1/2,y,z+1/2", {{1, -1, 0}, {0, 1, 0}, {0, 0, 1}}, {0.5, 0, 0.5}},
      {{-0.25, 0, 0}, {{-1, 0}, {-2, 0}, {-3, 0}}, "-x+3/4,-y,-z", {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {0.75, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    std::string text = fapatite();
    const std::size_t ops = text.find("skipped\nskipped\n", text.find("-0.5")) + 16;
    text.replace(ops, text.find("ENDSYM") - ops, opline(c.t, c.codes) + "ENDSYM on a skipped line\n");
    ASSERT_TRUE(readtext(qrietan, text, "o.xyz"));
    EXPECT_TRUE(imptest::hasoperator(c.r, c.shift));
  }
}

TEST_F(Rietan, FilesThatEndEarly) {
  const std::string fap = fapatite();
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"the RIETAN-2000 template", ""},
      {"no ENDCON1", "title\nline\n"},
      {"cut in the atoms", fap.substr(0, fap.find("P        1.0"))},
      {"cut in the operators", fap.substr(0, fap.find("ENDSYM"))},
      {"an atom line without numbers", fap.substr(0, fap.find("P        1.0")) + "P        x\n"},
      {"huge atom count", fapatite("999999999")},
      {"huge skip count", fap.substr(0, fap.find("    2\n")) + "    999999999\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ASSERT_TRUE(readtext(qrietan, fap, "before.xyz"));
    ui.clear();
    const bool read = c.text.empty() ? readfile(qrietan, ORVEX_TESTDATA_DIR "/rietan/RIETAN2000_FapatiteE_P63m.ins")
                                     : readtext(qrietan, c.text, "cut.xyz");
    EXPECT_FALSE(read);
    EXPECT_EQ(limpfile, nullptr);
    ASSERT_FALSE(ui.shown.empty());
    const std::string path =
        c.text.empty() ? ORVEX_TESTDATA_DIR "/rietan/RIETAN2000_FapatiteE_P63m.ins" : dir.file("cut.xyz");
    EXPECT_EQ(ui.shown.back().text, "End of file or read error\n" + path);
    EXPECT_EQ(ui.shown.back().caption, "Error");
    abandonimport();
    EXPECT_EQ(bc.natom, 7);
    EXPECT_EQ(bc.sgno, 176);
  }
  // A cell line short of numbers is said and reading goes on.
  ui.clear();
  EXPECT_TRUE(readtext(qrietan, fapatite("70", "9.36884 9.36884 6.88371"), "nocell.xyz"));
  EXPECT_TRUE(ui.sawText("Error reading cell line"));
}

}  // namespace
