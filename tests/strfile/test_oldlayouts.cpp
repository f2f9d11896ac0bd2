// Structure data files of the older layouts: NaCl written record by record from the layouts'
// record tables (tools/gen_oldlayout_fixtures.py) opens and calculates like examples/nacl.str;
// damaged files fail and keep the structure in memory.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "core/colour.h"
#include "strfile/oldlayouts.h"
#include "strfile/openfile.h"
#include "strfile/readfile.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"

namespace {

const std::string datadir = std::string(ORVEX_SOURCE_DIR) + "/tests/data/strfile/";
const char* const failedread = "Error in reading data file";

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
  // Opens and calculates a fixture as the Open command does, from a clean start: 2 when both
  // succeeded.
  int openfixture(const std::string& name) {
    clearstructure();
    ui.clear();
    bc.calcquery = 0;
    return openstrfile(put("opened.str", filecontents(datadir + name)));
  }
  // The fixture with its `n`th line (from 1) replaced.
  std::string withline(const std::string& name, int n, const std::string& line) {
    std::istringstream in(filecontents(datadir + name));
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
    ASSERT_EQ(openfixture(name), 2);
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
  std::string t = filecontents(datadir + "nacl_owin_tail.str");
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
    EXPECT_EQ(ui.sawText(failedread), !c.reads);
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
    ASSERT_EQ(openfixture(std::string("nacl_oruniv_") + version + ".str"), 2);
    EXPECT_FALSE(ui.sawText(failedread));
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
      std::string t = filecontents(path);
      std::size_t at = t.find(" 0 0 0\n 0 0 0 0 0 0\n");
      ASSERT_NE(at, std::string::npos);
      path = put("nplot.str", t.substr(0, at) + ints500 + "\n" + t.substr(at));
    }
    EXPECT_EQ(read(path), c.reads ? 0 : 1);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message)) << c.message;
    }
    EXPECT_EQ(ui.sawText(failedread), !c.reads);
    if (!c.reads) {
      ASSERT_GE(ui.shown.size(), 2u);
      EXPECT_EQ(ui.shown[ui.shown.size() - 2].text.rfind("Error reading data file - line: ", 0), 0u);
      EXPECT_EQ(ui.shown.back().text, failedread);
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
  std::string t = filecontents(path);
  path = put("cut.str", t.substr(0, t.find(" 1 1 1 0 0 0\n")));
  ASSERT_EQ(read(path), 0);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(bc.natom, 2);
}

// ---- alpha-quartz in each older layout

// gemmi's unit-cell sites of the quartz CIF (tests/data/calc/unitcell_gemmi.txt).
std::vector<std::array<double, 3>> quartzsites() {
  std::ifstream in(datadir + "../calc/unitcell_gemmi.txt");
  std::vector<std::array<double, 3>> sites;
  bool quartz = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string tag;
    f >> tag;
    if (tag == "structure") {
      std::string file;
      f >> file;
      quartz = file == "cod_1526860_alpha_quartz_P3121.cif";
    } else if (tag == "site" && quartz) {
      std::array<double, 3> s{};
      f >> s[0] >> s[1] >> s[2];
      sites.push_back(s);
    }
  }
  return sites;
}

TEST_F(OldLayouts, QuartzInEachLayoutGivesGemmisUnitCell) {
  const std::vector<std::array<double, 3>> sites = quartzsites();
  ASSERT_EQ(sites.size(), 9u);
  for (const char* name : {"quartz_oruniv_4.95.str", "quartz_owin.str", "quartz_oldest_6.str"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(openfixture(name), 2);
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(bc.nsymop, 6);
    EXPECT_EQ(bc.nucellat, 9);
    // The unit cell of the structure as read, with the operators the calculation built.
    ucarray();
    calcunitcell();
    ASSERT_EQ(bc.nucatoms, 9);
    std::vector<bool> used(sites.size());
    for (int a = 0; a < bc.nucatoms; ++a) {
      bool found = false;
      for (std::size_t s = 0; s < sites.size() && !found; ++s) {
        bool same = !used[s];
        for (int i = 0; i < 3 && same; ++i) {
          double d = std::fabs(uc[a].xyz[i] - sites[s][i]);
          same = std::min(d, 1.0 - d) < 1e-5;
        }
        if (same) found = used[s] = true;
      }
      EXPECT_TRUE(found) << "unit-cell atom " << a << " at " << uc[a].xyz[0] << " " << uc[a].xyz[1] << " "
                         << uc[a].xyz[2];
    }
  }
}

// ---- the oldest layout

namespace {

std::string oldest(int filever) { return "nacl_oldest_" + std::to_string(filever) + ".str"; }

// A fixture as lines (numbered from 1) to change before it is read.
struct LayoutLines {
  explicit LayoutLines(const std::string& name) {
    std::istringstream in(filecontents(datadir + name));
    for (std::string l; std::getline(in, l);) v.push_back(l);
  }
  LayoutLines& set(int n, const std::string& line) {
    v.at(static_cast<std::size_t>(n - 1)) = line;
    return *this;
  }
  LayoutLines& insert(int n, const std::vector<std::string>& lines) {
    v.insert(v.begin() + (n - 1), lines.begin(), lines.end());
    return *this;
  }
  // The line number of the first line beginning with `prefix`, 0 without.
  int find(const std::string& prefix) const {
    for (std::size_t k = 0; k < v.size(); ++k)
      if (v[k].rfind(prefix, 0) == 0) return static_cast<int>(k + 1);
    return 0;
  }
  LayoutLines& cutbefore(int n) {
    v.resize(static_cast<std::size_t>(n - 1));
    return *this;
  }
  std::string joined() const {
    std::string out;
    for (const std::string& l : v) out += l + "\n";
    return out;
  }
  std::vector<std::string> v;
};

unsigned palette(int entry) { return rgb2cref(bc.convpal[entry][0], bc.convpal[entry][1], bc.convpal[entry][2]); }

// The shade scale of the defaults and a conversion palette of distinct entries.
void olddefaults() {
  bc.nshadecolf = 31.0;
  bc.maxshadeno = 15;
  for (int k = 0; k < 16; ++k) bc.convpal[k][0] = 10 * k, bc.convpal[k][1] = 5 * k, bc.convpal[k][2] = 255 - k;
}

// n numbers (1, 2, ...) right-justified in `width` columns, `perline` to a line.
std::vector<std::string> numberlines(int n, int perline, int width) {
  std::vector<std::string> out;
  std::string l;
  for (int k = 1; k <= n; ++k) {
    std::string v = std::to_string(k);
    l += std::string(static_cast<std::size_t>(width) - v.size(), ' ') + v;
    if (k % perline == 0 || k == n) out.push_back(l), l.clear();
  }
  return out;
}

}  // namespace

TEST_F(OldLayouts, OldestFixturesOpenAndCalculateLikeTheExample) {
  for (const char* name : {"nacl_oldest_0.str", "nacl_oldest_1.str", "nacl_oldest_2.str", "nacl_oldest_3.str",
                           "nacl_oldest_4.str", "nacl_oldest_5.str", "nacl_oldest_6.str", "nacl_oldest_5_poly.str",
                           "nacl_oldest_6_poly.str"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(openfixture(name), 2);
    EXPECT_FALSE(ui.sawText(failedread));
    EXPECT_STREQ(wxgen.title, "Sodium chloride (rock salt), NaCl");
    EXPECT_EQ(bc.natom, 2);
    EXPECT_STREQ(inat[0].label, "Na1");
    EXPECT_STREQ(inat[1].label, "Cl1");
    EXPECT_EQ(inat[1].type, 17);
    EXPECT_DOUBLE_EQ(inat[1].xyz[2], 0.5);
    EXPECT_DOUBLE_EQ(inat[0].radius, 1.02);
    EXPECT_EQ(bc.nsymop, 24);
    EXPECT_EQ(bc.lattice, 5);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.64);
    EXPECT_EQ(bc.latletter, 'F');
    EXPECT_STREQ(bc.sghm, "Fm-3m     ");  // the symbol's columns as they stand
    // No point-group symmetry in these files: the class of their group.
    EXPECT_STREQ(bc.ptgroup, "m-3m");
    EXPECT_EQ(bc.nformbnd, 6);
    EXPECT_NEAR(infm[1][3].dist, 5.6401, 1e-9);
    EXPECT_EQ(infm[1][3].hkl[1], 1);
    ASSERT_EQ(bc.nbond, 1);
    EXPECT_DOUBLE_EQ(inbo[0].dmax, 3.0);
    expectnaclblock();
  }
}

// What each file-format number carries: the colour form, where the file ends and the held
// shading values.
TEST_F(OldLayouts, OldestFileFormatNumbersReadTheirVariant) {
  struct Case {
    int filever;
    bool sixteen;    // 16-bit colour triples, else colour numbers
    double darkest;  // 0 in the earliest form
    int nzones;      // taken only above 4
    double xtocart;  // read only above 4
  };
  const Case cases[] = {
      {0, false, 0, 0, 0}, {1, false, 0.1, 0, 0}, {2, true, 0.1, 0, 0},      {3, false, 0.1, 0, 0},
      {4, true, 0.1, 0, 0}, {5, false, 0.1, 4, 5.64}, {6, true, 0.1, 4, 5.64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filever);
    clearstructure();
    olddefaults();
    ui.clear();
    ASSERT_EQ(read(datadir + oldest(c.filever)), 0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(bc.filever, c.filever);
    EXPECT_DOUBLE_EQ(bc.darkest, c.darkest);
    EXPECT_EQ(bc.calcout, 2);  // 0 in the file
    if (c.nzones) {
      EXPECT_EQ(bc.nshadezones, c.nzones);
      EXPECT_DOUBLE_EQ(bc.darkangle, 110.0);
      EXPECT_DOUBLE_EQ(bc.illumvec[1], -0.3);
    } else {
      EXPECT_NE(bc.darkangle, 110.0);
    }
    EXPECT_DOUBLE_EQ(bc.xtocart[0][0], c.xtocart);
    if (c.filever > 0) {
      EXPECT_EQ(bc.curfrag, 0);  // set by the shading block
    }
    EXPECT_EQ(bc.shadinit, 0);
    if (c.filever == 0) {
      // Fill selector 3: the second fill colour (9) and shade (6, on the new scale 14).
      EXPECT_EQ(inat[0].fillcol, palette(9));
      EXPECT_EQ(inat[0].fillpat, 14);
      EXPECT_EQ(inat[0].rimpat, 15);            // old 13
      EXPECT_EQ(inbo[0].fillcol, palette(15));  // selector 1: the first fill
      EXPECT_EQ(inbo[0].fillpat, 5);            // old 2
    } else if (c.sixteen) {
      EXPECT_EQ(inat[0].fillcol, 0x0080FFu);
      EXPECT_EQ(inat[0].rimpat, 15);
      EXPECT_EQ(bc.frontedgecol, 0xFFFFFFu);
      EXPECT_EQ(wxgen.backcolor, 0xFFFFFFu);
      EXPECT_DOUBLE_EQ(bc.oldscale[1], 0.4);
      EXPECT_EQ(bc.widthdot[2], 5);
      EXPECT_EQ(bc.axesshade, 15);
      EXPECT_EQ(wxgen.stipbase, 32);
    } else {
      EXPECT_EQ(inat[0].fillcol, palette(9));
      EXPECT_EQ(inat[1].fillcol, palette(15));
      EXPECT_EQ(inat[0].rimpat, 15);  // taken as it stands
      EXPECT_EQ(bc.frontedgecol, palette(15));
      EXPECT_EQ(bc.oldslot, 3);
      EXPECT_EQ(bc.palsel, 1);
      EXPECT_EQ(bc.axesshade, 15);  // old 13
      EXPECT_EQ(wxgen.stipbase, 32);
    }
  }
}

// Counts and atom numbers are 3 columns wide up to 2 and 5 above: a file read with the other
// width misreads its counts and fails.
TEST_F(OldLayouts, OldestWidthFollowsTheFileFormatNumber) {
  EXPECT_EQ(read(put("as4.str", LayoutLines(oldest(2)).set(4, "  2  0  1  4  0  2  0  0  0  0  0").joined())), 1);
  EXPECT_TRUE(ui.sawText(failedread));
  ui.clear();
  EXPECT_EQ(read(put("as2.str", LayoutLines(oldest(4)).set(4, "  2  0  1  2  0  2  0  0  0  0  0").joined())), 1);
  ui.clear();
  ASSERT_EQ(read(datadir + oldest(4)), 0);
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(bc.nsymop, 24);
}

// A narrow file of more atoms than three columns hold carries -1 and the count in the last field.
TEST_F(OldLayouts, OldestNarrowFileOfManyAtoms) {
  ASSERT_EQ(read(datadir + "oldest_2_1200atoms.str"), 0);
  ASSERT_EQ(bc.natom, 1200);
  EXPECT_STREQ(inat[999].label, "Na1000");
  EXPECT_STREQ(inat[1199].label, "Na1200");
  EXPECT_DOUBLE_EQ(inat[1199].xyz[0], 0.9);
  EXPECT_DOUBLE_EQ(inat[1199].xyz[2], 0.11);
}

// calcout 2 has an extra line before the non-plotting list; the final value is 2 for 0 and
// 1, 0 above 2. listangles outside 0-2 becomes 0, dispformmode above 2 becomes 2.
TEST_F(OldLayouts, OldestHeaderRules) {
  struct Case {
    const char* first;  // record 1
    const char* fifth;  // record 5
    int calcout, listangles, dispformmode;
  };
  const Case cases[] = {
      {"  5  1  0  1  0  0  0  1  0  0  1  0  2  0  1", "  2  2  0  0  0  0 15", 2, 2, 2},
      {"  5  2  0  1  0  0  0  1  0  0  1  0  3  0  1", "  2  7  0  0  0  0 15", 2, 0, 2},
      {"  5  5  0  1  0  0  0  1  0  0  1  0 -1  0  1", "  2  1  0  0  0  0 15", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    clearstructure();
    ui.clear();
    LayoutLines file(oldest(6));
    file.set(2, c.first).set(6, c.fifth);
    if (c.first[5] == '2') file.insert(7, {"a line of its own, skipped"});
    ASSERT_EQ(read(put("header.str", file.joined())), 0);
    EXPECT_EQ(bc.calcout, c.calcout);
    EXPECT_EQ(bc.listangles, c.listangles);
    EXPECT_EQ(bc.dispformmode, c.dispformmode);
    EXPECT_EQ(bc.natom, 2);
  }
}

// Fragment mode above 4: the orientation row by row, connectivity pairs, the fragments with
// their matrices column by column.
TEST_F(OldLayouts, OldestFragmentsOrientationAndConnectivity) {
  ASSERT_EQ(read(datadir + "nacl_oldest_6_fragments.str"), 0);
  EXPECT_DOUBLE_EQ(wxgen.disph, 0.25);
  EXPECT_DOUBLE_EQ(wxgen.dispv, -0.25);
  EXPECT_DOUBLE_EQ(bc.oriinit[2][2], 1.0);
  ASSERT_EQ(bc.conntab, 2);
  EXPECT_EQ(bc.nconnrec, 1);
  EXPECT_EQ(bc.ibctab[0].at2, 2);
  EXPECT_EQ(bc.ibctab[1].at1, 2);
  EXPECT_EQ(bc.ibctab[1].code, 0);
  ASSERT_EQ(bc.nfrag, 2);
  EXPECT_EQ(bc.curfrag, 1);
  EXPECT_STREQ(frag[1].title, "Fragment 2");
  EXPECT_EQ(frag[1].first, 2);
  EXPECT_EQ(frag[1].last, 2);
  EXPECT_DOUBLE_EQ(frag[1].xxm[0][0], 1.0);
  EXPECT_DOUBLE_EQ(frag[1].xxm[1][0], 2.0);
  EXPECT_DOUBLE_EQ(frag[1].xxm[2][0], 3.0);
  EXPECT_DOUBLE_EQ(frag[1].xxm[0][1], 0.0);
  EXPECT_DOUBLE_EQ(frag[1].vecc[0], 0.5);
  EXPECT_DOUBLE_EQ(frag[1].vecs[0], 0.25);
}

TEST_F(OldLayouts, OldestPolyhedraInBothColourForms) {
  for (int filever : {5, 6}) {
    SCOPED_TRACE(filever);
    clearstructure();
    olddefaults();
    ASSERT_EQ(read(datadir + "nacl_oldest_" + std::to_string(filever) + "_poly.str"), 0);
    ASSERT_EQ(bc.npoly, 1);
    EXPECT_EQ(inpo[0].cn, 6);
    EXPECT_EQ(inpo[0].central, 11);
    EXPECT_EQ(inpo[0].ligands[0], 17);
    EXPECT_DOUBLE_EQ(inpo[0].dmax, 3.0);
    EXPECT_DOUBLE_EQ(inpo[0].hachspace, 0.3);
    EXPECT_EQ(inpo[0].fillcol, filever == 6 ? 0x0080FFu : palette(9));
    EXPECT_EQ(inpo[0].fillpat, filever == 6 ? 0 : 14);  // old 6 on the new scale
  }
}

// Individual distances: one record per atom of the boundary forms' distances and the slice
// offset. An operator line longer than the layout's 127 characters is read whole, and a
// label's blanks are removed.
TEST_F(OldLayouts, OldestIndividualDistancesLongLinesAndLabels) {
  LayoutLines file(oldest(6));
  const std::string dists = "   0.10000   0.20000   0.30000   0.40000   0.50000   0.60000   0.70000";
  file.set(3, "  0  0  0  0  7  1  1  0  0  1  0");
  file.insert(file.find("  1 11 17"), {dists, dists});
  file.set(7, "    1    0    6    2    0    1    2");
  file.set(14, file.v[13] + ";" + file.v[14] + ";" + file.v[15]);
  file.v.erase(file.v.begin() + 14, file.v.begin() + 16);
  int na = file.find("    1  Na1");
  file.set(na, "    1  N a 1 " + file.v[na - 1].substr(13));
  ASSERT_EQ(read(put("indiv.str", file.joined())), 0);
  EXPECT_EQ(bc.indivdist, 1);
  EXPECT_EQ(bc.nsymop, 24);
  EXPECT_DOUBLE_EQ(bc.indivdst[1][1], 0.1);
  EXPECT_DOUBLE_EQ(bc.indivdst[6][2], 0.6);
  EXPECT_DOUBLE_EQ(bc.slcoff[2], 0.7);
  EXPECT_STREQ(inat[0].label, "Na1");
  EXPECT_EQ(bc.natom, 2);
}

// Damaged and oversized records: a read or a failure, never past a table; a failure keeps
// the structure that was open.
TEST_F(OldLayouts, OldestDamagedRecordsFailOrAreCut) {
  struct Case {
    const char* what;
    std::string file;
    bool reads;
    const char* message;  // shown besides the outcome, or null
  };
  std::vector<std::string> forms(30, "      1      0      0      1     1.00000");
  std::vector<std::string> nplot = numberlines(500, 10, 3);
  nplot.insert(nplot.begin(), "  2  2500  0  0  0 15");
  std::vector<std::string> nplotfree = numberlines(500, 37, 4);
  nplotfree.insert(nplotfree.begin(), "  2  2500  0  0  0 15");
  LayoutLines wideforms(oldest(6));
  wideforms.set(7, "    3    0   36    2    0    1    2").insert(wideforms.find("      1     -1"), forms);
  const Case cases[] = {
      {"negative atoms", LayoutLines(oldest(6)).set(7, "    3    0    6   -2    0    1   -3").joined(), false, nullptr},
      {"no second count", LayoutLines(oldest(2)).set(7, "  3  0  6 -1  0  1   -4").joined(), false, nullptr},
      {"atoms the file lacks", LayoutLines(oldest(6)).set(7, "    3    0    6 99999    0    1    2").joined(), false,
       nullptr},
      {"nsymmat 200", LayoutLines(oldest(6)).set(6, "  2  2  0  0  0200 15").joined(), true,
       "Limit reached for symmetry matrices: 192"},
      {"500 non-plotting, narrow", LayoutLines(oldest(2)).set(6, nplot[0]).insert(7, {nplot.begin() + 1, nplot.end()}).joined(),
       true, "Limit reached for non-plotting atoms: 200"},
      {"500 non-plotting, wide",
       LayoutLines(oldest(6)).set(6, nplotfree[0]).insert(7, {nplotfree.begin() + 1, nplotfree.end()}).joined(), true,
       "Limit reached for non-plotting atoms: 200"},
      {"36 forms", wideforms.joined(), true, "Limit reached for crystal forms: 20"},
      {"symbols of 300", LayoutLines(oldest(6)).set(17, "m-3mmmOhhhhhhF Fm-3m" + std::string(280, 'x')).joined(), true,
       nullptr},
      {"letters for the cell", LayoutLines(oldest(6)).set(13, "      five      five      five").joined(), false, nullptr},
      {"ends in the atoms", LayoutLines(oldest(6)).cutbefore(LayoutLines(oldest(6)).find("    2  Cl1")).joined(), false, nullptr},
      {"ends in the bonds", LayoutLines(oldest(2)).cutbefore(LayoutLines(oldest(2)).find("  1 11 17")).joined(), false, nullptr},
      {"ends in the shading", LayoutLines(oldest(3)).cutbefore(LayoutLines(oldest(3)).find("   4.00000")).joined(), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearstructure();
    ui.clear();
    EXPECT_EQ(read(put("damaged.str", c.file)), c.reads ? 0 : 1);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message)) << c.message;
    }
    EXPECT_EQ(ui.sawText(failedread), !c.reads);
  }
  ASSERT_EQ(read(put("nplot.str", cases[4].file)), 0);
  EXPECT_EQ(bc.oldnplot[0], 1);
  EXPECT_EQ(bc.noldnplot, 200);
  EXPECT_EQ(bc.oldnplot[199], 200);
  EXPECT_EQ(bc.natom, 2);  // the records after the list in place
  ASSERT_EQ(read(put("nplot.str", cases[5].file)), 0);
  EXPECT_EQ(bc.oldnplot[199], 200);
  EXPECT_EQ(bc.natom, 2);
  ASSERT_EQ(read(put("forms.str", cases[6].file)), 0);
  EXPECT_EQ(bc.nformbnd, 20);
  EXPECT_EQ(bc.natom, 2);
  ASSERT_EQ(read(put("symbols.str", cases[7].file)), 0);
  EXPECT_STREQ(bc.schoenflies, "");  // ptgsym is clear
  EXPECT_EQ(bc.latletter, 'h');
  EXPECT_STREQ(bc.sghm, " Fm-3mxxxx");
  EXPECT_STREQ(bc.cartsymfile, "");  // cartsym is clear

  // The structure that was open stays when a read fails.
  ASSERT_EQ(read(datadir + oldest(5)), 0);
  EXPECT_EQ(read(put("short.str", cases[9].file)), 1);
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(bc.filever, 5);
  EXPECT_STREQ(inat[1].label, "Cl1");
}

// One cell rule and one rule for reals that are no numbers in every layout: a zero edge or
// angle, nan, inf and a number beyond a double are refused with their message and the
// structure in memory stays byte for byte; before, an older file with a zero cell opened and
// its save did not.
TEST_F(OldLayouts, EveryLayoutRefusesAZeroCellAndValuesThatAreNoNumbers) {
  const char* const badcell =
      "Impossible unit cell - the cell edges must be positive and the angles between 0 and 180 degrees";
  const std::string coordinates = "Impossible atom coordinates - the coordinates must be numbers: ATBAS1 Cl1    17";
  const std::string values = "Impossible values - the values must be numbers: ";
  const std::string current = "../../../examples/nacl.str", oruniv = "nacl_oruniv_4.95.str", owin = "nacl_owin.str";
  const LayoutLines example(current);
  const int gnfp1 = example.find("GNFP1");
  struct Case {
    const char* what;
    std::string file;
    std::string message;  // the start of the first of the two messages
  } cases[] = {
      {"current, zero edge", LayoutLines(current).set(gnfp1, "GNFP1 0.0 5.64 5.64 90 90 90").joined(), badcell},
      {"current, zero angle", LayoutLines(current).set(gnfp1, "GNFP1 5.64 5.64 5.64 90 0 90").joined(), badcell},
      {"ORUNIV, zero edge", LayoutLines(oruniv).set(23, " 0.000000 5.640000 5.640000 90.000000 90.000000 90.000000").joined(),
       badcell},
      {"ORUNIV, zero angle", LayoutLines(oruniv).set(23, " 5.64 5.64 5.64 90.0 0.0 90.0").joined(), badcell},
      {"ORUNIV, nan edge", LayoutLines(oruniv).set(23, " 5.64 nan 5.64 90.0 90.0 90.0").joined(), badcell},
      {"ORUNIV, nan coordinate", LayoutLines(oruniv).set(44, " 0.500000 nan 0.500000 1.810000").joined(), coordinates},
      {"ORUNIV, radius beyond a double", LayoutLines(oruniv).set(44, " 0.5 0.5 0.5 1e999").joined(),
       values + "ATBAS1 Cl1    17"},
      {"OWIN, zero edge", LayoutLines(owin).set(14, " 5.64 5.64 0 90 90 90").joined(), badcell},
      {"OWIN, zero angle", LayoutLines(owin).set(14, " 5.64 5.64 5.64 0 90 90").joined(), badcell},
      {"OWIN, inf coordinate", LayoutLines(owin).set(30, " 0.500000 inf 0.500000").joined(), coordinates},
      {"OWIN, nan viewing distance",
       LayoutLines(owin).set(11, " nan 0.000000 0.000000 0.100000 0.500000 1.000000 0.500000 0.000000").joined(),
       values + "GNFP6 "},
      {"oldest, zero edge", LayoutLines(oldest(6)).set(13, "   5.64000   0.00000   5.64000  90.00000  90.00000  90.00000").joined(),
       badcell},
      {"oldest, zero angle", LayoutLines(oldest(6)).set(13, "   5.64000   5.64000   5.64000  90.00000  90.00000   0.00000").joined(),
       badcell},
      {"oldest, nan coordinate",
       LayoutLines(oldest(6)).set(26, "    2  Cl1    17       nan   0.50000   0.50000  1.810       0     0     0     0    -1     0 15  0  1").joined(),
       coordinates},
      {"oldest, coordinate beyond a double",
       LayoutLines(oldest(6)).set(26, "    2  Cl1    17     0.50000   1.0e999   0.50000  1.810       0     0     0     0    -1     0 15  0  1").joined(),
       coordinates},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearstructure();
    ASSERT_EQ(read(datadir + current), 0);
    ASSERT_EQ(writestr(dir.file("before.str")), 1);
    ui.clear();
    EXPECT_EQ(read(put("bad.str", c.file)), 1);
    ASSERT_EQ(ui.shown.size(), 2u) << (ui.shown.empty() ? "" : ui.shown[0].text);
    EXPECT_EQ(ui.shown[0].text.rfind(c.message, 0), 0u) << ui.shown[0].text;
    EXPECT_EQ(ui.shown[1].text, failedread);
    ASSERT_EQ(writestr(dir.file("after.str")), 1);
    EXPECT_EQ(filecontents(dir.file("after.str")), filecontents(dir.file("before.str")));
  }
}

}  // namespace
