// Molecular coordinate export: the files of a calculated rock-salt block and of hand-made
// structures, read back by their columns, by the program's own PDB reader and, when it is
// installed, by Open Babel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <tuple>
#include <unistd.h>
#include <sstream>
#include <string>
#include <functional>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/atomicfile.h"
#include "core/clock.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/view.h"
#include "core/geom.h"
#include "import/elements.h"
#include "import/impcommand.h"
#include "import/impformats.h"
#include "import/molexport.h"
#include "strfile/openfile.h"
#include "tests/calc/bondfixture.h"
#include "tests/import/importfixture.h"
#include "tests/support/example.h"
#include "tests/support/filecontents.h"
#include "tests/support/tempdir.h"
#include "tests/support/tools.h"

namespace {

std::string chosenpath;                 // what the scripted chooser answers
std::vector<SaveFileRequest> saverequests;  // what it was asked

// Keeps the request for later checks and answers with the path set beforehand. An empty path plays
// the part of Cancel.
std::string answer(const SaveFileRequest& r) {
  saverequests.push_back(r);
  return chosenpath;
}

// Starts from a copy of the current hooks and replaces the save chooser alone, so the other hooks
// stay as they were.
UiHooks scriptedchooser() {
  UiHooks h = uihooks();
  h.choosesavefile = answer;
  return h;
}

// rfind with position 0 can match only at the very start of a line, so this is a prefix test:
// "ATOM  " does not pick up a line that has the word further in.
std::vector<std::string> startingwith(const std::string& text, const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& l : textlines(text))
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

// 2026-12-15 12:00 on the local clock.
std::time_t fixedclock() {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. A tm_isdst of -1
  // leaves it to mktime to find out whether summer time applies, which keeps the hour at 12 in any
  // time zone.
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Open Babel, when it is installed: the number of atoms and bonds it reads, -1 without it.
struct BabelReading {
  bool ran = false;  // Open Babel is installed and was run
  int atoms = -1, bonds = -1;
  std::string messages;
};
// Runs the converter on one file and takes the two counts from its text output. Callers must look
// at ran before they compare counts: without the program the result keeps ran = false and both
// counts at -1. With ran = true, counts of -1 mean that the output could not be understood.
BabelReading obabel(const std::string& format, const std::string& path) {
  BabelReading r;
  if (!testtools::use("obabel")) return r;
  const std::string command =
      "/usr/bin/obabel -i" + format + " '" + path + "' -otxt --append 'atoms bonds' 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  r.ran = true;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.messages += buf;
  pclose(p);
  // The line before "1 molecule converted" is "<title> <atoms> <bonds>"; warnings may come first.
  const std::vector<std::string> out = textlines(r.messages);
  std::size_t at = 0;
  while (at < out.size() && out[at].find("molecule converted") == std::string::npos) ++at;
  // Nothing to read when the closing line is missing or has no line before it; out[at - 1] would
  // otherwise reach in front of the list or take an unrelated line.
  if (at == 0 || at == out.size()) return r;
  std::istringstream words(out[at - 1]);
  std::vector<std::string> w;
  for (std::string s; words >> s;) w.push_back(s);
  // A title may hold blanks, so the counts are taken from the end: in "Sodium chloride 27 54" the
  // last word is the bonds and the one before it the atoms.
  if (w.size() >= 2) {
    r.atoms = std::atoi(w[w.size() - 2].c_str());
    r.bonds = std::atoi(w.back().c_str());
  }
  return r;
}

// Fixture of the export tests. Each test begins with the element tables loaded and the scripted
// chooser empty, gets a temporary folder of its own, and leaves no simulated write failure or
// fixed clock behind for the tests that follow.
class MolExport : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    saverequests.clear();
    chosenpath.clear();
    ASSERT_TRUE(readelem());
  }
  void TearDown() override {
    // Both settings outlive the test object, so they are reset here, where it happens even when an
    // assertion ended the test early.
    AtomicFile::failAfterBytes(-1);
    setClock({});
    ImportTest::TearDown();
  }
  // examples/nacl.str calculated: 14 Na and 13 Cl in the unit-cell block, 54 Na-Cl bonds.
  void nacl() {
    // The example is copied to the temporary folder first, because the save chooser proposes the
    // folder of the open structure file and the tests compare that folder with dir.
    const std::string path = dir.file("nacl.str");
    std::ofstream(path, std::ios::binary) << filecontents(examplefile);
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(path), 2);
    ASSERT_EQ(bc.ngnatom, 27);
    ui.clear();
  }
  // Runs `writer` into `name` in the temporary folder; the file's text.
  std::string exported(void (*writer)(), const std::string& name) {
    // The scripted chooser is in force only while this function runs. The writer gets its path
    // from the chooser, not from an argument, so chosenpath has to be set before the call. When
    // the writer gives up, the result is what was at that path before: the older text, or an empty
    // string when there is no file.
    ScopedUiHooks hooks(scriptedchooser());
    chosenpath = dir.file(name);
    writer();
    return filecontents(chosenpath);
  }
  ExportSet selection(bool bonds) { return exportselection(bonds); }

  TempDir dir;
};

// Columns are counted from 1, as in the PDB format description: from = 31 and width = 8 read the
// characters 30 to 37 of the string. stod throws on a blank field, which fails the test.
double column(const std::string& line, std::size_t from, std::size_t width) {
  return std::stod(line.substr(from - 1, width));
}

// ---- the rock-salt block

TEST_F(MolExport, NaclXyzAndPdbHoldEveryGeneratedAtom) {
  nacl();
  bc.exwhich = ExportWhich::all;

  const std::string xyz = exported(exportgen, "nacl.xyz");
  const std::vector<std::string> x = textlines(xyz);
  // The count, an empty title line and 27 atoms make 29 lines.
  ASSERT_EQ(x.size(), 29u);
  EXPECT_EQ(x[0], " 27 ");
  EXPECT_EQ(x[1], "");
  std::map<std::string, int> elements;
  for (std::size_t k = 2; k < x.size(); ++k) {
    char sym[8] = {};
    double v[3];
    ASSERT_EQ(std::sscanf(x[k].c_str(), "%7s %lf %lf %lf", sym, &v[0], &v[1], &v[2]), 4) << x[k];
    ++elements[sym];
    // The atoms follow the two head lines in the order they were generated, so line k belongs to
    // generated atom k - 2.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(v[j], xyzgen(static_cast<int>(k - 2), j), 1e-5);
  }
  EXPECT_EQ(elements, (std::map<std::string, int>{{"Na", 14}, {"Cl", 13}}));

  const std::string pdb = exported(exportpdb, "nacl.pdb");
  const std::vector<std::string> atoms = startingwith(pdb, "ATOM  ");
  ASSERT_EQ(atoms.size(), 27u);
  EXPECT_EQ(startingwith(pdb, "CRYST1")[0], "CRYST1    5.640    5.640    5.640  90.00  90.00  90.00 F m -3 m      1 ");
  EXPECT_EQ(startingwith(pdb, "ORIGX1")[0], "ORIGX1      1.000000  0.000000  0.000000        0.00000");
  EXPECT_EQ(startingwith(pdb, "ORIGX3")[0], "ORIGX3      0.000000  0.000000  1.000000        0.00000");
  // The last two numbers count records: 6 for the three ORIGX and three SCALE rows, 27 for the
  // atoms.
  EXPECT_EQ(startingwith(pdb, "MASTER")[0], "MASTER        0    0    0    0    0    0    0    6   27");
  EXPECT_EQ(textlines(pdb).back(), "END");
  const std::vector<std::string> scale = startingwith(pdb, "SCALE");
  ASSERT_EQ(scale.size(), 3u);
  // The SCALE rows turn each written position into fractions of the cell: 0, 1/2 or 1.
  double s[3][3];
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(scale[i].substr(0, 6), "SCALE" + std::to_string(i + 1));
    // The three factors of a row are ten columns wide and start at columns 11, 21 and 31.
    for (int j = 0; j < 3; ++j) s[i][j] = column(scale[i], 11 + 10 * j, 10);
  }
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    const std::string& a = atoms[k];
    EXPECT_EQ(std::stoi(a.substr(6, 5)), static_cast<int>(k + 1));
    const double p[3] = {column(a, 31, 8), column(a, 39, 8), column(a, 47, 8)};
    for (int i = 0; i < 3; ++i) {
      const double f = s[i][0] * p[0] + s[i][1] * p[1] + s[i][2] * p[2];
      // Twice a fraction of 0, 1/2 or 1 is a whole number. A coordinate rounded to three decimals
      // is off by at most 0.0005 A, which along the 5.64 A edge is 0.00009 of the cell and 0.00018
      // after doubling, just inside the limit.
      EXPECT_NEAR(f * 2, std::round(f * 2), 2e-4) << a;
      EXPECT_GE(f, -1e-3);
      EXPECT_LE(f, 1 + 1e-3);
    }
    // Columns 77 and 78 hold the element in capitals.
    const std::string element = a.substr(76, 2);
    EXPECT_TRUE(element == "NA" || element == "CL") << a;
  }

  for (const auto& [format, name, text] :
       {std::tuple{"xyz", "nacl.xyz", xyz}, std::tuple{"pdb", "nacl.pdb", pdb}}) {
    const BabelReading r = obabel(format, dir.file(name));
    if (!r.ran) continue;
    EXPECT_EQ(r.atoms, 27) << r.messages;
  }
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MolExport, ChooserAsksForEachFormatBesideTheStructureFile) {
  nacl();
  // The last row uses a format number that is none of the four constants and expects the same
  // request as MOL2.
  struct Case {
    int format;
    const char* title;
    const char* filter;
    const char* name;
  } cases[] = {
      {ExportFormat::molfile, "Save a Molfile", "Molfiles (*.mol)|*.mol;*.MOL", "nacl.mol"},
      {ExportFormat::xmol, "Save an XMol atom file", "XMol atom file (*.xyz)|*.xyz;*.XYZ", "nacl.xyz"},
      {ExportFormat::pdb, "Save a PDB File", "PDB files (*.pdb)|*.pdb;*.PDB", "nacl.pdb"},
      {ExportFormat::mol2, "Save a SYBYL MOL2 File", "SYBYL MOL2 files (*.mol2)|*.mol2;*.MOL2", "nacl.mol2"},
      {7, "Save a SYBYL MOL2 File", "SYBYL MOL2 files (*.mol2)|*.mol2;*.MOL2", "nacl.mol2"},
  };
  ScopedUiHooks hooks(scriptedchooser());
  for (const Case& c : cases) {
    saverequests.clear();
    chosenpath.clear();  // Cancel
    // runexport takes no argument: the format it writes comes from bc.exformat.
    bc.exformat = c.format;
    runexport();
    ASSERT_EQ(saverequests.size(), 1u);
    EXPECT_EQ(saverequests[0].message, c.title);
    EXPECT_EQ(saverequests[0].filter, c.filter);
    EXPECT_EQ(saverequests[0].name, c.name);
    EXPECT_EQ(saverequests[0].directory, dir.path()) << "the folder of nacl.str";
  }
  EXPECT_EQ(dir.entries(), 1u);  // only the structure file: Cancel writes nothing
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MolExport, NaclMolfileAndMol2HoldAtomsAndBonds) {
  nacl();
  bc.exwhich = ExportWhich::all;
  // Both files carry the time of writing, so the clock is fixed before they are made. The Molfile
  // stamp 1215261200 is month, day, two-digit year, hour and minute: 12 15 26 12 00.
  setClock(fixedclock);
  const std::string mol = exported(wmolfile, "nacl.mol");
  const std::vector<std::string> m = textlines(mol);
  ASSERT_GE(m.size(), 8u);
  EXPECT_EQ(m[0], "Sodium chloride (rock salt), NaCl");
  EXPECT_EQ(m[1], "  -ORVEX- 1215261200");
  EXPECT_EQ(m[2], "");
  EXPECT_EQ(m[3], "  0  0  0  0  0  0  0  0  0  0999 V3000");
  EXPECT_EQ(m[5], "M  V30 COUNTS 27 54 0 0 0");
  EXPECT_EQ(m.back(), "M  END");
  // Each bond joins a sodium and a chlorine at 2.82 A.
  std::map<int, std::string> element;
  std::map<int, std::array<double, 3>> at;
  int bonds = 0;
  for (const std::string& l : m) {
    int n, a, b, type;
    char sym[8];
    double x, y, z;
    // An atom line has a symbol after its number, a bond line has its type there. The check on the
    // first character keeps a bond line of type 1 from passing as an atom named "1". The atom
    // block comes first in the file, so element and at are complete when the first bond is
    // reached.
    if (std::sscanf(l.c_str(), "M  V30 %d %7s %lf %lf %lf 0", &n, sym, &x, &y, &z) == 5 && sym[0] != '1') {
      element[n] = sym;
      at[n] = {x, y, z};
    } else if (std::sscanf(l.c_str(), "M  V30 %d %d %d %d", &n, &type, &a, &b) == 4) {
      ++bonds;
      EXPECT_EQ(n, bonds);
      EXPECT_EQ(element[a] + element[b] == "NaCl" || element[a] + element[b] == "ClNa", true) << l;
      // The neighbours are half a cell edge apart: 5.64 / 2 = 2.82.
      EXPECT_NEAR(std::hypot(at[a][0] - at[b][0], at[a][1] - at[b][1], at[a][2] - at[b][2]), 2.82, 1e-4);
    }
  }
  EXPECT_EQ(element.size(), 27u);
  EXPECT_EQ(bonds, 54);

  const std::string mol2 = exported(wsybyl, "nacl.mol2");
  const std::vector<std::string> t = textlines(mol2);
  EXPECT_EQ(t[0], "#  Sodium chloride (rock salt), NaCl");
  EXPECT_EQ(t[1], "#  -ORVEX - date: 12/15/26  time: 12:00:00");
  EXPECT_EQ(t[5], "27  54  0  0  0");
  EXPECT_EQ(startingwith(mol2, "   5.64")[0],
            "   5.64000    5.64000    5.64000      90.00      90.00      90.00  225  1");
  const auto atomat = std::find(t.begin(), t.end(), "@<TRIPOS>ATOM");
  const auto bondat = std::find(t.begin(), t.end(), "@<TRIPOS>BOND");
  ASSERT_NE(bondat, t.end());
  EXPECT_EQ(bondat - atomat, 29);  // 27 atoms and an empty line
  // The section line and 54 bonds reach the end of the file, so nothing follows the bond section.
  EXPECT_EQ(t.end() - bondat, 55);

  for (const auto& [format, name, nbond] : {std::tuple{"mol", "nacl.mol", 54}, std::tuple{"mol2", "nacl.mol2", 54}}) {
    const BabelReading r = obabel(format, dir.file(name));
    if (!r.ran) continue;
    EXPECT_EQ(r.atoms, 27) << r.messages;
    EXPECT_EQ(r.bonds, nbond) << r.messages;
    EXPECT_EQ(r.messages.find("Cannot perform atom type translation"), std::string::npos) << r.messages;
  }
}

// ---- which atoms

TEST_F(MolExport, AllHiddenAsDrawnGivesFilesWithoutAtoms) {
  nacl();
  bc.exwhich = ExportWhich::asdrawn;
  // A negative code hides the atom. Subtracting 1 makes sure that the result is below 0 even for a
  // code of 0, which a change of sign alone would leave as it is.
  for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].plotcode = -std::abs(gnatom[g].plotcode) - 1;
  EXPECT_EQ(exported(exportgen, "none.xyz"), " 0 \n\n");
  const std::string pdb = exported(exportpdb, "none.pdb");
  EXPECT_TRUE(startingwith(pdb, "ATOM").empty());
  EXPECT_EQ(startingwith(pdb, "MASTER")[0], "MASTER        0    0    0    0    0    0    0    6    0");
  const std::vector<std::string> mol = textlines(exported(wmolfile, "none.mol"));
  // The comparison starts at the counts line. The lines before it include the time stamp, which
  // changes from run to run because this test does not fix the clock.
  const std::vector<std::string> tail(mol.begin() + 5, mol.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"M  V30 COUNTS 0 0 0 0 0", "M  V30 BEGIN ATOM", "M  V30 END ATOM",
                                            "M  V30 BEGIN BOND", "M  V30 END BOND", "M  V30 END CTAB", "M  END"}));
  const std::string mol2 = exported(wsybyl, "none.mol2");
  EXPECT_EQ(textlines(mol2)[5], "0  0  0  0  0");
  EXPECT_EQ(textlines(mol2).back(), "@<TRIPOS>BOND");  // empty, so that other readers take the file
}

TEST_F(MolExport, AsDrawnWritesShownAtomsAndIncompletePolyhedraOnRequest) {
  nacl();
  bc.exwhich = ExportWhich::asdrawn;
  const int codes[] = {PlotCode::sphere, -PlotCode::sphere, PlotCode::nonplotting, PlotCode::incomplete,
                       PlotCode::ligand};
  // The five codes repeat through the 27 atoms, so g % 5 tells the state of an atom: 0 shown, 1
  // hidden, 2 not plotted, 3 centre of an incomplete polyhedron, 4 ligand.
  for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].plotcode = codes[g % 5];
  for (unsigned sphere : {0u, 1u}) {
    bc.polyatsph = sphere;
    const ExportSet set = selection(true);
    std::vector<int> expected;
    for (int g = 0; g < bc.ngnatom; ++g)
      if (g % 5 == 0 || g % 5 == 4 || (sphere && g % 5 == 3)) expected.push_back(g);
    EXPECT_EQ(set.atoms, expected);
    // Serial numbers run over the written atoms; every bond joins two of them.
    for (std::size_t k = 0; k < set.atoms.size(); ++k) EXPECT_EQ(set.serial[set.atoms[k]], static_cast<int>(k + 1));
    int both = 0;
    for (int b = 0; b < bc.ngnbond; ++b)
      both += set.serial[gnbond[b].at1 - 1] && set.serial[gnbond[b].at2 - 1];
    EXPECT_EQ(static_cast<int>(set.bonds.size()), both);
    for (const auto& [a, b] : set.bonds) {
      EXPECT_GE(a, 1);
      EXPECT_LE(b, static_cast<int>(set.atoms.size()));
    }
  }
}

TEST_F(MolExport, VectorEndPointsAndShaftsAreNeverWritten) {
  nacl();
  bc.exwhich = ExportWhich::all;
  // The last two atoms and the last bond stand for a vector.
  bc.nvecatoms = 2;
  bc.ngenvec = 1;
  const ExportSet set = selection(true);
  EXPECT_EQ(set.atoms.size(), 25u);
  // The bonds to the two end points go with them.
  int kept = 0;
  // Counts what should be left: the loop stops before the last bond, which is the shaft, and drops
  // each bond that reaches atom 26 or 27.
  for (int b = 0; b < bc.ngnbond - 1; ++b) kept += gnbond[b].at1 <= 25 && gnbond[b].at2 <= 25;
  EXPECT_EQ(static_cast<int>(set.bonds.size()), kept);
  // 25 atoms and the two head lines.
  EXPECT_EQ(textlines(exported(exportgen, "vec.xyz")).size(), 27u);
}

// Ti at the centre of six O at 2 A; a polyhedron of Ti with O from 1.8 to 2.2 A and no input
// bond record, so that every bond of the files is a converted polyhedron edge.
void titanate() {
  // Input atoms taken as they stand are Cartesian: a cell of 1 A keeps the fractions equal.
  calctest::inputasgenerated();
  // With edges of 1 A and right angles, a fraction and a length in Angstroms are the same number,
  // so the offsets of 2 below put each oxygen 2 A from the titanium.
  calctest::setcell(1, 1, 1);
  calctest::setsymmetry(1, 0, {"x,y,z"});
  calctest::addatom("Ti1", 22, 5, 5, 5);
  const double d[6][3] = {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}, {0, 0, 2}, {0, 0, -2}};
  for (const auto& v : d) calctest::addatom("O1", 8, 5 + v[0], 5 + v[1], 5 + v[2]);
  calctest::addpolyspec(22, {8}, 2.2, 6);
  TempDir dir;
  (void)calctest::calculatewithoutput(dir);
}

// The corners of polyhedron 1 in the order they first appear along its edges.
std::vector<int> cornerorder() {
  // Item 1 of pacpol gives the number of edges, and items 4 and 5 give the two corners of edge j.
  // Each corner of an octahedron lies on four edges, so a corner is added only when it is not yet
  // in the list. The list stays in order of first appearance, which is the order the converted
  // bonds are compared with.
  std::vector<int> order;
  int edges = 0;
  pacpol(1, 1, 0, edges);
  for (int j = 1; j <= edges; ++j)
    for (int item : {4, 5}) {
      int c = 0;
      pacpol(1, item, j, c);
      if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    }
  return order;
}

TEST_F(MolExport, PolyhedronBecomesBondsFromItsCentre) {
  titanate();
  ASSERT_EQ(bc.ngnatom, 7);
  ASSERT_EQ(bc.ngnpoly, 1);
  // Item 2 of pacpol is the centre of the polyhedron, as a generated atom number counted from 1.
  const int ti = [] {
    int c = 0;
    pacpol(1, 2, 0, c);
    return c;
  }();
  const std::vector<int> order = cornerorder();
  ASSERT_EQ(order.size(), 6u);
  ASSERT_EQ(bc.ngnbond, 0);  // no input bond record: every bond written is a converted one
  bc.exwhich = ExportWhich::all;
  bc.expolybond = 1;
  ExportSet set = selection(true);
  ASSERT_EQ(set.bonds.size(), 6u);
  // The bonds hold serial numbers, which can be compared with generated atom numbers here only
  // because all seven atoms are written and both counts start at 1.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(set.bonds[k], std::make_pair(ti, order[k]));

  const std::string mol2 = exported(wsybyl, "tio6.mol2");
  EXPECT_EQ(textlines(mol2)[5], "7  6  0  0  0");
  const BabelReading r = obabel("mol2", dir.file("tio6.mol2"));
  if (r.ran) {
    EXPECT_EQ(r.atoms, 7) << r.messages;
    EXPECT_EQ(r.bonds, 6) << r.messages;
  }

  // A hidden centre gives no converted bonds in either mode, though with all atoms the titanium
  // itself is still written. A hidden corner costs one atom and one bond as drawn, 6 and 5, and
  // nothing with all atoms, 7 and 6.
  struct Case {
    const char* what;
    int which, hide, polybond;  // hide: generated atom (from 1) hidden, 0 none
    std::size_t atoms, converted;
  } cases[] = {
      {"no conversion", ExportWhich::all, 0, 0, 7, 0},
      {"centre hidden, all atoms", ExportWhich::all, ti, 1, 7, 0},
      {"centre hidden, as drawn", ExportWhich::asdrawn, ti, 1, 6, 0},
      {"one corner hidden, as drawn", ExportWhich::asdrawn, order[2], 1, 6, 5},
      {"one corner hidden, all atoms", ExportWhich::all, order[2], 1, 7, 6},
  };
  for (const Case& c : cases) {
    // The plot codes are shared by all rows of the table. They are saved here and put back at the
    // end of the pass, so that an atom hidden in one case is visible again in the next.
    std::vector<int> codes;
    for (int g = 0; g < bc.ngnatom; ++g) codes.push_back(gnatom[g].plotcode);
    if (c.hide) gnatom[c.hide - 1].plotcode = -std::abs(gnatom[c.hide - 1].plotcode);
    bc.exwhich = c.which;
    bc.expolybond = c.polybond;
    set = selection(true);
    EXPECT_EQ(set.atoms.size(), c.atoms) << c.what;
    EXPECT_EQ(set.bonds.size(), c.converted) << c.what;
    // The text is built in memory from the selection, with 0 as its time, so no chooser or file is
    // involved.
    const std::vector<std::string> mol2 = textlines(sybyltext(set, 0));
    EXPECT_EQ(mol2[5], std::to_string(c.atoms) + "  " + std::to_string(c.converted) + "  0  0  0") << c.what;
    EXPECT_EQ(std::count(mol2.begin(), mol2.end(), "@<TRIPOS>BOND"), 1) << c.what;  // empty without bonds
    for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].plotcode = codes[g];
  }
}

// ---- names and element types

TEST_F(MolExport, NamesAndTypesOfLabelsAndTypeNumbers) {
  calctest::freshstructure();
  ASSERT_TRUE(readelem());
  // With strip set the name is the leading letters of the label, and "X" when there are none:
  // "Si12" gives "Si", "1H" gives "X". Without it the label stays, with blanks and unprintable
  // bytes turned into underscores. The PDB name is cut to four characters. The element depends on
  // the type number alone: 108 is reduced to 8, oxygen, while 0, -5 and 999 give the dummy atom.
  struct Case {
    const char* label;
    int type, strip;
    const char* name;    // MOL2
    const char* pdb;     // PDB atom name
    const char* symbol;  // Molfile, xyz
    const char* sybyl;
    const char* element;  // PDB columns 77-78
  } cases[] = {
      {"Si12", 14, 1, "Si", "Si", "Si", "Si", "SI"},
      {"Na+", 11, 1, "Na", "Na", "Na", "Na", "NA"},
      {"1H", 1, 1, "X", "X", "H", "H", " H"},
      {"1H", 1, 0, "1H", "1H", "H", "H", " H"},
      {"ABCDEF", 6, 1, "ABCDEF", "ABCD", "C", "C.2", " C"},
      {"O1a", 108, 1, "O", "O", "O", "O.2", " O"},
      {"N5", 7, 1, "N", "N", "N", "N.2", " N"},
      {"S2", 16, 0, "S2", "S2", "S", "S.3", " S"},
      {"P", 15, 1, "P", "P", "P", "P.3", " P"},
      {"Q", 0, 1, "Q", "Q", "Du", "Du", " X"},
      {"Xx1", 999, 1, "Xx", "Xx", "Du", "Du", " X"},  // the unknown atom, not einsteinium
      {"Z", -5, 1, "Z", "Z", "Du", "Du", " X"},
      {"Big", 2000000000, 1, "Big", "Big", "Fm", "Fm", "FM"},  // reduced by hundreds to 100
      {"", 8, 1, "X", "X", "O", "O.2", " O"},
      {"a b\n", 8, 0, "a_b_", "a_b_", "O", "O.2", " O"},
      {"\xff\x01", 8, 0, "__", "__", "O", "O.2", " O"},
  };
  // The single generated atom is made by hand, without a calculation, so room for it has to be
  // allocated before gnatom[0] and bc.gnxyz[0] are filled in.
  ASSERT_EQ(nalgnatom(1), 1);
  ASSERT_EQ(nalgnxyz(1), 1);
  bc.ngnatom = 1;
  gnatom[0] = _gnatom{};
  bc.gnxyz[0][0] = bc.gnxyz[0][1] = bc.gnxyz[0][2] = 0;
  // Input atoms are counted from 1 here, so this points at inat[0], the slot each case fills anew.
  gnatom[0].inatno = 1;
  gnatom[0].plotcode = PlotCode::sphere;
  for (const Case& c : cases) {
    // Setting the count back to 0 lets addatom fill the first slot again, so the generated atom
    // keeps pointing at the case under test.
    bc.natom = 0;
    calctest::addatom("", c.type, 0, 0, 0);
    // The label is copied byte by byte into the field, at most as many bytes as it holds, so that
    // the line feed and the bytes \xff and \x01 reach the export as they are.
    std::memcpy(inat[0].label, c.label, std::min(std::strlen(c.label), sizeof inat[0].label));
    bc.exstrip = c.strip;
    EXPECT_EQ(exportname(0), c.name) << c.label;
    EXPECT_EQ(exportsymbol(exportelement(0)), c.symbol) << c.label;
    EXPECT_EQ(sybyltype(0), c.sybyl) << c.label;
    const std::vector<std::string> atom = startingwith(pdbtext(exportselection(false)), "ATOM");
    ASSERT_EQ(atom.size(), 1u);
    // Columns 13 to 16 hold the name, starting at the left and filled up with blanks.
    EXPECT_EQ(atom[0].substr(12, 4), (std::string(c.pdb) + "    ").substr(0, 4)) << c.label;
    EXPECT_EQ(atom[0].substr(30, 24), "   0.000   0.000   0.000") << c.label;
    // Taken to the end of the line, so this also shows that nothing follows the element in columns
    // 77 and 78.
    EXPECT_EQ(atom[0].substr(76), c.element) << c.label;
  }
}

TEST_F(MolExport, LabelOfEightBytesIsReadNoFurther) {
  nacl();
  bc.exwhich = ExportWhich::all;
  bc.exstrip = 0;
  std::memset(inat[0].label, 'A', sizeof inat[0].label);  // no terminator
  EXPECT_EQ(exportname(0), "AAAAAAAA");
  bc.exstrip = 1;
  EXPECT_EQ(exportname(0), "AAAAAA");  // the leading letters of the first six
}

// ---- titles and fields of fixed width

TEST_F(MolExport, PdbRecordsKeepTheirColumns) {
  nacl();
  bc.exwhich = ExportWhich::all;
  // Fills the title to its full size, leaving one byte for the terminator. The tab at index 3 has
  // to come out as a blank, since it would shift the columns after it when shown.
  std::memset(wxgen.title, 'T', sizeof wxgen.title - 1);
  wxgen.title[sizeof wxgen.title - 1] = '\0';
  wxgen.title[3] = '\t';
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", "P 21/b 21/c 21/a long");
  const std::string pdb = pdbtext(exportselection(false));
  const std::string title = startingwith(pdb, "TITLE")[0];
  EXPECT_EQ(title.size(), 80u);
  EXPECT_EQ(title.substr(0, 12), "TITLE   TTT ");
  const std::string cryst = startingwith(pdb, "CRYST1")[0];
  // The long symbol is cut to "P 21/b 21/" and the 1 after it still ends in column 70, where it
  // stands for short symbols too.
  EXPECT_EQ(cryst.substr(55, 15), "P 21/b 21/    1");
  for (const std::string& l : textlines(pdb)) EXPECT_LE(l.size(), 80u) << l;
}

TEST_F(MolExport, PdbValuesThatDoNotFitTheirColumnsWriteNothing) {
  // The limits come from the field widths. A coordinate has eight columns with three decimals, so
  // 23820.000 and -1000.000 need nine. SCALE factors have ten columns with six decimals, and
  // 10823.990000 needs twelve. A cell edge has nine columns with three decimals, and 1000000.000
  // needs eleven.
  struct Case {
    const char* what;
    std::function<void()> spoil;
    const char* message;
  } cases[] = {
      {"x = 23820", [] { bc.gnxyz[4][0] = 23820.0; }, "A value does not fit its PDB column - atom 5 Cl"},
      {"y = -1000", [] { bc.gnxyz[0][1] = -1000.0; }, "A value does not fit its PDB column - atom 1 Na"},
      {"z infinite", [] { bc.gnxyz[26][2] = INFINITY; }, "A value does not fit its PDB column - atom 27 Na"},
      {"SCALE element 10823.99", [] { bc.carttox[2][1] = 10823.99; }, "A value does not fit its PDB column - record SCALE2"},
      {"cell edge", [] { bc.cellabc[1] = 1e6; }, "A value does not fit its PDB column - record CRYST1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The structure is calculated anew for each case, which undoes the value spoiled by the case
    // before and clears the messages.
    nacl();
    bc.exwhich = ExportWhich::all;
    c.spoil();
    saverequests.clear();
    const std::string path = dir.file("unfit.pdb");
    std::remove(path.c_str());
    EXPECT_EQ(exported(exportpdb, "unfit.pdb"), "");
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_TRUE(saverequests.empty());  // nothing asked: nothing would be written
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, c.message);
  }
  // The widest values that fit are written in their columns.
  nacl();
  bc.exwhich = ExportWhich::all;
  bc.gnxyz[0][0] = 9999.999;
  bc.gnxyz[0][1] = -999.999;
  EXPECT_EQ(pdbunfit(exportselection(false)), "");
  const std::string atom = startingwith(pdbtext(exportselection(false)), "ATOM")[0];
  // Both numbers fill their eight columns, so no blank stands between them. The record can be read
  // by columns but not by splitting it at blanks.
  EXPECT_EQ(atom.substr(30, 16), "9999.999-999.999");
}

// Open Babel reads every file the writers write: each format, with bonds and without, with
// the unknown atom among the elements.
TEST_F(MolExport, OpenBabelReadsEveryExport) {
  SKIP_WITHOUT_TOOLS("obabel");
  for (const bool bonded : {true, false}) {
    SCOPED_TRACE(bonded ? "with bonds" : "without bonds");
    calctest::freshstructure();
    ASSERT_TRUE(readelem());
    calctest::inputasgenerated();
    calctest::setcell(1, 1, 1);
    calctest::setsymmetry(1, 0, {"x,y,z"});
    calctest::addatom("Si1", 14, 1.0, 3.0, 7.0);
    calctest::addatom("O1", 8, 2.6, 3.0, 7.0);
    calctest::addatom("Q1", 999, 4.6, 3.0, 7.0);
    // Silicon and oxygen are 1.6 A apart, inside the range of 1.5 to 1.7, and the unknown atom has
    // no bond record, so exactly one bond is expected. Without the record there is none.
    if (bonded) calctest::addbondspec(14, 8, 1.5, 1.7);
    TempDir scratch;
    (void)calctest::calculatewithoutput(scratch);
    ASSERT_EQ(bc.ngnatom, 3);
    bc.exwhich = ExportWhich::all;
    const struct {
      void (*writer)();
      const char *name, *format;
      // The value -1 leaves the bonds unchecked. Open Babel works out bonds from distances for PDB
      // and xyz files, so its count there says nothing about the writers.
      int bonds;
    } files[] = {
        {exportpdb, "e.pdb", "pdb", -1}, {exportgen, "e.xyz", "xyz", -1},
        {wmolfile, "e.mol", "mol", bonded ? 1 : 0}, {wsybyl, "e.mol2", "mol2", bonded ? 1 : 0},
    };
    for (const auto& f : files) {
      SCOPED_TRACE(f.name);
      ui.clear();
      const std::string text = exported(f.writer, f.name);
      ASSERT_FALSE(text.empty());
      EXPECT_TRUE(ui.shown.empty());
      const BabelReading r = obabel(f.format, dir.file(f.name));
      EXPECT_EQ(r.atoms, 3) << r.messages;
      if (f.bonds >= 0) {
        EXPECT_EQ(r.bonds, f.bonds) << r.messages;
      }
      // Leaving out the first letter finds both "Error" and "error".
      EXPECT_EQ(r.messages.find("rror"), std::string::npos) << r.messages;
    }
  }
}

// ---- files

TEST_F(MolExport, FailuresSayWhyAndKeepTheOlderFile) {
  nacl();
  bc.exwhich = ExportWhich::all;
  const std::string path = dir.file("old.pdb");
  std::ofstream(path) << "older\n";

  // Writing breaks off after 100 bytes, well inside a PDB text with 27 atom records, so part of
  // the new file has been written when the failure comes. The older file must still be whole
  // afterwards.
  AtomicFile::failAfterBytes(100);
  EXPECT_EQ(exported(exportpdb, "old.pdb"), "older\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "File write failed");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  AtomicFile::failAfterBytes(-1);

  ui.clear();
  const std::string locked = dir.file("locked");
  // Mode 0555 lets the folder be entered and read but not written to, so no new file can be made
  // in it.
  ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
  if (access(locked.c_str(), W_OK) != 0) {  // root may write anywhere
    EXPECT_EQ(exported(exportgen, "locked/a.xyz"), "");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File open failed");
  }
  chmod(locked.c_str(), 0755);

  // A folder or a write-protected file is never replaced, whoever runs the test.
  const std::string kept = dir.file("kept.xyz");
  std::ofstream(kept) << "kept\n";
  chmod(kept.c_str(), 0444);
  // The first name is an existing folder, the second a file with mode 0444. The text returned by
  // exported is not used here, since a folder has none; the message is what counts.
  for (const char* name : {"locked", "kept.xyz"}) {
    ui.clear();
    exported(exportgen, name);
    ASSERT_EQ(ui.shown.size(), 1u) << name;
    EXPECT_EQ(ui.shown[0].text, "File open failed") << name;
  }
  EXPECT_EQ(filecontents(kept), "kept\n");

  ui.clear();
  // 27 atom records and 11 other lines. The \"older\" line is gone, so the new text took the place
  // of the old one and was not added to it.
  EXPECT_EQ(textlines(exported(exportpdb, "old.pdb")).size(), 38u);  // replaced whole
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(MolExport, FailedElementReloadKeepsTheTablesAndGoesOn) {
  nacl();
  bc.exwhich = ExportWhich::all;
  TempDir empty;
  // The program folder now points at an empty folder, so the ELEMENTS file cannot be found when
  // the export loads it again. The symbols in the file then have to come from the tables loaded in
  // SetUp.
  Paths::overrideProgramDir(empty.path());
  const std::string xyz = exported(exportgen, "elements.xyz");
  EXPECT_TRUE(ui.sawText("Failed to open ELEMENTS file"));
  EXPECT_EQ(textlines(xyz)[2].substr(0, 2), inat[gnatom[0].inatno - 1].type == 11 ? "Na" : "Cl");
  // The folder is a global setting, and later tests load the element tables from it in their
  // SetUp.
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
}

// ---- the files as Open Babel and gemmi read them

const std::string goldendir = ORVEX_TESTDATA_DIR "/export/";
const char* const quartzcif = ORVEX_TESTDATA_DIR "/cif/cod_1526860_alpha_quartz_P3121.cif";

// One oracle row: its kind, its file and the fields after them.
struct OracleRow {
  std::string kind, file;
  std::vector<std::string> fields;
};
std::vector<OracleRow> oracle() {
  std::vector<OracleRow> rows;
  std::ifstream in(goldendir + "export_oracle.tsv");
  for (std::string l; std::getline(in, l);) {
    std::vector<std::string> f;
    std::size_t from = 0;
    // Splits at each tab and keeps empty fields, so that a field's position stays its meaning:
    // "a", two tabs and "b" give three fields, where reading by words would give two.
    for (std::size_t tab; (tab = l.find('\t', from)) != std::string::npos; from = tab + 1) f.push_back(l.substr(from, tab - from));
    f.push_back(l.substr(from));
    // A row needs a kind and a file name; empty lines end here.
    if (f.size() < 2) continue;
    rows.push_back({f[0], f[1], std::vector<std::string>(f.begin() + 2, f.end())});
  }
  return rows;
}
// Gives the first matching row, or null when there is none. The pointer leads into rows and is
// valid only as long as that list lives unchanged. It suits kinds with one row per file; the frac
// rows, one per atom, are gone through separately.
const OracleRow* find(const std::vector<OracleRow>& rows, const std::string& kind, const std::string& file) {
  for (const OracleRow& r : rows)
    if (r.kind == kind && r.file == file) return &r;
  return nullptr;
}

// The fractional coordinates of each written atom, from the cell vectors of the view frame.
std::vector<Vec3> fractions(const ExportSet& set) {
  Mat33 inv;
  // The rows of bc.xtocart are the cell vectors, so a position is the row of fractions times this
  // matrix and the way back needs its inverse. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  EXPECT_TRUE(inverse(Mat33::from(bc.xtocart), inv));
  std::vector<Vec3> out;
  for (int g : set.atoms) {
    const Vec3 p{xyzgen(g, 0), xyzgen(g, 1), xyzgen(g, 2)};
    out.push_back(transpose(inv) * p);  // row vector p times the inverse
  }
  return out;
}

// Adds the comparison with the committed files and two more structures to the export fixture: one
// imported from a CIF and one made of awkward labels and types.
class ExportOracle : public MolExport {
 protected:
  // The file's text equals its committed copy, which the oracle read; ORVEX_WRITE_GOLDEN
  // writes the copy anew (then run tools/export_oracle.py).
  void golden(const std::string& name, const std::string& text) {
    // When the variable is set, the copy is written before the comparison reads it, so the
    // comparison then holds by itself and proves nothing about the text.
    if (std::getenv("ORVEX_WRITE_GOLDEN")) std::ofstream(goldendir + name, std::ios::binary) << text;
    EXPECT_EQ(text, filecontents(goldendir + name)) << name;
  }
  void quartz() {
    setimportformats();
    // The import is run without a user: the hooks answer its questions, open the quartz CIF and
    // name quartz.str as the file to save. The hooks are in force only inside this function, and
    // datastate shows that the structure was also calculated.
    UiHooks h = uihooks();
    h.impgen = [] { return 1; };
    h.chooseopenfile = [](const OpenFileRequest&) { return std::string(quartzcif); };
    h.choosesavefile = [](const SaveFileRequest&) { return chosenpath; };
    ScopedUiHooks hooks(h);
    chosenpath = dir.file("quartz.str");
    bc.calcquery = 0;
    const bool imported = commandimport(".CIF", quartzcif);
    ASSERT_TRUE(imported);
    ASSERT_EQ(wxgen.datastate, DataState::calculated);
    ui.clear();
  }
  // Labels and types of every kind in one structure, in a row 1.6 A apart; the first two
  // bonded, since Open Babel reads no MOL2 file without a bond section. Cartesian as above.
  void names() {
    calctest::inputasgenerated();
    calctest::setcell(1, 1, 1);
    calctest::setsymmetry(1, 0, {"x,y,z"});
    const struct {
      const char* label;
      int type;
    } atoms[] = {{"Si12", 14}, {"Na+", 11}, {"1H", 1}, {"ABCDEF", 6}, {"O7", 108}, {"Q", 0}};
    double x = 0;
    // x grows before it is passed on, so the atoms stand at 1.6, 3.2, 4.8 and so on. Every
    // neighbour pair is 1.6 A apart, but the bond record names types 14 and 11 only, so just the
    // first two are joined.
    for (const auto& a : atoms) calctest::addatom(a.label, a.type, x += 1.6, 3.0, 7.0);
    calctest::addbondspec(14, 11, 1.5, 1.7);
    TempDir scratch;
    (void)calctest::calculatewithoutput(scratch);
    ui.clear();
  }
};

TEST_F(ExportOracle, FilesReadBackAsWritten) {
  setClock(fixedclock);
  const std::vector<OracleRow> rows = oracle();
  EXPECT_FALSE(rows.empty()) << "tools/export_oracle.py writes the table";
  // Compares the fields in order: atoms, bonds, atomic numbers with their counts, then lengths and
  // messages. An empty string skips a field, and a short list leaves the remaining ones unchecked.
  // The ASSERT ends only this lambda, not the test.
  auto babel = [&](const std::string& file, const std::vector<std::string>& expected) {
    const OracleRow* r = find(rows, "obabel", file);
    ASSERT_NE(r, nullptr) << file;
    for (std::size_t k = 0; k < expected.size(); ++k) {
      if (expected[k].empty()) continue;
      EXPECT_EQ(r->fields.at(k), expected[k]) << file << " field " << k;
    }
  };
  auto cell = [&](const std::string& file, const std::vector<std::string>& expected) {
    const OracleRow* r = find(rows, "cell", file);
    ASSERT_NE(r, nullptr) << file;
    EXPECT_EQ(r->fields, expected) << file;
  };
  // PDB keeps three decimals of each coordinate: a fraction can be off by half a thousandth
  // of an Angstrom times the sum of its SCALE row.
  auto tolerance = [] {
    double worst = 0;
    for (int i = 0; i < 3; ++i)
      worst = std::max(worst, std::abs(bc.carttox[0][i]) + std::abs(bc.carttox[1][i]) + std::abs(bc.carttox[2][i]));
    return std::max(1e-4, 5e-4 * worst + 1e-5);
  };
  auto fracs = [&](const std::string& file, const std::vector<Vec3>& expected) {
    const double tol = tolerance();
    std::size_t n = 0;
    // The frac rows are matched by order: the n-th row of a file belongs to the n-th written atom,
    // and its coordinates start at field 1. The check on n comes before expected[n] is used, and
    // the count after the loop catches rows that are missing.
    for (const OracleRow& r : rows) {
      if (r.kind != "frac" || r.file != file) continue;
      ASSERT_LT(n, expected.size()) << file;
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(std::stod(r.fields.at(1 + j)), expected[n][j], tol) << file << " " << n;
      ++n;
    }
    EXPECT_EQ(n, expected.size()) << file;
  };

  nacl();
  bc.exwhich = ExportWhich::all;
  const ExportSet set = exportselection(true);
  // The time comes from clocknow, which the fixed clock answers, so the stamps in the committed
  // copies stay the same from run to run.
  golden("nacl_all.mol", molfiletext(set, clocknow()));
  golden("nacl_all.mol2", sybyltext(set, clocknow()));
  golden("nacl_all.xyz", xmoltext(set));
  golden("nacl_all.pdb", pdbtext(set));
  // 14 Na and 13 Cl, 54 bonds of 2.820 A, no message.
  babel("nacl_all.mol", {"27", "54", "11:14,17:13", "2.820", "2.820", "-"});
  babel("nacl_all.mol2", {"27", "54", "11:14,17:13", "2.820", "2.820", "-"});
  babel("nacl_all.xyz", {"27", "", "11:14,17:13"});
  babel("nacl_all.pdb", {"27", "", "11:14,17:13"});
  cell("nacl_all.pdb", {"5.640", "5.640", "5.640", "90.00", "90.00", "90.00"});
  std::vector<Vec3> f = fractions(set);
  // The calculated fractions are first held to 0, 1/2 or 1 within 0.000001, then replaced by the
  // exact value, so that the oracle is compared with the ideal positions and not with the
  // program's own rounding.
  for (Vec3& v : f)
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(v[j] * 2, std::round(v[j] * 2), 1e-6);  // 0, 1/2 or 1
      v[j] = std::round(v[j] * 2) / 2;
    }
  fracs("nacl_all.pdb", f);

  quartz();
  bc.exwhich = ExportWhich::all;
  // Only the PDB file is written for quartz, so the selection is made without bonds. Its 120
  // degree angle tests the SCALE rows in a cell whose axes are not at right angles.
  const ExportSet q = exportselection(false);
  golden("quartz_all.pdb", pdbtext(q));
  babel("quartz_all.pdb", {std::to_string(q.atoms.size())});
  cell("quartz_all.pdb", {"4.902", "4.902", "5.399", "90.00", "90.00", "120.00"});
  fracs("quartz_all.pdb", fractions(q));

  titanate();
  bc.exwhich = ExportWhich::all;
  golden("tio6.mol2", sybyltext(exportselection(true), clocknow()));
  babel("tio6.mol2", {"7", "6", "8:6,22:1", "2.000", "2.000", "-"});

  names();
  bc.exwhich = ExportWhich::all;
  const ExportSet n = exportselection(true);
  golden("names.pdb", pdbtext(n));
  fracs("names.pdb", fractions(n));
  golden("names_dummy.mol2", sybyltext(n, clocknow()));
  // Open Babel reads the unknown type as a dummy atom (and says that it had to).
  babel("names_dummy.mol2", {"6", "1", "0:1,1:1,6:1,8:1,11:1,14:1", "1.600", "1.600"});
  // Without it, every type is one Open Babel knows.
  gnatom[5].plotcode = -std::abs(gnatom[5].plotcode);
  bc.exwhich = ExportWhich::asdrawn;
  golden("names.mol2", sybyltext(exportselection(true), clocknow()));
  babel("names.mol2", {"5", "1", "1:1,6:1,8:1,11:1,14:1", "1.600", "1.600", "-"});
}

}  // namespace
