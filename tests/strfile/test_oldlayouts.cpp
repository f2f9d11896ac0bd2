// Structure data files of the older layouts: NaCl written record by record from the layouts'
// record tables (tools/gen_oldlayout_fixtures.py) opens and calculates like examples/nacl.str;
// damaged files fail and keep the structure in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/colour.h"
#include "strfile/oldlayouts.h"
#include "strfile/openfile.h"
#include "strfile/readfile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/tempdir.h"

namespace {

const std::string datadir = std::string(ORVEX_SOURCE_DIR) + "/tests/data/strfile/";
const char* const readfailed = "Error in reading data file";

std::string text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class OldLayouts : public ::testing::Test {
 protected:
  void SetUp() override { clearstructure(); }
  void TearDown() override { clearstructure(); }

  std::string put(const std::string& name, const std::string& content) {
    std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  int read(const std::string& path) {
    int error = -1;
    finoutr(path.c_str(), error);
    return error;
  }
  // The fixture with its `n`th line (from 1) replaced.
  std::string withline(const std::string& name, int n, const std::string& line) {
    std::istringstream in(text(datadir + name));
    std::string out, l;
    for (int k = 1; std::getline(in, l); ++k) out += (k == n ? line : l) + "\n";
    return put("changed.str", out);
  }

  TempDir dir;
  ScopedScriptedUi ui;
};

// The rock-salt block of examples/nacl.str: 8 unit-cell atoms, 14 Na and 13 Cl, 54 Na-Cl bonds.
void expectnaclblock() {
  EXPECT_EQ(bc.nucellat, 8);
  ASSERT_EQ(bc.ngnatom, 27);
  int na = 0, cl = 0;
  for (int i = 0; i < bc.ngnatom; ++i) (inat[gnatom[i].inatno - 1].type == 11 ? na : cl)++;
  EXPECT_EQ(na, 14);
  EXPECT_EQ(cl, 13);
  ASSERT_EQ(bc.ngnbond, 54);
  for (int i = 0; i < bc.ngnbond; ++i) EXPECT_NEAR(gnbond[i].length, -2.82, 1e-4);
}

TEST_F(OldLayouts, NaclFixturesOpenAndCalculateLikeTheExample) {
  for (const char* name : {"nacl_owin.str", "nacl_owin_tail.str"}) {
    SCOPED_TRACE(name);
    clearstructure();
    ui.clear();
    std::string path = put("nacl.str", text(datadir + name));
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(path), 2);
    EXPECT_STREQ(wxgen.title, " Sodium chloride (rock salt), NaCl");
    EXPECT_EQ(bc.natom, 2);
    EXPECT_STREQ(inat[0].label, "Na1");
    EXPECT_EQ(inat[1].fillcol, 0x00FF00u);
    EXPECT_EQ(bc.nsymop, 24);
    EXPECT_DOUBLE_EQ(bc.cellabc[2], 5.64);
    EXPECT_STREQ(bc.sghm, "Fm-3m");
    EXPECT_EQ(bc.latletter, 'F');
    EXPECT_EQ(bc.filever, 6);
    expectnaclblock();
  }
}

// Without the tail the line widths come from the raster widths: a width of 1 or less is none.
TEST_F(OldLayouts, OwinEndingAfterTheCentringReadsWholly) {
  wxgen.scaledpi = 300;
  ASSERT_EQ(read(datadir + "nacl_owin.str"), 0);
  EXPECT_DOUBLE_EQ(bc.lwedge, 0.0);
  EXPECT_NEAR(bc.lwatom, 0.01, 1e-9);
  EXPECT_NEAR(bc.lwbond, 0.016667, 1e-6);
  EXPECT_NEAR(bc.lwpoly, 0.006667, 1e-6);
  EXPECT_EQ(bc.hastfac, 0u);
  // Complete pairs set the origin mark and the centring.
  EXPECT_DOUBLE_EQ(wxgen.axorgx, 0.25);
  EXPECT_DOUBLE_EQ(wxgen.dispv, -0.5);
}

// A tail line " 1" starts the temperature factors at once; type 7 on the last atom asks about
// Uiso, and Yes turns it into B.
TEST_F(OldLayouts, OwinTailTemperatureFactorsAndTheUisoQuestion) {
  ui.answers = {MB_YES};
  ASSERT_EQ(read(datadir + "nacl_owin_tail.str"), 0);
  ASSERT_EQ(bc.hastfac, 1u);
  EXPECT_EQ(bc.ortspare, 0);  // no ORTEP settings line was read
  EXPECT_EQ(elip[0].tftype, 6);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.5);
  EXPECT_EQ(elip[1].tftype, 6);
  EXPECT_NEAR(elip[1].coef[0], 78.956835, 1e-9);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_NE(ui.shown[0].text.find("isotropic temperature factors with ORTEP type 7"), std::string::npos);
}

TEST_F(OldLayouts, OwinTailWithTooFewNumbersHasNoTemperatureFactors) {
  std::string t = text(datadir + "nacl_owin_tail.str");
  std::size_t last = t.rfind(" 1 6 ");
  ASSERT_NE(last, std::string::npos);
  t = t.substr(0, last) + " 1 6 0.5 0 0 0\n 2 6 1 0 0 0\n";
  ASSERT_EQ(read(put("short.str", t)), 0);
  EXPECT_EQ(bc.hastfac, 0u);
}

// Damaged and oversized records: a read or a failure, never past a table; a failure keeps
// the structure that was open.
TEST_F(OldLayouts, OwinDamagedRecordsFailOrAreCut) {
  struct Case {
    int line;
    std::string replacement;
    bool reads;
    const char* message;  // shown besides a failure, or null
  };
  const Case cases[] = {
      {7, " 1 0 6 -2 0 1", false, nullptr},                         // negative atom count
      {7, " 1 0 6 2147483647 0 1", false, nullptr},                 // atoms the file does not hold
      {6, " 2 2 0 0 0 200 15", true, "Limit reached for symmetry matrices: 192"},
      {16, " m-3mmmmmmm Ohhhhhhh F " + std::string(300, 'F'), true, nullptr},  // long symbols
      {25, " 1  Na1Na1Na1Na1Na1Na1Na 11 ", true, nullptr},             // a 20-character label
      {35, "  zero 0.0", false, nullptr},                            // a word for a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replacement.substr(0, 40));
    clearstructure();
    ui.clear();
    std::string path = withline("nacl_owin.str", c.line, c.replacement);
    EXPECT_EQ(read(path), c.reads ? 0 : 1);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message));
    }
    EXPECT_EQ(ui.sawText(readfailed), !c.reads);
  }
  EXPECT_EQ(read(withline("nacl_owin.str", 25, " 1  Na1Na1Na1Na1Na1Na1Na 11 ")), 0);
  EXPECT_STREQ(inat[0].label, "Na1Na1N");
  EXPECT_EQ(read(withline("nacl_owin.str", 16, " m-3mmmmmmm Ohhhhhhh F " + std::string(300, 'F'))), 0);
  EXPECT_STREQ(bc.ptgroup, "");  // ptgsym is clear
  EXPECT_EQ(std::string(bc.sghm), std::string(39, 'F'));
  EXPECT_EQ(read(withline("nacl_owin.str", 25, " 1  * 11 ")), 0);
  EXPECT_STREQ(inat[0].label, "");

  // The structure that was open stays when a read fails.
  ASSERT_EQ(read(datadir + "nacl_owin.str"), 0);
  EXPECT_EQ(read(withline("nacl_owin.str", 7, " 1 0 6 -2 0 1")), 1);
  EXPECT_EQ(bc.natom, 2);
  EXPECT_STREQ(inat[1].label, "Cl1");
}

// ---- the previous layout (ORUNIV)

TEST_F(OldLayouts, OrunivFixturesOpenAndCalculateLikeTheExample) {
  for (const char* version : {"4.09", "4.3", "4.80", "4.93", "4.95"}) {
    SCOPED_TRACE(version);
    clearstructure();
    ui.clear();
    std::string path = put("nacl.str", text(datadir + "nacl_oruniv_" + version + ".str"));
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(path), 2);
    EXPECT_FALSE(ui.sawText(readfailed));
    EXPECT_STREQ(wxgen.title, "Sodium chloride (rock salt), NaCl");
    EXPECT_EQ(bc.natom, 2);
    EXPECT_STREQ(inat[1].label, "Cl1");
    EXPECT_EQ(inat[0].fillcol, 0x0080FFu);
    EXPECT_EQ(bc.nsymop, 24);
    EXPECT_EQ(bc.lattice, 5);
    EXPECT_DOUBLE_EQ(bc.cellang[1], 90.0);
    EXPECT_STREQ(bc.ptgroup, "m-3m");
    EXPECT_STREQ(bc.schoenflies, "Oh");
    EXPECT_EQ(bc.latletter, 'F');
    EXPECT_STREQ(bc.sghm, "Fm-3m");
    EXPECT_NEAR(bc.carttox[0][0], 1 / 5.64, 1e-6);
    EXPECT_EQ(bc.nformbnd, 6);
    EXPECT_NEAR(infm[1][5].dist, 5.6401, 1e-9);
    expectnaclblock();
  }
}

// What each version carries: the file stops at its last section and keeps what it read.
TEST_F(OldLayouts, OrunivVersionsReadTheirSections) {
  struct Case {
    const char* file;
    int hachpat;         // of the first atom
    double hachspace;
    int polyhachpat;     // of the polyhedron, -1 when the file has none
    int weight;          // of the atom labels
    int italic;
    int bondlabelsize;   // read from T26, 0 when the file ends before
    double lambda;       // read from D2, 0 when the file ends before
  };
  const Case cases[] = {
      {"nacl_oruniv_4.09.str", 0, 0.1, -1, 0, 0, 0, 0},
      {"nacl_oruniv_4.3.str", 0, 0.1, -1, 40, 0, 0, 0},
      {"nacl_oruniv_4.80.str", 0, 0.1, -1, 40, 0, 12, 0},
      {"nacl_oruniv_4.93.str", 0, 0.1, -1, 70, 1, 12, 0},
      {"nacl_oruniv_4.93_poly.str", 0, 0.1, 2, 70, 1, 12, 0},
      {"nacl_oruniv_4.95.str", 3, 0.15, -1, 70, 1, 12, 1.5418},
      {"nacl_oruniv_4.95_poly.str", 3, 0.15, 2, 70, 1, 12, 1.5418},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    clearstructure();
    ui.clear();
    dffrct.xlambda = 0;
    ASSERT_EQ(read(datadir + c.file), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(inat[0].hachpat, c.hachpat);
    EXPECT_DOUBLE_EQ(inat[0].hachspace, c.hachspace);
    EXPECT_EQ(inat[1].hachpat, c.hachpat);
    if (c.polyhachpat >= 0) {
      ASSERT_EQ(bc.npoly, 1);
      EXPECT_EQ(inpo[0].cn, 6);
      EXPECT_EQ(inpo[0].hachpat, c.polyhachpat);
      EXPECT_DOUBLE_EQ(inpo[0].hachspace, 0.25);
    }
    if (c.weight) {
      EXPECT_EQ(atmlet.weight, c.weight);
      EXPECT_EQ(atmlet.italic, c.italic);
      EXPECT_EQ(atmlet.strikeout, c.italic);
      EXPECT_EQ(atmlet.underline, 0);
      EXPECT_STREQ(atmlet.face, "Times New Roman");
    }
    if (c.bondlabelsize) {
      EXPECT_EQ(bndlet.size, c.bondlabelsize);
      EXPECT_EQ(wxgen.titlelet.show, 1);
      EXPECT_STREQ(wxgen.titlelet.face, "Arial");
    }
    EXPECT_DOUBLE_EQ(dffrct.xlambda, c.lambda);
    EXPECT_DOUBLE_EQ(wxgen.rescale, 1.0);  // 0.005 in the 4.95 files is no scale
  }
}

// 4.80 reads the line-width block; below the versions that wrote them the widths are cleared,
// bonds undashed.
TEST_F(OldLayouts, OrunivOldLineWidthsAreCleared) {
  ASSERT_EQ(read(datadir + "nacl_oruniv_4.80.str"), 0);
  EXPECT_DOUBLE_EQ(inat[0].linewidth, 0.0);
  EXPECT_DOUBLE_EQ(inat[1].linewidth, 0.0);
  EXPECT_EQ(inbo[0].dashed, 0);
  EXPECT_DOUBLE_EQ(inbo[0].linewidth, 0.0);
  EXPECT_EQ(axilet.show, 1);  // the records after the block are in place
}

// Before 4.099 a connectivity entry is a pair; its third value is 0.
TEST_F(OldLayouts, OrunivOldConnectivityPairs) {
  ASSERT_EQ(read(datadir + "nacl_oruniv_4.09_conntab.str"), 0);
  ASSERT_EQ(bc.conntab, 2);
  EXPECT_EQ(bc.nconnrec, 1);
  EXPECT_EQ(bc.ibctab[0].at1, 1);
  EXPECT_EQ(bc.ibctab[0].at2, 2);
  EXPECT_EQ(bc.ibctab[1].at1, 2);
  EXPECT_EQ(bc.ibctab[1].at2, 1);
  EXPECT_EQ(bc.ibctab[0].code, 0);
  EXPECT_EQ(bc.ibctab[1].code, 0);
}

TEST_F(OldLayouts, OrunivDamagedRecordsFailOrAreCut) {
  const std::string file = "nacl_oruniv_4.95.str";
  std::string ints500;
  for (int k = 1; k <= 500; ++k) ints500 += " " + std::to_string(k);
  struct Case {
    int line;
    std::string replacement;
    bool reads;
    const char* message;  // shown besides the outcome, or null
  };
  const Case cases[] = {
      {42, " 3 1", false, "Error reading data file - line: 42"},  // a hachure record of two numbers
      {4, " -2 1 0 0 6 0 2 0 0", false, "Error reading data file - line: 4"},  // negative atom count
      {4, " 2147483647 1 0 0 6 0 2 0 0", false, "Error reading data file - line: 55"},  // atoms the file does not hold
      {4, " 2 1 0 0 6 0 2 200 0", true, "Limit reached for symmetry matrices: 192"},
      {4, " 2 1 0 0 6 0 2 0 500", true, "Limit reached for non-plotting atoms: 200"},
      {24, "m-3mmmmmmmmm Ohhhhhh F " + std::string(300, 'F'), true, nullptr},
      {37, "Na1Na1Na1Na1Na1Na1Na 1 11", true, nullptr},  // a 20-character label
      {38, " 0.0 zero 0.0 1.02", false, "Error reading data file - line: 38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replacement.substr(0, 40));
    clearstructure();
    ui.clear();
    std::string path = withline(file, c.line, c.replacement);
    if (c.replacement.find(" 500") != std::string::npos) {
      // The 500 numbers the count announces, ahead of the lattice translations.
      std::string t = text(path);
      std::size_t at = t.find(" 0 0 0\n 0 0 0 0 0 0\n");
      ASSERT_NE(at, std::string::npos);
      path = put("nplot.str", t.substr(0, at) + ints500 + "\n" + t.substr(at));
    }
    EXPECT_EQ(read(path), c.reads ? 0 : 1);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message)) << c.message;
    }
    EXPECT_EQ(ui.sawText(readfailed), !c.reads);
    if (!c.reads) {
      ASSERT_GE(ui.shown.size(), 2u);
      EXPECT_EQ(ui.shown[ui.shown.size() - 2].text.rfind("Error reading data file - line: ", 0), 0u);
      EXPECT_EQ(ui.shown.back().text, readfailed);
    }
  }
  EXPECT_EQ(read(withline(file, 37, "Na1Na1Na1Na1Na1Na1Na 1 11")), 0);
  EXPECT_STREQ(inat[0].label, "Na1Na1N");
  EXPECT_STREQ(inat[1].label, "Cl1");
  EXPECT_EQ(read(withline(file, 37, "* 1 11")), 0);
  EXPECT_STREQ(inat[0].label, "");
  EXPECT_EQ(read(withline(file, 24, "m-3mmmmmmmmm Ohhhhhh F " + std::string(300, 'F'))), 0);
  EXPECT_STREQ(bc.ptgroup, "m-3mm");
  EXPECT_STREQ(bc.schoenflies, "mmmmm");
  EXPECT_EQ(bc.latletter, ' ');
  EXPECT_EQ(std::string(bc.sghm), "hhhhhh F " + std::string(30, 'F'));

  // The structure that was open stays when a read fails.
  ASSERT_EQ(read(datadir + file), 0);
  EXPECT_EQ(read(withline(file, 42, " 3 1")), 1);
  EXPECT_EQ(bc.natom, 2);
  EXPECT_STREQ(inat[1].label, "Cl1");
  EXPECT_EQ(inat[0].hachpat, 3);
}

// A file that says it has vectors, thermal factors or PDB fields and ends before them keeps
// no flag without its records, so that saving it writes what its reader reads back.
TEST_F(OldLayouts, OrunivFlagsWithoutTheirRecordsAreCleared) {
  std::string path = withline("nacl_oruniv_4.95.str", 67, " 0 0 1 0 0");
  std::string t = text(path);
  path = put("cut.str", t.substr(0, t.find(" 1 1 1 0 0 0\n")));
  ASSERT_EQ(read(path), 0);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(bc.natom, 2);
}

// ---- the oldest layout's colour numbers and shades

TEST(OldColours, ColourNumbersTakeTheirPaletteEntry) {
  for (int k = 0; k < 16; ++k) bc.convpal[k][0] = bc.convpal[k][1] = bc.convpal[k][2] = 10 * k;
  struct Case {
    int number, entry, storedback;
  };
  const Case cases[] = {{200, 12, 12}, {15, 15, 15}, {16, 1, 1},  {31, 1, 1},
                        {0, 0, 0},     {255, 15, 15}, {256, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    int n = c.number;
    EXPECT_EQ(colcon(n), rgb2cref(10 * c.entry, 10 * c.entry, 10 * c.entry));
    EXPECT_EQ(n, c.storedback);
  }
}

TEST(OldColours, OldShadesOnTheCurrentScale) {
  bc.nshadecolf = 31.0;
  bc.maxshadeno = 15;
  const int shades[][2] = {{0, 0}, {1, 2}, {2, 5}, {6, 14}, {7, 15}, {13, 15}, {14, 2}, {-2, 0}};
  for (const auto& s : shades) {
    int v = s[0];
    newver(v);
    EXPECT_EQ(v, s[1]) << "old shade " << s[0];
  }
}

}  // namespace
