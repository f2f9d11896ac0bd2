// Gaussian logs and ADF outputs: the molecule, its title and its modes, checked against Open
// Babel and pymatgen (tools/gen_qcoutput_fixture.py) and, for the modes file, against its
// layout as read by the test's own reader; and the modes-file writer the two readers share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "import/adf.h"
#include "import/gaussian.h"
#include "import/impsession.h"
#include "import/mdswriter.h"
#include "import/modewriter.h"
#include "tests/import/mdsfile.h"
#include "tests/import/readerfixture.h"
#include "tests/support/filecontents.h"

namespace {

using imptest::MdsFile;
using imptest::readmds;

// The oracle's rows by file: atoms (element, x, y, z) and modes (species, frequency,
// displacements).
struct OracleAtom {
  // Spelled as in the oracle's table; expectatoms upper-cases it before comparing it with a label.
  std::string element;
  double xyz[3];
};
struct OracleMode {
  std::string species;
  double freq;
  // Flat list, x, y, z for one atom after another: component k of atom i is disp[3 * i + k], so 20
  // atoms give 60 values.
  std::vector<double> disp;
};
struct QcOracle {
  std::map<std::string, std::vector<OracleAtom>> atoms;
  // The modes of every "mode" row go into this one list in file order, without the file's name as
  // a key, so the table can hold the modes of one file only.
  std::vector<OracleMode> dvbmodes;
};

// The table is parsed on the first call and kept in a function static, so later tests share one
// read-only copy. If the table cannot be opened, the loop ends at once and the oracle is empty;
// the lookup with at() in expectatoms then throws.
const QcOracle& qcoracle() {
  static const QcOracle o = [] {
    QcOracle r;
    std::ifstream in(ORVEX_TESTDATA_DIR "/import/qcoutput_oracle.tsv");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream s(line);
      std::string file, kind, index;
      // The index is read only to step over its column; rows are kept in the order in which they
      // stand.
      s >> file >> kind >> index;
      if (kind == "atom") {
        OracleAtom a;
        s >> a.element >> a.xyz[0] >> a.xyz[1] >> a.xyz[2];
        r.atoms[file].push_back(a);
      } else if (kind == "mode") {
        OracleMode m;
        s >> m.species >> m.freq;
        // The values run to the end of the line: the failing extraction ends the loop, so a row
        // with too few numbers gives a shorter list and not an error here.
        double v;
        while (s >> v) m.disp.push_back(v);
        r.dvbmodes.push_back(m);
      }
    }
    return r;
  }();
  return o;
}

// The length is bounded by the field's size, so a label that fills its field without a NUL is not
// read past its end.
std::string atomlabel(int i) { return std::string(inat[i].label, strnlen(inat[i].label, sizeof inat[i].label)); }

class QcOutput : public imptest::ReaderTest {
 protected:
  // Imports a copy of a shared file under `name` in the test's folder, where its modes
  // file goes.
  bool importcopy(bool (*reader)(int), const std::string& source, const std::string& name) {
    // The modes file is written beside the imported file under the same stem, so importing a copy
    // keeps it out of the test data. copy_file throws if the target exists, so a test that uses a
    // name twice must remove the first copy.
    const std::string path = dir.file(name);
    std::filesystem::copy_file(source, path);
    return readfile(reader, path);
  }
  void expectatoms(const std::string& oraclefile) {
    const auto& want = qcoracle().atoms.at(oraclefile);
    // A failed ASSERT leaves this helper only, and the calling test goes on. It also guards the
    // loop below, which indexes the oracle's atoms by bc.natom.
    ASSERT_EQ(bc.natom, static_cast<int>(want.size()));
    for (int i = 0; i < bc.natom; ++i) {
      SCOPED_TRACE(i + 1);
      // Labels are held in capitals, so an oracle element such as "Cl" has to become "CL" first.
      // The cast to unsigned char is needed because toupper is undefined for negative values.
      std::string el = want[i].element;
      for (char& c : el) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(atomlabel(i), el);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[i].xyz[k], want[i].xyz[k], 1e-5);
    }
  }
  // True if one message has exactly this text together with this caption; a match of the text
  // alone is not enough.
  bool shown(const std::string& text, const std::string& caption) const {
    for (const auto& s : ui.shown)
      if (s.text == text && s.caption == caption) return true;
    return false;
  }
};

const char* const dvbfile = ORVEX_TESTDATA_DIR "/gaussian/g16_dvb_freq_hpmodes.out";
const char* const methanefile = ORVEX_TESTDATA_DIR "/gaussian/g03_methane_opt.log";
const char* const waterfile = ORVEX_TESTDATA_DIR "/adf/adf2014_water_opt_analytical_freq.out";

// --- Gaussian

TEST_F(QcOutput, GaussianFrequencyJobGivesTheMoleculeAndItsModes) {
  ASSERT_TRUE(importcopy(qloggauss, dvbfile, "dvb.out"));
  EXPECT_STREQ(wxgen.title, "C10H10");
  expectatoms("g16_dvb_freq_hpmodes.out");
  int carbons = 0;
  // Each comparison adds 1 or 0, which makes the sum the number of carbon labels.
  for (int i = 0; i < bc.natom; ++i) carbons += atomlabel(i) == "C";
  EXPECT_EQ(carbons, 10);
  EXPECT_EQ(inat[0].type, 6);

  // The first mode's displacement is each atom's vector.
  ASSERT_TRUE(bc.hasvectors && atvec);
  EXPECT_DOUBLE_EQ(atvec[0].comp[0], 0.0);
  EXPECT_DOUBLE_EQ(atvec[0].comp[2], -0.08);
  EXPECT_DOUBLE_EQ(atvec[0].length, 0.08);
  EXPECT_EQ(inat[0].shubnikov, 1);
  // bc.mdnmode and wxgen.impnmode both hold the count of modes, while bc.mdmode is the current
  // one, counted from 1.
  EXPECT_EQ(bc.mdnmode, 54);
  EXPECT_EQ(wxgen.impnmode, 54);
  EXPECT_EQ(bc.mdmode, 1);
  EXPECT_EQ(wxgen.mdstate, 2);
  EXPECT_EQ(std::string(wxgen.impfile), dir.file("dvb.out"));
  EXPECT_EQ(std::string(wxgen.mdfile), dir.file("dvb.mds"));

  const MdsFile f = readmds(dir.file("dvb.mds"));
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.title, dir.file("dvb.mds").substr(0, 79));  // the title field holds 79 characters
  EXPECT_EQ(f.natom, 20);
  EXPECT_EQ(f.nmap, 0);
  ASSERT_EQ(f.nmode, 54);
  // Room for 3n - 5 = 55 positions; mode records of 56 + 20 x 32 bytes after them.
  EXPECT_EQ(f.size, 38556u);
  const auto& want = qcoracle().dvbmodes;
  ASSERT_EQ(want.size(), 54u);
  for (int m = 0; m < 54; ++m) {
    SCOPED_TRACE(m + 1);
    // memcpy takes the 8-byte position out of the character buffer, where its offset need not suit
    // the alignment of an int64.
    std::int64_t pos = 0;
    std::memcpy(&pos, f.bytes.data() + 92 + 16 * m, 8);
    // Records follow one another without gaps: mode 1 at 972, mode 2 at 1668, and so on.
    EXPECT_EQ(pos, 972 + 696 * m);
    // A slot is 16 bytes wide but the position fills only the first eight; the other eight stay
    // zero.
    EXPECT_EQ(f.bytes.substr(92 + 16 * m + 8, 8), std::string(8, '\0'));
    EXPECT_EQ(f.modes[m].species, want[m].species);
    EXPECT_NEAR(f.modes[m].freq, want[m].freq, 1e-4);
    ASSERT_EQ(want[m].disp.size(), 60u);
    for (int i = 0; i < 20; ++i) {
      // The file holds four values for an atom, x, y, z and the length, against three in the
      // oracle; hence the step of 4 here and of 3 in disp.
      const double* v = &f.modes[m].values[4 * i];
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], want[m].disp[3 * i + k], 1e-9);
      EXPECT_NEAR(v[3], std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1e-12);
    }
  }
  EXPECT_EQ(f.bytes.substr(92 + 16 * 54, 16), std::string(16, '\0'));  // the spare slot
  EXPECT_EQ(f.bytes.substr(972, 8), std::string("AU\0\0\0\0\0\0", 8));
  EXPECT_DOUBLE_EQ(f.modes[0].freq, 53.1981);
  EXPECT_EQ(f.modes[53].species, "AG");
  EXPECT_DOUBLE_EQ(f.modes[53].freq, 3548.3320);
  EXPECT_FALSE(ui.sawText("Frequencies/vectors not found"));
}

TEST_F(QcOutput, GaussianOptimisationWithoutFrequencies) {
  ASSERT_TRUE(importcopy(qloggauss, methanefile, "methane.log"));
  expectatoms("g03_methane_opt.log");  // the last standard orientation
  // Besides the oracle's check to 1e-5, one atom is held to the printed digits.
  EXPECT_NEAR(inat[4].xyz[0], 0.625213, 1e-9);
  EXPECT_NEAR(inat[4].xyz[2], -0.625213, 1e-9);
  EXPECT_STREQ(wxgen.title, "CH4");
  EXPECT_TRUE(shown("Frequencies/vectors not found", "warning"));
  // Without frequencies the import still succeeds, with a warning, and no modes file is left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("methane.mds")));
  EXPECT_EQ(wxgen.mdstate, 0);
}

TEST_F(QcOutput, GaussianLogWithoutStandardOrientationTakesTheInputOne) {
  ASSERT_TRUE(importcopy(qloggauss, ORVEX_TESTDATA_DIR "/gaussian/g03_methane_nostandard.log", "nosymm.log"));
  expectatoms("g03_methane_nostandard.log");
}

using Centres = std::vector<std::pair<int, std::vector<double>>>;

// A standard orientation of the older layout.
std::string standardtable(const Centres& atoms) {
  // The numbers go through a default stream, which keeps six significant digits and drops trailing
  // zeros, so 0 is printed as "0" and not "0.000000". Test values need to fit in six digits to
  // come back exactly.
  std::ostringstream s;
  s << "                         Standard orientation:\n";
  s << " ---------------------------------------------------------------------\n";
  s << " Center     Atomic     Atomic              Coordinates (Angstroms)\n";
  s << " Number     Number      Type              X           Y           Z\n";
  s << " ---------------------------------------------------------------------\n";
  for (std::size_t i = 0; i < atoms.size(); ++i)
    s << "    " << i + 1 << "   " << atoms[i].first << "  0  " << atoms[i].second[0] << " " << atoms[i].second[1] << " "
      << atoms[i].second[2] << "\n";
  s << " ---------------------------------------------------------------------\n";
  return s.str();
}

// A log in the older layout ("Atom AN" with one blank), built line by line: `first`, the
// table of `atoms`, and the modes; atom i moves by (0.1, 0.01 m, -0.1 i) in mode m.
std::string gausslog(const Centres& atoms, const std::vector<std::pair<std::string, double>>& modes,
                     const std::string& first = "") {
  std::ostringstream s;
  s << first << " Stoichiometry    Test\n" << standardtable(atoms);
  s << " Harmonic frequencies (cm**-1), IR intensities (KM/Mole), Raman scattering\n";
  s << " activities (A**4/AMU), depolarization ratios for plane and unpolarized\n";
  s << " incident light, reduced masses (AMU), force constants (mDyne/A),\n and normal coordinates:\n";
  // Only centres with a positive atomic number get a row in the mode blocks. The dummy centre, -1,
  // is in the coordinate table but has no displacements.
  int kept = 0;
  for (const auto& a : atoms) kept += a.first > 0;
  // Modes are printed three to a group, and the last group takes what is left: four modes give
  // groups of 3 and 1.
  for (std::size_t g = 0; g < modes.size(); g += 3) {
    const std::size_t k = std::min<std::size_t>(3, modes.size() - g);
    for (std::size_t j = 0; j < k; ++j) s << "   " << g + j + 1;
    s << "\n";
    for (std::size_t j = 0; j < k; ++j) s << "   " << modes[g + j].first;
    s << "\n Frequencies --";
    for (std::size_t j = 0; j < k; ++j) s << "  " << modes[g + j].second;
    // The header names three sets of columns even when the group has fewer modes, so the reader
    // cannot take the number of modes from it.
    s << "\n Red. masses --  1 1 1\n Atom AN      X      Y      Z        X      Y      Z        X      Y      Z\n";
    for (int i = 0; i < kept; ++i) {
      s << "   " << i + 1 << "   6";
      // The components tell mode and atom apart: mode 4 of the second atom is (0.1, 0.04, -0.2),
      // so a mixed-up column or row shows in the values.
      for (std::size_t j = 0; j < k; ++j) s << "   0.10  " << (g + j + 1) * 0.01 << "  " << -0.1 * (i + 1);
      s << "\n";
    }
  }
  s << "\n - Thermochemistry -\n";
  return s.str();
}

TEST_F(QcOutput, GaussianModesAsTheLogPrintsThem) {
  struct Case {
    const char* what;
    Centres atoms;
    std::vector<std::pair<std::string, double>> modes;
    // slots is the room for positions in the modes file, 3n - 5: four for three atoms and one for
    // two.
    int natom, nmode, slots;
  } cases[] = {
      // CO2: 3n - 5 = 4 modes, the last group of one.
      {"linear", {{8, {0, 0, 1.16}}, {6, {0, 0, 0}}, {8, {0, 0, -1.16}}}, {{"PIU", 667}, {"PIU", 667}, {"SGG", 1388}, {"SGU", 2349}}, 3, 4, 4},
      // A diatomic has its one mode.
      {"diatomic", {{1, {0, 0, 0}}, {9, {0, 0, 0.92}}}, {{"SG", 4138.3}}, 2, 1, 1},
      // A dummy centre is no atom.
      {"dummy", {{6, {0, 0, 0}}, {-1, {1, 1, 1}}, {8, {0, 0, 1.2}}}, {{"SG", 1900}}, 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    ASSERT_TRUE(readtext(qloggauss, gausslog(c.atoms, c.modes), std::string(c.what) + ".log"));
    EXPECT_EQ(bc.natom, c.natom);
    const MdsFile f = readmds(dir.file(std::string(c.what) + ".mds"));
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.nmode, c.nmode);
    // For the linear case this is 92 + 16 x 4 + 4 x (56 + 96) = 764 bytes.
    EXPECT_EQ(f.size, 92u + 16 * c.slots + c.nmode * (56u + 32 * c.natom));
    // The file keeps at most four characters of a species.
    EXPECT_EQ(f.modes.back().species, c.modes.back().first.substr(0, 4));
    EXPECT_DOUBLE_EQ(f.modes.back().freq, c.modes.back().second);
    // values[1] is the y component of the first atom, 0.01 times the mode's number: 0.04 for the
    // last of four modes.
    EXPECT_DOUBLE_EQ(f.modes.back().values[1], 0.01 * c.nmode);
    // Four values per atom put the z component of the second atom at index 6; it was written as
    // -0.1 x 2.
    EXPECT_DOUBLE_EQ(f.modes.back().values[4 + 2], -0.2);
    // Drops this case's import, so the next one does not start on top of it.
    abandonimport();
  }
}

TEST_F(QcOutput, AnImaginaryGaussianModeKeepsNoVectors) {
  ASSERT_TRUE(readtext(qloggauss, gausslog({{1, {0, 0, 0}}, {8, {0, 0, 0.97}}, {1, {0.9, 0, 1.2}}},
                                           {{"A'", -28.3}, {"A'", 1600}, {"A'", 3700}}), "ts.log"));
  const MdsFile f = readmds(dir.file("ts.mds"));
  ASSERT_TRUE(f.ok);
  ASSERT_EQ(f.nmode, 3);
  // Three atoms with four values each make 12; components and length are all zero for the negative
  // frequency.
  EXPECT_EQ(f.modes[0].values, std::vector<double>(12, 0.0));
  EXPECT_DOUBLE_EQ(f.modes[1].values[0], 0.1);
  // The atom's vector has the mode's components, with the length written: 0.
  EXPECT_DOUBLE_EQ(atvec[0].comp[0], 0.1);
  EXPECT_DOUBLE_EQ(atvec[0].length, 0.0);
}

// The dvb log up to (not including) line `cut` (from 0).
std::string dvbupto(std::size_t cut) {
  std::istringstream in(filecontents(dvbfile));
  std::string line, out;
  // Every kept line gets its line end back, so the cut always falls between two lines and never
  // inside one.
  for (std::size_t k = 0; k < cut && std::getline(in, line); ++k) out += line + "\n";
  return out;
}

// The line (from 0) of the `nth` "Frequencies --" of the standard block (from 1), moved by
// `offset` lines.
std::size_t dvbline(int nth, int offset) {
  std::istringstream in(filecontents(dvbfile));
  std::string line;
  int seen = 0;
  // The prefix must stand at the start of the line and have two blanks after the dashes; a line
  // with other spacing is not counted.
  for (std::size_t k = 0; std::getline(in, line); ++k)
    if (line.rfind(" Frequencies --  ", 0) == 0 && ++seen == nth) return k + offset;
  // Also returned when the log has fewer such lines than asked for; CutLogs rejects a cut of 0
  // before it uses it.
  return 0;
}

TEST_F(QcOutput, CutLogs) {
  struct Case {
    const char* what;
    std::size_t cut;
    bool imported;
    // -1 stands for no modes file at all, as distinct from one with few modes.
    int modes;  // in the modes file left behind
    const char* refusal;  // the one message of a log refused
  } cases[] = {
      // Group 2: frequencies, three lines of values, the header, then five of its 20 rows.
      {"inside an eigenvector block", dvbline(2, 9), false, 3, "No atoms found in import file"},
      // After the rows of modes 28-30, before the mode numbers of the next group.
      {"after the group of mode 30", dvbline(11, -2), true, 30, ""},
      {"inside a coordinate table", 360, false, -1, "No atoms found in import file"},
      {"before the eigenvector header", dvbline(1, 2), false, -1, "Error reading eigenvectors header (Atom AN)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.cut, 0u);
    // The structure in memory before: the water of the ADF output.
    ASSERT_TRUE(importcopy(qadf, waterfile, "before.adf"));
    const std::string before = dir.file("before.mds");
    // Forgets the messages of the water import, so that the count below sees those of the cut log
    // alone.
    ui.clear();
    const std::string log = dir.file("dvb.log");
    imptest::writefile(log, dvbupto(c.cut));
    EXPECT_EQ(readfile(qloggauss, log), c.imported);
    if (!c.imported) {
      ASSERT_EQ(ui.shown.size(), 1u) << ui.shown.front().text;
      // The parentheses make a std::string of the line end and the path first; without them two
      // character pointers would be added, which does not compile.
      EXPECT_EQ(ui.shown[0].text, c.refusal + ("\n" + log));
      // Giving up the refused log brings the water back; the checks that follow are about that
      // structure and not about the partly read one.
      abandonimport();
      ASSERT_EQ(bc.natom, 3);
      EXPECT_EQ(atomlabel(0), "O");
      // The modes file of the structure kept is its own again.
      EXPECT_EQ(wxgen.mdstate, 2);
      EXPECT_EQ(std::string(wxgen.mdfile), before);
    } else {
      EXPECT_EQ(bc.natom, 20);
      EXPECT_EQ(bc.mdnmode, c.modes);
    }
    // A refused log may still leave a modes file: the cut in group 2 keeps the three modes of
    // group 1, and only those.
    if (c.modes >= 0) {
      // What was written is finished and closed.
      const MdsFile f = readmds(dir.file("dvb.mds"));
      ASSERT_TRUE(f.ok);
      EXPECT_EQ(f.nmode, c.modes);
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir.file("dvb.mds")));
    }
    // The file is closed before it is removed, since Windows does not delete an open file. Both
    // copies have to go before the next round: copy_file would throw on before.adf, and a modes
    // file left in place brings up the question whether to replace it.
    closemodesfile();
    std::filesystem::remove(dir.file("dvb.mds"));
    std::filesystem::remove(dir.file("before.mds"));
    std::filesystem::remove(dir.file("before.adf"));
    abandonimport();
  }
}

TEST_F(QcOutput, ALaterLargerTableGrowsTheArrays) {
  // The table of three goes into the log as `first`, ahead of the table of thirty, so the reader
  // meets the larger one when it already has atoms.
  Centres three = {{6, {0, 0, 0}}, {1, {1, 0, 0}}, {1, {0, 1, 0}}};
  Centres thirty;
  // Even indices are carbon and odd ones hydrogen, and the coordinates grow with i. The last atom,
  // index 29, is thus an H with x = 14.5.
  for (int i = 0; i < 30; ++i) thirty.push_back({i % 2 ? 1 : 6, {0.5 * i, 0.1 * i, -0.2 * i}});
  ASSERT_TRUE(readtext(qloggauss, gausslog(thirty, {{"A", 100}, {"A", 200}, {"A", 300}}, standardtable(three)), "grow.log"));
  ASSERT_EQ(bc.natom, 30);
  EXPECT_DOUBLE_EQ(inat[29].xyz[0], 14.5);
  EXPECT_EQ(atomlabel(29), "H");
  // The last atom moves by -0.1 x 30 in z, so the vectors must have grown along with the atoms.
  EXPECT_DOUBLE_EQ(atvec[29].comp[2], -3.0);
  EXPECT_EQ(readmds(dir.file("grow.mds")).natom, 30);
}

TEST_F(QcOutput, AModesSectionBeforeAnyAtomWritesNothing) {
  const std::string log = gausslog({{8, {0, 0, 0}}, {1, {0, 0.8, 0.6}}, {1, {0, -0.8, 0.6}}}, {{"A1", 1600}});
  // The frequencies first, then the molecule.
  const std::size_t table = log.find("                         Standard orientation:");
  const std::size_t modes = log.find(" Harmonic frequencies");
  // The log is turned round at the frequencies' heading. The modes come when no atom is known and
  // are passed over, and the molecule after them is still read.
  ASSERT_TRUE(readtext(qloggauss, log.substr(modes) + log.substr(0, modes), "late.log"));
  EXPECT_EQ(bc.natom, 3);
  EXPECT_FALSE(std::filesystem::exists(dir.file("late.mds")));
  EXPECT_TRUE(shown("Frequencies/vectors not found", "warning"));
  // Checks the built log itself: it must contain a table for the order to mean anything.
  EXPECT_NE(table, std::string::npos);
}

TEST_F(QcOutput, BadInput) {
  // Atomic number 999: the unknown atom's label; a species of 300 characters: four kept.
  ASSERT_TRUE(readtext(qloggauss, gausslog({{999, {0, 0, 0}}, {8, {0, 0, 1.2}}}, {{std::string(300, 'S'), 900}}), "odd.log"));
  EXPECT_EQ(atomlabel(0), "XX");
  EXPECT_EQ(readmds(dir.file("odd.mds")).modes.at(0).species, "SSSS");
  abandonimport();

  // Seeded bytes, alone and in place of parts of the real files.
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<char>(seed >> 24);
  };
  std::string noise(4096, '\0');
  for (char& ch : noise) ch = next();
  // In the cases below the noise replaces as many bytes as it has: 30000 + 4096 = 34096 and 140000
  // + 4096 = 144096, so the text after it keeps its offset in the file.
  const std::string dvb = filecontents(dvbfile), water = filecontents(waterfile);
  struct Case {
    const char* what;
    bool (*reader)(int);
    std::string text;
    // False means that either outcome is accepted; the case then checks only that the reader comes
    // back.
    bool refused;
  } cases[] = {
      {"noise as a log", qloggauss, noise, true},
      {"noise as ADF output", qadf, noise, true},
      // Noise in the middle of the files: whatever is read, nothing is overrun.
      {"log with noise", qloggauss, dvb.substr(0, 30000) + noise + dvb.substr(34096), false},
      {"ADF output with noise", qadf, water.substr(0, 140000) + noise + water.substr(144096), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    const bool read = readtext(c.reader, c.text, "noise.out");
    if (c.refused) {
      // Nothing of it read: that alone is said, with the file.
      EXPECT_FALSE(read);
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "End of file or read error\n" + dir.file("noise.out"));
      EXPECT_EQ(ui.shown[0].caption, "Error");
    }
    // All cases use the same file name, so the modes file one of them may have left is closed and
    // removed before the next.
    closemodesfile();
    std::filesystem::remove(dir.file("noise.mds"));
    abandonimport();
  }
}

// --- ADF

TEST_F(QcOutput, AdfFrequencyRunGivesTheMoleculeAndItsModes) {
  ASSERT_TRUE(importcopy(qadf, waterfile, "water.adf"));
  expectatoms("adf2014_water_opt_analytical_freq.out");  // the Angstrom columns
  EXPECT_NEAR(inat[0].xyz[2], 0.002150, 1e-9);
  EXPECT_NEAR(inat[1].xyz[1], -0.770106, 1e-9);
  EXPECT_NEAR(inat[2].xyz[2], -0.595566, 1e-9);
  EXPECT_STREQ(wxgen.title, "");
  EXPECT_EQ(inat[0].type, 8);
  EXPECT_EQ(bc.mdnmode, 3);
  EXPECT_EQ(wxgen.mdstate, 2);

  const MdsFile f = readmds(dir.file("water.mds"));
  ASSERT_TRUE(f.ok);
  // Three atoms have 3 x 3 - 5 = 4 slots although water has three modes: 92 + 64 + 3 x (56 + 96) =
  // 612.
  EXPECT_EQ(f.size, 612u);
  EXPECT_EQ(f.natom, 3);
  ASSERT_EQ(f.nmode, 3);
  const double freq[3] = {1553.931, 3688.421, 3793.086};
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(f.modes[m].species, "A");
    EXPECT_DOUBLE_EQ(f.modes[m].freq, freq[m]);
  }
  // Mode 1 of H2 as printed.
  EXPECT_EQ(std::vector<double>(f.modes[0].values.begin() + 4, f.modes[0].values.begin() + 7),
            (std::vector<double>{0.0, 0.426, -0.562}));
  EXPECT_DOUBLE_EQ(atvec[1].comp[1], 0.426);
  // The length is worked out from the printed components: y and z alone count here, as x is 0.
  EXPECT_DOUBLE_EQ(atvec[1].length, std::sqrt(0.426 * 0.426 + 0.562 * 0.562));
}

// --- the writer

class ModeWriter : public QcOutput {
 protected:
  // These tests call the writer directly, without a reader, so they must set the name from which
  // it derives the modes file's path.
  void SetUp() override {
    QcOutput::SetUp();
    setimpfile(dir.file("mol.log"));
  }
  void TearDown() override {
    // Closes the file even when a failed ASSERT has ended the test early, and does so before the
    // base class tears down.
    closemodesfile();
    QcOutput::TearDown();
  }
  // snprintf cuts a path that is too long for the field and still ends it with a NUL.
  void setimpfile(const std::string& path) { std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str()); }
};

TEST_F(ModeWriter, RoomCountsAndSuppressedVectors) {
  // Three atoms in x, y, z order; the case of two atoms uses the first six values. The first
  // vector, (0.3, 0.4, 0), has length 0.5, which is what firstlength expects unless the vectors
  // are suppressed.
  const std::vector<double> xyz = {0.3, 0.4, 0.0, 0.0, 0.0, 1.0, 1, 2, 2};
  struct Case {
    const char* what;
    int natom;
    std::vector<double> freqs;  // offered in turn
    // Vectors are kept only for a frequency above this value: 0.1 against 0.1 gives zeros, while
    // -99999.9 lets -28.3 through.
    double threshold;
    int written, slots;
    double firstlength;
  } cases[] = {
      {"two atoms: one slot, one mode", 2, {100, 200}, 0.1, 1, 1, 0.5},
      {"at the threshold: zeros", 3, {0.1}, 0.1, 1, 4, 0.0},
      {"no threshold: an imaginary mode keeps its vectors", 3, {-28.3}, -99999.9, 1, 4, 0.5},
      {"finished after 2 of 4", 3, {10, 20}, 0.1, 2, 4, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(createmdfile(c.natom));
    EXPECT_EQ(mdmodeslots(), c.slots);
    // The writer refuses a mode once the slots are full: with two atoms there is one slot, so 100
    // is taken and 200 returns false.
    for (std::size_t m = 0; m < c.freqs.size(); ++m)
      EXPECT_EQ(writemdmode("B1U", c.freqs[m], xyz.data(), c.threshold), static_cast<int>(m) < c.written);
    ASSERT_TRUE(finishmdfile());
    EXPECT_EQ(wxgen.impnmode, c.written);
    EXPECT_EQ(wxgen.mdstate, 2);
    const MdsFile f = readmds(dir.file("mol.mds"));
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.natom, c.natom);
    EXPECT_EQ(f.nmode, c.written);
    const std::size_t first = 92 + 16 * static_cast<std::size_t>(c.slots);
    // Unused slots still count in the size, as the records begin after the full room: two modes of
    // three atoms give 92 + 64 + 2 x 152 = 460.
    EXPECT_EQ(f.size, first + c.written * (56 + 32 * static_cast<std::size_t>(c.natom)));
    std::int64_t pos = 0;
    std::memcpy(&pos, f.bytes.data() + 92, 8);
    EXPECT_EQ(pos, static_cast<std::int64_t>(first));
    // Slots without a mode stay zero: with 2 written of 4, the 32 bytes from offset 124.
    EXPECT_EQ(f.bytes.substr(92 + 16 * c.written, 16 * (c.slots - c.written)), std::string(16 * (c.slots - c.written), '\0'));
    EXPECT_EQ(f.modes[0].species, "B1U");
    EXPECT_DOUBLE_EQ(f.modes[0].values[3], c.firstlength);
    // The first mode's components as passed, the length as written.
    EXPECT_DOUBLE_EQ(firstmodevector(0).comp[1], 0.4);
    EXPECT_DOUBLE_EQ(firstmodevector(0).length, c.firstlength);
    // An index past the atoms gives a zero vector and not a read outside the array.
    EXPECT_DOUBLE_EQ(firstmodevector(c.natom + 20).length, 0.0);
    closemodesfile();
    std::filesystem::remove(dir.file("mol.mds"));
  }
}

TEST_F(ModeWriter, NameAndTitle) {
  // No extension: ".mds" appended, the imported name unchanged.
  setimpfile(dir.file("water"));
  // Finishing without a single mode is allowed and leaves a file that can be read back.
  ASSERT_TRUE(createmdfile(3));
  ASSERT_TRUE(finishmdfile());
  EXPECT_EQ(std::string(wxgen.impfile), dir.file("water"));
  EXPECT_EQ(readmds(dir.file("water.mds")).title, dir.file("water.mds").substr(0, 79));
  closemodesfile();

  // A path longer than the title, wherever the temporary folder is: the title holds its
  // first 79 characters and a NUL.
  std::string sub = dir.file(std::string(40, 'd'));
  std::filesystem::create_directory(sub);
  const std::string name = sub + "/" + std::string(20, 'w');
  // The check needs a path that does not fit; a shorter one would be stored whole and the cut
  // would go untested.
  ASSERT_GT(name.size() + 4, 80u);
  setimpfile(name + ".log");
  ASSERT_TRUE(createmdfile(3));
  ASSERT_TRUE(finishmdfile());
  const MdsFile f = readmds(name + ".mds");
  EXPECT_EQ(f.title, (name + ".mds").substr(0, 79));
  // The title is the first 80 bytes of the file, so the NUL is at byte 79.
  EXPECT_EQ(f.bytes[79], '\0');
}

TEST_F(QcOutput, AnExistingModesFileGoesOnlyAfterYes) {
  imptest::writefile(dir.file("water.mds"), "older modes");
  // The answer to the question is queued before the import that asks it.
  ui.answers = {MB_NO};
  ASSERT_TRUE(importcopy(qadf, waterfile, "water.adf"));
  EXPECT_TRUE(ui.sawText("The file " + dir.file("water.mds") + " exists - replace it?"));
  EXPECT_EQ(filecontents(dir.file("water.mds")), "older modes");
  // Only the modes are given up: the three atoms are imported, while the count of modes, the state
  // and the atoms' vectors stay at zero.
  EXPECT_EQ(bc.natom, 3);
  EXPECT_EQ(bc.mdnmode, 0);
  EXPECT_EQ(wxgen.mdstate, 0);
  EXPECT_EQ(inat[1].shubnikov, 0);
}

}  // namespace
