// Damaged and cut structure files (tests/data/strfile/damaged, each examples/nacl.str with one
// fault), read over a structure with magnetic flags and lights of its own: what the reader
// refuses, what it reads, and the file the next save writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "strfile/readfile.h"
#include "tests/strfile/richmodel.h"
#include "tests/strfile/strmodel.h"
#include "tests/support/example.h"
#include "tests/support/tempdir.h"

namespace {

const std::string damaged = std::string(ORVEX_TESTDATA_DIR) + "/strfile/damaged/";
const char* const badcell =
    "Impossible unit cell - the cell edges must be positive and the angles between 0 and 180 degrees";

std::string readerror(const std::string& head) {
  return "File read error: " + head + "\n - OK to continue, CANCEL to abort";
}

void writebytes(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class Damaged : public ::testing::Test {
 protected:
  void SetUp() override {
    clearstructure();
    buildrich(RichVariant::Forms, dir.path());
    ASSERT_EQ(writestr(dir.file("rich.str")), 1);
    ASSERT_EQ(read(dir.file("rich.str")), 0);
    ASSERT_EQ(bc.magaxes, 1);  // the structure read before carries KAPP2 and its own lights
    ASSERT_NE(ligt[1].pos[0], -0.2);
    ui.clear();
  }
  void TearDown() override { clearstructure(); }
  int read(const std::string& path) {
    int error = -1;
    finoutr(path.c_str(), error);
    return error;
  }
  // What the program saves after reading `path` at start-up, with no structure before it.
  std::string savedfresh(const std::string& path) {
    const std::string out = dir.file("fresh.str");
    clearstructure();
    buildnacl();  // the start-up defaults
    newcrys();
    ScopedScriptedUi quiet;
    EXPECT_EQ(read(path), 0);
    EXPECT_EQ(writestr(out), 1);
    return out;
  }
  // Equal files, or the first line that differs.
  static ::testing::AssertionResult samefile(const std::string& a, const std::string& b) {
    const std::vector<std::string> la = readlines(a), lb = readlines(b);
    for (std::size_t k = 0; k < std::max(la.size(), lb.size()); ++k) {
      const std::string x = k < la.size() ? la[k] : "(end)", y = k < lb.size() ? lb[k] : "(end)";
      if (x != y) return ::testing::AssertionFailure() << "line " << k + 1 << ": \"" << x << "\" / \"" << y << "\"";
    }
    if (readfile(a) != readfile(b)) return ::testing::AssertionFailure() << "line ends differ";
    return ::testing::AssertionSuccess();
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> t;
    for (const auto& s : ui.shown) t.push_back(s.text);
    return t;
  }
  TempDir dir;
  ScopedScriptedUi ui;
};

}  // namespace

TEST_F(Damaged, EachFaultIsRefusedOrReadAsANewStructureWould) {
  struct Row {
    const char* file;
    int error;
    std::vector<std::string> messages;
    std::function<bool()> values;
    bool savedasfresh;  // the next save writes what the file read at start-up gives
    std::vector<std::string> reopened = {};  // what opening the saved file says
  };
  const std::string counts =
      "Counts in the data file do not match its records:\ninput atoms: 0 announced, 2 read\ninput bonds: 0 "
      "announced, 1 read\nboundary forms: 0 announced, 6 read\nsymmetry operators: 0 announced, 24 read\n";
  const Row rows[] = {
      // A record absent from the file takes a new structure's value.
      {"../../../../examples/nacl.str", 0, {},
       [] { return bc.magaxes == 0 && bc.magflags[4] == 0 && ligt[1].type == 2.0; }, true},
      // Cut after a whole record: said, and the structure in memory stays.
      {"cut-after-cavit.str", 1, {"The data file ends early - line: 110", "Error in reading data file"},
       [] { return bc.magaxes == 1; }, false},
      // Cut inside a record: none of it, and the structure in memory stays.
      {"cut-in-diffr3.str", 1, {"Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      // An integer beyond the range of int is no number.
      {"atoms-beyond-int.str", 0,
       {readerror("GNNM1  4294967298 1 "), counts + " - OK to continue, CANCEL to abort"},
       [] { return bc.natom == 2 && bc.nbond == 1; }, false},
      {"type-beyond-int.str", 0,
       {readerror("ATBAS1 Cl1    429496"), "Counts in the data file do not match its records:\ninput atoms: 2 "
                                          "announced, 1 read\n - OK to continue, CANCEL to abort"},
       [] { return bc.natom == 1 && inat[0].type == 11; }, false},
      // Cells that are no cells.
      {"cell-nan.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"cell-zero.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"atom-nan.str", 1,
       {"Impossible atom coordinates - the coordinates must be numbers: ATBAS1 Cl1    17   n", "Error in reading data file"},
       [] { return bc.magaxes == 1; }, false},
      {"cell-inf.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"cell-huge.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"cell-negative.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"cell-angle-180.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"cell-angles-open.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      {"owin-cell-negative.str", 1, {badcell, "Error in reading data file"}, [] { return bc.magaxes == 1; }, false},
      // A hexadecimal float is no number: the line is damaged.
      // A text that does not parse is said at once, kept, and stops the calculation.
      {"symop-no-parse.str", 0, {"Failed to parse symmetry operator number 2"},
       [] {
         ScopedScriptedUi calc;
         atomin();
         return std::string(bc.symop[1]) == "-y,x-y,q" && wxgen.calcerr == 1 && bc.ngnatom == 0 &&
                calc.sawText("Failed to parse symmetry operator number 2");
       },
       false, {"Failed to parse symmetry operator number 2"}},
      {"cell-hex.str", 0, {readerror("GNFP1    0x1p3   5.6")}, [] { return bc.cellabc[0] != 8.0; }, false},
      // Fragment mode with no fragment: the whole structure is its one fragment.
      {"fragments-none.str", 0, {},
       [] {
         return bc.bndoption == 6 && bc.nfrag == 1 && frag && frag[0].first == 1 && frag[0].last == 2 &&
                frag[0].xxm[0][0] == 1.0 && frag[0].xxm[0][1] == 0.0 && frag[0].xxmi[2][2] == 1.0;
       },
       true},
      // A lattice letter that is a control character: the lattice gives the letter saved.
      {"latletter-control.str", 0, {}, [] { return bc.lattice == 5; }, false},
      // A count of residues with no list: none are shown complete.
      {"residues-no-list.str", 0,
       {"Counts in the data file do not match its records:\nresidues shown complete: 24 announced, 0 read\n - OK "
        "to continue, CANCEL to abort"},
       [] { return pdb.nresshow == 0 && pdb.stickrad == 0.15; }, true},
  };
  const std::string richfile = readfile(dir.file("rich.str"));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    SetUp();
    EXPECT_EQ(read(damaged + r.file), r.error);
    EXPECT_EQ(shown(), r.messages);
    EXPECT_TRUE(r.values());
    const std::string saved = dir.file("saved.str");
    ASSERT_EQ(writestr(saved), 1);
    if (r.error != 0) {
      EXPECT_TRUE(samefile(saved, dir.file("rich.str")));  // the structure in memory as it was
    } else if (r.savedasfresh) {
      EXPECT_TRUE(samefile(saved, savedfresh(damaged + r.file)));
    }
    // Save, open, save gives the same file.
    ui.clear();
    ASSERT_EQ(read(saved), 0);
    const std::string again = dir.file("again.str");
    ASSERT_EQ(writestr(again), 1);
    EXPECT_TRUE(samefile(again, saved));
    EXPECT_EQ(shown(), r.reopened);
  }
}

// A file cut after any line of its last block: refused with the structure in memory as it
// was, or, with its closing line, read whole; never read short in silence.
TEST_F(Damaged, AFileCutAfterAnyOfItsLastLinesIsRefusedOrReadWhole) {
  const std::vector<std::string> lines = readlines(examplefile);
  ASSERT_EQ(lines.back(), "    ");
  const std::string before = readfile(dir.file("rich.str"));
  for (std::size_t cut = lines.size() - 20; cut <= lines.size(); ++cut) {
    SCOPED_TRACE(cut);
    SetUp();
    const std::string path = dir.file("cut.str");
    writebytes(path, joinlines(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(cut))));
    const int error = read(path);
    ASSERT_EQ(writestr(dir.file("saved.str")), 1);
    if (cut == lines.size()) {
      EXPECT_EQ(error, 0);
      EXPECT_TRUE(ui.shown.empty());
      EXPECT_TRUE(samefile(dir.file("saved.str"), examplefile));
    } else {
      EXPECT_EQ(error, 1);
      EXPECT_EQ(shown(), (std::vector<std::string>{"The data file ends early - line: " + std::to_string(cut),
                                                   "Error in reading data file"}));
      EXPECT_TRUE(samefile(dir.file("saved.str"), dir.file("rich.str")));
    }
  }
  // Also cut inside the closing line: the blanks that remain close it.
  SetUp();
  std::string text = joinlines(lines);
  text.resize(text.size() - 3);
  writebytes(dir.file("cut.str"), text);
  EXPECT_EQ(read(dir.file("cut.str")), 0);
  EXPECT_TRUE(ui.shown.empty());
}

// A real that is no number (nan, inf, beyond a double) in a record other than the cell and
// the coordinates, which refuse the file: the line is damaged, also where the value is one the
// record may lack. OK reads the file without the record, Cancel keeps the structure in memory;
// what is read saves and reopens, and no value that is no number reaches the picture.
TEST_F(Damaged, RealsThatAreNoNumbersAreDamagedLines) {
  struct Row {
    const char* record;  // of examples/nacl.str
    int value;           // the value replaced, from 1
    const char* text;
    double* field;       // what keeps the new structure's value
  } rows[] = {
      {"GNFP7 ", 2, "5.00000e+502", &bc.gl3daxrad},  // the 3-D axes radius
      {"GNFP10", 3, "nan", &wxgen.fogrear},          // a value GNFP10 may lack
      {"GNFP6 ", 4, "-inf", &wxgen.viewdist},
      {"LGT2  ", 1, "inf", &ligt[0].pos[0]},
  };
  const std::vector<std::string> lines = readlines(examplefile);
  for (const Row& r : rows) {
    std::vector<std::string> changed = lines, without = lines;
    std::string head;
    for (std::size_t k = 0; k < lines.size() && head.empty(); ++k)
      if (lines[k].rfind(r.record, 0) == 0) {
        std::vector<std::string> v = values(lines[k]);
        v.at(static_cast<std::size_t>(r.value - 1)) = r.text;
        std::string& line = changed[k];
        line = r.record;
        for (const std::string& t : v) line += "   " + t;
        head = line.substr(0, 20);
        without.erase(without.begin() + static_cast<long>(k));
      }
    ASSERT_FALSE(head.empty()) << r.record;
    writebytes(dir.file("bad.str"), joinlines(changed));
    writebytes(dir.file("without.str"), joinlines(without));
    for (int answer : {MB_CANCEL, MB_OK}) {
      SCOPED_TRACE(std::string(r.record) + " " + r.text + (answer == MB_OK ? " OK" : " Cancel"));
      SetUp();
      ui.answers = {answer};
      EXPECT_EQ(read(dir.file("bad.str")), answer == MB_OK ? 0 : 1);
      ASSERT_GE(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, readerror(head));
      ASSERT_EQ(writestr(dir.file("saved.str")), 1);
      if (answer == MB_CANCEL) {
        EXPECT_TRUE(samefile(dir.file("saved.str"), dir.file("rich.str")));
        continue;
      }
      EXPECT_EQ(ui.shown.size(), 1u);
      EXPECT_TRUE(std::isfinite(*r.field));
      EXPECT_TRUE(std::isfinite(bc.uc3drad));
      EXPECT_TRUE(samefile(dir.file("saved.str"), savedfresh(dir.file("without.str"))));
    }
  }
}

// Save, open, save writes the same bytes twice for every file the reader accepts.
TEST_F(Damaged, EveryAcceptedFileSavesTheSameTwice) {
  const struct {
    std::string folder;
    bool allaccepted;
  } folders[] = {
      {std::string(ORVEX_SOURCE_DIR) + "/tests/fuzz/corpus", false},  // with inputs the fuzzer found
      {std::string(ORVEX_SOURCE_DIR) + "/examples", true},
      {std::string(ORVEX_TESTDATA_DIR) + "/strfile", true},
      {damaged, false},
  };
  for (const auto& f : folders) {
    std::set<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(f.folder))
      if (e.is_regular_file() && e.path().extension() == ".str") files.insert(e.path());
    ASSERT_FALSE(files.empty()) << f.folder;
    for (const auto& path : files) {
      SCOPED_TRACE(path.string());
      clearstructure();
      buildnacl();
      newcrys();
      ScopedScriptedUi quiet;
      int error = -1;
      finoutr(path.c_str(), error);
      if (error != 0) {
        EXPECT_FALSE(f.allaccepted);
        continue;
      }
      const std::string once = dir.file("once.str"), twice = dir.file("twice.str");
      ASSERT_EQ(writestr(once), 1);
      finoutr(once.c_str(), error);
      ASSERT_EQ(error, 0);
      ASSERT_EQ(writestr(twice), 1);
      EXPECT_TRUE(samefile(twice, once));
    }
  }
}

TEST(NewStructure, ClearsEveryMagneticFlagAndTheAxes) {
  for (int& f : bc.magflags) f = 1;
  bc.magaxes = 2;
  newcrys();
  for (int f : bc.magflags) EXPECT_EQ(f, 0);
  EXPECT_EQ(bc.magaxes, 0);
}

// At Calculate a cell that is no cell generates nothing.
TEST(CalculateCell, ACellThatIsNoCellGeneratesNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Row {
    double a, alpha, beta, gamma;
    bool usable;
  } rows[] = {
      {5.64, 90, 90, 90, true},    {0, 90, 0, 90, true},  // zeros are the calculation's to repair
      {nan, 90, 90, 90, false},    {inf, 90, 90, 90, false}, {-5.64, 90, 90, 90, false},
      {5.64, 180, 90, 90, false},  {5.64, -10, 90, 90, false}, {5.64, nan, 90, 90, false},
      {5.64, 10, 10, 170, false},  // angles that close no cell
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.a) + " " + std::to_string(r.alpha) + " " + std::to_string(r.beta) + " " +
                 std::to_string(r.gamma));
    ScopedScriptedUi ui;
    clearstructure();
    buildnacl();
    bc.cellabc[0] = r.a;
    bc.cellang[0] = r.alpha;
    bc.cellang[1] = r.beta;
    bc.cellang[2] = r.gamma;
    atomin();
    EXPECT_EQ(wxgen.calcerr, r.usable ? 0 : 1);
    EXPECT_EQ(bc.ngnatom > 0, r.usable);
    EXPECT_EQ(ui.sawText(badcell), !r.usable);
    clearstructure();
  }
}
