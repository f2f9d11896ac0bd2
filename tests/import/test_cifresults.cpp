// What every CIF of the test data and a set of made files give, through the import and
// Calculate, with the symmetry from the symbol and from the operators: the messages, the
// cell, the symbols, the operators and matrices, the input atoms and every generated atom,
// compared with tests/data/import/cifresults.txt (numbers to 1e-9). The list is rewritten with
// ORVEX_WRITE_GOLDEN=1 where a change of the results is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/cifread.h"
#include "tests/import/cifmade.h"
#include "tests/import/readerfixture.h"

namespace cifresults {

using imptest::ReaderTest;
using CifResults = ReaderTest;
namespace fs = std::filesystem;

// Root of the source tree. The fuzz seeds are looked up under it, and oneline() puts <src> in its
// place so that the stored list does not depend on where the tree lies.
const std::string source = ORVEX_SOURCE_DIR;
const std::string fixture = ORVEX_TESTDATA_DIR "/import/cifresults.txt";

// ---- made files

std::string header(const std::string& cell, const std::string& symbol) {
  // An empty symbol leaves the tag out altogether, so ops192only.cif names its symmetry by
  // operators alone. Each piece ends in a newline, because the callers simply append loops and
  // atom rows to it.
  std::string s = "data_made\n" + cell;
  if (!symbol.empty()) s += "_symmetry_space_group_name_H-M '" + symbol + "'\n";
  return s;
}

using cifmade::atomloop;
using cifmade::fm3moperators;
using cifmade::gridatoms;

const std::string triclinic =
    "_cell_length_a 10.0(1)\n_cell_length_b 11.0(1)\n_cell_length_c 12.0(1)\n"
    "_cell_angle_alpha 91.0\n_cell_angle_beta 92.0\n_cell_angle_gamma 93.0\n";
const std::string monoclinic =
    "_cell_length_a 16.0(1)\n_cell_length_b 17.0(1)\n_cell_length_c 18.0(1)\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 95.0\n_cell_angle_gamma 90\n";
// Four operators, the identity included, whose products stay within the set up to whole cells. The
// loop has one column, so each quoted text is one row.
const std::string p21cops =
    "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n'x, -y+1/2, z+1/2'\n";

// std::to_string writes six decimals, so 15.64 goes into the file as 15.640000, with no
// uncertainty in brackets as the triclinic and monoclinic cells have.
std::string cubic(double a) {
  const std::string e = std::to_string(a);
  return "_cell_length_a " + e + "\n_cell_length_b " + e + "\n_cell_length_c " + e +
         "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
}
const std::string hexagonal =
    "_cell_length_a 4.2\n_cell_length_b 4.2\n_cell_length_c 7.0\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
    "_cell_angle_gamma 120\n";
const std::string orthorhombic =
    "_cell_length_a 5.1\n_cell_length_b 6.2\n_cell_length_c 7.3\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
    "_cell_angle_gamma 90\n";

// Two atoms at general positions, one on a special one.
const std::string fewatoms = std::string(atomloop) +
                             "Fe1 Fe 0.1234 0.2345 0.3456 0.01 1\nO1 O 0.4321 0.1543 0.0789 0.02 1\n"
                             "Si1 Si 0 0 0 0.01 1\n";

// The name serves both as the file name in the temporary folder and, after "made/", as the case
// name in the stored list, so it must be unique here.
struct Made {
  const char* name;
  std::string text;
};

// The order of this vector is the order of the cases in the stored list, so a file added or moved
// shifts the lines after it and the list must be written anew.
std::vector<Made> madefiles() {
  // The coordinates are chosen to meet under the operators. A5 (0.9, 0.7, 0.2) is A3 (0.1, 0.2,
  // 0.3) under -x, y+1/2, -z+1/2. The same operator takes B1 to (0.00005, 0.8, 0.3), next to B2.
  // X1 moved by one half along each axis is X2, with 1.4 brought back to 0.4.
  std::vector<Made> files = {
      {"p1-150.cif", header(triclinic, "P 1") + "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n" + atomloop +
                         gridatoms(150, 10, 5, 3)},
      {"p21c-150.cif", header(monoclinic, "P 1 21/c 1") + p21cops + atomloop + gridatoms(150, 10, 5, 3)},
      {"ops192.cif", header(cubic(15.64), "F m -3 m") + fm3moperators() + atomloop + "C1 C 0.11 0.23 0.37 0.01 1\n"},
      {"ops192only.cif", header(cubic(15.64), "") + fm3moperators() + atomloop + "C1 C 0.11 0.23 0.37 0.01 1\n"},
      // Atoms on special positions, a repeated atom and one on an image of another.
      {"p21c-special.cif", header(monoclinic, "P 1 21/c 1") + p21cops + atomloop +
                               "A1 C 0 0 0 0.01 1\nA2 C 0.5 0 0.5 0.01 1\nA3 C 0.1 0.2 0.3 0.01 1\n"
                               "A4 C 0.1001 0.2001 0.3001 0.01 1\nA5 C 0.9 0.7 0.2 0.01 1\nA6 C 1.0 0.5 -0.000005 0.01 1\n"},
      // Images that meet another atom across a face of the cell, among enough atoms that the
      // test against the other atoms goes through their images.
      {"p21c-wrap.cif", header(monoclinic, "P 1 21/c 1") + p21cops + atomloop +
                            "B1 C 0.99995 0.3 0.2 0.01 1\nB2 C 0.00003 0.8001 0.29995 0.01 1\n"
                            "B3 C 0.99999 0.1 0.1 0.01 1\nB4 C 0.000001 0.1 0.1 0.01 1\n" +
                            gridatoms(12, 3, 2, 2)},
      // An atom on a centring image of the first, among forty.
      {"i41amd-40.cif", header(cubic(10.0), "I 41/a m d") + atomloop + gridatoms(40, 4, 5, 2) +
                            "X1 C 0.125 0.3 0.9 0.01 1\nX2 C 0.625 0.8 0.4 0.01 1\n"},
      {"number-only.cif", "data_made\n" + monoclinic + "_symmetry_Int_tables_number 14\n" + fewatoms},
      {"hall-only.cif", "data_made\n" + monoclinic + "_symmetry_space_group_name_Hall '-P 2ybc'\n" + fewatoms},
      {"nothing.cif", "data_made\n" + triclinic + fewatoms},
  };
  // Symbols in their many ways of writing.
  struct Symbol {
    const char* name;
    // Points at a cell text that may be local to madefiles(), such as c10, so a Symbol must not
    // outlive the call. The Made entries hold copies of the text.
    const std::string* cell;
    const char* symbol;
  };
  const std::string c10 = cubic(10.0), c12 = cubic(12.0);
  const Symbol symbols[] = {
      {"sym-p21c.cif", &monoclinic, "P 21/c"},       {"sym-p21n.cif", &monoclinic, "P21/n"},
      {"sym-c2c.cif", &monoclinic, "C 2/c"},         {"sym-p2c.cif", &monoclinic, "P2c"},
      {"sym-b2.cif", &monoclinic, "B2"},             {"sym-fd3m.cif", &c10, "Fd-3m"},
      {"sym-fd3m1.cif", &c10, "F d -3 m :1"},        {"sym-fm3m.cif", &c10, "Fm3m"},
      {"sym-ia3d.cif", &c12, "I a -3 d"},            {"sym-r3mh.cif", &hexagonal, "R -3 m :H"},
      {"sym-r3b.cif", &hexagonal, "R3b"},            {"sym-p63mmc.cif", &hexagonal, "P 63/m m c"},
      {"sym-p3bar.cif", &hexagonal, "P3-"},          {"sym-pbnm.cif", &orthorhombic, "P b n m"},
      {"sym-aba2.cif", &orthorhombic, "A b a 2"},    {"sym-pnma.cif", &orthorhombic, "P n m a"},
      {"sym-i41amd.cif", &c10, "I 41/a m d"},        {"sym-unknown.cif", &orthorhombic, "Q 9 9 9"},
  };
  // The atoms are the same for each symbol, so differences among these cases come from the symbol
  // and the cell. The files list no operators and are therefore run only once.
  for (const Symbol& s : symbols) files.push_back({s.name, header(*s.cell, s.symbol) + fewatoms});
  return files;
}

// ---- what a file gives

std::string fieldtext(const char* field, std::size_t size) {
  // The length is bounded by the size of the array, so a field filled to its last byte without a
  // closing null is still read correctly.
  std::string s(field, strnlen(field, size));
  // sameline() splits at blanks, so a field has to stay one word: "P 21/c" becomes P_21/c and an
  // empty field becomes "-". The cast keeps bytes above 127 from counting as negative, and so as
  // blanks, where char is signed.
  for (char& c : s)
    if (static_cast<unsigned char>(c) <= ' ') c = '_';
  return s.empty() ? "-" : s;
}
// Works only on a true array; for a pointer sizeof would give the size of the pointer and cut the
// text.
#define FIELD(f) fieldtext(f, sizeof f)

std::string number(double v) {
  char text[40];
  // The comparison with 0.0 also catches minus zero, which would print as -0. With twelve
  // significant digits the last one is worth 1e-8 or more from 1000 up, so there any printed
  // difference exceeds the tolerance of sameword().
  std::snprintf(text, sizeof text, "%.12g", v == 0.0 ? 0.0 : v);
  return text;
}

// A text in one line, with the folders of this machine named by their role.
std::string oneline(std::string s, const std::string& folder) {
  // The search resumes behind the inserted text, so a replacement is not searched again. An empty
  // path must be left out: it is found at every position and the loop would insert without end.
  for (const auto& [from, to] : {std::pair{folder, std::string("<tmp>")}, std::pair{source, std::string("<src>")}})
    for (std::size_t p = s.find(from); !from.empty() && p != std::string::npos; p = s.find(from, p + to.size()))
      s.replace(p, from.size(), to);
  for (char& c : s)
    if (c == '\n') c = '|';
  return s;
}

// Collects the text of all runs. imported() and calculated() read the global structure, so they
// have to be called before the next run replaces it.
class Description {
 public:
  explicit Description(std::string folder) : folder_(std::move(folder)) {}
  void line(const std::string& s) { text_ += s + "\n"; }
  void messages(ScriptedUi& ui) {
    for (const ScriptedUi::Shown& m : ui.shown) line("message " + oneline(m.caption, folder_) + ": " + oneline(m.text, folder_));
    // Emptied after listing, so that the call after atomin() shows only the messages that came
    // since the import.
    ui.shown.clear();
  }
  // Called between the import and atomin(), so that it lists the values as the import left them.
  void imported() {
    std::string cell = "cell";
    for (double v : bc.cellabc) cell += " " + number(v);
    for (double v : bc.cellang) cell += " " + number(v);
    line(cell);
    // latletter is a single character without a closing null, hence the explicit size of 1 instead
    // of FIELD.
    line("symbols " + FIELD(bc.sghm) + " " + FIELD(bc.sghall) + " " + FIELD(bc.sgnumber) + " no " +
         std::to_string(bc.sgno) + " lattice " + std::to_string(bc.lattice) + " " + fieldtext(&bc.latletter, 1) +
         " noncentric " + std::to_string(bc.noncentric) + " symopt " + std::to_string(bc.symopt) + " axtype " +
         std::to_string(bc.axtype) + " monoaxis " + std::to_string(bc.monoaxis) + " bnd " +
         std::to_string(bc.bndoption) + " magsym " + std::to_string(bc.magsym));
    line("operators " + std::to_string(bc.nsymop));
    // The count above is printed as it stands, while the loop stops at MAXSYMOP, so a larger count
    // shows in the list without being followed past that limit.
    for (int i = 0; i < bc.nsymop && i < MAXSYMOP; ++i) line("  " + FIELD(bc.symop[i]));
    line("atoms " + std::to_string(bc.natom) + " hastfac " + std::to_string(bc.hastfac));
    for (int i = 0; i < bc.natom; ++i) {
      const _inat& a = inat[i];
      std::string s = "  " + FIELD(a.label) + " " + std::to_string(a.type);
      for (double v : a.xyz) s += " " + number(v);
      s += " r " + number(a.radius);
      // elip runs parallel to inat. Both the flag and the pointer are tested, since the flag alone
      // does not prove that the array is there.
      if (bc.hastfac && elip) {
        s += " t " + std::to_string(elip[i].tftype);
        for (double v : elip[i].coef) s += " " + number(v);
      }
      line(s);
    }
  }
  void calculated() {
    line("matrices " + std::to_string(bc.nsymmat));
    for (int m = 0; m < bc.nsymmat && m < MAXSYMOP; ++m) {
      std::string s = " ";
      for (double v : smat[m].rot) s += " " + number(v);
      for (double v : smat[m].trans) s += " " + number(v);
      line(s + " " + std::to_string(smat[m].spin));
    }
    line("calcerr " + std::to_string(wxgen.calcerr) + " cell " + std::to_string(bc.nucellat) + " calc " +
         std::to_string(bc.ncalcatoms) + " generated " + std::to_string(bc.ngnatom) + " bonds " +
         std::to_string(bc.ngnbond) + " polyhedra " + std::to_string(bc.ngnpoly));
    // gnatom and bc.gnxyz share their index. The atoms are listed in the order they were
    // generated, so a change of that order alone fails the comparison too.
    for (int i = 0; i < bc.ngnatom; ++i) {
      const _gnatom& g = gnatom[i];
      char key[40];
      // Printed as a whole number with all its digits; number() would round a key of more than
      // twelve.
      std::snprintf(key, sizeof key, "%.0f", g.key);
      std::string s = "  " + std::to_string(g.inatno) + " " + std::to_string(g.symop) + " " + std::to_string(g.opcount) +
                      " " + std::to_string(g.plotcode) + " " + std::to_string(g.spin) + " " + key;
      for (int k = 0; k < 3; ++k) s += " " + number(bc.gnxyz[i][k]);
      line(s);
    }
  }
  const std::string& text() const { return text_; }

 private:
  std::string folder_;
  std::string text_;
};

// Numbers equal to 1e-9, every other word as it stands.
bool sameword(const std::string& a, const std::string& b) {
  // Besides labels this settles nan and inf, which from_chars reads as numbers but whose
  // difference is nan and would fail the test below.
  if (a == b) return true;
  double x = 0, y = 0;
  const auto rx = std::from_chars(a.data(), a.data() + a.size(), x);
  const auto ry = std::from_chars(b.data(), b.data() + b.size(), y);
  // A number has to fill the whole word. Otherwise the labels 1A and 1B would both be read as 1
  // and pass as equal.
  if (rx.ec != std::errc() || ry.ec != std::errc() || rx.ptr != a.data() + a.size() || ry.ptr != b.data() + b.size())
    return false;
  // Different whole numbers are at least 1 apart, so counts, types and flags must agree exactly.
  return std::fabs(x - y) <= 1e-9;
}

bool sameline(const std::string& a, const std::string& b) {
  std::istringstream wa(a), wb(b);
  std::string x, y;
  for (;;) {
    // One word is taken from each line in every round, so a line with a word more or less is found
    // unequal. The width of the blanks does not matter.
    const bool ha = static_cast<bool>(wa >> x), hb = static_cast<bool>(wb >> y);
    if (ha != hb) return false;
    if (!ha) return true;
    if (!sameword(x, y)) return false;
  }
}

std::string filebytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST_F(CifResults, EveryFileGivesWhatItGave) {
  struct Case {
    std::string name, path;
  };
  std::vector<Case> cases;
  std::vector<std::string> contents;  // a file kept in two folders is taken once
  // The order of the folders decides under which name a file kept twice appears: the first folder
  // wins.
  for (const char* folder : {"cif", "mmcif", "import", "iza"}) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(std::string(ORVEX_TESTDATA_DIR) + "/" + folder))
      if (e.path().extension() == ".cif" || e.path().extension() == ".mcif") found.push_back(e.path());
    // A directory_iterator gives the files in no fixed order; without sorting, the cases could
    // change places from one machine to another.
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) {
      const std::string bytes = filebytes(p);
      if (std::find(contents.begin(), contents.end(), bytes) != contents.end()) continue;
      contents.push_back(bytes);
      cases.push_back({std::string(folder) + "/" + p.filename().string(), p.string()});
    }
  }
  // The fuzz seeds of the CIF reader: their first byte chose the reader.
  std::vector<fs::path> seeds;
  for (const auto& e : fs::directory_iterator(source + "/tests/fuzz/import"))
    if (e.path().filename().string().rfind("cif-", 0) == 0) seeds.push_back(e.path());
  std::sort(seeds.begin(), seeds.end());
  for (const fs::path& p : seeds) {
    const std::string bytes = filebytes(p);
    const std::string name = "seed-" + p.filename().string();
    // An empty seed is written as it is, because substr(1) on an empty string throws.
    imptest::writefile(dir.file(name), bytes.empty() ? bytes : bytes.substr(1));
    cases.push_back({"fuzz/" + p.filename().string(), dir.file(name)});
  }
  for (const Made& m : madefiles()) {
    imptest::writefile(dir.file(m.name), m.text);
    cases.push_back({std::string("made/") + m.name, dir.file(m.name)});
  }
  // madefiles() alone gives 28 cases, so at least 17 must come from the data folders and the
  // seeds. This stops a run that found too few of them.
  ASSERT_GE(cases.size(), 45u);

  UiHooks hooks = uihooks();
  // Answers the question for a data set with 1, so no run waits for a user. The other hooks are
  // kept as they were.
  hooks.choosedataset = [] { return 1; };
  ScopedUiHooks scoped(hooks);
  Description all(dir.path());
  for (const Case& c : cases)
    for (int fromoperators = 0; fromoperators <= 1; ++fromoperators) {
      // The choice of the operators differs from that of the symbol where the file lists them.
      const std::string bytes = filebytes(c.path);
      // Plain search for the beginnings of the tags, which covers their longer forms such as
      // _symmetry_equiv_pos_as_xyz. A file without them is run with the symbol only.
      if (fromoperators && bytes.find("_symmetry_equiv_pos") == std::string::npos &&
          bytes.find("_space_group_symop") == std::string::npos)
        continue;
      // The structure is global and shared by all runs, so each one starts afresh; otherwise atoms
      // or operators of the file before could enter its results.
      calctest::freshstructure();
      wxgen.checkxyz = fromoperators;
      ui.clear();
      all.line("file " + c.name + " symmetry " + (fromoperators ? "operators" : "symbol"));
      const bool read = readfile(readcif, c.path);
      // Called whether or not the reading succeeded, before the next case opens its file.
      closeimpfile();
      all.line(std::string("read ") + (read ? "yes" : "no"));
      all.messages(ui);
      // A refused file is a result as well: its messages and "read no" are already in the list,
      // and there is no structure to describe.
      if (!read) continue;
      all.imported();
      atomin();
      all.messages(ui);
      all.calculated();
    }

  // Only the presence of the variable counts, so a value of 0 writes the list as well. The test
  // then reports itself as skipped, because nothing was compared.
  if (std::getenv("ORVEX_WRITE_GOLDEN")) {
    std::ofstream(fixture, std::ios::binary) << all.text();
    GTEST_SKIP() << "written: " << fixture;
  }
  std::ifstream in(fixture, std::ios::binary);
  ASSERT_TRUE(in) << fixture;
  std::ostringstream stored;
  stored << in.rdbuf();
  const std::vector<std::string> want = lines(stored.str()), got = lines(all.text());
  // The first line that differs, with the file it belongs to.
  std::string file;
  // Runs over the shorter of the two lists; the comparison of the sizes after the loop catches
  // lines missing or added at the end. The first difference stops the test, since one inserted
  // line would make those after it differ too.
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    if (want[i].rfind("file ", 0) == 0) file = want[i];
    ASSERT_TRUE(sameline(want[i], got[i])) << file << "\nline " << i + 1 << "\nwas: " << want[i] << "\nnow: " << got[i];
  }
  EXPECT_EQ(want.size(), got.size());
}

}  // namespace cifresults
