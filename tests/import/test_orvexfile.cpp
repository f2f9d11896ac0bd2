// Import code 16: the program's own structure files of the current and the previous layout,
// the keyword records and their atom groups, and files it refuses or cannot read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/fieldtext.h"
#include "core/records.h"
#include "core/startup.h"
#include "core/uihooks.h"
#include "import/impatoms.h"
#include "import/impcommand.h"
#include "import/impdispatch.h"
#include "import/impformats.h"
#include "import/impsession.h"
#include "import/orvexfile.h"
#include "strfile/readfile.h"
#include "strfile/savefile.h"
#include "symmetry/sgxyz.h"
#include "symmetry/symoplist.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::ReaderTest;
using OrvexImport = ReaderTest;

const std::string strdata = std::string(ORVEX_SOURCE_DIR) + "/tests/data/strfile/";

std::string symoptext(int k) { return std::string(bc.symop[k], strnlen(bc.symop[k], sizeof bc.symop[k])); }

// The operations of the operator list, each as its rotation and its translation modulo 1,
// so that two lists in other orders and spellings compare.
std::set<std::vector<long>> operations() {
  std::set<std::vector<long>> ops;
  for (int k = 0; k < bc.nsymop; ++k) {
    double rot[9], trans[3];
    if (!SgParseText(symoptext(k).c_str(), rot, trans)) continue;
    std::vector<long> op(rot, rot + 9);
    for (double t : trans) op.push_back(std::lround(12 * (t - std::floor(t))) % 12);
    ops.insert(op);
  }
  return ops;
}

// A current-layout file of the given records after its first line.
std::string current(const std::vector<std::string>& records) {
  std::string t = "ORUNIV2\nVERS      5.00000\n";
  for (const std::string& r : records) t += r + "\n";
  return t;
}

const char* const NA1 = "ATBAS1 Na1    11   0.00000e+00   0.00000e+00   0.00000e+00   1.02000e+00   2.00000e-03";
const char* const NA2 = "ATBAS2 15 0 1 1 0 0   1.00000e-01 0 0 0 -32640 0 -1";
const char* const CL1 = "ATBAS1 Cl1    17   5.00000e-01   5.00000e-01   5.00000e-01   1.81000e+00   2.00000e-03";
const char* const CL2 = "ATBAS2 15 0 1 1 0 0   1.00000e-01 0 0 0 0 -1 0";

TEST_F(OrvexImport, TheExampleFileThroughCode16) {
  ASSERT_TRUE(readfile(rdorvex, std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"));
  EXPECT_EQ(wxgen.impno, 16);
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "Na1");
  EXPECT_EQ(inat[0].type, 11);
  EXPECT_EQ(label(1), "Cl1");
  EXPECT_EQ(inat[1].type, 17);
  EXPECT_DOUBLE_EQ(inat[1].xyz[0], 0.5);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.64);
  EXPECT_STREQ(bc.sghall, "-F 4 2 3");
  EXPECT_EQ(std::string(wxgen.title), "Sodium chloride (rock salt), NaCl");
  // Its input bond records and lettering are not taken.
  for (int k = 0; k < bc.nbond; ++k) EXPECT_NE(inbo[k].dmax, 3.0);
  wxgen.calcerr = 0;
  atomin();
  EXPECT_EQ(wxgen.calcerr, 0);
  EXPECT_EQ(bc.nucellat, 8);
}

// Only the two keyword-era layouts are imported; the rest is refused and the structure stays.
TEST_F(OrvexImport, FirstLines) {
  ASSERT_TRUE(readfile(rdorvex, std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"));
  const int state = wxgen.datastate = 2;
  struct Case {
    std::string first;
    bool imports;
  } cases[] = {
      {"OWIN Sodium chloride", false},
      {"Rock salt", false},
      {"oruniv2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    ui.clear();
    std::string t = filecontents(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str");
    t = c.first + t.substr(t.find('\n'));
    EXPECT_FALSE(readtext(rdorvex, t, "refused.str"));
    EXPECT_EQ(limpfile, nullptr);
    abandonimport();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Only V3.0 or later ORVEX files can be read");
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(label(1), "Cl1");
    EXPECT_EQ(wxgen.datastate, state);
  }
}

TEST(OrvexColours, SixteenBitComponentsAsEightBit) {
  const int cases[][2] = {{-1, 255}, {32767, 127}, {0, 0}, {-32640, 128}, {257, 1}};
  for (const auto& c : cases) EXPECT_EQ(eightbit(c[0]), c[1]) << c[0];
}

// The keyword records read into the import records directly.
class KeywordRecords : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    initimport(0);
  }
  bool read(const std::vector<std::string>& records) {
    const std::string path = dir.file("k.str");
    imptest::writefile(path, current(records));
    std::FILE* fp = std::fopen(path.c_str(), "r");
    if (!fp) return false;
    char buf[16];
    if (!std::fgets(buf, sizeof buf, fp)) return false;
    const bool ok = xinoutr(fp, sym);
    std::fclose(fp);
    return ok;
  }
  _lsymm sym{};
};

// What the example file hands to the back end before it finishes the import.
TEST_F(KeywordRecords, TheExampleFile) {
  const std::string t = filecontents(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str");
  std::vector<std::string> records;
  std::istringstream in(t.substr(t.find('\n', t.find('\n') + 1) + 1));
  for (std::string l; std::getline(in, l);) records.push_back(l);
  ASSERT_TRUE(read(records));
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(bc.nsymop, 24);
  EXPECT_DOUBLE_EQ(sym.cell[0], 5.64);
  EXPECT_EQ(sym.cellfound, 1);
  EXPECT_STREQ(sym.sghm, "F m -3 m");
  EXPECT_STREQ(sym.sghall, "-F 4 2 3");
  EXPECT_STREQ(sym.latletter, "F");
}

TEST_F(KeywordRecords, TextsAreCutToTheirFields) {
  const std::string hundred(100, 'T'), symbol45(45, 'P');
  ASSERT_TRUE(read({"TITL   Rock salt  ", "CSPGP  " + symbol45, "HALL   -F 4 2 3", "CNSPG  225", "CPTGPI m-3m",
                    "CPTGPS Oh", "CFTIT  sym.mat"}));
  EXPECT_STREQ(sym.title, "Rock salt");
  EXPECT_EQ(std::string(sym.sghm), std::string(39, 'P'));
  EXPECT_STREQ(sym.sghall, "-F 4 2 3");
  EXPECT_STREQ(sym.sgnumber, "225");
  EXPECT_STREQ(sym.ptgroup, "m-3m");
  EXPECT_STREQ(sym.schoenflies, "Oh");
  EXPECT_STREQ(sym.cartsymfile, "sym.mat");
  EXPECT_EQ(sym.noncentric, 1);  // no SYMI record
  ASSERT_TRUE(read({"TITL   " + hundred}));
  EXPECT_EQ(std::string(sym.title), std::string(79, 'T'));
  EXPECT_STREQ(sym.sghm, "");  // each text only its own field
}

TEST_F(KeywordRecords, NumbersOfTheCellAndSymmetry) {
  ASSERT_TRUE(read({"GNIN1  1 2 7 0 1 0 0 0 0 0", "GNFP1    5.6 5.7", "SYMI   0 0 0 0 5 225 1 F 32",
                    "SYMXYZ x,y,z", "SYMXYZ -x,-y,z", "FOOBAR 1 2 3"}));
  EXPECT_EQ(sym.symopt, 2);
  EXPECT_EQ(sym.axtype, 7);
  EXPECT_EQ(sym.transoff[1], 1);
  EXPECT_DOUBLE_EQ(sym.cell[1], 5.7);
  EXPECT_DOUBLE_EQ(sym.cell[2], 0.0);  // a missing real stores 0
  EXPECT_EQ(sym.cellfound, 1);
  EXPECT_EQ(sym.noncentric, 0);
  EXPECT_EQ(sym.lattice, 5);
  EXPECT_EQ(sym.sgno, 225);
  EXPECT_EQ(sym.monoaxis, 1);
  EXPECT_STREQ(sym.latletter, "F");
  EXPECT_EQ(sym.ptgroupno, 32);
  EXPECT_EQ(sym.symxyz, 1);
  EXPECT_EQ(bc.nsymop, 2);
}

// Which record hands an atom over follows the per-atom group the writer wrote.
TEST_F(KeywordRecords, EachAtomArrivesOnce) {
  bc.readtfac = 1;
  const std::string vec = "ATVEC    1.00000e+00   0.00000e+00   0.00000e+00   5.64000e+00";
  const std::string tfs = "ATTFS  6   1.50000e+00   0.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00   0.00000e+00";
  const std::string eig1 = "ATEIG1   1 0 0 0 1 0";
  const std::string eig2 = "ATEIG2   0 0 1 0.1 0.1 0.1";
  struct Case {
    const char* what;
    std::vector<std::string> records;
    bool vectors;
    double coef;  // of the first atom, -1 without temperature factors
  } cases[] = {
      {"no flags", {NA1, NA2, CL1, CL2}, false, -1},
      {"vectors", {"GNIN1  1 1 7 0 0 0 0 0 0 1", NA1, NA2, vec, CL1, CL2, vec}, true, -1},
      {"principal axes", {"GNIN1  1 1 7 0 0 0 1 1 0 0", NA1, NA2, eig1, eig2, CL1, CL2, eig1, eig2}, false, -1},
      {"coefficients", {"GNIN1  1 1 7 0 0 0 0 1 0 0", NA1, NA2, tfs, CL1, CL2, tfs}, false, 1.5},
      // The writer leaves the coefficients out of files of several fragments.
      {"several fragments", {"GNIN1  6 1 7 0 0 0 0 1 0 0", NA1, NA2, CL1, CL2}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    abandonimport();
    initimport(0);
    bc.readtfac = 1;
    ASSERT_TRUE(read(c.records));
    ASSERT_EQ(bc.natom, 2);
    EXPECT_EQ(label(0), "Na1");
    EXPECT_EQ(label(1), "Cl1");
    EXPECT_DOUBLE_EQ(inat[1].xyz[2], 0.5);
    if (c.vectors) {
      ASSERT_NE(atvec, nullptr);
      EXPECT_DOUBLE_EQ(atvec[1].comp[0], 1.0);
      EXPECT_DOUBLE_EQ(atvec[1].length, 5.64);
    }
    if (c.coef >= 0) {
      ASSERT_NE(elip, nullptr);
      EXPECT_EQ(elip[0].tftype, 6);
      EXPECT_DOUBLE_EQ(elip[0].coef[0], c.coef);
    }
  }
}

TEST_F(KeywordRecords, LabelsOfAnyLength) {
  ASSERT_TRUE(read({std::string("ATBAS1 * 11 0 0 0 1"), NA2,
                    "ATBAS1 " + std::string(300, 'L') + " 17 0.5 0.5 0.5 1", CL2}));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "");
  EXPECT_EQ(label(1), "LLLLLLL");
  EXPECT_EQ(inat[1].type, 17);
}

// A read error of the file in the middle: its message with the line in hand, and the import
// fails, so that the structure before it comes back.
ssize_t failingread(void* cookie, char* buf, size_t size) {
  auto* left = static_cast<std::string*>(cookie);
  if (left->empty()) {
    errno = EIO;
    return -1;
  }
  const size_t n = std::min(size, left->size());
  std::memcpy(buf, left->data(), n);
  left->erase(0, n);
  return static_cast<ssize_t>(n);
}

TEST_F(OrvexImport, ReadErrorInTheMiddleKeepsTheStructure) {
  ASSERT_TRUE(readfile(rdorvex, std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"));
  std::string t = filecontents(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str");
  std::string head = t.substr(0, t.find("ATBAS1 Cl1") + 20);  // ends inside the Cl1 record
  cookie_io_functions_t io{failingread, nullptr, nullptr, nullptr};
  limpfile = fopencookie(&head, "r", io);
  ASSERT_NE(limpfile, nullptr);
  ui.clear();
  EXPECT_FALSE(rdorvex(1));
  EXPECT_EQ(limpfile, nullptr);
  abandonimport();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File read error: ATBAS1 Cl1    17   5");  // 20 characters of the line
  EXPECT_EQ(ui.shown[0].caption, "Error");
  EXPECT_EQ(bc.natom, 2);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.64);
}

// ---- the previous layout

// The same file opened and imported gives the same crystal.
TEST_F(OrvexImport, PreviousLayoutAgreesWithTheReader) {
  for (const char* name : {"nacl_oruniv_4.09.str", "nacl_oruniv_4.3.str", "nacl_oruniv_4.80.str",
                           "nacl_oruniv_4.95.str", "quartz_oruniv_4.95.str"}) {
    SCOPED_TRACE(name);
    abandonimport();
    int error = 1;
    finoutr((strdata + name).c_str(), error);
    ASSERT_EQ(error, 0);
    const std::string title = wxgen.title;
    const int natom = bc.natom, nsymop = bc.nsymop;
    std::vector<_inat> atoms(inat, inat + natom);
    double cell[6];
    std::copy(bc.cellabc, bc.cellabc + 3, cell);
    std::copy(bc.cellang, bc.cellang + 3, cell + 3);
    const std::set<std::vector<long>> ops = operations();
    ASSERT_EQ(static_cast<int>(ops.size()), nsymop);

    ASSERT_TRUE(readfile(rdorvex, strdata + name));
    EXPECT_EQ(std::string(wxgen.title), title);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], cell[k], 1e-9);
      EXPECT_NEAR(bc.cellang[k], cell[3 + k], 1e-9);
    }
    ASSERT_EQ(bc.natom, natom);
    for (int i = 0; i < natom; ++i) {
      EXPECT_STREQ(inat[i].label, atoms[static_cast<std::size_t>(i)].label);
      EXPECT_EQ(inat[i].type, atoms[static_cast<std::size_t>(i)].type);
      for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[i].xyz[k], atoms[static_cast<std::size_t>(i)].xyz[k]);
    }
    EXPECT_EQ(operations(), ops);
  }
}

}  // namespace

namespace {

// A fixture as lines (numbered from 1) to change before it is imported.
struct FileLines {
  explicit FileLines(const std::string& name) {
    std::istringstream in(filecontents(strdata + name));
    for (std::string l; std::getline(in, l);) v.push_back(l);
  }
  FileLines& set(int n, const std::string& line) {
    v.at(static_cast<std::size_t>(n - 1)) = line;
    return *this;
  }
  FileLines& insert(int n, const std::vector<std::string>& lines) {
    v.insert(v.begin() + (n - 1), lines.begin(), lines.end());
    return *this;
  }
  int find(const std::string& line) const {
    for (std::size_t k = 0; k < v.size(); ++k)
      if (v[k] == line) return static_cast<int>(k + 1);
    return 0;
  }
  std::string joined() const {
    std::string out;
    for (const std::string& l : v) out += l + "\n";
    return out;
  }
  std::vector<std::string> v;
};

}  // namespace

// A 4.3 file ends after its label records: what follows is never read.
TEST_F(OrvexImport, PreviousLayoutOfVersion43EndsEarly) {
  ASSERT_TRUE(readtext(rdorvex, filecontents(strdata + "nacl_oruniv_4.3.str") + "not a number at all\n", "v43.str"));
  EXPECT_EQ(bc.natom, 2);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.64);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_TRUE(ui.shown.empty() || !ui.sawText("Error reading file"));
}

// An operator is the text before each ";", the blank after it passed over; text after the
// last ";" is none. Without a space-group symbol the file's operators stay.
TEST_F(OrvexImport, PreviousLayoutOperatorLines) {
  struct Case {
    const char* line;
    int operators;
  } cases[] = {{"x,y,z; -x,-y,z; ", 2}, {"x,y,z; -x,-y,z", 1}, {"x,y,z;-x,-y,z;", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    abandonimport();
    FileLines file("nacl_oruniv_4.3.str");
    file.set(4, " 2 1 0 0 6 0 1 0 0").set(22, " 1 1").set(24, "1     Ci    P ").set(26, c.line);
    file.v.erase(file.v.begin() + 26);
    ASSERT_TRUE(readtext(rdorvex, file.joined(), "ops.str")) << (ui.shown.empty() ? "" : ui.shown.back().text);
    ASSERT_EQ(bc.nsymop, c.operators);
    EXPECT_EQ(symoptext(0), "x,y,z");
    if (c.operators == 2) {
      EXPECT_EQ(symoptext(1), "-x,-y,z");
    }
  }
}

// With the slice boundary an atom's individual distances are its slice offset alone.
TEST_F(OrvexImport, PreviousLayoutSliceWithIndividualDistances) {
  FileLines file("nacl_oruniv_4.95.str");
  file.set(6, " 0 7 1 1 3 2 0 1 0 2");
  file.insert(31, {" 1 0 0 0 0 1", " 0.5 0.5 0.0 0.1 2.0"});
  file.insert(file.find("Cl1 2 17"), {" 0.25"});
  file.insert(file.find(" 1") , {" 0.75"});
  ASSERT_TRUE(readtext(rdorvex, file.joined(), "slice.str"));
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(inat[1].type, 17);
  EXPECT_DOUBLE_EQ(inat[1].xyz[1], 0.5);
}

// Magnetic symmetry, 4.799 or later: each vector keeps the Shubnikov flag read for its atom.
TEST_F(OrvexImport, PreviousLayoutVectorsKeepTheirAtomsFlags) {
  FileLines file("nacl_oruniv_4.95.str");
  const int t12 = file.find(" 0 0 0 0 0");
  ASSERT_GT(t12, 0);
  file.set(t12, " 0 1 1 0 0");
  std::vector<std::string> more = {" 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", " 0 0 0 10 10", " 0.0 0.0", " 0 0 0 -1 -1 -1",
                                   " 0", " 1", " 15 0 1 0", " 0.1 0.1 1.0 1.0", " 0 0 0 -1 -1 -1",
                                   " 1 0.0 0.0 1.0 5.64", " 2 1.0 0.0 0.0 5.64"};
  file.insert(t12 + 1, more);
  ASSERT_TRUE(readtext(rdorvex, file.joined(), "vectors.str"));
  ASSERT_EQ(bc.natom, 2);
  ASSERT_EQ(bc.hasvectors, 1u);
  EXPECT_EQ(inat[0].shubnikov, 0);
  EXPECT_EQ(inat[1].shubnikov, 1);
  EXPECT_DOUBLE_EQ(atvec[0].comp[2], 1.0);
  EXPECT_DOUBLE_EQ(atvec[1].comp[0], 1.0);
  EXPECT_DOUBLE_EQ(atvec[1].length, 5.64);
}

// Damaged files: "Error reading file" and the structure before the import comes back.
TEST_F(OrvexImport, PreviousLayoutDamagedFiles) {
  ASSERT_TRUE(readfile(rdorvex, std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"));
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"a billion atoms", FileLines("nacl_oruniv_4.95.str").set(4, " 1000000000 1 0 0 6 0 2 0 0").joined()},
      {"a billion bonds", FileLines("nacl_oruniv_4.95.str").set(4, " 2 1000000000 0 0 6 0 2 0 0").joined()},
      {"a billion forms", FileLines("nacl_oruniv_4.95.str").set(4, " 2 1 0 0 1000000000 0 2 0 0").joined()},
      {"a word for a coordinate", FileLines("nacl_oruniv_4.95.str").set(44, " 0.5 half 0.5 1.81").joined()},
      {"cut in the atoms", filecontents(strdata + "nacl_oruniv_4.95.str").substr(0, 900)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    EXPECT_FALSE(readtext(rdorvex, c.text, "damaged.str"));
    abandonimport();
    EXPECT_TRUE(ui.sawText("Error reading file"));
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(label(0), "Na1");
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.64);
  }
  // A 300-character label keeps what the input atom holds.
  ASSERT_TRUE(readtext(rdorvex, FileLines("nacl_oruniv_4.95.str").set(37, std::string(300, 'N') + " 1 11").joined(),
                       "label.str"));
  EXPECT_EQ(label(0), "NNNNNNN");
}

// With the import extension of code 16 set to ".old", such a file on the command line is
// imported through code 16; a ".str" file is opened.
TEST_F(OrvexImport, CommandLineByTheExtensionOfCode16) {
  setimportformats();
  storeFieldText(wxgen.impext[16], ".old");
  const std::string path = dir.file("a.old");
  imptest::writefile(path, filecontents(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"));
  UiHooks h = uihooks();
  h.impgen = [] { return 1; };
  static std::string chosen;
  chosen = path;
  h.chooseopenfile = [](const OpenFileRequest&) { return chosen; };
  h.choosesavefile = [](const SaveFileRequest&) { return std::string(); };
  ScopedUiHooks hooks(h);
  bc.calcquery = 0;
  wxgen.strext = ".STR";  // as the start-up sets it
  EXPECT_EQ(commandaction(commandkey(path)), CommandAction::import);
  EXPECT_EQ(commandaction(commandkey(dir.file("a.str"))), CommandAction::openstructure);
  EXPECT_EQ(importcodeofkey(".OLD"), 16);
  ASSERT_TRUE(commandimport(commandkey(path), path));
  EXPECT_EQ(wxgen.impno, 16);
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(label(1), "Cl1");
}

// Through the dispatch: the options, then the chooser of the format "ORVEX".
TEST_F(OrvexImport, DispatchAsksOptionsAndFile) {
  setimportformats();
  static int options = 0;
  static std::vector<OpenFileRequest> choosers;
  static std::string chosen;
  options = 0;
  choosers.clear();
  chosen = std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str";
  UiHooks h = uihooks();
  h.impgen = [] { return ++options, 1; };
  h.chooseopenfile = [](const OpenFileRequest& r) { return choosers.push_back(r), chosen; };
  ScopedUiHooks hooks(h);
  ASSERT_TRUE(switchimport(16));
  EXPECT_EQ(options, 1);
  ASSERT_EQ(choosers.size(), 1u);
  EXPECT_EQ(choosers[0].title, "Import ORVEX File");
  EXPECT_EQ(choosers[0].extension, "str");
  EXPECT_EQ(bc.natom, 2);
  EXPECT_EQ(limpfile, nullptr);
}
