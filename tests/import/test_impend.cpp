// Finishing an import: duplicates, cell, the choice of symmetry, the special formats, and the
// structure in memory kept when an import fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "import/impatoms.h"
#include "import/impcell.h"
#include "import/impend.h"
#include "import/impsession.h"
#include "symmetry/symoplist.h"
#include "tests/import/importfixture.h"

namespace {

using imptest::atom;
using imptest::cell;
using imptest::ImportTest;
using imptest::operators;

void start(int mode, const std::vector<_impat>& atoms) {
  initimport(mode);
  ASSERT_TRUE(allocatom(static_cast<int>(atoms.size())));
  for (const _impat& a : atoms) ASSERT_TRUE(addat(a, a.label, a.typesym));
}

// The operator texts of the loop that follows `tag` in a CIF file.
std::vector<std::string> cifloop(const std::string& path, const std::string& tag) {
  std::ifstream in(path);
  std::string line;
  std::vector<std::string> ops;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == tag) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.empty() || line[0] == '_' || line.rfind("loop_", 0) == 0) break;
    ops.push_back(line);
  }
  return ops;
}

// The value of a CIF item of the file ("" when it has none).
std::string cifitem(const std::string& path, const std::string& tag) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, value;
    if (words >> name >> value && name == tag) return value;
  }
  return "";
}

TEST_F(ImportTest, DuplicateAtomsGoWithTheirRecords) {
  struct Case {
    double x2;
    int natom;
  } cases[] = {{0.1002, 1}, {0.1006, 2}, {1.1, 2}};  // as stored: no lattice translation
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x2);
    ui.clear();
    _impat b = atom("O2", c.x2, 0.2, 0.3);
    b.hastf = 1;
    b.tftype = 10;
    b.uiso = 0.02;
    _impat d = atom("O3", 0.5, 0.5, 0.5);
    d.hastf = 1;
    d.tftype = 10;
    d.uiso = 0.03;
    start(0, {atom("O1", 0.1, 0.2, 0.3), b, d});
    ASSERT_TRUE(endimport(false, cell(5, 5, 5)));
    EXPECT_EQ(bc.natom, c.natom + 1);
    EXPECT_EQ(ui.sawText("Duplicate atoms (multiple occupancies?) are being removed"), c.natom == 1);
    EXPECT_STREQ(inat[bc.natom - 1].label, "O3");
    EXPECT_DOUBLE_EQ(elip[bc.natom - 1].coef[0], 0.03);
  }
}

// remdup against the pairwise loop it replaces, on random atoms with near and exact copies,
// near the origin, across it, and so far from it that the grid's cell numbers are large; and
// with tolerances too wide for a fine grid.
TEST_F(ImportTest, DuplicatesAreThoseOfThePairwiseLoop) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int round = 0; round < 18; ++round) {
    const double offset = round < 5 ? 0.0 : round < 10 ? -0.025 : round < 15 ? 3.0e7 : 0.3;
    wxgen.tol = round < 15 ? 0.0005 : round == 15 ? 0.07 : 0.3;
    const double spread = 100 * wxgen.tol;
    std::vector<_impat> atoms;
    for (int i = 0; i < 400; ++i) {
      if (i > 0 && u(random) < 0.2) {
        _impat a = atoms[static_cast<std::size_t>(u(random) * atoms.size())];
        for (double& x : a.xyz) x += (u(random) - 0.5) * 2.4 * wxgen.tol;
        atoms.push_back(a);
      } else {
        atoms.push_back(
            atom("C", offset + u(random) * spread, offset + u(random) * spread, offset + u(random) * spread));
      }
      std::snprintf(atoms.back().label, sizeof atoms.back().label, "A%d", i);
    }
    std::vector<std::string> kept;
    for (const _impat& a : atoms) {
      bool dup = false;
      for (const std::string& k : kept) {
        const _impat& b = atoms[static_cast<std::size_t>(std::stoi(k.substr(1)))];
        dup = dup || (std::fabs(a.xyz[0] - b.xyz[0]) < wxgen.tol && std::fabs(a.xyz[1] - b.xyz[1]) < wxgen.tol &&
                      std::fabs(a.xyz[2] - b.xyz[2]) < wxgen.tol);
      }
      if (!dup) kept.push_back(a.label);
    }
    start(0, atoms);
    remdup();
    ASSERT_EQ(bc.natom, static_cast<int>(kept.size()));
    for (int i = 0; i < bc.natom; ++i) EXPECT_EQ(inat[i].label, kept[static_cast<std::size_t>(i)]);
  }
  wxgen.tol = 0.0005;
}

// Chains of near copies (tolerance 0.0005): an atom is compared only with the earlier atoms
// that stay, so of a, b, c with b near a and c near b but not near a, b goes and c stays.
TEST_F(ImportTest, AChainOfNearCopiesKeepsEveryAtomNoKeptAtomIsNear) {
  struct Case {
    const char* name;
    std::vector<double> x;  // along a; b and c as stored
    const char* kept;       // labels A0, A1, ... that stay, joined
  } cases[] = {
      {"a b c, b within a, c within b only", {0.1, 0.1004, 0.1008}, "A0 A2"},
      {"the chain reversed", {0.1008, 0.1004, 0.1}, "A0 A2"},
      {"the middle atom first", {0.1004, 0.1, 0.1008}, "A0"},
      {"five in steps of 0.0004", {0.1, 0.1004, 0.1008, 0.1012, 0.1016}, "A0 A2 A4"},
      {"steps just over the tolerance stay", {0.1, 0.1006, 0.1012}, "A0 A1 A2"},
      {"a copy of the dropped atom goes too", {0.1, 0.1004, 0.1004, 0.1008}, "A0 A3"},
      {"one atom many times", {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}, "A0"},
      {"0.0 and 1.0 are not the same", {0.0, 1.0, 0.0002}, "A0 A1"},
      {"far out, where the grid ends", {1e10, 1e10 + 0.0004, 1e10 + 0.0008}, "A0 A2"},
      {"on both sides of the grid's end", {4398046511.1038, 4398046511.1042}, "A0"},
      {"infinities and a non-number are near nothing",
       {HUGE_VAL, HUGE_VAL, std::nan(""), std::nan(""), -HUGE_VAL}, "A0 A1 A2 A3 A4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.clear();
    std::vector<_impat> atoms;
    for (std::size_t i = 0; i < c.x.size(); ++i) atoms.push_back(atom(("A" + std::to_string(i)).c_str(), c.x[i], 0.2, 0.3));
    start(0, atoms);
    remdup();
    std::string kept;
    for (int i = 0; i < bc.natom; ++i) kept += (i ? " " : "") + std::string(inat[i].label);
    EXPECT_EQ(kept, c.kept);
    // One message for the import, however many atoms go.
    const bool gone = c.x.size() != static_cast<std::size_t>(bc.natom);
    ASSERT_EQ(ui.shown.size(), gone ? 1u : 0u);
    if (gone) {
      EXPECT_EQ(ui.shown[0].text, "Duplicate atoms (multiple occupancies?) are being removed");
    }
  }
}

// Ten thousand copies of one atom leave one atom, for work that grows with the copies, not
// with their pairs: each is compared with the kept atom and none is moved twice.
TEST_F(ImportTest, CopiesOfOneAtomCostWorkLinearInTheirNumber) {
  constexpr int copies = 10000;
  struct Case {
    const char* name;
    double xyz[3];
    double jitter;  // each copy moved by up to this along each axis
  } cases[] = {
      {"at a general position", {0.3, 0.2, 0.1}, 0.0},
      {"on a corner of the grid's cells", {0.0, 0.0, 0.0}, 0.0},
      {"within half a tolerance", {0.3, 0.2, 0.1}, 0.00025},
  };
  std::mt19937 random(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<_impat> atoms;
    for (int i = 0; i < copies; ++i) {
      _impat a = atom("C1", c.xyz[0], c.xyz[1], c.xyz[2]);
      if (i > 0)
        for (double& x : a.xyz) x += c.jitter * u(random);
      atoms.push_back(a);
    }
    start(0, atoms);
    remdup();
    EXPECT_EQ(bc.natom, 1);
    EXPECT_LE(remdupwork(), 4LL * copies);
  }
}

// Each label field becomes its trimmed text with blanks and control characters as "_", at
// most seven characters and zeros after them, whatever bytes the field held.
TEST_F(ImportTest, LabelsBecomeTheirFieldsWhateverTheyHeld) {
  struct Case {
    const char field[8];
    const char* label;
  };
  const Case cases[] = {
      {{'F', 'e', '1'}, "Fe1"},
      {{'A', 'B', 'C', 'D', 'E', 'F', 'G'}, "ABCDEFG"},
      {{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, "ABCDEFG"},  // no room for its end
      {{'F', 'e', ' ', '1'}, "Fe_1"},
      {{'F', 'e', '\t', '1'}, "Fe_1"},
      {{' ', 'O', '2', ' '}, "O2"},
      {{'C', 127, '3'}, "C_3"},
      {{'N', '4', '\0', 'x', 'y'}, "N4"},  // bytes left after the end
      {{'S', static_cast<char>(0xe9), '5'}, "S\xe9" "5"},
      {{}, ""},
  };
  std::vector<_impat> atoms;
  for (std::size_t i = 0; i < std::size(cases); ++i) atoms.push_back(atom("X", 0.1 * static_cast<double>(i), 0, 0));
  start(0, atoms);
  for (std::size_t i = 0; i < std::size(cases); ++i) std::memcpy(inat[i].label, cases[i].field, sizeof inat[i].label);
  cleanlabels();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    char expected[8] = {};
    std::memcpy(expected, cases[i].label, std::strlen(cases[i].label));
    EXPECT_EQ(std::memcmp(inat[i].label, expected, sizeof expected), 0) << i << " " << cases[i].label;
  }
}

TEST_F(ImportTest, ACellLeftOutIsTheCartesianUnitCell) {
  start(0, {atom("C1", 0.5, 1.5, 2.5)});
  _lsymm s{};
  ASSERT_TRUE(endimport(false, s));
  EXPECT_TRUE(ui.sawText("Unit-cell not found - Cartesian axes will be used"));
  EXPECT_EQ(bc.axtype, 8);
  EXPECT_DOUBLE_EQ(bc.cellabc[1], 1.0);
  EXPECT_DOUBLE_EQ(bc.cellang[0], 90.0);
}

// Without atoms, or with a cell the structure file would not read back, the import is
// refused and the structure before it comes back.
// A zero length or angle gets the calculation's 1 A or 90 degrees, so the saved file reads back.
TEST_F(ImportTest, AZeroEdgeOrAngleIsSettledAsTheCalculationTakesIt) {
  start(0, {atom("C1", 0.1, 0.2, 0.3)});
  ASSERT_TRUE(endimport(false, cell(5, 0, 7, 90, 0, 100)));
  EXPECT_DOUBLE_EQ(bc.cellabc[1], 1.0);
  EXPECT_DOUBLE_EQ(bc.cellang[1], 90.0);
  EXPECT_DOUBLE_EQ(bc.cellabc[2], 7.0);
  EXPECT_DOUBLE_EQ(bc.cellang[2], 100.0);
}

TEST_F(ImportTest, NoAtomsOrAnImpossibleCellIsRefused) {
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", "/data/x.cif");
  initimport(0);
  ASSERT_TRUE(addat(atom("K1", 0, 0, 0), "K1", ""));
  ASSERT_TRUE(endimport(false, cell(6, 6, 6)));
  struct Case {
    const char* what;
    bool atom;
    _lsymm ls;
    const char* message;
  } cases[] = {
      {"no atoms", false, cell(5, 5, 5), "No atoms found in import file"},
      {"negative edge", true, cell(-5, 5, 5), badcellmessage},
      {"angles that do not close", true, cell(5, 5, 5, 90, 90, 179.9), badcellmessage},
  };
  cases[2].ls.cell[3] = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    setasideforimport();
    initimport(0);
    if (c.atom) {
      ASSERT_TRUE(addat(atom("C1", 0.1, 0.2, 0.3), "C1", ""));
    }
    EXPECT_FALSE(endimport(false, c.ls));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, std::string(c.message) + "\n/data/x.cif");
    EXPECT_FALSE(importpending());
    ASSERT_EQ(bc.natom, 1);
    EXPECT_DOUBLE_EQ(bc.cellabc[0], 6);
  }
}

TEST_F(ImportTest, SymmetryFromSymbolNumberLatticeOrNothing) {
  struct Case {
    const char* what;
    const char* hm;
    const char* hall;
    int sgno;
    int symopt, symkind, noncentric, lattice;
    std::vector<std::string> ops;
    const char* message;
  } cases[] = {
      {"H-M lattice alone, centric", "C -1", "", 0, 4, 0, 0, 4, {"X,Y,Z "}, nullptr},
      {"Hall lattice alone", "", " I 1 ", 0, 4, 1, 1, 6, {"X,Y,Z "}, nullptr},
      {"Hall lattice alone, centric", "", "-F_1", 0, 4, 1, 0, 5, {"X,Y,Z "}, nullptr},
      {"number alone", "", "", 14, 1, 2, 0, 1, {"X,Y,Z", "-X,1/2+Y,1/2-Z"}, nullptr},
      {"Hall symbol", "P 1", "-P 2ybc", 0, 1, 1, 0, 1, {"X,Y,Z", "-X,1/2+Y,1/2-Z"}, nullptr},
      {"H-M symbol", " P 1 21/c 1 ", "?", 0, 1, 0, 0, 1, {"X,Y,Z", "-X,1/2+Y,1/2-Z"}, nullptr},
      {"nothing", "", "", 0, 1, 0, 1, 1, {"X,Y,Z "}, "Insufficient information to assign symmetry - default P1 will be used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    start(0, {atom("C1", 0.1, 0.2, 0.3)});
    _lsymm s = cell(5, 6, 7, 90, 100, 90);
    std::strcpy(s.sghm, c.hm);
    std::strcpy(s.sghall, c.hall);
    s.sgno = c.sgno;
    ASSERT_TRUE(endimport(false, s));
    EXPECT_EQ(bc.symopt, c.symopt);
    EXPECT_EQ(bc.symkind, c.symkind);
    EXPECT_EQ(bc.noncentric, c.noncentric);
    EXPECT_EQ(bc.lattice, c.lattice);
    EXPECT_EQ(operators(), c.ops);
    if (c.message) {
      EXPECT_TRUE(ui.sawText(c.message));
    }
    EXPECT_EQ(bc.bndoption, 1);
  }
  EXPECT_STREQ(bc.sghm, "P1");
  EXPECT_STREQ(bc.sghall, "P 1");
  EXPECT_STREQ(bc.sgnumber, "1");
}

TEST_F(ImportTest, OperatorsOfTheFileWhenAskedOrWhenTheFormatHasNoSymbol) {
  const std::vector<std::string> ops = {"x,y,z", "-x,1/2+y,1/2-z", "-x,-y,-z", "x,1/2-y,1/2+z"};
  struct Case {
    bool forcexyz;
    int checkxyz;
    bool listed;
    int symopt;
    bool message;
  } cases[] = {{true, 0, true, 4, false}, {false, 1, true, 4, false}, {true, 0, false, 1, true}};
  for (const Case& c : cases) {
    ui.clear();
    wxgen.checkxyz = c.checkxyz;
    start(0, {atom("C1", 0.1, 0.2, 0.3)});
    if (c.listed)
      for (const std::string& op : ops) addxyz(op.c_str());
    _lsymm s = cell(5, 6, 7, 90, 100, 90);
    std::strcpy(s.sghm, "P 21/c");
    s.symxyz = c.listed;
    ASSERT_TRUE(endimport(c.forcexyz, s));
    EXPECT_EQ(bc.symopt, c.symopt);
    EXPECT_EQ(ui.sawText("You selected symmetry as xyz, but the operators were not found. Symbol will be used."),
              c.message);
    EXPECT_EQ(bc.nsymop, c.listed ? 4 : 2);
  }
}

TEST_F(ImportTest, OperatorsOutsideTheSymbolsGroupAreUsedInstead) {
  // P 21/c with the operators of P 21/n: the symbol's group lacks three of them.
  start(0, {atom("C1", 0.1, 0.2, 0.3)});
  for (const char* op : {"x,y,z", "1/2-x,1/2+y,1/2-z", "-x,-y,-z", "1/2+x,1/2-y,1/2+z"}) addxyz(op);
  _lsymm s = cell(5, 6, 7, 90, 100, 90);
  std::strcpy(s.sghm, "P 21/c");
  s.symxyz = 1;
  ASSERT_TRUE(endimport(false, s));
  EXPECT_TRUE(ui.sawText("Space-group symbol and symmetry operators disagree - the operators will be used"));
  EXPECT_EQ(bc.symopt, 4);
  EXPECT_EQ(bc.sgno, 14);
  EXPECT_STREQ(bc.sgnumber, "14:b2");

  // The same symbol with its own operators, translations off by whole cells: no message.
  ui.clear();
  start(0, {atom("C1", 0.1, 0.2, 0.3)});
  for (const char* op : {"x,y,z", "-x,y+1/2,-z+3/2", "1-x,-y,-z", "x,1/2-y,1/2+z"}) addxyz(op);
  ASSERT_TRUE(endimport(false, s));
  EXPECT_FALSE(ui.sawText("Space-group symbol and symmetry operators disagree - the operators will be used"));
  EXPECT_EQ(bc.symopt, 1);
  EXPECT_EQ(operators(), (std::vector<std::string>{"X,Y,Z", "-X,1/2+Y,1/2-Z"}));
}

// A centred symbol and the file's operators: those of its group with the centring copies
// agree; those of another group take its place, on a primitive lattice (the derivation then
// finds the centring again) only where they hold the centring copies themselves. One atom in
// a general position of C 2/c makes 8 of the cell each time.
TEST_F(ImportTest, CentredSymbolAndTheFilesOperators) {
  const std::string centringquestion = "C lattice centering detected - do you want to remove extra operators?";
  struct Case {
    const char* what;
    std::vector<std::string> ops;
    bool disagree, centringasked;
    int nsymop;
  } cases[] = {
      {"C 2/c with the centring copies",
       {"x,y,z", "-x,y,1/2-z", "-x,-y,-z", "x,-y,1/2+z", "1/2+x,1/2+y,z", "1/2-x,1/2+y,1/2-z", "1/2-x,1/2-y,-z",
        "1/2+x,1/2-y,1/2+z"},
       false, false, 2},
      {"P 21/c, no centring copies", {"x,y,z", "-x,1/2+y,1/2-z", "-x,-y,-z", "x,1/2-y,1/2+z"}, true, false, 2},
      {"C 2/c a quarter along c away, with the centring copies",
       {"x,y,z", "-x,y,-z", "-x,-y,1/2-z", "x,-y,1/2+z", "1/2+x,1/2+y,z", "1/2-x,1/2+y,-z", "1/2-x,1/2-y,1/2-z",
        "1/2+x,1/2-y,1/2+z"},
       true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    start(0, {atom("C1", 0.1, 0.2, 0.3)});
    for (const std::string& op : c.ops) addxyz(op.c_str());
    _lsymm s = cell(5, 6, 7, 90, 100, 90);
    std::strcpy(s.sghm, "C 1 2/c 1");
    s.symxyz = 1;
    ASSERT_TRUE(endimport(false, s));
    EXPECT_EQ(ui.sawText("Space-group symbol and symmetry operators disagree - the operators will be used"),
              c.disagree);
    EXPECT_EQ(ui.sawText(centringquestion), c.centringasked);
    EXPECT_EQ(bc.lattice, Lattice::ccentred);
    EXPECT_EQ(bc.nsymop, c.nsymop);
    atomin();
    EXPECT_EQ(bc.nucellat, 8);
  }
}

// "F d 3 m" alone is origin choice 2; the 192 operators of the file are origin choice 1, where
// silicon at 0, 0, 0 makes 8 atoms of the cell, not 16.
TEST_F(ImportTest, DiamondTakesTheOriginOfItsOperators) {
  const std::string path = ORVEX_TESTDATA_DIR "/import/cod_9008566_Si_diamond_Fd-3m.cif";
  const std::vector<std::string> ops = cifloop(path, "_symmetry_equiv_pos_as_xyz");
  ASSERT_EQ(ops.size(), 192u);
  struct Case {
    bool listed;
    int nucatoms;
  } cases[] = {{true, 8}, {false, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    ui.clear();
    start(0, {atom("Si", 0, 0, 0, 0, "Si")});
    if (c.listed)
      for (const std::string& op : ops) addxyz(op.c_str());
    _lsymm s = cell(5.4307, 5.4307, 5.4307);
    std::strcpy(s.sghm, "F d 3 m");
    s.symxyz = c.listed;
    ASSERT_TRUE(endimport(false, s));
    EXPECT_EQ(bc.sgno, 227);
    EXPECT_STREQ(bc.sgnumber, c.listed ? "227:1" : "227:2");
    EXPECT_EQ(ui.sawText("Space-group symbol and symmetry operators disagree - the operators will be used"),
              c.listed);
    atomin();
    EXPECT_EQ(bc.nucellat, c.nucatoms);
  }
}

// The matrix of an mmCIF file turns its Cartesian atoms into the crystal's; the numbers are
// gemmi's for the same file.
TEST_F(ImportTest, MmcifCartesianAtomsBecomeFractional) {
  const std::string path = ORVEX_TESTDATA_DIR "/import/3dg1_final_refmac_column_order.cif";
  _lsymm s = cell(41.400, 4.785, 18.594, 90, 115.88, 90);
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) {
      const std::string item =
          "_atom_sites.fract_transf_matrix[" + std::to_string(r) + "][" + std::to_string(c) + "]";
      s.cartm[r - 1][c - 1] = std::stod(cifitem(path, item));
    }
    s.cartv[r - 1] = std::stod(cifitem(path, "_atom_sites.fract_transf_vector[" + std::to_string(r) + "]"));
  }
  s.cartmat = 1;
  std::strcpy(s.sghm, "C 1 2 1");
  wxgen.impno = IMPCIF;
  bc.impbound = 0;
  start(0, {atom("N", -0.962, 0.169, 6.684, 0, "N"), atom("CA", 0.267, -0.399, 6.102, 0, "C")});
  ASSERT_TRUE(endimport(false, s));
  EXPECT_TRUE(ui.sawText("This file appears to be an mmCIF file with Cartesian coordinates.\nBy your choice in the "
                         "Import File dialog it will be converted back\nto crystal (fractional) coordinates"));
  const double want[3] = {0.05509, 0.03532, 0.39954};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(inat[0].xyz[k], want[k], 1e-4) << k;
  const double wantcell[6] = {41.399, 4.785, 18.594, 90, 115.88, 90};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.cellabc[k], wantcell[k], 1e-3) << k;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(bc.cellang[k], wantcell[k + 3], 0.01) << k;
  EXPECT_EQ(bc.axtype, 2);
  EXPECT_EQ(bc.sgno, 5);
  EXPECT_EQ(bc.lattice, 4);
  EXPECT_EQ(bc.bndoption, 1);

  // Chosen to stay Cartesian: the atoms are left as they are.
  ui.clear();
  bc.impbound = 2;
  wxgen.impno = IMPCIF;
  pdb.present = 0;
  start(0, {atom("N", -0.962, 0.169, 6.684, 0, "N")});
  ASSERT_TRUE(endimport(false, s));
  EXPECT_TRUE(ui.sawText("This file appears to be an mmCIF file with Cartesian coordinates.\nBy your choice in the "
                         "Import File dialog it will be left this way"));
  EXPECT_DOUBLE_EQ(inat[0].xyz[0], -0.962);

  // A matrix of a rhombohedral cell flat in the digits the structure file keeps (5 A, three
  // angles of 119.9999991 degrees): refused before the boundary and its bond dialog.
  imptest::BondDialogs dialogs;
  const double g = 119.9999991 * M_PI / 180, cg = std::cos(g), sg = std::sin(g), q = (cg - cg * cg) / sg;
  const Mat33 axes = Mat33::fromRows({5, 5 * cg, 5 * cg}, {0, 5 * sg, 5 * q}, {0, 0, 5 * std::sqrt(1 - cg * cg - q * q)});
  Mat33 tofrac;
  ASSERT_TRUE(inverse(axes, tofrac));
  tofrac.to(s.cartm);
  s.cartv[0] = s.cartv[1] = s.cartv[2] = 0;
  std::strcpy(s.sghm, "P 1");
  ui.clear();
  bc.impbound = 0;
  bc.impgenbonds = 1;
  wxgen.impno = IMPCIF;
  start(0, {atom("C", 0.1, 0.2, 0.3, 0, "C")});
  EXPECT_FALSE(endimport(false, s));
  ASSERT_FALSE(ui.shown.empty());
  EXPECT_EQ(ui.shown.back().text.rfind(badcellmessage, 0), 0u) << ui.shown.back().text;
  EXPECT_EQ(imptest::BondDialogs::opened, 0);
  EXPECT_FALSE(importpending());
  bc.impgenbonds = 0;

  // A position finite as read that the conversion takes beyond a double: refused by its label,
  // though the reals were all finite before.
  s.cartm[0][0] = s.cartm[1][1] = s.cartm[2][2] = 2.0;
  s.cartm[0][1] = s.cartm[0][2] = s.cartm[1][0] = s.cartm[1][2] = s.cartm[2][0] = s.cartm[2][1] = 0.0;
  ui.clear();
  wxgen.impno = IMPCIF;
  start(0, {atom("C", 0.1, 0.2, 0.3, 0, "C"), atom("O", 0.4, 1.5e308, 0.6, 0, "O")});
  EXPECT_FALSE(endimport(false, s));
  ASSERT_FALSE(ui.shown.empty());
  const std::string told = ui.shown.back().text;
  EXPECT_EQ(told.rfind("Impossible atom coordinates - the coordinates must be numbers: O", 0), 0u) << told;
  EXPECT_FALSE(importpending());
}

TEST_F(ImportTest, MoleculesHaveTheIdentityAloneAndTheMoleculeBoundary) {
  imptest::BondDialogs dialogs;
  struct Case {
    int impno, impbound;
    bool csd;
    bool molecule;
  } cases[] = {{IMPPDB, 0, false, true},  {IMPFREEFORM, 2, false, true}, {IMPCIF, 1, true, true},
               {IMPCIF, 1, false, false}, {IMPFDAT, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impno);
    wxgen.impno = c.impno;
    bc.impbound = c.impbound;
    bc.impgenbonds = 1;
    dialogs.opened = 0;
    start(0, {atom("C1", 0.1, 0.2, 0.3), atom("O1", 1.1, 0.2, 0.3)});
    isCSD = c.csd;
    _lsymm s = cell(5, 6, 7);
    std::strcpy(s.sghm, "P 21 21 21");
    ASSERT_TRUE(endimport(false, s));
    EXPECT_EQ(bc.bndoption, c.molecule ? 4 : 8);
    if (c.molecule) {
      EXPECT_EQ(operators(), (std::vector<std::string>{"X,Y,Z;"}));
      EXPECT_EQ(bc.transoff[2], 1);
      EXPECT_EQ(bc.dispformmode, 2);
    }
    // The bond dialog, except for CCDC FDAT molecules, which bring their connectivity bond.
    EXPECT_EQ(dialogs.opened, c.impno == IMPFDAT ? 0 : 1);
    if (c.impno == IMPFDAT) {
      ASSERT_EQ(bc.nbond, 1);
      EXPECT_EQ(inbo[0].type1, -1);
      EXPECT_EQ(inbo[0].type2, -2);
      EXPECT_DOUBLE_EQ(inbo[0].radius, 0.1);
    }
  }
}

TEST_F(ImportTest, FormsOfTheFileMakeTheBoundary) {
  start(0, {atom("Na", 0, 0, 0)});
  imptform(1, 0, 0, 3.0);
  imptform(1, 1, 1, 2.5);
  _lsymm s = cell(5.64, 5.64, 5.64);
  std::strcpy(s.sghm, "F m -3 m");
  ASSERT_TRUE(endimport(false, s));
  EXPECT_EQ(bc.bndoption, 2);
  EXPECT_EQ(bc.facesymbnd, 0);
  EXPECT_EQ(bc.nformbnd, 2);
}

TEST_F(ImportTest, VibrationProgramFilesKeepTheirOwnBoundary) {
  wxgen.impno = IMPQVN;
  start(0, {atom("C1", 0.1, 0.2, 0.3)});
  _lsymm s = cell(5, 6, 7);
  s.transoff[0] = 1;
  s.symopt = 5;
  s.ptgroupno = 4;
  ASSERT_TRUE(endimport(false, s));
  EXPECT_EQ(bc.bndoption, 5);
  EXPECT_EQ(bc.symopt, 5);
  EXPECT_EQ(bc.ptgroupno, 3);
  EXPECT_EQ(bc.transoff[0], 1);
  EXPECT_EQ(bc.transoff[1], 0);

  start(0, {atom("C1", 0.1, 0.2, 0.3)});
  s.transoff[1] = s.transoff[2] = 1;
  ASSERT_TRUE(endimport(false, s));
  EXPECT_EQ(bc.bndoption, 4);
}

// ---- the structure in memory

void setupprevious() {
  calctest::nacl();
  bc.nbond = 0;
  std::strcpy(wxgen.title, "previous");
}

TEST_F(ImportTest, AFailedImportGivesBackTheStructureInMemory) {
  setupprevious();
  initimport(0);
  ASSERT_TRUE(allocatom(1));
  ASSERT_TRUE(addat(atom("Q", 0.3, 0.3, 0.3), "Q", ""));
  EXPECT_TRUE(importpending());
  abandonimport();
  EXPECT_FALSE(importpending());
  ASSERT_EQ(bc.natom, 2);
  EXPECT_STREQ(inat[0].label, "Na");
  EXPECT_STREQ(inat[1].label, "Cl");
  EXPECT_EQ(bc.nsymop, 24);
  EXPECT_DOUBLE_EQ(bc.cellabc[0], 5.64);
  EXPECT_STREQ(wxgen.title, "previous");

  // A CCDC FDAT molecule whose connectivity bond finds no room.
  setupprevious();
  wxgen.impno = IMPFDAT;
  bc.impbound = 1;
  start(0, {atom("C1", 0.1, 0.2, 0.3)});
  failallocation(1);
  EXPECT_FALSE(endimport(false, cell(5, 6, 7)));
  failallocation(0);
  ASSERT_EQ(bc.natom, 2);
  EXPECT_STREQ(inat[1].label, "Cl");
  EXPECT_FALSE(importpending());
}

TEST_F(ImportTest, ASuccessfulImportReplacesItAndKeepsTheBondsAskedFor) {
  setupprevious();
  ASSERT_EQ(ialinbo(1), 1);
  bc.nbond = 1;
  inbo[0].dmax = 3.1;
  ui.answers = {MB_NO};  // keep the bonds
  start(0, {atom("Q", 0.3, 0.3, 0.3)});
  EXPECT_TRUE(ui.sawText("There are bonds present - do you want to delete them ?"));
  ui.answers = {MB_NO};  // and again at the boundary
  _lsymm s = cell(4, 4, 4);
  std::strcpy(s.sghm, "P 1");
  std::strcpy(s.title, "imported");
  ASSERT_TRUE(endimport(false, s));
  EXPECT_FALSE(importpending());
  ASSERT_EQ(bc.natom, 1);
  EXPECT_STREQ(inat[0].label, "Q");
  EXPECT_STREQ(wxgen.title, "imported");
  ASSERT_EQ(bc.nbond, 1);
  EXPECT_DOUBLE_EQ(inbo[0].dmax, 3.1);
  abandonimport();  // nothing set aside any more: nothing changes
  EXPECT_STREQ(inat[0].label, "Q");
}

TEST_F(ImportTest, AnImportStartedTwiceKeepsTheFirstStructureAside) {
  setupprevious();
  start(0, {atom("Q", 0.3, 0.3, 0.3)});
  start(0, {atom("R", 0.3, 0.3, 0.3), atom("S", 0.6, 0.3, 0.3)});
  EXPECT_EQ(bc.natom, 2);
  abandonimport();
  EXPECT_STREQ(inat[0].label, "Na");
}

}  // namespace
