// The ICSD filter and its readers: layout detection, the entry list and choice, each layout's
// two-entry fixture (grossular and KMnF3, copied from their ICSD CIF exports and checked
// against gemmi), the shared rules and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/icsd.h"
#include "import/impformats.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "tests/import/readerfixture.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using Icsd = ReaderTest;

// A bad line's message, which names the line it was first met on.
bool sawfault(const ScriptedUi& ui, const std::string& text) {
  // rfind with position 0 can match at the start alone, so this is a test for a prefix. What
  // follows " - line: " is not compared, neither the line nor a count of further bad lines.
  for (const auto& m : ui.shown)
    if (m.text.rfind(text + " - line: ", 0) == 0) return true;
  return false;
}

std::string icsdfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/icsd/" + name; }

// The four entries of the import list.
bool retrieve(int noask) { return allicsd(noask, 6); }
// The second argument is the code of the import list, the same numbers that ThroughTheImportList
// passes to switchimport. The layout is not settled by it: the tests below read files of one
// layout through the function of another.
bool cansnd(int noask) { return allicsd(noask, 7); }
bool original(int noask) { return allicsd(noask, 8); }
bool findit(int noask) { return allicsd(noask, 19); }

// The thermal type and first coefficient of input atom i; an atom nothing was handed for
// keeps the type the back end gives every atom (7) without a thermal record.
int tftype(int i) { return elip ? elip[i].tftype : 7; }
double coef0(int i) { return elip ? elip[i].coef[0] : 0.0; }

// What gemmi reads from the two CIF exports (tools/gen_icsd_oracle.py).
struct IcsdOracle {
  // labels and xyz run in parallel, in the order of the atom rows, which the checks take to be the
  // order of the input atoms. aniso goes by label, and an atom without anisotropic factors has no
  // key there.
  struct Entry {
    double cell[6];
    int sgno = 0, ucatoms = 0;
    std::vector<std::string> labels;
    std::vector<std::vector<double>> xyz;
    std::map<std::string, std::vector<double>> aniso;
  };
  std::map<int, Entry> entries;
  // Each row starts with its kind and the collection code, and the code picks the entry, which the
  // first row naming it creates. If the file cannot be opened the map stays empty, and entries.at
  // in checkentry then throws.
  IcsdOracle() {
    std::ifstream in(icsdfile("gemmi.tsv"));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream s(line);
      std::string row;
      int code = 0;
      s >> row >> code;
      Entry& e = entries[code];
      if (row == "cell") {
        // Six cell values come first, then the space group number and the count of atoms in the
        // unit cell.
        for (double& v : e.cell) s >> v;
        s >> e.sgno >> e.ucatoms;
      } else if (row == "atom") {
        std::string label;
        std::vector<double> v(3);
        s >> label >> v[0] >> v[1] >> v[2];
        e.labels.push_back(label);
        e.xyz.push_back(v);
      } else if (row == "aniso") {
        std::string label;
        std::vector<double> v(6);
        s >> label;
        for (double& u : v) s >> u;
        e.aniso[label] = v;
      }
    }
  }
};

struct Layout {
  const char* file;
  bool (*reader)(int);
  const char* names[2];  // the entry list
};

class IcsdLayouts : public Icsd {
 protected:
  // Reads one entry of a two-entry file and compares it with the oracle: names in the chooser,
  // cell, space group, atoms, anisotropic factors and, after atomin, the atoms in the cell. `pick`
  // is the place in the list counted from one and `code` the entry's key in the oracle; the two
  // must belong together. An empty path means the fixture itself. A failed ASSERT returns from
  // this helper alone, so the calling loop goes on with its next case.
  void checkentry(const Layout& l, int pick, int code, const std::string& path = "") {
    // Static, so the table is read on the first call and shared by the later ones.
    static const IcsdOracle oracle;
    const IcsdOracle::Entry& want = oracle.entries.at(code);
    UiHooks hooks = uihooks();
    hooks.choosedataset = DataSetChoice::answer;
    ScopedUiHooks scoped(hooks);
    DataSetChoice::chosen = pick;
    DataSetChoice::opened = 0;
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readfile(l.reader, path.empty() ? icsdfile(l.file) : path));
    EXPECT_EQ(DataSetChoice::opened, 1);
    EXPECT_EQ(getxdatnam(1), l.names[0]);
    EXPECT_EQ(getxdatnam(2), l.names[1]);
    EXPECT_EQ(limpfile, nullptr);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], want.cell[k], 1e-9);
      EXPECT_NEAR(bc.cellang[k], want.cell[k + 3], 1e-9);
    }
    EXPECT_EQ(bc.sgno, want.sgno);
    // An ASSERT, since the loop below indexes the oracle's vectors up to bc.natom.
    ASSERT_EQ(bc.natom, static_cast<int>(want.labels.size()));
    for (int i = 0; i < bc.natom; ++i) {
      EXPECT_EQ(label(i), want.labels[i]);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], want.xyz[i][k], 1e-9) << label(i);
      const auto u = want.aniso.find(want.labels[i]);
      // An atom without anisotropic factors in the oracle is compared by label and coordinates
      // alone; its isotropic values are left to IsotropicFactorsAndTitle.
      if (u == want.aniso.end()) continue;
      ASSERT_NE(elip, nullptr);
      EXPECT_EQ(elip[i].tftype, 8);
      for (int k = 0; k < 6; ++k) EXPECT_NEAR(elip[i].coef[k], u->second[k], 1e-12);
    }
    atomin();
    EXPECT_EQ(bc.nucellat, want.ucatoms);
  }
};

// two.ori goes through cansnd and two.cry through original, so these rows pass only if the reader
// follows the file's contents and not the entry of the import list. The listed names are cut:
// "Potassium manganese trif" is 24 characters of the full "Potassium manganese trifluoride", which
// IsotropicFactorsAndTitle finds whole in the title.
const Layout layouts[] = {
    {"two.ret", retrieve, {"86350 Grossular", "59959 Potassium manganese trif"}},
    {"two.www", findit, {"86350 Grossular", "59959 Potassium manganese trif"}},
    {"two.ori", cansnd, {"86350 Grossular", "59959 Potassium manganese trif"}},
    {"two.cry", original, {"86350 Grossular", "59959 Potassium Manganese Tr"}},
    // The chemical name ends the search for a name.
    {"two.fnd", retrieve, {"86350 Tricalcium Dialuminium T", "59959 Potassium Manganese Trif"}},
};

// The second entry is reached only by getting past the first, and the first must stop where the
// second begins, so both picks are made for each layout.
TEST_F(IcsdLayouts, EachEntryAlone) {
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.file);
    checkentry(l, 1, 86350);
    checkentry(l, 2, 59959);
  }
}

// Lines of any length: every line of each fixture made 300 characters longer with blanks.
TEST_F(IcsdLayouts, LongLinesReadTheSame) {
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.file);
    std::ifstream in(icsdfile(l.file));
    std::string line, text;
    while (std::getline(in, line)) text += line + std::string(300, ' ') + "\n";
    // The blanks are added at the ends, so the columns of the data do not move and the
    // expectations of EachEntryAlone hold unchanged.
    const std::string path = dir.file(std::string("long-") + l.file);
    imptest::writefile(path, text);
    checkentry(l, 1, 86350, path);
    checkentry(l, 2, 59959, path);
  }
}

// Seeded bytes after a layout's first records: a message or an entry, never an overrun, and
// the structure before a failed import comes back.
TEST_F(Icsd, SeededBytes) {
  UiHooks hooks = uihooks();
  // Takes the last entry listed, whatever number of markers the bytes happen to form.
  hooks.choosedataset = [] { return wxgen.ndatasets; };
  ScopedUiHooks scoped(hooks);
  // One head for each of the five kinds that IcsdMarkers tells apart. Each ends inside an atom
  // table, most of them in the middle of an atom line, so the random bytes meet the table's reader
  // at once.
  const char* heads[] = {
      " COL  ICSD Collection Code 1\n PARM\n      ",
      " COL  ICSD Collection Code 1 DATE=1\n PARM\n      Fe    1 ",
      " **** COLL ICSD CODE 1\n At  No\n Fe    1 ",
      "ID: 1\nCE: A=4 SYS=C\n   Z=1\nAT COORDS:\n           Fe1   ",
      "*data for ICSD #1\nColl Code 1\nAtom  # OX ITF(B)\n Fe 1 ",
  };
  // A fixed seed, so a failing round comes back on the next run. One generator serves all the
  // rounds: adding a head or changing the length shifts the bytes of the rounds after it.
  std::mt19937 random(45);
  std::uniform_int_distribution<int> byte(0, 255);
  for (const char* head : heads) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE(std::string(head).substr(0, 12) + " round " + std::to_string(round));
      std::string text = head;
      for (int k = 0; k < 4096; ++k) {
        // Out of 256 values, 24 give a line end, 40 a blank, 36 a digit and 10 an opening bracket;
        // the other 146 go in as they are. 70, for instance, becomes the digit 0. The zero byte
        // cannot occur, since 0 falls in the first range.
        const int b = byte(random);
        // Plenty of line ends, blanks, digits and the letters of the tags.
        text += b < 24 ? '\n' : b < 64 ? ' ' : b < 100 ? static_cast<char>('0' + b % 10) : b < 110 ? '(' : static_cast<char>(b);
      }
      calctest::freshstructure();
      ui.clear();
      // Either result is accepted. A refused import has to be abandoned here, because the two
      // checks below ask that neither an open file nor a pending import is left.
      if (!readtext(retrieve, text, "seeded.ret")) abandonimport();
      EXPECT_EQ(limpfile, nullptr);
      EXPECT_FALSE(importpending());
    }
  }
}

TEST_F(Icsd, IsotropicFactorsAndTitle) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 2;
  struct Case {
    const char* file;
    const char* title;
  } cases[] = {{"two.ret", "Potassium manganese trifluoride"},
               {"two.www", "Potassium manganese trifluoride"},
               {"two.ori", "Potassium manganese trifluoride"},
               {"two.fnd", "Potassium Manganese Trifluoride"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(readfile(retrieve, icsdfile(c.file)));
    EXPECT_STREQ(wxgen.title, c.title);
    ASSERT_EQ(bc.natom, 3);
    ASSERT_NE(elip, nullptr);
    // Type 6 goes with a B value; a U value gives type 10, as RetrieveFactorKinds shows.
    EXPECT_EQ(elip[1].tftype, 6);
    EXPECT_DOUBLE_EQ(elip[1].coef[0], 0.01619);
    EXPECT_EQ(elip[2].tftype, 6);  // "B=" and its value apart
    EXPECT_DOUBLE_EQ(elip[2].coef[0], 0.00631);
  }
  // Now the first entry. The chooser lists it in two.fnd by its chemical name (see the table of
  // layouts), yet the title must be the mineral name, so the two names are found separately.
  DataSetChoice::chosen = 1;
  for (const char* file : {"two.ret", "two.fnd"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(readfile(retrieve, icsdfile(file)));
    EXPECT_STREQ(wxgen.title, "Grossular");  // the mineral name wins over the name
  }
}

// DATE= on the line separates WEB from RETRIEVE, and the word ICSD may be absent. The blank before
// COL is required: without it the same text is no marker. Case is ignored for COL and *data, but
// not for the text within the **** line.
TEST(IcsdMarkers, KindAndCode) {
  struct Case {
    const char* line;
    int kind, code;
  } cases[] = {
      {" COL  ICSD Collection Code 1234  DATE=2003-04-01", icsd::WEB, 1234},
      {" COL  ICSD Collection Code 1234", icsd::RETRIEVE, 1234},
      {" COL  Collection Code 1234", icsd::RETRIEVE, 1234},
      {" col  collection code 77", icsd::RETRIEVE, 77},
      {"ID: 1234", icsd::CANSND, 1234},
      {" **** COLL ICSD CODE 1234", icsd::ORIGINAL, 1234},
      {" **** coll ICSD CODE 1234", icsd::NOVARIANT, 0},  // a contained text keeps its case
      {"*data for ICSD #1234", icsd::FINDIT, 1234},
      {"*DATA FOR ICSD #1234", icsd::FINDIT, 1234},
      {"COL  ICSD Collection Code 1234", icsd::NOVARIANT, 0},
      {"", icsd::NOVARIANT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The lines that are no marker expect 0 as well, so the code must not be changed to anything
    // else for them.
    int code = 0;
    EXPECT_EQ(icsd::markerkind(c.line, code), c.kind);
    EXPECT_EQ(code, c.code);
  }
}

// A deviation in brackets is dropped, as in 0.0356(4), but a bracket with nothing before it is no
// number. Thirds and sixths are expected with twelve decimals.
TEST(IcsdFractions, TableAndNumbers) {
  struct Case {
    const char* item;
    bool ok;
    double value;
  } cases[] = {
      {"1/3(2)", true, 0.333333333333}, {"5/6", true, 0.833333333333}, {"2/3", true, 0.666666666667},
      {"0.0356(4)", true, 0.0356},      {"1/8", true, 0.125},          {"7/8", true, 0.875},
      {"-0.25", true, -0.25},           {"0", true, 0.0},              {"x", false, 0},
      {"(3)", false, 0},                {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // None of the expected values is -9, so a call that reports success without storing anything
    // fails the comparison.
    double v = -9;
    EXPECT_EQ(icsd::fraction(c.item, v), c.ok);
    if (c.ok) {
      EXPECT_EQ(v, c.value);  // the table's values exactly, not the quotients
    }
  }
}

// The hook below captures nothing and so writes here. The vector outlives the test, which is why
// the test empties it before reading.
std::vector<int> cursor;

TEST_F(Icsd, NoMarker) {
  UiHooks hooks = uihooks();
  hooks.setwatch = [](int on) { cursor.push_back(on); };
  ScopedUiHooks scoped(hooks);
  cursor.clear();
  EXPECT_FALSE(readtext(retrieve, "data_x\n_cell_length_a 4\n", "x.ret"));
  EXPECT_TRUE(ui.sawText("ICSD file type not identified"));
  EXPECT_EQ(limpfile, nullptr);
  // front and back are undefined on an empty vector, so the test has to stop here if the hook was
  // not called.
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(cursor.front(), 1);
  EXPECT_EQ(cursor.back(), 0);  // the arrow again
}

// One RETRIEVE entry of `body` lines after its marker and cell.
std::string retentry(const std::string& body, int code = 1234) {
  // The marker has no DATE=, so the entry is of the RETRIEVE kind. The cell is cubic with an edge
  // of 4.0, and the chooser lists the entry as its code and "Test", such as "1234 Test".
  return " COL  ICSD Collection Code " + std::to_string(code) +
         "\n NAME Test\n CELL a=4.0 b=4.0 c=4.0 A=90. B=90. G=90.\n SGR  P m -3 m\n" + body;
}

// The heading of the TF table gives the kind of the anisotropic factors, and a heading without one
// counts as beta, type 0. For the isotropic line, a capital B before the sign gives type 6; U and
// the small b are both expected as type 10. The value may stand apart from its sign, as in "b=
// 0.5".
TEST_F(Icsd, RetrieveFactorKinds) {
  struct Case {
    const char* header;
    int kind;
  } cases[] = {{"U11", 8}, {"B11", 4}, {"beta11", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const std::string text = retentry(" PARM Atom__No OxStat\n      Fe   1  2.0 1a 0 0 0 1.\n TF   Atom__No " +
                                      std::string(c.header) + "\n      Fe   1  0.01 0.02 0.03 0 0 0\n");
    ASSERT_TRUE(readtext(retrieve, text, "k.ret"));
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.kind);
    EXPECT_DOUBLE_EQ(elip[0].coef[2], 0.03);
  }
  struct Iso {
    const char* line;
    int kind;
    double value;
  } isos[] = {{" ITF  Fe   1 B=0.45", 6, 0.45}, {" ITF  Fe   1 U=0.012", 10, 0.012},
              {" ITF  Fe   1 b= 0.5", 10, 0.5}, {" ITF  Fe   1 B=x", 7, 0}};
  for (const Iso& c : isos) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(readtext(retrieve, retentry(" PARM\n      Fe   1  2.0 1a 0 0 0\n" + std::string(c.line) + "\n"), "i.ret"));
    EXPECT_EQ(tftype(0), c.kind);  // a value that does not read hands nothing over
    EXPECT_DOUBLE_EQ(coef0(0), c.value);
  }
}

TEST_F(Icsd, ManyBadLinesGiveOneMessage) {
  std::string parm = " PARM\n";
  // Thirty lines fail on the same x coordinate and the line after them is good. That one atom must
  // still be read, and the thirty failures are gathered into one message with their number.
  for (int i = 0; i < 30; ++i) parm += "      Fe   1  2.0 1a x 0 0 1.\n";
  parm += "      O    1  2.0 1a 0.5 0 0 1.\n";
  ASSERT_TRUE(readtext(retrieve, retentry(parm), "d.ret"));
  EXPECT_EQ(bc.natom, 1);
  std::vector<std::string> told;
  for (const auto& m : ui.shown)
    if (m.text.find("Error reading fractional coordinate line") == 0) told.push_back(m.text);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(" - line: "), std::string::npos);
  EXPECT_NE(told[0].find(" (30 lines)"), std::string::npos);
}

// `message` is null where no message is looked for, and `cell` tells whether the CELL line reads.
// A damaged line costs that line and not the import: all the cases return true with one atom. The
// first case has six items on its CELL line, the word and five values, where the sixth value is
// missing.
TEST_F(Icsd, RetrieveDamagedLines) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
    int atoms;
    bool cell;
  } cases[] = {
      {"six CELL items", " COL  Collection Code 5\n CELL a=4 b=4 c=4 A=90 B=90\n PARM\n      Fe 1 2 1a 0 0 0\n",
       "Error reading CELL line", 1, false},
      {"bad cell value", " COL  Collection Code 5\n CELL a=4 b=x c=4 A=90 B=90 G=90\n PARM\n      Fe 1 2 1a 0 0 0\n",
       "Error reading cell parameter", 1, false},
      {"coordinate x", retentry(" PARM\n      Fe   1  2.0 1a x 0 0 1.\n      O    1  2.0 1a 0.5 0 0\n"),
       "Error reading fractional coordinate line", 1, true},
      {"six atom items", retentry(" PARM\n      Fe   1  2.0 1a 0 0\n      O    1  2.0 1a 0.5 0 0\n"), nullptr, 1, true},
      {"ITF of three items", retentry(" PARM\n      Fe   1  2.0 1a 0 0 0\n ITF  Fe 1\n"), "Error reading ITF line", 1,
       true},
      {"300-character line", retentry(" PARM\n      Fe   1  2.0 1a 0 0 0 1." + std::string(300, ' ') + "9\n"),
       nullptr, 1, true},
      {"25-character items", retentry(" PARM\n      " + std::string(25, 'F') + " 1 2.0 1a 0 0 0 1.\n"), nullptr, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ui.clear();
    EXPECT_TRUE(readtext(retrieve, c.text, "d.ret"));
    if (c.message) {
      EXPECT_TRUE(sawfault(ui, c.message));
    }
    EXPECT_EQ(bc.natom, c.atoms);
    if (c.cell) {
      EXPECT_DOUBLE_EQ(bc.cellabc[0], 4.0);
    } else {
      // No cell line that reads: the back end falls back to unit axes.
      EXPECT_TRUE(ui.sawText("Unit-cell not found - Cartesian axes will be used"));
    }
  }
  // Looks at the structure left by the last case of the table, whose element name of 25 letters is
  // cut to a label of seven. A case added after it would break this check.
  EXPECT_EQ(label(0), std::string(7, 'F'));
}

TEST_F(Icsd, EntryWithoutAtomsKeepsTheStructureBefore) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 1;
  ASSERT_TRUE(readfile(retrieve, icsdfile("two.ret")));
  // This structure of four atoms in space group 230 is the one that must be found again after the
  // failed read below.
  ASSERT_EQ(bc.natom, 4);
  ui.clear();
  // The second entry has no atoms; the first is chosen by code, so a file whose chosen entry
  // lost its atom block ends without atoms.
  EXPECT_FALSE(readtext(retrieve, retentry(" REM none\n", 1) + retentry(" PARM\n      Fe 1 2 1a 0 0 0\n", 2), "n.ret"));
  EXPECT_TRUE(ui.sawText(noatoms("n.ret")));
  // The restored structure is compared after this call, which ends the failed import; the message
  // is checked before it.
  abandonimport();
  EXPECT_EQ(bc.natom, 4);
  EXPECT_EQ(bc.sgno, 230);
}

TEST_F(Icsd, ChooserCancelledAndSingleEntry) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  // A choice of 0 is a cancelled chooser: the read fails, with the file already closed before the
  // import is abandoned.
  DataSetChoice::chosen = 0;
  DataSetChoice::opened = 0;
  EXPECT_FALSE(readfile(retrieve, icsdfile("two.ret")));
  EXPECT_EQ(DataSetChoice::opened, 1);
  EXPECT_EQ(limpfile, nullptr);
  abandonimport();

  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(findit, retentry(" PARM\n      Fe 1 2 1a 0 0 0\n"), "one.fnd"));
  // A single entry is read without asking, but its name still goes into the list. The text is of
  // the RETRIEVE kind although it comes in through findit.
  EXPECT_EQ(DataSetChoice::opened, 0);
  EXPECT_EQ(bc.natom, 1);
  EXPECT_EQ(getxdatnam(1), "1234 Test");
}

// Entry i gets the x coordinate "0." followed by i, so entry 25 has 0.25. The hundredth is the
// last one kept and must still be readable; the fifty after it give one message between them.
TEST_F(Icsd, ManyEntries) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  std::string text;
  for (int i = 1; i <= 150; ++i) text += retentry(" PARM\n      Fe   1  2.0 1a 0." + std::to_string(i) + " 0 0\n", i);
  DataSetChoice::chosen = 100;
  ASSERT_TRUE(readtext(retrieve, text, "many.ret"));
  int said = 0;
  for (const auto& s : ui.shown) said += s.text == "More than 100 data sets: remainder ignored";
  EXPECT_EQ(said, 1);
  EXPECT_EQ(wxgen.ndatasets, 100);
  EXPECT_EQ(getxdatnam(100), "100 Test");
  ASSERT_EQ(bc.natom, 1);
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], 0.1);  // "0.100"
}

// A marker among the lines searched for the previous entry's name is still an entry.
TEST_F(Icsd, ShortEntriesAllListed) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  // The first entry has no NAME line, so the search for its name runs into the second marker. The
  // first is then listed with its code and a blank alone, "1 ", and the second must not be lost.
  const std::string text = " COL  Collection Code 1\n PARM\n      Fe 1 2 1a 0 0 0\n COL  Collection Code 2\n NAME Two\n"
                           " PARM\n      O 1 2 1a 0.5 0 0\n";
  DataSetChoice::chosen = 2;
  ASSERT_TRUE(readtext(retrieve, text, "short.ret"));
  EXPECT_EQ(getxdatnam(1), "1 ");
  EXPECT_EQ(getxdatnam(2), "2 Two");
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(label(0), "O1");
}

// FINDIT entries: one of `body` lines after its marker, cell and symbol.
std::string fndentry(const std::string& body, int code = 1234) {
  // The atom table is not part of this head, so `body` has to bring it, with any operators placed
  // before it, as FinditOperators does.
  return "*data for ICSD #" + std::to_string(code) + "\nColl Code   " + std::to_string(code) +
         "\nChem Name   Test\nSpace Group P m -3 m\nUnit Cell   4.0 4.0 4.0 90. 90. 90.\n" + body;
}
// The heading decides how the last column is read: ITF(U) makes the 0.01 a type 10 factor. The row
// reads Fe, 1, site 1 a, three coordinates, occupancy, H and the factor.
const char* fndatoms = "Atom  #     SITE  x      y      z      SOF H  ITF(U)\n Fe 1  1 a  0 0 0 1. 0 0.01\n*end\n";

// A RETRIEVE entry is followed by a FINDIT entry. Both are listed, the conflict is told once, and
// the chosen entry is read by its own layout: the iron atom and its U value can come from the
// second entry alone.
TEST_F(Icsd, ConflictingFileTypes) {
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 2;
  const std::string text = retentry(" PARM\n      O 1 2 1a 0.5 0 0\n", 1) + fndentry(fndatoms, 2);
  ASSERT_TRUE(readtext(retrieve, text, "mixed.ret"));
  int said = 0;
  for (const auto& m : ui.shown) said += m.text == "Conflicting file types";
  EXPECT_EQ(said, 1);
  EXPECT_EQ(getxdatnam(1), "1 Test");
  EXPECT_EQ(getxdatnam(2), "2 Test");
  ASSERT_EQ(bc.natom, 1);  // read by the FINDIT reader
  EXPECT_EQ(label(0), "Fe1");
  ASSERT_NE(elip, nullptr);
  EXPECT_EQ(elip[0].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.01);
}

// First the fixture, whose 96 operators all have to be taken, then an entry built from the same
// operator lines with two more added at their end. The count must stay at 96.
TEST_F(Icsd, FinditOperators) {
  wxgen.checkxyz = 1;
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 1;
  ASSERT_TRUE(readfile(findit, icsdfile("two.fnd")));
  EXPECT_EQ(bc.nsymop, 96);
  EXPECT_EQ(bc.natom, 4);

  // A 97th continuation line and the one after it are no operators; the caption after them
  // is read.
  std::ifstream in(icsdfile("two.fnd"));
  std::string line, ops;
  bool record = false;
  while (std::getline(in, line)) {
    // Collects the lines from "Symmetry" on, for as long as each next line starts with twelve
    // blanks. Any other line ends the run until "Symmetry" is met again.
    record = line.rfind("Symmetry", 0) == 0 || (record && line.rfind("            ", 0) == 0);
    if (record) ops += line + "\n";
  }
  // The two added shifts use thirds so that they can be recognised: if either were taken, "/3"
  // would show up in an operator below.
  ops += std::string(25, ' ') + "x+1/3, y, z\n" + std::string(25, ' ') + "x+2/3, y, z\n";
  ASSERT_TRUE(readtext(findit, fndentry(ops + fndatoms), "ops.fnd"));
  ASSERT_EQ(bc.nsymop, 96);
  for (const std::string& op : imptest::operators()) EXPECT_EQ(op.find("/3"), std::string::npos) << op;
  // The atom table stands right behind the two surplus lines, so finding the atom shows that
  // skipping them did not swallow its heading.
  EXPECT_EQ(bc.natom, 1);
}

// The third heading of the factor table gives the kind. An unknown one, Q11, brings a message, yet
// its values are still handed over as type 0. The atom table has already given Fe1 an isotropic U,
// which the anisotropic line must replace.
TEST_F(Icsd, FinditFactorKinds) {
  struct Case {
    const char* third;
    int kind;
    bool message;
  } cases[] = {{"U11", 8, false}, {"B11", 4, false}, {"Beta11", 0, false}, {"Q11", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    ui.clear();
    const std::string text = fndentry(std::string(fndatoms) + "Lbl  Type  " + c.third +
                                      "\nFe1  Fe    0.011(2)    0.012       0.013\n*end\n");
    ASSERT_TRUE(readtext(findit, text, "k.fnd"));
    EXPECT_EQ(ui.sawText("Unknown anisotropic temperature factor type"), c.message);
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.kind);
    // The factor line has three values, so the last three coefficients are expected as zero, and
    // the deviation in 0.011(2) is dropped.
    const double coef[6] = {0.011, 0.012, 0.013, 0, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(elip[0].coef[k], coef[k]);
  }
  // Three factor lines of no atom: the warning and its last word, then nothing.
  ui.clear();
  const std::string text = fndentry(std::string(fndatoms) +
                                    "Lbl  Type  U11\nZn1  Zn  0.01\nZn2  Zn  0.01\nZn3  Zn  0.01\n*end\n");
  ASSERT_TRUE(readtext(findit, text, "n.fnd"));
  int said = 0;
  for (const auto& m : ui.shown) said += m.text.rfind("Temperature factor atom label not identified", 0) == 0;
  EXPECT_EQ(said, 2);
}

// The heading sets the items a row needs. With an OX column that is eight up to z: element,
// number, oxidation state, two for the site and three coordinates. The row "Fe 1 +2 1 a 0 0" has
// seven and is refused, though seven are enough without OX. An ITF without its letter, or a row
// that ends before its factor, gives the atom no thermal record.
TEST_F(Icsd, FinditAtomTables) {
  struct Case {
    const char* what;
    std::string table;
    int atoms, kind;
    double value;
    const char* message;
  } cases[] = {
      {"ITF(B)", "Atom  #     SITE  x y z SOF H ITF(B)\n Fe 1 1 a 0 0 0 1. 0 0.45\n*end\n", 1, 6, 0.45, nullptr},
      {"no isotropic kind", "Atom  #     SITE  x y z SOF H ITF\n Fe 1 1 a 0 0 0 1. 0 0.45\n*end\n", 1, 7, 0, nullptr},
      {"without its last item", "Atom  #     SITE  x y z SOF H ITF(B)\n Fe 1 1 a 0 0 0 1. 0\n*end\n", 1, 7, 0,
       nullptr},
      {"OX column", "Atom  # OX  SITE  x y z SOF H ITF(U)\n Fe 1 +2 1 a 0 0 0 1. 0 0.02\n*end\n", 1, 10, 0.02,
       nullptr},
      {"OX with seven items", "Atom  # OX  SITE  x y z\n Fe 1 +2 1 a 0 0\n*end\n", 0, 0, 0, "Error reading PARM line"},
      {"coordinate x", "Atom  #     SITE  x y z\n Fe 1 1 a x 0 0\n O 1 1 a 0 0 0\n*end\n", 1, 7, 0,
       "Error reading fractional coordinate line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    const bool ok = readtext(findit, fndentry(c.table), "a.fnd");
    EXPECT_EQ(ok, c.atoms > 0);
    if (c.message) {
      EXPECT_TRUE(sawfault(ui, c.message));
    }
    // A table without a usable row makes the read fail, so there is no atom 0 to look at and the
    // import is abandoned before the next case.
    if (c.atoms == 0) {
      abandonimport();
      continue;
    }
    ASSERT_EQ(bc.natom, c.atoms);
    EXPECT_EQ(tftype(0), c.kind);
    EXPECT_DOUBLE_EQ(coef0(0), c.value);
  }
}

// A CAN/SND entry with the cell line `ce` (and its continuation).
std::string canentry(const std::string& ce, const std::string& tail = "") {
  // `ce` must contain the line after CE: as well. The reader takes that line as part of the cell,
  // and without it the AT COORDS heading would be used up, as the end of CansndTables shows.
  return "ID: 77\nNA: Test\n" + ce + "AT COORDS:\n           Fe1   0.1      0.2      0.3\n" + tail + "---\n";
}

// The crystal system fills in what the line leaves out: A=5.431 with SYS=C gives three equal edges
// and right angles, and A=5.0 with ALPHA=80.0 gives three edges of 5 and three angles of 80. The R
// or H at the end of a rhombohedral symbol chooses the axes and is not kept: R-3mR and R-3mH both
// become R-3m. For the tetragonal case, the unreadable B takes the value of A.
TEST_F(Icsd, CansndCells) {
  struct Case {
    const char* what;
    std::string text;
    int axtype;
    const char* symbol;
    double cell[6];
    int rhombaxes;  // the structure's: 1 rhombohedral axes; -1 not looked at
  } cases[] = {
      {"rhombohedral", canentry("CE: A=5.0 ALPHA=80.0 SYS=R SPGR=R-3mR\n   Z=1\n"), 4, "R-3m", {5, 5, 5, 80, 80, 80}, 1},
      {"hexagonal axes", canentry("CE: A=5.0 C=12.0 SYS=R SPGR=R-3mH\n   Z=3\n"), 4, "R-3m", {5, 5, 12, 90, 90, 120}, 0},
      {"cubic", canentry("CE: A=5.431(2) SYS=C SPGR=Fd-3m\n   Z=8\n"), 7, "Fd-3m", {5.431, 5.431, 5.431, 90, 90, 90}, -1},
      {"continued", canentry("CE: A=5.0 B=6.0 C=7.0 SYS=M\n   BETA=100.5 SPGR=P121/c1\n"), 2, "P121/c1",
       {5, 6, 7, 90, 100.5, 90}, -1},
      {"a value that does not read", canentry("CE: A=4.0 B=x C=4.0 SYS=T SPGR=P4/mmm\n   Z=1\n"), 5, "P4/mmm",
       {4, 4, 4, 90, 90, 90}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(readtext(cansnd, c.text, "c.cry"));
    EXPECT_EQ(bc.axtype, c.axtype);
    EXPECT_EQ(std::string(bc.sghm), c.symbol);
    if (c.rhombaxes >= 0) {
      EXPECT_EQ(static_cast<int>(bc.rhombaxes), c.rhombaxes);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(bc.cellabc[k], c.cell[k], 1e-12);
      EXPECT_NEAR(bc.cellang[k], c.cell[k + 3], 1e-12);
    }
    ASSERT_EQ(bc.natom, 1);
    EXPECT_EQ(label(0), "Fe1");
  }
  // The messages are cleared at the start of each case, so this sees those of the last one. The
  // case with the unreadable value has to stay at the end of the table.
  EXPECT_TRUE(sawfault(ui, "Error reading cell parameter"));
}

// The word after the heading gives the kind, and without one the factors count as U, type 8. That
// differs from the RETRIEVE layout, where a missing kind gives type 0.
TEST_F(Icsd, CansndTables) {
  struct Case {
    const char* header;
    int kind;
  } cases[] = {{"ANISOTROPIC TEMPERATURE FACTORS  B", 4}, {"ANISOTROPIC TEMPERATURE FACTORS  BETA", 0},
               {"ANISOTROPIC TEMPERATURE FACTORS  U", 8}, {"ANISOTROPIC TEMPERATURE FACTORS", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const std::string text =
        canentry("CE: A=4.0 SYS=C SPGR=Pm-3m\n   Z=1\n", std::string(c.header) + "\nFe1    0.011(1)       0.012       0.013          0.          0.          0.\n");
    ASSERT_TRUE(readtext(cansnd, text, "t.cry"));
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.kind);
    EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.011);
    EXPECT_DOUBLE_EQ(elip[0].coef[2], 0.013);
  }
  // A field that is no number ends the table.
  ui.clear();
  ASSERT_TRUE(readtext(cansnd, canentry("CE: A=4.0 SYS=C\n   Z=1\n", "ANISOTROPIC TEMPERATURE FACTORS  U\nFe1  x\n"), "e.cry"));
  EXPECT_TRUE(sawfault(ui, "Error reading temp factor"));
  // The failed row hands nothing over, so the atom keeps the default type.
  EXPECT_EQ(tftype(0), 7);

  // A cell line without continuation uses up the next line: here the atom table's header.
  ui.clear();
  EXPECT_FALSE(readtext(cansnd, canentry("CE: A=4.0 SYS=C\n"), "s.cry"));
  EXPECT_TRUE(ui.sawText(noatoms("s.cry")));
  // The refused read leaves an import to be ended, although nothing after it is compared.
  abandonimport();
}

// A REM or RVAL line, an empty line or a line starting with several blanks ends the atom table,
// and isotropic lines may follow. The small "rem" does not end it: with its eight items it is read
// as an atom, which makes two. A fifth item on an isotropic line is ignored, while three are too
// few. A damaged factor line brings a message and leaves the atom without a thermal record.
TEST_F(Icsd, OriginalLines) {
  const std::string head = " **** COLL ICSD CODE 5\n CELL a=4.0 b=4.0 c=4.0 alpha=90. beta=90. gamma=90.\n SGR  P m -3 m\n";
  struct Case {
    const char* what;
    std::string body;
    int atoms, kind;
    double value;
    const char* message;
  } cases[] = {
      {"isotropic B", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n REM\n Fe    1 B= 0.45\n", 1, 6, 0.45, nullptr},
      {"isotropic U", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n RVAL\n Fe    1 u= 0.02\n", 1, 10, 0.02, nullptr},
      {"five items", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n\n Fe    1 B= 0.45 0.99\n", 1, 6, 0.45, nullptr},
      {"three items", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n\n Fe    1 B=\n", 1, 7, 0, "Error reading isotropic tf line"},
      {"lower-case rem", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n rem   2 2.0 1a 0.5 0 0\n", 2, 7, 0, nullptr},
      {"four blanks", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n     text\n", 1, 7, 0, nullptr},
      {"short atom line", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n O     1 2.0 1a 0\n", 1, 7, 0, "Error reading PARM line"},
      {"anisotropic", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n\n Atom No  U11\n Fe   1   0.01(1)   0.02      0.03      0.0       0.0       0.0\n",
       1, 8, 0.01, nullptr},
      {"anisotropic field", " At  No\n Fe    1 2.0 1a 0 0 0 1.\n\n Atom No  U11\n Fe   1   0.01(1)   x         0.03      0.0       0.0       0.0\n",
       1, 7, 0, "Error reading aniso tf line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(readtext(original, head + c.body, "o.ori"));
    if (c.message) {
      EXPECT_TRUE(sawfault(ui, c.message));
    }
    ASSERT_EQ(bc.natom, c.atoms);
    EXPECT_EQ(tftype(0), c.kind);
    EXPECT_DOUBLE_EQ(coef0(0), c.value);
    // This layout spells its angles alpha, beta and gamma where the RETRIEVE entries have A, B and
    // G, so the value also shows that the longer names are read.
    EXPECT_DOUBLE_EQ(bc.cellang[0], 90.0);
  }
}

// DATE= in the marker selects the WEB reader. A line that does not read as a factor brings a
// message but does not end the section: the U value after the empty line must still reach the
// atom.
TEST_F(Icsd, WebIsotropicSection) {
  const std::string text = " COL  ICSD Collection Code 9 DATE=2001\n CELL a=4.0 b=4.0 c=4.0 A=90. B=90. G=90.\n"
                           " PARM\n      Fe    1 2.0 1a 0 0 0 1.\n RVAL 0.05\n REM x\n\n Fe   1 U=0.02\n";
  ASSERT_TRUE(readtext(retrieve, text, "w.www"));
  EXPECT_TRUE(sawfault(ui, "Error reading iso tf line"));
  ASSERT_EQ(bc.natom, 1);
  EXPECT_EQ(elip[0].tftype, 10);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.02);
}

// The four entries of the import list: the code picks the file chooser, the file's markers
// the reader; a file the filter does not know leaves the structure before it.
std::vector<OpenFileRequest> requests;
// Set by the test before each import and handed back by its file chooser hook, so no dialog is
// needed.
std::string chooserpath;

TEST_F(Icsd, ThroughTheImportList) {
  setimportformats();
  UiHooks hooks = uihooks();
  hooks.impgen = [] { return 1; };
  hooks.chooseopenfile = [](const OpenFileRequest& r) {
    requests.push_back(r);
    return chooserpath;
  };
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  struct Case {
    int code;
    const char* title;
    const char* extension;
  } cases[] = {{6, "Import ICSD-RETRIEVE File", "ret"},
               {7, "Import ICSD-CAN/SND File", "cry"},
               {8, "Import ICSD-Original File", "ret"},
               {19, "Import ICSD-FINDIT File", "fnd"}};
  // One FINDIT file serves all four codes. Titles and extensions differ from code to code, but the
  // atoms and space group must come out the same, because the marker picks the reader.
  chooserpath = icsdfile("two.fnd");
  DataSetChoice::chosen = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The list lives outside the test and grows with each call, so without this the count of one
    // would fail from the second code on.
    requests.clear();
    ASSERT_TRUE(switchimport(c.code));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, c.title);
    EXPECT_EQ(requests[0].extension, c.extension);
    EXPECT_EQ(bc.natom, 4);
    EXPECT_EQ(bc.sgno, 230);
    EXPECT_EQ(limpfile, nullptr);
  }
  chooserpath = ORVEX_TESTDATA_DIR "/cif/cod_9008566_Si_diamond_Fd-3m.cif";
  ui.clear();
  // No abandonimport is called here, unlike after a failed readtext: when switchimport returns,
  // the four atoms and space group 230 of the last good import must already be in place.
  EXPECT_FALSE(switchimport(6));
  EXPECT_TRUE(ui.sawText("ICSD file type not identified"));
  EXPECT_EQ(bc.natom, 4);
  EXPECT_EQ(bc.sgno, 230);
}

}  // namespace
