// Every place that makes a structure P1 (Generated to Input, its Convert after Locate Groups,
// Remove Crystal Symmetry, the PDB, quantum-chemistry and motion-file readers, the import's
// default), and the imports that find a group, run after a structure of another group: no
// symmetry field keeps the group before, neither in the record, nor in the group the next
// calculation builds, the MOL2 export or the saved file. The defaults are P1 in every field,
// and a structure file that lacks a field of its group (the older layouts have no place for
// some) takes it from the group its symbol names.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "import/cifread.h"
#include "import/gaussian.h"
#include "import/molexport.h"
#include "import/orvexfile.h"
#include "import/pdbread.h"
#include "import/vibmot.h"
#include "strfile/readfile.h"
#include "strfile/savefile.h"
#include "symmetry/sghkl.h"
#include "symmetry/sginfo.h"
#include "symmetry/symoplist.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"
#include "view/gentoinput.h"
#include "view/groups.h"
#include "view/removesymmetry.h"

// A named namespace: the suites are compiled in batches, where anonymous helpers would meet.
namespace groupfields {

const std::string naclfile = ORVEX_SOURCE_DIR "/examples/nacl.str";
const std::string quartzfile = ORVEX_TESTDATA_DIR "/cif/cod_1526860_alpha_quartz_P3121.cif";
const std::string niofile = ORVEX_TESTDATA_DIR "/import/nio_magnetic_cell.mcif";
const std::string kclopsfile = ORVEX_TESTDATA_DIR "/cif/amcsd_KCl_rocksalt_Fm3m_ops_only.cif";
const std::string strdata = ORVEX_TESTDATA_DIR "/strfile/";

// A text field without the blanks and underscores the symbol forms put between its parts.
std::string compact(const char* field, std::size_t size) {
  std::string s;
  for (std::size_t i = 0; i < size && field[i] != '\0'; ++i)
    if (field[i] != ' ' && field[i] != '_') s += field[i];
  return s;
}
template <std::size_t N>
std::string compact(const char (&field)[N]) {
  return compact(field, N);
}
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// The group number of the CRYSIN line of a MOL2 export of the generated atoms.
int crysinnumber() {
  std::istringstream in(sybyltext(exportselection(true), 0));
  std::string line;
  while (std::getline(in, line))
    if (line == "@<TRIPOS>CRYSIN") break;
  std::getline(in, line);
  std::istringstream fields(line);
  double cell[6];
  int number = -1;
  for (double& v : cell) fields >> v;
  fields >> number;
  return number;
}

// The text after the keyword of a record of a structure file ("" when it has none).
std::string record(const std::string& file, const std::string& keyword) {
  std::istringstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, keyword.size(), keyword) != 0) continue;
    if (line.size() > keyword.size() && line[keyword.size()] != ' ') continue;
    const std::size_t start = line.find_first_not_of(' ', keyword.size());
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "<none>";
}

// The group number field of the SYMI record.
int symigroup(const std::string& file) {
  std::istringstream fields(record(file, "SYMI"));
  int v[6] = {};
  for (int& x : v) fields >> x;
  return v[5];
}

// `file` with line n (from 1) replaced by `line` for each edit, and the lines that begin with
// one of `dropped` (a keyword and a blank) left out.
struct LineEdit {
  int n;
  std::string line;
};
std::string edited(const std::string& file, const std::vector<LineEdit>& edits,
                   const std::vector<std::string>& dropped = {}) {
  std::istringstream in(file);
  std::string out, line;
  for (int n = 1; std::getline(in, line); ++n) {
    for (const LineEdit& e : edits)
      if (e.n == n) line = e.line;
    bool drop = false;
    for (const std::string& key : dropped) drop = drop || line.rfind(key + " ", 0) == 0;
    if (!drop) out += line + "\n";
  }
  return out;
}

// The fields of a group in the record: symbol, Hall and number texts, number, crystal class.
struct Group {
  const char* hm;
  const char* hall;
  const char* numbertext;
  int number;
  const char* ptgroup;
  const char* schoenflies;
};

// What P1 sets besides the symbols: the primitive lattice, no inversion, the one identity
// operator built from its text.
void expectp1operators() {
  EXPECT_EQ(bc.latletter, 'P');
  EXPECT_EQ(bc.lattice, Lattice::primitive);
  EXPECT_EQ(bc.noncentric, 1);
  ASSERT_EQ(bc.nsymop, 1);
  EXPECT_EQ(isidentitytext(bc.symop[0]), 1) << bc.symop[0];
  EXPECT_EQ(bc.cartsym, 0);
}

void expectgroup(const Group& g) {
  EXPECT_EQ(text(bc.sghm), g.hm);
  EXPECT_EQ(text(bc.sghall), g.hall);
  EXPECT_EQ(text(bc.sgnumber), g.numbertext);
  EXPECT_EQ(bc.sgno, g.number);
  EXPECT_EQ(text(bc.ptgroup), g.ptgroup);
  EXPECT_EQ(text(bc.schoenflies), g.schoenflies);
}

class GroupFields : public imptest::ReaderTest {
 public:
  // A reader on a file of `contents`, for the cases of the tables.
  bool read(bool (*reader)(int), const std::string& contents, const std::string& name) {
    return readtext(reader, contents, name);
  }

 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    Paths::overrideUserDir(dir.path());
    geninpval = {1, 1, 1, 1, 1, 0};
  }
  void TearDown() override {
    killsginfo();
    Paths::overrideUserDir("");
    ReaderTest::TearDown();
  }
  static UiHooks hooks() {
    UiHooks h = uihooks();
    h.geninput = [](int, int, int, int) { return 1; };
    h.fragmentsbar = [] {};
    h.genbonds = [] { return 0; };
    h.impvib = [] { return 1; };
    return h;
  }
  void calculate() {
    bc.calcout = 0;
    bc.recalc = 1;
    atomin();
    ASSERT_EQ(wxgen.calcerr, 0);
    wxgen.datastate = DataState::calculated;
  }
  // examples/nacl.str, calculated, with its group chosen by the symbol of `kind`.
  void readnacl(int kind) {
    int error = -1;
    finoutr(naclfile.c_str(), error);
    ASSERT_EQ(error, 0);
    bc.symkind = kind;
    calculate();
  }
  void readcrystal(const std::string& path, int kind) {
    ASSERT_TRUE(readtext(readcif, filecontents(path), "before.cif"));
    closeimpfile();
    bc.symkind = kind;
    calculate();
  }
  // On fresh defaults, nothing shown yet: the crystal of `path` calculated, its group chosen by
  // the Hermann-Mauguin symbol; examples/nacl.str read as a structure file, another as a CIF.
  void calculatedbefore(const std::string& path) {
    calctest::freshstructure();
    ui.clear();
    if (path == naclfile)
      readnacl(0);
    else
      readcrystal(path, 0);
  }
  std::string saved() {
    const std::string path = dir.file("saved.str");
    EXPECT_EQ(savestructure(path), 0);
    return filecontents(path);
  }
  // Opens a structure file of `contents`: the error code of the read.
  int open(const std::string& contents) {
    const std::string path = dir.file("opened.str");
    imptest::writefile(path, contents);
    int error = -1;
    finoutr(path.c_str(), error);
    return error;
  }
  // The group the current symbol builds, as the powder and precession commands build it.
  int builtnumber() {
    if (!setupsginfo() || MySgInfo.TabSgNameEntry == nullptr) return -1;
    return MySgInfo.TabSgNameEntry->Number;
  }

  ScopedUiHooks scoped{hooks()};
};

const char* const pdbmolecule =
    "ATOM      1  N   ALA A   1       1.000   2.000   3.000  1.00  0.00           N\n"
    "ATOM      2  CA  ALA A   1       2.400   2.000   3.000  1.00  0.00           C\n";

const char* const pdbh3 =
    "CRYST1  104.200  104.200  245.700  90.00  90.00 120.00 H 3\n"
    "SCALE1      0.009597  0.005541  0.000000        0.00000\n"
    "SCALE2      0.000000  0.011082  0.000000        0.00000\n"
    "SCALE3      0.000000  0.000000  0.004070        0.00000\n"
    "ATOM      1  CA  ALA A   1      -0.521  20.755  17.199  1.00  0.00           C\n";

const char* const cifnosymmetry =
    "data_p1\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "C1 0.1 0.2 0.3\nO1 0.4 0.2 0.3\n";

std::string motionfile() { return filecontents(ORVEX_TESTDATA_DIR "/mot/water.mot"); }

TEST_F(GroupFields, EveryPlaceThatMakesP1SetsEveryFieldOfP1) {
  struct Case {
    const char* place;
    std::function<bool(GroupFields&)> run;
  };
  const Case cases[] = {
      {"Generated to Input", [](GroupFields&) { return calcin(); }},
      {"Locate Groups, then Convert",
       [](GroupFields&) {
         locategroup(1, 1, 0);
         return bc.nmolfound > 0 && calcin();
       }},
      {"Remove Crystal Symmetry",
       [](GroupFields&) {
         nosym();
         return bc.natom == 8;
       }},
      {"PDB file read as a molecule", [](GroupFields& t) { return t.read(qpdb, pdbmolecule, "m.pdb"); }},
      {"Gaussian log", [](GroupFields& t) {
         return t.read(qloggauss, filecontents(ORVEX_TESTDATA_DIR "/gaussian/g03_methane_opt.log"), "m.log");
       }},
      {"motion file as a molecule",
       [](GroupFields& t) {
         bc.vibimpmode = 0;
         return t.read(qvibimport, motionfile(), "water.mot");
       }},
      {"motion file as a crystal",
       [](GroupFields& t) {
         bc.vibimpmode = 1;
         return t.read(qvibimport, motionfile(), "water.mot");
       }},
      {"the import's default P1", [](GroupFields& t) { return t.read(readcif, cifnosymmetry, "p1.cif"); }},
  };
  for (int kind = 0; kind <= 2; ++kind) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.place) + ", the group before chosen by symbol kind " + std::to_string(kind));
      calctest::freshstructure();
      ui.clear();
      readnacl(kind);
      ASSERT_EQ(bc.sgno, 225);
      ASSERT_TRUE(c.run(*this));
      closeimpfile();

      EXPECT_EQ(compact(bc.sghm), "P1");
      EXPECT_EQ(text(bc.sghall), "P 1");
      EXPECT_EQ(text(bc.sgnumber), "1");
      EXPECT_EQ(bc.sgno, 1);
      EXPECT_EQ(text(bc.ptgroup), "1");
      EXPECT_EQ(text(bc.schoenflies), "C1");
      ASSERT_NO_FATAL_FAILURE(expectp1operators());

      calculate();
      // What a Powder or Precession command builds from the current symbol.
      EXPECT_EQ(builtnumber(), 1);
      EXPECT_EQ(bc.latletter, 'P');
      EXPECT_EQ(crysinnumber(), 1);
      const std::string file = saved();
      EXPECT_EQ(compact(record(file, "CSPGP").c_str(), 40), "P1");
      EXPECT_EQ(record(file, "CNSPG"), "1");
      EXPECT_EQ(record(file, "HALL"), "P 1");
      EXPECT_EQ(record(file, "CPTGPI"), "1");
      EXPECT_EQ(record(file, "CPTGPS"), "C1");
      EXPECT_EQ(symigroup(file), 1);
    }
  }
}

// An import that finds its group takes that group's crystal class, not the class of the
// structure before; the fields of the group itself follow it as before.
TEST_F(GroupFields, AnImportTakesThePointGroupOfTheGroupItFound) {
  struct Case {
    const char* what;
    const std::string* before;
    std::function<bool(GroupFields&)> run;
    int number;
    const char* hm;
    const char* schoenflies;
  };
  const Case cases[] = {
      {"PDB file of H 3 converted to the crystal, after rock salt", &naclfile,
       [](GroupFields& t) { return t.read(qpdb, pdbh3, "h3.pdb"); }, 146, "3", "C3"},
      {"CIF of quartz by its symbol, after rock salt", &naclfile,
       [](GroupFields& t) { return t.read(readcif, filecontents(quartzfile), "quartz.cif"); }, 152, "32",
       "D3"},
      {"CIF of rock salt by its operators alone, after quartz", &quartzfile,
       [](GroupFields& t) { return t.read(readcif, filecontents(kclopsfile), "kcl.cif"); }, 225, "m-3m", "Oh"},
      {"structure file of the previous layout without a Hall symbol imported, after quartz", &quartzfile,
       [](GroupFields& t) { return t.read(rdorvex, filecontents(strdata + "nacl_oruniv_4.09.str"), "old.str"); },
       225, "m-3m", "Oh"},
      {"structure file of the previous layout with its Hall symbol imported, after rock salt", &naclfile,
       [](GroupFields& t) { return t.read(rdorvex, filecontents(strdata + "quartz_oruniv_4.95.str"), "old.str"); },
       152, "32", "D3"},
      // Its group has no row of the table: the P1 symbols stand in, and no class is made up.
      {"magnetic CIF with translations of its own, after rock salt", &naclfile,
       [](GroupFields& t) { return t.read(readcif, filecontents(niofile), "nio.mcif"); }, 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calculatedbefore(*c.before);
    ASSERT_TRUE(c.run(*this));
    closeimpfile();
    EXPECT_EQ(bc.sgno, c.number);
    EXPECT_EQ(text(bc.ptgroup), c.hm);
    EXPECT_EQ(text(bc.schoenflies), c.schoenflies);
    calculate();
    EXPECT_EQ(builtnumber(), c.number);
    EXPECT_EQ(crysinnumber(), c.number);
    const std::string file = saved();
    EXPECT_EQ(record(file, "CPTGPI"), c.hm);
    EXPECT_EQ(record(file, "CPTGPS"), c.schoenflies);
    EXPECT_EQ(symigroup(file), c.number);
  }
}

TEST_F(GroupFields, TheDefaultsAreP1InEveryField) {
  calctest::freshstructure();
  expectgroup({"P1", "P 1", "1", 1, "1", "C1"});
  EXPECT_EQ(bc.symkind, 0);
  EXPECT_EQ(bc.ptgroupno, 1);
  ASSERT_NO_FATAL_FAILURE(expectp1operators());
  EXPECT_EQ(bc.keepsymmat, 0);
}

// The older layouts hold the Hermann-Mauguin symbol, the lattice, the centrosymmetry and the
// operators, some of them the point group, the Hall and number texts; none the number. Each
// file opened after a structure of another group has the fields of its own, the group the
// next calculation builds and the MOL2 export say its number, and the file saved from it reads
// back to the same file.
TEST_F(GroupFields, AnOlderLayoutTakesWhatItLacksFromItsSymbol) {
  const Group rocksalt = {"", "-F 4 2 3", "225", 225, "m-3m", "Oh"};
  const Group quartz = {"", "P 31 2\"", "152", 152, "32", "D3"};
  struct Case {
    const char* file;
    const char* hm;  // as the file's columns hold it
    const Group* group;
    bool calculated = true;  // the 1200 atoms on a grid take minutes to calculate
  };
  const Case cases[] = {
      {"nacl_oldest_0.str", "Fm-3m     ", &rocksalt},      {"nacl_oldest_1.str", "Fm-3m     ", &rocksalt},
      {"nacl_oldest_2.str", "Fm-3m     ", &rocksalt},      {"nacl_oldest_3.str", "Fm-3m     ", &rocksalt},
      {"nacl_oldest_4.str", "Fm-3m     ", &rocksalt},      {"nacl_oldest_5.str", "Fm-3m     ", &rocksalt},
      {"nacl_oldest_5_poly.str", "Fm-3m     ", &rocksalt}, {"nacl_oldest_6.str", "Fm-3m     ", &rocksalt},
      {"nacl_oldest_6_poly.str", "Fm-3m     ", &rocksalt}, {"nacl_oldest_6_fragments.str", "Fm-3m     ", &rocksalt},
      {"oldest_2_1200atoms.str", "Fm-3m     ", &rocksalt, false},
      {"quartz_oldest_6.str", "P3121     ", &quartz},
      {"nacl_owin.str", "Fm-3m", &rocksalt},             {"nacl_owin_tail.str", "Fm-3m", &rocksalt},
      {"quartz_owin.str", "P3121", &quartz},              {"nacl_oruniv_4.09.str", "Fm-3m", &rocksalt},
      {"nacl_oruniv_4.09_conntab.str", "Fm-3m", &rocksalt}, {"nacl_oruniv_4.3.str", "Fm-3m", &rocksalt},
      {"nacl_oruniv_4.80.str", "Fm-3m", &rocksalt},       {"nacl_oruniv_4.93.str", "Fm-3m", &rocksalt},
      {"nacl_oruniv_4.93_poly.str", "Fm-3m", &rocksalt},  {"nacl_oruniv_4.95.str", "Fm-3m", &rocksalt},
      {"nacl_oruniv_4.95_poly.str", "Fm-3m", &rocksalt},  {"fragments_oruniv_4.098.str", "Fm-3m", &rocksalt},
      {"fragments_oruniv_4.81.str", "Fm-3m", &rocksalt},  {"fragments_oruniv_4.82.str", "Fm-3m", &rocksalt},
      {"quartz_oruniv_4.95.str", "P3121", &quartz},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    calculatedbefore(c.group == &quartz ? naclfile : quartzfile);
    ui.clear();
    ASSERT_EQ(open(filecontents(strdata + c.file)), 0);
    // Nothing is said of the group; an old file may ask of its temperature factors.
    for (const ScriptedUi::Shown& m : ui.shown) EXPECT_EQ(m.text.rfind("This file has some isotropic", 0), 0u) << m.text;
    Group g = *c.group;
    g.hm = c.hm;
    expectgroup(g);
    EXPECT_EQ(bc.symkind, 0);

    if (c.calculated) {
      calculate();
      EXPECT_EQ(builtnumber(), g.number);
      EXPECT_EQ(crysinnumber(), g.number);
    }
    const std::string file = saved();
    EXPECT_EQ(symigroup(file), g.number);
    EXPECT_EQ(record(file, "CNSPG"), g.numbertext);
    EXPECT_EQ(record(file, "HALL"), g.hall);
    EXPECT_EQ(record(file, "CPTGPI"), g.ptgroup);
    EXPECT_EQ(record(file, "CPTGPS"), g.schoenflies);
    ASSERT_EQ(open(file), 0);
    EXPECT_EQ(saved(), file);
  }
}

// A file of the older layouts names a group in a way of its own: a symbol the library does not
// know (nothing is said, and no number stands beside it: the number text the file holds gives
// one), a rhombohedral group in either of its settings (the symbol alone names the
// rhombohedral one by the default convention, as the space-group dialog reads it), a symbol
// with its other forms.
TEST_F(GroupFields, AnOlderLayoutsSymbolGivesWhatItLacks) {
  const std::string owin = filecontents(strdata + "nacl_owin.str");
  const std::string oruniv = filecontents(strdata + "nacl_oruniv_4.95.str");
  const std::string oruniv409 = filecontents(strdata + "nacl_oruniv_4.09.str");
  // Row 5 of the previous layout: trigonal axes, rhombohedral (its seventh value) or not.
  const std::string trigonal = " 0 4 0 1 1 2 1 1 0 2", hexagonal = " 0 6 0 1 1 2 0 1 0 2";
  struct Case {
    const char* what;
    std::string file;
    Group group;
  };
  const Case cases[] = {
      {"OWIN, a symbol the library does not know", edited(owin, {{16, " m-3m Oh F Qq9"}}),
       {"Qq9", "", "", 0, "", ""}},
      {"previous layout with its number text, a symbol the library does not know",
       edited(oruniv, {{24, "m-3m  Oh    F Qq9"}}), {"Qq9", "-F 4 2 3", "225", 225, "m-3m", "Oh"}},
      {"previous layout, no symbol at all", edited(oruniv409, {{24, "            F"}}), {"", "", "", 0, "", ""}},
      {"R 3 on rhombohedral axes",
       edited(oruniv409, {{6, trigonal}, {23, " 5.64 5.64 5.64 80.0 80.0 80.0"}, {24, "3     C3    R R 3"}}),
       {"R 3", "P 3*", "146:R", 146, "3", "C3"}},
      {"R 3 in its hexagonal setting",
       edited(oruniv409, {{6, hexagonal}, {23, " 5.64 5.64 7.0 90.0 90.0 120.0"}, {24, "3     C3    R R 3:H"}}),
       {"R 3:H", "R 3", "146:H", 146, "3", "C3"}},
      {"a symbol with its other forms", edited(oruniv409, {{24, "m-3m  Oh    F F m -3 m = Fm-3m"}}),
       {"F m -3 m = Fm-3m", "-F 4 2 3", "225", 225, "m-3m", "Oh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ui.clear();
    ASSERT_EQ(open(c.file), 0);
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    expectgroup(c.group);
  }
}

// A file of the current layout holds every field of its group; one that lacks a record (a
// file mended by hand) takes that field from its symbol, and saves as the whole file does.
TEST_F(GroupFields, AFileWithoutARecordOfItsGroupTakesItFromItsSymbol) {
  const std::string example = filecontents(naclfile);
  ASSERT_EQ(open(example), 0);
  const std::string whole = saved();
  const std::vector<std::string> lacking[] = {
      {"HALL"}, {"CNSPG"}, {"CPTGPI", "CPTGPS"}, {"SYMI", "HALL", "CNSPG", "CPTGPI", "CPTGPS"},
  };
  for (const std::vector<std::string>& dropped : lacking) {
    SCOPED_TRACE(dropped.front() + " and " + std::to_string(dropped.size() - 1) + " more left out");
    calctest::freshstructure();
    ui.clear();
    ASSERT_EQ(open(edited(example, {}, dropped)), 0);
    expectgroup({"F m -3 m", "-F 4 2 3", "225", 225, "m-3m", "Oh"});
    if (dropped.front() != "SYMI") {
      EXPECT_EQ(saved(), whole);
    }
  }
  // Without a symbol either: the defaults, P1 in every field.
  calctest::freshstructure();
  ASSERT_EQ(open(edited(example, {}, {"SYMI", "CSPGP", "HALL", "CNSPG", "CPTGPI", "CPTGPS"})), 0);
  expectgroup({"P1", "P 1", "1", 1, "1", "C1"});
  EXPECT_EQ(bc.lattice, Lattice::primitive);
  EXPECT_EQ(bc.latletter, 'P');
}

}  // namespace groupfields
