// Unit-cell atoms: symmetry images inside one cell, each once; against hand-worked cells and
// gemmi's unit-cell sites of real CIF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/boundary.h"
#include "calc/unitcell.h"
#include "core/uimessages.h"
#include "tests/calc/calcfixture.h"
#include "tests/calc/gemmifixture.h"
#include "tests/support/tempdir.h"

using namespace calctest;

namespace {

void fillunitcell() {
  ucarray();
  calcunitcell();
}

// Runs calcunitcell with the calculation output going to a file; returns the text.
std::string unitcelloutput() {
  TempDir dir;
  std::string path = dir.file("out.ord");
  bc.calcfile = std::fopen(path.c_str(), "w");
  bc.calcout = 1;
  fillunitcell();
  std::fclose(bc.calcfile);
  bc.calcfile = nullptr;
  bc.calcout = 0;
  return readtext(path);
}

void p1bar() {
  freshstructure();
  setcell(5, 6, 7, 80, 85, 95);
  setsymmetry(1, 0, {"x,y,z"});
  bc.bndoption = 1;
}

}  // namespace

TEST(UnitCell, NaClAndRutileCounts) {
  nacl();
  bc.bndoption = 1;
  fillunitcell();
  EXPECT_EQ(bc.nucatoms, 8);
  rutile();
  bc.bndoption = 1;
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 6);
  int ti = 0;
  for (int i = 0; i < bc.nucatoms; ++i) ti += uc[i].inatno == 1;
  EXPECT_EQ(ti, 2);
}

TEST(UnitCell, IntoTheCellByTheTriedShifts) {
  struct Case {
    double x, y, z;
    int count;
    double storedx;
  };
  const Case cases[] = {
      {0.5, 0.5, 0.5, 1, 0.5},       // the inverted image lands on the atom itself
      {1.0, 0.0, 0.0, 1, 0.0},       // 1.0 is outside [-0.00001, 0.99999)
      {-0.000005, 0, 0, 1, -0.000005},  // already inside
      {0.2, 0.3, 0.4, 2, 0.2},
  };
  for (const Case& c : cases) {
    p1bar();
    addatom("A", 1, c.x, c.y, c.z);
    fillunitcell();
    ASSERT_EQ(bc.nucatoms, c.count) << c.x;
    EXPECT_EQ(uc[0].xyz[0], c.storedx) << c.x;
    EXPECT_EQ(uc[0].code, 0);
    if (c.count == 2) {
      EXPECT_EQ(uc[1].code, 5);
      EXPECT_EQ(uc[1].opcount, 2);
      EXPECT_NEAR(uc[1].xyz[0], 0.8, 1e-15);
    }
  }
}

TEST(UnitCell, CoordinatesCellsAwayComeIntoTheCell) {
  // Beyond the shifts 0, 1, -1, 2, -2 the whole cells are taken off; the input atom keeps
  // what it was given.
  struct Case {
    double x;
    double stored;
  };
  const Case cases[] = {
      {3.0, 0.0},      {3.5, 0.5},   {8.12, 0.12},   {-2.5, 0.5},  {-7.3, 0.7},
      {-2.000004, -0.000004},  // within the cell's margin below 0
      {12.999995, -0.000005},  // just below a whole cell belongs below 0
      {1e6 + 0.25, 0.25},       {-1e300, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    freshstructure();
    setcell(5, 6, 7, 80, 85, 95);
    setsymmetry(1, 1, {"x,y,z"});
    addatom("A", 1, c.x, 5.25, -3.75);
    const std::string out = unitcelloutput();
    EXPECT_EQ(out, "");
    ASSERT_EQ(bc.nucatoms, 1);
    EXPECT_NEAR(uc[0].xyz[0], c.stored, 1e-9);
    EXPECT_GE(uc[0].xyz[0], -0.00001);
    EXPECT_LT(uc[0].xyz[0], 0.99999);
    EXPECT_EQ(uc[0].xyz[1], 0.25);
    EXPECT_EQ(uc[0].xyz[2], 0.25);
    EXPECT_EQ(inat[0].xyz[0], c.x);
  }
  // The inverted image of an atom cells away falls on it as the atom's own would.
  p1bar();
  addatom("A", 1, 3.5, -4.5, 7.5);
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 1);
  EXPECT_EQ(uc[0].xyz[0], 0.5);
}

TEST(UnitCell, ImageOutsideEveryCellIsReported) {
  // Only a coordinate that is no number has no cell.
  for (double x : {NAN, INFINITY, -INFINITY}) {
    SCOPED_TRACE(x);
    p1bar();
    addatom("A", 1, x, 0, 0);
    const std::string out = unitcelloutput();
    EXPECT_EQ(bc.nucatoms, 0);
    // Once for the image and once for its inverted copy.
    EXPECT_EQ(out, "   Atom 1 Sym. elem. 1  not in cell\n   Atom 1 Sym. elem. 1  not in cell\n");
  }
}

TEST(UnitCell, AxisWithoutTranslationKeepsItsCoordinate) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z"});
  bc.transoff[2] = 1;
  addatom("A", 1, 1.2, 0.3, 1.7);
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 1);
  EXPECT_NEAR(uc[0].xyz[0], 0.2, 1e-15);
  EXPECT_EQ(uc[0].xyz[2], 1.7);
}

TEST(UnitCell, SpecialPositionAcrossTheCellEdge) {
  // A mirror at x = 0: the atom at x = -0.0001 and its image at 0.0001 are one position,
  // stored at 0.9999 and 0.0001 after the shift into the cell.
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z", "-x,y,z"});
  addatom("A", 1, -0.0001, 0.3, 0.4);
  fillunitcell();
  EXPECT_EQ(bc.nucatoms, 1);
}

TEST(UnitCell, DuplicateInputAtomsAreReportedOnceAndKept) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 0, {"x,y,z", "-x,-y,z"});
  addatom("A", 1, 0.1, 0.2, 0.3);
  addatom("B", 1, 0.1001, 0.2001, 0.3001);
  ScopedScriptedUi ui;
  fillunitcell();
  EXPECT_EQ(bc.nucatoms, 8);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Input atom 2 yields the same coordinates as input atom 1 - probably a duplicate");
  EXPECT_EQ(ui.shown[0].caption, "Message");
}

TEST(UnitCell, CentringAndInversionCodes) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(5, 1, {"x,y,z"});
  addatom("A", 1, 0.1, 0.2, 0.3);
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(uc[i].code, i);
  bc.noncentric = 0;
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(uc[i].code, i < 4 ? i : i + 1);
  // The T lattice has its own centring vectors.
  freshstructure();
  setcell(5, 5, 8, 90, 90, 120);
  setsymmetry(9, 1, {"x,y,z"});
  addatom("A", 1, 0, 0, 0);
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 3);
  EXPECT_NEAR(uc[1].xyz[0], 1.0 / 3, 1e-6);
  EXPECT_NEAR(uc[1].xyz[1], 2.0 / 3, 1e-6);
  EXPECT_NEAR(uc[1].xyz[2], 1.0 / 3, 1e-6);
}

TEST(UnitCell, MagneticAntiTranslation) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z", "-x,-y,z"});
  bc.magsym = 1;
  bc.sgflags[13] = 1;  // anti-translation c
  addatom("A", 1, 0.1, 0.2, 0.1);
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 4);
  EXPECT_EQ(bc.transsign[1], 1);
  EXPECT_EQ(bc.transsign[2], -1);
  EXPECT_EQ(uc[0].spin, 1);
  EXPECT_EQ(uc[1].spin, -1);
  EXPECT_EQ(uc[1].antitrans, 1);
  EXPECT_NEAR(uc[1].xyz[2], 0.6, 1e-15);
}

TEST(UnitCell, SizeEstimate) {
  // One molecule: the atoms times the operations and their inverted copies, plus 50.
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 0, {"x,y,z", "-x,-y,z", "x,-y,-z", "-x,y,-z"});
  for (int i = 0; i < 3; ++i) addatom("A", 1, 0.1 * i, 0.2, 0.3);
  bc.bndoption = 4;
  ucarray();
  EXPECT_EQ(bc.nucmax, 3 * 2 * 4 + 50);
  // Unit cell: one atom per 8 cubic Angstrom, but no more than the images of the atoms, eight
  // each here: 24 for the three atoms, 160 for twenty.
  bc.bndoption = 1;
  setcell(10.1, 10.1, 10.1);  // 1030.3 cubic Angstrom
  ucarray();
  EXPECT_EQ(bc.nucmax, 24 + 50);
  for (int i = 3; i < 20; ++i) addatom("A", 1, 0.01 * i, 0.2, 0.3);
  ucarray();
  EXPECT_EQ(bc.nucmax, 128 + 50);
  // A face-centred cell without a centre of symmetry: four translations of each of the four
  // operations, for a large cell of few atoms.
  setsymmetry(Lattice::facecentred, 1, {"x,y,z", "-x,-y,z", "x,-y,-z", "-x,y,-z"});
  setcell(100, 100, 100);
  ucarray();
  EXPECT_EQ(bc.nucmax, 20 * 4 * 4 + 50);
  // The room is enough for every image: the filling of the sparse cell never grows it.
  bc.natom = 3;
  ucarray();
  const _uc* const block = uc;
  calcunitcell();
  EXPECT_EQ(uc, block);
  EXPECT_EQ(bc.nucatoms, 3 * 4 * 4);
}

TEST(UnitCell, MinOfTwo) {
  EXPECT_EQ(min(1.0, 2.0), 1.0);
  EXPECT_EQ(min(NAN, 2.0), 2.0);
  EXPECT_EQ(min(-3.0, NAN), -3.0);
}

// ---- against gemmi

namespace {

// Operations with the determinant of their rotation.
int determinantof(const std::string& op) {
  double rot[9], trans[3];
  if (!SgParseText(op.c_str(), rot, trans)) return 0;
  double m[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = rot[3 * j + i];
  double d = 0;
  determ(m, d);
  return static_cast<int>(std::lround(d));
}

// Every unit-cell atom matches one of gemmi's sites and the counts agree.
void expectsites(const CifCase& c, const std::string& variant) {
  ASSERT_EQ(bc.nucatoms, static_cast<int>(c.sites.size())) << c.file << " " << variant;
  std::vector<bool> used(c.sites.size());
  for (int a = 0; a < bc.nucatoms; ++a) {
    bool found = false;
    for (size_t s = 0; s < c.sites.size() && !found; ++s) {
      if (used[s]) continue;
      bool same = true;
      for (int i = 0; i < 3; ++i) {
        double d = std::fabs(uc[a].xyz[i] - c.sites[s][i]);
        d = std::min(d, 1.0 - d);
        same = same && d < 2e-4;
      }
      if (same) found = used[s] = true;
    }
    EXPECT_TRUE(found) << c.file << " " << variant << " atom " << a;
  }
}

}  // namespace

TEST(UnitCell, AgreesWithGemmiOnRealFiles) {
  const std::vector<CifCase> cases = readgemmifixture();
  ASSERT_EQ(cases.size(), 12u);
  for (const CifCase& c : cases) {
    auto input = [&](int lattice, int noncentric, const std::vector<std::string>& ops) {
      freshstructure();
      setcell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]);
      setsymmetry(lattice, noncentric, ops);
      for (const auto& a : c.atoms) addatom(a.label.c_str(), 1, a.x[0], a.x[1], a.x[2]);
      bc.bndoption = 1;
      ScopedScriptedUi ui;  // duplicate sites (partial occupancy) are reported
      fillunitcell();
    };
    // The operations with the lattice's centring.
    input(c.lattice, 1, c.ops);
    expectsites(c, "centred");
    // Every operation written out, on a primitive lattice (up to 192 of them).
    std::vector<std::string> all;
    for (int k = 0; k < nlatticetranslations(c.lattice); ++k) {
      double t[3];
      latticetranslation(c.lattice, k, t);
      for (const std::string& op : c.ops) {
        if (k == 0) {
          all.push_back(op);
          continue;
        }
        const char* frac[3];
        for (int i = 0; i < 3; ++i) {
          const double v = t[i];
          frac[i] = v == 0 ? "" : std::fabs(v - 0.5) < 1e-6 ? "+1/2" : std::fabs(v - 1.0 / 3) < 1e-6 ? "+1/3" : "+2/3";
        }
        std::string parts[3];
        std::istringstream split(op);
        for (int i = 0; i < 3; ++i) std::getline(split, parts[i], ',');
        all.push_back(parts[0] + frac[0] + "," + parts[1] + frac[1] + "," + parts[2] + frac[2]);
      }
    }
    input(1, 1, all);
    expectsites(c, "primitive");
    // Centric groups: the proper rotations, inverted by the program.
    if (c.inversion) {
      std::vector<std::string> proper;
      for (const std::string& op : c.ops)
        if (determinantof(op) == 1) proper.push_back(op);
      input(c.lattice, 0, proper);
      expectsites(c, "centric");
    }
  }
}

TEST(UnitCell, AtomVectorsUnderMagneticSymmetry) {
  freshstructure();
  setcell(5, 5, 5);
  setsymmetry(1, 1, {"x,y,z", "-x,-y,z"});
  smat[1].spin = -1;  // the twofold axis is primed
  bc.magsym = 1;
  addatom("Fe", 1, 0.1, 0.2, 0.3);
  addatom("Mn", 1, 0, 0, 0.5);  // on the axis: a moment along it is reversed by the prime
  ASSERT_EQ(nalatvec(bc.natom), 1);
  for (int n = 0; n < 2; ++n) {
    inat[n].shubnikov = 1;
    atvec[n].length = 2.0;
  }
  atvec[0].comp[0] = 1.0;
  atvec[1].comp[2] = 1.0;
  bc.showvec = 2;
  ScopedScriptedUi ui;
  fillunitcell();
  ASSERT_EQ(bc.nucatoms, 3);
  ASSERT_NE(bc.ucaux, nullptr);
  EXPECT_EQ(bc.ucaux[0][0], 1.0);
  EXPECT_EQ(uc[1].spin, -1);
  // -x,-y,z turns (1, 0, 0) into (-1, 0, 0); time reversal turns it back.
  EXPECT_EQ(bc.ucaux[1][0], 1.0);
  EXPECT_EQ(inat[0].shubnikov, 1);
  EXPECT_EQ(inat[1].shubnikov, 0);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "Incorrect vector orientation in special position - input atom 2. Changed to non-Shubnikov.");
}

// ---- against the pairwise rule

namespace {

// Operations of m-3m: the signed permutations of x, y, z.
std::vector<std::string> cubicops() {
  static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  std::vector<std::string> ops;
  for (const auto& p : perms)
    for (int signs = 0; signs < 8; ++signs) {
      std::string op;
      for (int k = 0; k < 3; ++k) op += std::string(k ? "," : "") + (signs >> k & 1 ? "-" : "") + "xyz"[p[k]];
      ops.push_back(op);
    }
  return ops;
}

}  // namespace

// Random atoms, some on special positions, some doubled or symmetry-equivalent, some with
// moments: the unit cell, its messages and the moment flags are those of the pairwise rule.
TEST(UnitCell, AgreesWithThePairwiseRule) {
  struct Case {
    const char* what;
    int lattice, noncentric;
    std::vector<std::string> ops;
    int atoms;
    bool magnetic;
    int showvec;
    bool slab;  // no translation along c
  } cases[] = {
      {"P1, doubled atoms", 1, 1, {"x,y,z"}, 300, false, 0, false},
      {"P 21/c", 1, 0, {"x,y,z", "-x,1/2+y,1/2-z"}, 200, false, 0, false},
      {"F m -3 m", 5, 1, cubicops(), 12, false, 0, false},
      {"I 4/m, a slab", 6, 0, {"x,y,z", "-x,-y,z", "-y,x,z", "y,-x,z"}, 60, false, 0, true},
      {"R -3", 7, 0, {"x,y,z", "-y,x-y,z", "-x+y,-x,z"}, 60, false, 0, false},
      {"magnetic, spins", 1, 0, {"x,y,z", "-x,-y,z", "x,-y,-z", "-x,y,-z"}, 80, true, 0, false},
      {"magnetic, moments", 4, 0, {"x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z"}, 80, true, 2, false},
      // Operations that are no group, and atoms cells away from the cell.
      {"no group", 1, 1, {"x,y,z", "-x,y+1/3,-z", "z,x,y"}, 120, false, 0, false},
      {"atoms far out", 1, 0, {"x,y,z", "-x,1/2+y,1/2-z"}, 150, false, 0, false},
  };
  std::mt19937 random(55);
  std::uniform_real_distribution<double> u01(0.0, 1.0);
  std::uniform_int_distribution<int> kind(0, 9);
  const double specials[] = {0.0, 0.5, 0.25, 0.75, 1.0 / 3, 2.0 / 3, 0.99999, -0.000005};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshstructure();
    setcell(7, 8, 9);
    setsymmetry(c.lattice, c.noncentric, c.ops);
    for (int m = 0; m < bc.nsymmat; ++m) smat[m].spin = c.magnetic && m % 2 ? -1 : 1;
    bc.magsym = c.magnetic;
    if (c.magnetic) bc.sgflags[13] = bc.sgflags[17] = 1;  // anti-translations c and I
    bc.transoff[2] = c.slab;
    for (int a = 0; a < c.atoms; ++a) {
      double x[3];
      for (double& v : x) v = u01(random);
      if (c.slab) x[2] = 3 * x[2] - 1;
      if (std::string(c.what) == "atoms far out" && a % 7 == 0) x[1] += 2.6;
      if (std::string(c.what) == "atoms far out" && a % 5 == 0) x[2] -= 7.0;
      const int k = kind(random);
      if (k < 3) x[k] = specials[random() % 8];  // on a mirror or an axis
      if (k == 3 && bc.natom > 0) {               // beside an earlier atom
        for (int i = 0; i < 3; ++i) x[i] = inat[bc.natom - 1].xyz[i] + 0.00005 * (i + 1);
      }
      if (k == 4 && bc.natom > 0) {  // at an image of an earlier atom
        const _smat& op = smat[bc.nsymmat - 1];
        const double* p = inat[bc.natom - 1].xyz;
        for (int i = 0; i < 3; ++i) {
          x[i] = op.trans[i] + (bc.transoff[i] ? 0.0 : 1.0);
          for (int j = 0; j < 3; ++j) x[i] += op.rot[3 * j + i] * p[j];
        }
      }
      addatom("A", 1, x[0], x[1], x[2]);
    }
    if (c.magnetic) {
      ASSERT_EQ(nalatvec(bc.natom), 1);
      for (int n = 0; n < bc.natom; ++n) {
        inat[n].shubnikov = n % 3 != 0;
        atvec[n].length = 1.0;
        atvec[n].comp[n % 3] = 1.0;
      }
    }
    bc.showvec = c.showvec;
    bc.bndoption = 1;
    const std::vector<_inat> input(inat, inat + bc.natom);
    const PairwiseResult expected = pairwisecell();
    std::copy(input.begin(), input.end(), inat);
    ScopedScriptedUi ui;
    fillunitcell();
    ASSERT_EQ(bc.nucatoms, static_cast<int>(expected.atoms.size()));
    for (int a = 0; a < bc.nucatoms; ++a) {
      const _uc& e = expected.atoms[static_cast<size_t>(a)];
      EXPECT_EQ(std::memcmp(uc[a].xyz, e.xyz, sizeof e.xyz), 0) << a;
      EXPECT_EQ(uc[a].inatno, e.inatno) << a;
      EXPECT_EQ(uc[a].symop, e.symop) << a;
      EXPECT_EQ(uc[a].code, e.code) << a;
      EXPECT_EQ(uc[a].spin, e.spin) << a;
      EXPECT_EQ(uc[a].opcount, e.opcount) << a;
      EXPECT_EQ(uc[a].antitrans, e.antitrans) << a;
      if (c.showvec) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bc.ucaux[a][i], expected.vectors[static_cast<size_t>(a)][i]) << a;
      }
    }
    for (int n = 0; n < bc.natom; ++n) EXPECT_EQ(inat[n].shubnikov, expected.shubnikov[static_cast<size_t>(n)]) << n;
    ASSERT_EQ(ui.shown.size(), expected.report.empty() ? 0u : 1u);
    if (!expected.report.empty()) {
      EXPECT_EQ(ui.shown[0].text, expected.report);
      EXPECT_NE(expected.report.find("probably a duplicate"), std::string::npos);
    }

    // An array that cannot grow: the filling stops, said so before the messages of the images
    // read up to there, and the last atom stored goes.
    ui.clear();
    std::copy(input.begin(), input.end(), inat);
    ucarray();
    const size_t room = static_cast<size_t>(bc.nucmax);
    const PairwiseResult cut = pairwisecell(room);
    std::copy(input.begin(), input.end(), inat);
    failallocation(1);
    calcunitcell();
    failallocation(0);
    if (expected.atoms.size() + 2 <= room) continue;
    ASSERT_EQ(bc.nucatoms, static_cast<int>(cut.atoms.size()));
    EXPECT_EQ(std::memcmp(uc, cut.atoms.data(), sizeof(_uc) * cut.atoms.size()), 0);
    ASSERT_GE(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "Increased allocation of memory for unit-cell atoms FAILED");
    EXPECT_EQ(ui.shown[1].text, "Limit reached for atoms in unit cell: " + std::to_string(room - 1));
    ASSERT_EQ(ui.shown.size(), cut.report.empty() ? 2u : 3u);
    if (!cut.report.empty()) {
      EXPECT_EQ(ui.shown[2].text, cut.report);
    }
  }
}
