// The FULLPROF .pcr reader: the shared files, phases and the chooser, symmetry given both
// ways, the atom formats with moments and anisotropic factors, and files that end early.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "import/fullprof.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "tests/import/readerfixture.h"
#include "tests/import/rietveldsupport.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::DataSetChoice;
using imptest::ReaderTest;
using Fullprof = ReaderTest;

// The macro has to be a string literal, since the compiler joins it to the literal after it before
// the name is added.
std::string pcrfile(const std::string& name) { return ORVEX_TESTDATA_DIR "/fullprof/" + name; }

// Counts the messages with exactly this text, for checks where it matters how often something was
// said and not just whether it was.
int shown(const ScriptedUi& ui, const std::string& text) {
  int n = 0;
  for (const auto& s : ui.shown) n += s.text == text;
  return n;
}

TEST_F(Fullprof, SharedFiles) {
  // The last atom of each file with its isotropic factor. It comes out right only if the lines of
  // the atoms before it were counted correctly.
  struct Site {
    const char* label;
    double xyz[3], b;
  };
  struct Case {
    const char* file;
    const char* title;
    Site site;
  } cases[] = {
      {"ce1_CeO2_Fm3m.pcr", "CeO2 CSIRO Test 25-143", {"O", {0.25, 0.25, 0.25}, 0.92238}},
      {"pbso4_Pnma_LF.pcr", "PbSO4 D1A(ILL),Rietveld Round Robin, R.J. Hill,JApC 25,589(1992)",
       {"O3", {0.08073, 0.02709, 0.80841}, 0.5}},
  };
  // A copy of the hooks in force with only the chooser exchanged, so the other hooks keep working
  // as the fixture set them.
  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Cell, group number and atom counts come from the oracle's entry for the file. The check of
    // its name stops the test if there is no entry for it, before empty values are compared.
    const imptest::OracleFile o = imptest::oracle(c.file);
    ASSERT_EQ(o.file, c.file);
    calctest::freshstructure();
    ui.clear();
    // The counter is static and keeps its value from one read to the next, so it starts again at 0
    // for each file.
    DataSetChoice::opened = 0;
    ASSERT_TRUE(readfile(qfullp, pcrfile(c.file)));
    EXPECT_EQ(DataSetChoice::opened, 0);  // one phase: no chooser
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_EQ(std::string(wxgen.title), c.title);
    for (int k = 0; k < 3; ++k) {
      // The oracle keeps the six cell values in one array, lengths at 0 to 2 and angles at 3 to 5.
      EXPECT_DOUBLE_EQ(bc.cellabc[k], o.cell[k]);
      EXPECT_DOUBLE_EQ(bc.cellang[k], o.cell[k + 3]);
    }
    EXPECT_EQ(bc.sgno, o.sgno);
    ASSERT_EQ(bc.natom, o.atoms);
    const int last = o.atoms - 1;
    EXPECT_EQ(label(last), c.site.label);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[last].xyz[k], c.site.xyz[k]);
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[last].tftype, 6);
    EXPECT_DOUBLE_EQ(elip[last].coef[0], c.site.b);
    // The number of atoms in the unit cell is compared only after atomin has run on the imported
    // structure.
    atomin();
    EXPECT_EQ(bc.nucellat, o.ucatoms);
  }
  ASSERT_TRUE(readfile(qfullp, pcrfile("ce1_CeO2_Fm3m.pcr")));
  EXPECT_EQ(label(0), "Ce");
  EXPECT_EQ(inat[0].type, 58);
  EXPECT_DOUBLE_EQ(elip[0].coef[0], 0.46072);
}

// A small .pcr of job 0 with the lines every phase has; the phases are appended.
std::string head(int phases, const std::string& title = "COMM hand-made") {
  // The tests below find pieces of this text by exact match, blanks included, and replace them:
  // the job line, the line that begins with 6 0.10 and the last two lines. If a piece is changed
  // here and not there, find returns npos and replace throws std::out_of_range. The number of
  // phases must equal the number of phasetext blocks that the caller appends.
  return title + "\n!Job Npr Nph Nba Nex Nsc Nor Dum Iwg Ilo Ias Res Ste Nre Cry Uni Cor Opt Aut\n" +
         "   0   5   " + std::to_string(phases) + "   0   0   0   0   0   0   0   0   0   0   0   0   0   0   1   1\n" +
         "   0   2   1   0   1   0   4   0   0   1   0   1   1   1   2   0   0\n"
         " 1.540560 1.544330 1.0 25.000 15.0000 0.9100 0.0000 30.00 0.0000 0.0000\n"
         "  6  0.10  1.00  1.00  1.00  1.00     25.0000   0.025000   143.0000   0.000   0.000\n"
         "      20    !Number of refined parameters\n"
         "  0.02573   11.0  0.00000    0.0  0.00000    0.0 0.000000    0.00   0\n"
         "      24.538     -17.709       6.313      -0.604       0.000       0.000\n"
         "       21.00       31.00       41.00       51.00        0.00        0.00\n";
}

// What phasetext writes for one phase. The defaults make a complete tetragonal phase apart from
// its atoms, so a test sets only what it is about.
struct Phase {
  std::string name = "phase";
  // These go to the columns Jbt and Isy of the phase line. A symmode other than 0 also makes
  // phasetext write the operator count and the operators.
  int format = 0, symmode = 0;
  std::string symbol = "P 4/m m m", cell = "4.0 4.0 8.0 90.0 90.0 90.0";
  std::string pad = "                  ";  // between the symbol and its marker
  std::vector<std::string> ops;     // lines 11.32
  std::vector<std::string> atoms;   // lines 11.41 with their follow-on lines
};

// The atom count on the phase line is the size of atoms, so each entry has to be one whole atom
// with its follow-on lines. Splitting an atom over two entries would make the count too high.
std::string phasetext(const Phase& p) {
  std::string s = "  " + p.name + "\n!Nat Dis Ang Pr1 Pr2 Pr3 Jbt Irf Isy Str Furth       ATZ    Nvk Npr More\n";
  s += "   " + std::to_string(p.atoms.size()) + "   0   0 1.0 1.0 1.0   " + std::to_string(p.format) + "   0   " +
       std::to_string(p.symmode) + "   0   0        688.480   0   5   0\n";
  s += p.symbol + p.pad + "<--Space group symbol\n";
  // With symmode 0 the symbol alone gives the symmetry and no count line is written. With another
  // mode and no operators the line still appears, as a count of 0; FilesThatEndEarly relies on
  // that.
  if (p.symmode != 0) s += "  " + std::to_string(p.ops.size()) + "  0  0  0\n";
  for (const std::string& op : p.ops) s += op + "\n";
  for (const std::string& a : p.atoms) s += a + "\n";
  // Eight lines follow the atoms, with the cell on the fifth. A reader that takes too many or too
  // few atom lines therefore gets a wrong cell.
  s += " 0.10221E-02   0.36718   0.00000   0.00000   0.00000   0.00000       0\n"
       "    61.00000    81.000     0.000     0.000     0.000     0.000\n"
       "   0.007620  -0.008890   0.010213   0.003352   0.000000   0.000000   0.000000    0\n"
       "    101.000     91.000    111.000    121.000      0.000      0.000      0.000\n"
       "   " + p.cell + "\n"
       "   71.00000   71.00000   71.00000    0.00000    0.00000    0.00000\n"
       "  0.00000  0.00000  0.06232  0.00000  0.00000  0.00000\n"
       "     0.00     0.00   131.00     0.00     0.00     0.00\n";
  return s;
}

// Atom lines of format 0: the atom line, then its codes line.
std::string atom0(const std::string& label, const std::string& xyz, int thermal = 0, const std::string& beta = "") {
  // The second column is just the first letter of the label, so Fe1 is written with F. Tests with
  // these atoms compare labels and positions, not types.
  std::string s = label + " " + label.substr(0, 1) + "  " + xyz + "  0.5  1.0  0 0 " + std::to_string(thermal) + " 0\n" +
                  "   0.00 0.00 0.00 0.00 0.00";
  // The anisotropic values bring two more lines, the values and their codes. Callers give beta
  // together with thermal 2, so that the flag and the lines agree.
  if (!beta.empty()) s += "\n  " + beta + "\n   0 0 0 0 0 0";
  return s;
}

TEST_F(Fullprof, PhasesAndChooser) {
  // The phases differ in name, cell, group or number of atoms, so the values found afterwards show
  // which one was read.
  Phase p1, p2, p3;
  p1.name = "first";
  p1.atoms = {atom0("Fe1", "0.0 0.0 0.0")};
  p2.name = "second";
  p2.symbol = "F m 3 m";
  p2.cell = "5.0 5.0 5.0 90 90 90";
  p2.atoms = {atom0("Na1", "0.0 0.0 0.0"), atom0("Cl1", "0.5 0.5 0.5")};
  p3.name = "third";
  p3.cell = "7.0 7.0 7.0 90 90 90";
  p3.atoms = {atom0("O1", "0.1 0.1 0.1")};
  const std::string text = head(3) + phasetext(p1) + phasetext(p2) + phasetext(p3);

  UiHooks hooks = uihooks();
  hooks.choosedataset = DataSetChoice::answer;
  ScopedUiHooks scoped(hooks);
  DataSetChoice::chosen = 2;
  DataSetChoice::opened = 0;
  ASSERT_TRUE(readtext(qfullp, text, "three.pcr"));
  // The file is read in two passes, but the user is asked once.
  EXPECT_EQ(DataSetChoice::opened, 1);
  // The second pass lists the phases up to the chosen one.
  EXPECT_EQ(wxgen.ndatasets, 2);
  EXPECT_EQ(getxdatnam(1), "first");
  EXPECT_EQ(getxdatnam(2), "second");
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.0);
  EXPECT_EQ(bc.sgno, 225);
  ASSERT_EQ(bc.natom, 2);
  EXPECT_EQ(label(0), "Na1");
  EXPECT_EQ(label(1), "Cl1");

  // Cancel gives up; the structure before stays.
  DataSetChoice::chosen = 0;
  // After Cancel the input file must be closed, which the null limpfile shows, and the cell and
  // atoms of the second phase, read just before, must still be there.
  EXPECT_FALSE(readtext(qfullp, text, "three.pcr"));
  EXPECT_EQ(limpfile, nullptr);
  abandonimport();
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.0);
  EXPECT_EQ(bc.natom, 2);

  // Nine phases: eight of them are offered.
  std::string nine = head(9);
  // Each atom carries the number of its phase in its label, so C8 below proves that the eighth
  // phase was read and not the ninth.
  for (int k = 1; k <= 9; ++k) {
    Phase p;
    p.name = "p" + std::to_string(k);
    p.atoms = {atom0("C" + std::to_string(k), "0.1 0.2 0.3")};
    nine += phasetext(p);
  }
  // The highest choice the list can offer, as the ninth phase is left out of it.
  DataSetChoice::chosen = 8;
  ui.clear();
  ASSERT_TRUE(readtext(qfullp, nine, "nine.pcr"));
  EXPECT_EQ(wxgen.ndatasets, 8);
  EXPECT_EQ(label(0), "C8");
  // Said once per pass.
  EXPECT_EQ(shown(ui, " Number of phases larger than 8 - excess ignored"), 2);
  EXPECT_EQ(ui.shown.front().caption, "Error");
}

TEST_F(Fullprof, Symmetry) {
  // The same operator in both notations. Mode 1 gives, for each axis, a row of the rotation and
  // then its translation: -1 0 0 0.5 is -x+1/2, 0 1 0 0 is y, 0 0 -1 0.5 is -z+1/2. Mode -1 writes
  // it as a SYMM line.
  struct Case {
    int mode;
    const char* line;
  } cases[] = {
      {1, "  -1 0 0 0.5   0 1 0 0   0 0 -1 0.5"},
      {-1, "SYMM -x+1/2, y, -z+1/2"},
  };
  // The file's operators rather than the symbol's.
  wxgen.checkxyz = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Phase p;
    p.symbol = "P 1 2/a 1";
    p.symmode = c.mode;
    // The identity comes first, in the notation of the mode, since the lines of one phase are all
    // read the same way.
    p.ops = {c.mode == 1 ? "  1 0 0 0   0 1 0 0   0 0 1 0" : "SYMM x,y,z", c.line};
    p.atoms = {atom0("C1", "0.1 0.2 0.3")};
    ASSERT_TRUE(readtext(qfullp, head(1) + phasetext(p), "sym.pcr"));
    EXPECT_TRUE(imptest::hasoperator({{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, {0.5, 0, 0.5}));
  }
  // The flag is in the global wxgen and would otherwise stay set after this test.
  wxgen.checkxyz = 0;
}

// Standard symbols are found, however close their marker follows them; a phase without atom
// lines (profile matching) gives no atoms and is refused.
TEST_F(Fullprof, SymbolsAndPhasesWithoutAtoms) {
  // The pad between symbol and marker runs from nothing through one blank and a tab to 18 blanks.
  // The symbol must end at the marker and not at a fixed column or after a number of blanks.
  struct Case {
    const char* symbol;
    const char* pad;
    int sgno;
    const char* cell;  // of the group's axes
  } cases[] = {{"P m m m", "   ", 47, "4.0 5.0 6.0 90.0 90.0 90.0"},
               {"P m m m", "                  ", 47, "4.0 5.0 6.0 90.0 90.0 90.0"},
               {"P n m a", " ", 62, "4.0 5.0 6.0 90.0 90.0 90.0"},
               {"F m 3 m", "", 225, "4.0 4.0 4.0 90.0 90.0 90.0"},
               {"P 4/m m m", "\t", 123, "4.0 4.0 6.0 90.0 90.0 90.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + "|" + c.pad + "|");
    Phase p;
    p.symbol = c.symbol;
    p.pad = c.pad;
    p.cell = c.cell;
    p.atoms = {atom0("Fe1", "0.1 0.2 0.3")};
    ui.clear();
    ASSERT_TRUE(readtext(qfullp, head(1) + phasetext(p), "s.pcr"));
    // No message at all: the symbol was found as it stands and the cell agrees with its group.
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_EQ(bc.sgno, c.sgno);
    EXPECT_EQ(bc.natom, 1);
  }
  const double cell = bc.cellabc[1];
  Phase matching;
  matching.symbol = "P m m m";
  matching.pad = "   ";
  // The atoms list stays empty, so the phase line gives a count of 0 and the lines after the
  // symbol follow at once. The phase reads through to its end and is refused only for having no
  // atoms.
  matching.format = 2;
  ui.clear();
  EXPECT_FALSE(readtext(qfullp, head(1) + phasetext(matching), "lebail.pcr"));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "No atoms found in import file\n" + dir.file("lebail.pcr"));
  EXPECT_FALSE(importpending());
  EXPECT_EQ(bc.natom, 1);
  EXPECT_DOUBLE_EQ(bc.cellabc[1], cell);
}

// Background codes -4 and -5 (Chebyshev) refine coefficients, on lines of numbers after line
// 10.1, as many as the version of FullProf writes: no interpolation points. The phase after
// them is read, whatever their count and whatever its title (digits too); the other codes keep
// their lines.
TEST_F(Fullprof, BackgroundCoefficientLines) {
  // These two strings must be the same, character for character, as the last two lines that head
  // writes, because withbackground searches for them there.
  const std::string values = "      24.538     -17.709       6.313      -0.604       0.000       0.000\n";
  const std::string codes = "       21.00       31.00       41.00       51.00        0.00        0.00\n";
  const std::string polynomial = values + codes;
  // Makes a header with another background code: it exchanges the code on the job line and puts
  // the given lines in place of the two coefficient lines. An empty string removes them.
  auto withbackground = [&](int code, const std::string& lines) {
    std::string text = head(1);
    const std::string nba = "   0   5   1   0   0";
    char field[8];
    // Four columns wide, so that the line keeps its layout: 6 becomes three blanks and a 6, and -5
    // two blanks and -5. Field has room for these four characters and the closing null.
    std::snprintf(field, sizeof field, "%4d", code);
    text.replace(text.find(nba), nba.size(), std::string("   0   5   1") + field + "   0");
    text.replace(text.find(polynomial), polynomial.size(), lines);
    return text;
  };
  // Six points at 10, 30, 50, 70, 90 and 110, as many as the positive code 6 announces.
  std::string points;
  for (int k = 0; k < 6; ++k) points += "  " + std::to_string(10 + 20 * k) + ".000  130.0  0.0\n";
  const std::string named = "after the background";
  struct Case {
    const char* what;
    int code;
    std::string text;
    std::string title;
  } cases[] = {
      {"six points", 6, withbackground(6, ""), named},
      {"Chebyshev, one line pair", -5, withbackground(-5, polynomial), named},
      {"Chebyshev, 24 coefficients", -5, withbackground(-5, polynomial + polynomial + polynomial + polynomial), named},
      {"Chebyshev under a comment", -5,
       withbackground(-5, "!   Background coefficients/codes  for Pattern#  1  (Chebyshev polynomial)\n" + polynomial +
                              "!\n" + polynomial),
       named},
      {"code -4", -4, withbackground(-4, polynomial + polynomial), named},
      {"a line of values alone", -5, withbackground(-5, polynomial + values), named},
      {"a title of digits", -5, withbackground(-5, polynomial), "2023"},
      {"a title of digits, 24 coefficients", -5, withbackground(-5, polynomial + polynomial + polynomial + polynomial),
       "2023"},
      {"a title of digits, code -4", -4, withbackground(-4, polynomial + polynomial), "2023"},
      {"a title of six numbers", -5, withbackground(-5, polynomial), "1 2 3 4 5 6"},
  };
  // The points of a positive code stand after line 5.
  std::string& six = cases[0].text;
  const std::string line5 = "  6  0.10  1.00  1.00  1.00  1.00     25.0000   0.025000   143.0000   0.000   0.000\n";
  six.replace(six.find(line5), line5.size(), line5 + points);
  Phase p;
  // The second atom and the cell edge of 8.0 are checked below. Both stand after the background,
  // so one line too many or too few taken there would shift them.
  p.atoms = {atom0("Fe1", "0.0 0.0 0.0"), atom0("O1", "0.5 0.5 0.5")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ui.clear();
    p.name = c.title;
    ASSERT_TRUE(readtext(qfullp, c.text + phasetext(p), "bg.pcr"));
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    // The name is the first line after the background. A title such as 1 2 3 4 5 6 looks like one
    // more line of coefficients, and must still come out as the title.
    EXPECT_EQ(getxdatnam(1), c.title);
    ASSERT_EQ(bc.natom, 2);
    EXPECT_EQ(label(1), "O1");
    EXPECT_DOUBLE_EQ(bc.cellabc[2], 8.0);
  }
}

TEST_F(Fullprof, AtomFormats) {
  // A length of 0 marks a case without a moment, for which only the temperature factor is checked.
  // Full anisotropic values give tftype 0; when the second one is 0 the atom falls back to 6, as
  // with a single factor.
  struct Case {
    const char* what;
    int format;
    std::string atom;
    int tftype;
    double vec[3], length;
  } cases[] = {
      {"format 0 anisotropic", 0, atom0("C1", "0.1 0.2 0.3", 2, "0.001 0.002 0.003 0 0 0"), 0, {}, 0},
      {"format 0 second beta 0", 0, atom0("C1", "0.1 0.2 0.3", 2, "0.001 0 0.003 0 0 0"), 6, {}, 0},
      // m = 2.5 along phi = 0, theta = 90: along a, of unit length in crystal axes.
      {"format -1 moment", -1, "Fe1 FE 0 0 0.1 0.2 0.3 0.5 1.0 2.5 0 90\n 0 0 0\n 0 0 0\n 0 0 0", 6, {1, 0, 0}, 2.5},
      {"format -1 along b", -1, "Fe1 FE 0 0 0.1 0.2 0.3 0.5 1.0 2.5 90 90\n 0 0 0\n 0 0 0\n 0 0 0", 6, {0, 1, 0}, 2.5},
      // Components: the length is their plain norm, the cell being the reset one then.
      {"format 1 components", 1, "Fe1 FE 0 0 0.1 0.2 0.3 0.5 1.0 0 0 3\n 0 0 0\n 0 0 0\n 0 0 0", 6, {0, 0, 3}, 3.0},
      {"format 10 with moment", 10, "Fe1 FE 0 0 0.1 0.2 0.3 0.5 1.0 1\n 0 0 0\n 0 3 4\n 0 0 0", 6, {0, 3, 4}, 5.0},
  };
  // In format -1 the moment is given as size, phi and theta, and comp is a unit vector: 2.5 90 90
  // points along b, so comp is 0 1 0 and length 2.5. In formats 1 and 10 comp keeps the components
  // as read: 0 3 4 stays so, with length 5, the root of 9 + 16.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Phase p;
    p.format = c.format;
    p.atoms = {c.atom};
    ASSERT_TRUE(readtext(qfullp, head(1) + phasetext(p), "fmt.pcr"));
    ASSERT_EQ(bc.natom, 1);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(inat[0].xyz[k], 0.1 * (k + 1));
    ASSERT_NE(elip, nullptr);
    EXPECT_EQ(elip[0].tftype, c.tftype);
    // Without a moment there may be no vector array to look at, so the case ends here.
    if (c.length == 0) continue;
    ASSERT_NE(atvec, nullptr);
    // The direction comes from sines and cosines of the angles, so the zeros are not exact and
    // need a tolerance.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(atvec[0].comp[k], c.vec[k], 1e-7);
    EXPECT_NEAR(atvec[0].length, c.length, 1e-7);
  }
}

TEST_F(Fullprof, Titles) {
  // COMM and FREE are removed only in upper case; comm stays part of the title. Letters joined to
  // COMM go with it when another word follows, as in COMMx letter, and are the title when none
  // does, as in COMMword.
  struct Case {
    const char* line;
    const char* title;
  } cases[] = {
      {"COMM  two blanks", "two blanks"},
      {"COMMx letter", "letter"},
      {"COMMword", "word"},
      {"FREE text", "text"},
      {"comm lower case", "comm lower case"},
      {"! a comment", "! a comment"},
  };
  Phase p;
  p.atoms = {atom0("C1", "0.1 0.2 0.3")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(readtext(qfullp, head(1, c.line) + phasetext(p), "t.pcr"));
    EXPECT_EQ(std::string(wxgen.title), c.title);
  }
}

TEST_F(Fullprof, FilesThatEndEarly) {
  Phase p;
  p.atoms = {atom0("C1", "0.1 0.2 0.3"), atom0("C2", "0.2 0.2 0.3")};
  // The cases cut this text short or put a huge count into it. In its full form it is a valid file
  // with two atoms.
  const std::string whole = head(1) + phasetext(p);
  const std::string half = filecontents(pcrfile("pbso4_Pnma_LF.pcr"));
  // Works on a copy, so whole stays intact for the next case. The text searched for must occur in
  // it exactly, blanks included.
  auto huge = [&](const std::string& from, const std::string& to) {
    std::string s = whole;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  Phase withops = p;
  // With no operators given, phasetext writes a count line of four zeros.
  withops.symmode = 1;
  std::string opsfile = head(1) + phasetext(withops);
  // The search includes the line end so that it meets the count line itself, but only the 12
  // characters before it are replaced, and the line still ends where it did.
  opsfile.replace(opsfile.find("  0  0  0  0\n"), 12, "  999999999  0  0  0");
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"cut in the atoms", whole.substr(0, whole.find("C2")), "Error reading file - line: 11.410000"},
      {"cut after line 1", "COMM x\n", "Error reading file - line: 2.000000"},
      {"cut at half", half.substr(0, half.size() / 2), "Error reading file - line: 11.410000"},
      {"huge atom count", huge("   2   0   0 1.0", "   999999999   0   0 1.0"), "Error reading file - line: 11.410000"},
      {"huge background", huge("   0   5   1   0", "   0   5   1   999999999"), "Error reading file - line: 6.000000"},
      {"huge operator count", opsfile, "Error reading file - line: 11.320000"},
  };
  // A count of 999999999 must end in the same kind of error as a cut file, when the lines that
  // should follow run out or do not fit. The message names the kind of line being read, written
  // with six decimals: 11.41 for atoms, 11.32 for operators, 6 for background points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A structure of its own in memory before each.
    calctest::freshstructure();
    // Puts two atoms and the edge 5.412223 in memory, the values that must be unchanged after the
    // failed read.
    ASSERT_TRUE(readfile(qfullp, pcrfile("ce1_CeO2_Fm3m.pcr")));
    ui.clear();
    EXPECT_FALSE(readtext(qfullp, c.text, "cut.pcr"));
    EXPECT_EQ(limpfile, nullptr);
    ASSERT_FALSE(ui.shown.empty());
    // Only the last message is compared, since others may come before it.
    EXPECT_EQ(ui.shown.back().text, c.message);
    EXPECT_EQ(ui.shown.back().caption, "Error");
    // The pending import is given up first, so the checks that follow look at the structure that
    // remains in memory.
    abandonimport();
    EXPECT_EQ(bc.natom, 2);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.412223);
  }
}

// The line number reads the same under a locale that writes a decimal comma.
TEST_F(Fullprof, LineNumberUnderADecimalComma) {
  // The locale may not be installed, in which case setlocale returns null and the test is skipped.
  // Under it printf would write 11,410000.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  Phase p;
  p.atoms = {atom0("C1", "0.1 0.2 0.3"), atom0("C2", "0.2 0.2 0.3")};
  const std::string whole = head(1) + phasetext(p);
  // The result is kept and checked only after the C locale is back. An ASSERT before that would
  // leave the function at once, with the German locale still set for the tests that follow.
  const bool read = readtext(qfullp, whole.substr(0, whole.find("C2")), "cut.pcr");
  std::setlocale(LC_ALL, "C");
  EXPECT_FALSE(read);
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text, "Error reading file - line: 11.410000");
}

}  // namespace
