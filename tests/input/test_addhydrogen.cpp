// Added hydrogens: molecules whose hydrogens are known (counts as Open Babel completes them,
// bond lengths and angles by hand), crystals where the neighbour is a symmetry image or the
// centre lies outside the cell, the hydrogen weights, the failures, and the grid search
// against a plain transcription of the search loops and of the insertion one atom at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/coordination.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/addhydrogen.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"

namespace {

using calctest::addatom;

// A fixed sequence of random numbers, restarted by every seed.
struct FixedRandom {
  // Handed out in order and started again from the front when used up; an empty list gives 0,
  // which also avoids a remainder by zero.
  std::vector<long> values;
  size_t next = 0;
  RandomSource source() {
    // Both functions hold a pointer to this object, so it must outlive their use and must not be
    // moved. Seeding ignores its number and only rewinds. Values assigned later take effect
    // without setting the source again.
    return {[this](unsigned) { next = 0; }, [this] { return values.empty() ? 0 : values[next++ % values.size()]; }};
  }
};

class Hydrogens : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    // The hydrogen search reads RADII from the program directory and stops with a message when it
    // cannot open it.
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    random.values = {123456789, 987654321, 55555, 2000000000};
    sethydrogenrandom(random.source());
    molecule();
  }
  void TearDown() override {
    // The source points into this fixture, so it is taken out before the fixture is destroyed.
    sethydrogenrandom({});
    Paths::overrideProgramDir("");
    calctest::freshstructure();
  }
  // Cartesian Angstrom as coordinates: unit axes, no symmetry but the identity.
  static void molecule() {
    calctest::setcell(1, 1, 1);
    calctest::setsymmetry(1, 1, {"x,y,z"});
    bc.bndoption = Boundary::molecule;
    // 1 goes with a search without lattice translations; the crystal tests set 0.
    for (int& t : bc.transoff) t = 1;
    bc.addhaction = HydrogenAction::add;
  }
  // The stored coordinates as they are. They equal Angstrom only in the unit cell of molecule();
  // crystal tests need cart().
  static Vec3 at(int i) { return Vec3::from(inat[i].xyz); }
  FixedRandom random;
};

// Each coordinate times its row of xtocart, summed, gives the position in Angstrom for cells of
// any shape.
Vec3 cart(int i) {
  const double* f = inat[i].xyz;
  return f[0] * Vec3::from(bc.xtocart[0]) + f[1] * Vec3::from(bc.xtocart[1]) + f[2] * Vec3::from(bc.xtocart[2]);
}
// The angle at b, in degrees.
double angle(const Vec3& a, const Vec3& b, const Vec3& c) {
  return std::acos(dot(normalized(a - b), normalized(c - b))) * 180 / M_PI;
}
// The hydrogens that follow atom i (from 0).
std::vector<int> hydrogensof(int i) {
  // Relies on hydrogens being inserted directly behind their centre and stops at the first other
  // record. A hydrogen of the input standing there would be counted too.
  std::vector<int> h;
  for (int k = i + 1; k < bc.natom && inat[k].type == 1 && inat[k].label[0] == 'H'; ++k) h.push_back(k);
  return h;
}
std::map<int, int> elementcounts() {
  std::map<int, int> n;
  // The remainder drops the hundreds that carry a hydrogen count: 306 counts as element 6.
  for (int i = 0; i < bc.natom; ++i) ++n[inat[i].type % 100];
  return n;
}

// ---- molecules

TEST_F(Hydrogens, Ethane) {
  addatom("C1", 6, 0, 0, 0);
  addatom("C2", 6, 1.54, 0, 0);
  addhydrogen();
  ASSERT_EQ(bc.natom, 8);
  // The number in a hydrogen's label is its centre's place in the list, from 1, at the time of
  // insertion. Three hydrogens behind C1 push C2 from place 2 to 5, hence H5.
  const char* labels[] = {"C1", "H1", "H1", "H1", "C2", "H5", "H5", "H5"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(inat[i].label, labels[i]) << i;
  for (int c : {0, 4}) {
    const int other = c == 0 ? 4 : 0;
    const std::vector<int> h = hydrogensof(c);
    ASSERT_EQ(h.size(), 3u);
    for (size_t k = 0; k < h.size(); ++k) {
      EXPECT_NEAR(norm(cart(h[k]) - cart(c)), 1.07, 1e-4);
      EXPECT_NEAR(angle(cart(h[k]), cart(c), cart(other)), 109.47, 0.01);
      // The step (k + 1) % 3 goes round the three pairs: 0-1, 1-2, 2-0.
      EXPECT_NEAR(angle(cart(h[k]), cart(c), cart(h[(k + 1) % 3])), 109.47, 0.01);
    }
  }
  const _inat& h = inat[1];
  EXPECT_EQ(h.radius, 0.2);
  EXPECT_EQ(h.rimpat, 15);
  EXPECT_EQ(h.fillpat, 3);
  EXPECT_EQ(h.pen, 1);
  EXPECT_EQ(h.rimcol, bc.blackcref);
  EXPECT_EQ(h.fillcol, bc.whitecref);
  EXPECT_EQ(h.hachspace, 0.1);
}

TEST_F(Hydrogens, BenzeneOnTheOutwardBisectors) {
  for (int k = 0; k < 6; ++k) {
    // Steps of 60 degrees on a circle of 1.39; in a regular hexagon the side equals this radius,
    // so neighbours are 1.39 apart as well.
    const double a = k * M_PI / 3;
    addatom("C", 6, 1.39 * std::cos(a), 1.39 * std::sin(a), 0);
  }
  addhydrogen();
  ASSERT_EQ(bc.natom, 12);
  // One hydrogen follows each carbon, so carbons stand at the even places.
  for (int i = 0; i < 12; i += 2) {
    ASSERT_EQ(inat[i].type, 6);
    ASSERT_EQ(inat[i + 1].type, 1);
    const Vec3 c = cart(i), h = cart(i + 1);
    EXPECT_NEAR(norm(h - c), 1.07, 1e-4);
    // On the line from the ring centre through the carbon, outside.
    EXPECT_NEAR(norm(cross(normalized(c), normalized(h))), 0, 1e-4);
    // The cross product above is zero for a hydrogen pointing inwards too; the distance tells them
    // apart, 2.46 outside against 0.32 inside.
    EXPECT_NEAR(norm(h), 1.39 + 1.07, 1e-4);
  }
}

TEST_F(Hydrogens, EthanolAndAcetone) {
  // Ethanol: C1-C2 1.54, C2-O 1.43 at 109.5 degrees.
  const double t = 109.5 * M_PI / 180;
  addatom("C1", 6, 0, 0, 0);
  addatom("C2", 6, 1.54, 0, 0);
  // The cosine is negative, so the oxygen lies beyond C2, near (2.02, 1.35).
  addatom("O1", 8, 1.54 - 1.43 * std::cos(t), 1.43 * std::sin(t), 0);
  addhydrogen();
  std::vector<size_t> counts;
  for (int i = 0; i < bc.natom; ++i)
    if (inat[i].type != 1) counts.push_back(hydrogensof(i).size());
  EXPECT_EQ(counts, (std::vector<size_t>{3, 2, 1}));
  // The oxygen is the last centre and has one hydrogen behind it: with 9 atoms it stands at 7.
  const int o = bc.natom - 2;
  ASSERT_EQ(inat[o].type, 8);
  EXPECT_NEAR(norm(cart(o + 1) - cart(o)), 0.96, 1e-4);
  EXPECT_NEAR(angle(cart(o + 1), cart(o), cart(3 + 1)), 109.47, 0.01);  // C2 is atom 5
  const std::vector<int> h2 = hydrogensof(4);
  ASSERT_EQ(h2.size(), 2u);
  EXPECT_NEAR(angle(cart(h2[0]), cart(4), cart(h2[1])), 109.4, 0.05);

  // Acetone: C=O 1.22 takes two bonds, the oxygen gets none.
  calctest::freshstructure();
  molecule();
  // C1 and C3 lie half of 109.5 degrees to either side of the negative y axis, and the oxygen on
  // the positive one, so the molecule is flat and symmetric about C2.
  addatom("C1", 6, -1.51 * std::sin(t / 2 + 0.0), -1.51 * std::cos(t / 2), 0);
  addatom("C2", 6, 0, 0, 0);
  addatom("C3", 6, 1.51 * std::sin(t / 2), -1.51 * std::cos(t / 2), 0);
  addatom("O1", 8, 0, 1.22, 0);
  addhydrogen();
  counts.clear();
  for (int i = 0; i < bc.natom; ++i)
    if (inat[i].type != 1) counts.push_back(hydrogensof(i).size());
  EXPECT_EQ(counts, (std::vector<size_t>{3, 0, 3, 0}));
}

// The four molecules complete to the formulas Open Babel gives them
// (tools/gen_hydrogen_oracle.sh).
TEST_F(Hydrogens, FormulasAsOpenBabelCompletesThem) {
  std::map<std::string, std::string> oracle;
  std::ifstream in(ORVEX_TESTDATA_DIR "/hydrogens/obabel_h.tsv");
  std::string name, smiles, counts;
  while (std::getline(in, name, '\t') && std::getline(in, smiles, '\t') && std::getline(in, counts)) oracle[name] = counts;
  // Stops here when the table is missing or incomplete, before an absent name could be compared as
  // empty text.
  ASSERT_EQ(oracle.size(), 4u);
  const double t = 109.5 * M_PI / 180;
  // Each atom is type, x, y, z. The benzene numbers are the hexagon of radius 1.39 written out:
  // 0.695 is half of it and 1.2037753 is 1.39 times the sine of 60 degrees.
  const std::map<std::string, std::vector<std::vector<double>>> molecules = {
      {"ethane", {{6, 0, 0, 0}, {6, 1.54, 0, 0}}},
      {"benzene", {{6, 1.39, 0, 0}, {6, 0.695, 1.2037753, 0}, {6, -0.695, 1.2037753, 0}, {6, -1.39, 0, 0},
                   {6, -0.695, -1.2037753, 0}, {6, 0.695, -1.2037753, 0}}},
      {"ethanol", {{6, 0, 0, 0}, {6, 1.54, 0, 0}, {8, 1.54 - 1.43 * std::cos(t), 1.43 * std::sin(t), 0}}},
      {"acetone", {{6, -1.51 * std::sin(t / 2), -1.51 * std::cos(t / 2), 0}, {6, 0, 0, 0},
                   {6, 1.51 * std::sin(t / 2), -1.51 * std::cos(t / 2), 0}, {8, 0, 1.22, 0}}},
  };
  for (const auto& [mol, atoms] : molecules) {
    SCOPED_TRACE(mol);
    calctest::freshstructure();
    molecule();
    for (const auto& a : atoms) addatom("X", static_cast<int>(a[0]), a[1], a[2], a[3]);
    addhydrogen();
    std::map<int, int> n = elementcounts();
    std::ostringstream got;
    // Looking up an absent element creates it with 0, so ethane still prints O=0, which the
    // table's text has to contain.
    got << "C=" << n[6] << " H=" << n[1] << " O=" << n[8];
    EXPECT_EQ(got.str(), oracle[mol]);
  }
}

TEST_F(Hydrogens, LoneAtomsAndTripleBonds) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> atoms;  // type, x, y, z
    // Hydrogens to be added, not the total; a hydrogen already in the input does not count.
    int hydrogens;
  };
  const Case cases[] = {
      {"acetylene", {{6, 0, 0, 0}, {6, 1.20, 0, 0}}, 0},
      {"lone carbon", {{6, 0, 0, 0}}, 0},
      {"lone nitrogen", {{7, 0, 0, 0}}, 3},
      {"lone oxygen", {{8, 0, 0, 0}}, 2},
      {"neither C, N nor O", {{16, 0, 0, 0}, {1, 1, 0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    molecule();
    for (const auto& a : c.atoms) addatom("X", static_cast<int>(a[0]), a[1], a[2], a[3]);
    addhydrogen();
    EXPECT_EQ(bc.natom - static_cast<int>(c.atoms.size()), c.hydrogens);
  }
  // The nitrogen's hydrogens stand in the unturned template (last made first), at 1.0; the
  // cell's 90 degrees through the program's degree constant leave some 1e-8.
  calctest::freshstructure();
  molecule();
  addatom("N1", 7, 0, 0, 0);
  addhydrogen();
  ASSERT_EQ(bc.natom, 4);
  const Vec3 expected[3] = {{-0.8165, -0.47141, 0.33331}, {0.8165, -0.47141, 0.33331}, {0, 0.94282, 0.33331}};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(inat[1 + k].xyz[i], normalized(expected[k])[i], 1e-7);
}

TEST_F(Hydrogens, WaterLikeTurnsComeFromTheRandomSource) {
  // Builds the same lone oxygen afresh, so that two calls differ only in the random numbers they
  // draw.
  auto lone = [&] {
    calctest::freshstructure();
    molecule();
    addatom("O1", 8, 0, 0, 0);
    addhydrogen();
    EXPECT_EQ(bc.natom, 3);
    EXPECT_NEAR(norm(at(1)), 0.96, 1e-4);
    EXPECT_NEAR(norm(at(2)), 0.96, 1e-4);
    EXPECT_NEAR(angle(at(1), at(0), at(2)), 119.6, 0.1);
    return std::vector<Vec3>{at(1), at(2)};
  };
  const std::vector<Vec3> first = lone();
  const std::vector<Vec3> again = lone();
  // Compared exactly, without a tolerance: the same random numbers must give the same coordinates.
  EXPECT_EQ(first[0], again[0]);
  random.values = {1, 1500000000};
  const std::vector<Vec3> other = lone();
  EXPECT_GT(norm(other[0] - first[0]), 0.1);
}

// ---- crystals

TEST_F(Hydrogens, NeighbourThroughTheInversion) {
  // P-1, a = b = c = 10: C1 and its image through the origin are 1.54 apart.
  calctest::setcell(10, 10, 10);
  // The 0 makes the structure centric: the list holds the identity alone and the inversion is
  // implied.
  calctest::setsymmetry(1, 0, {"x,y,z"});
  for (int& t : bc.transoff) t = 0;
  bc.bndoption = Boundary::unitcell;
  // The atom and its image lie at x and -x on the body diagonal, so their distance is 2 *
  // 0.0444559 * 10 * 1.73205 = 1.54.
  const double x = 0.0444559;
  ASSERT_NEAR(2 * x * 10 * std::sqrt(3.0), 1.54, 1e-5);
  addatom("C1", 6, x, x, x);
  addhydrogen();
  ASSERT_EQ(bc.natom, 4);
  const Vec3 c = cart(0), image = -c;
  for (int h = 1; h <= 3; ++h) {
    EXPECT_NEAR(norm(cart(h) - c), 1.07, 1e-4);
    EXPECT_NEAR(angle(cart(h), c, image), 109.47, 0.01);
  }

  // The same atom one cell further along a: its hydrogens lie around the atom in the cell.
  calctest::freshstructure();
  calctest::setcell(10, 10, 10);
  calctest::setsymmetry(1, 0, {"x,y,z"});
  for (int& t : bc.transoff) t = 0;
  addatom("C1", 6, 1 + x, x, x);
  addhydrogen();
  ASSERT_EQ(bc.natom, 4);
  // A bond of 1.07 is 0.107 of the 10 Angstrom axis, so 0.11 admits any direction around x and
  // excludes positions around 1 + x.
  for (int h = 1; h <= 3; ++h) EXPECT_NEAR(inat[h].xyz[0], x, 0.11);

  // A lone nitrogen at x 1.2: around 0.2.
  calctest::freshstructure();
  calctest::setcell(10, 10, 10);
  // Without the inversion the nitrogen has no partner within reach.
  calctest::setsymmetry(1, 1, {"x,y,z"});
  for (int& t : bc.transoff) t = 0;
  addatom("N1", 7, 1.2, 0.5, 0.5);
  addhydrogen();
  ASSERT_EQ(bc.natom, 4);
  for (int h = 1; h <= 3; ++h) EXPECT_NEAR(inat[h].xyz[0], 0.2, 0.11);
}

TEST_F(Hydrogens, HydrogenWeights) {
  addatom("C1", 6, 0, 0, 0);
  addatom("C2", 6, 1.54, 0, 0);
  addatom("O1", 8, 5, 5, 5);
  bc.addhaction = HydrogenAction::weights;
  ScopedScriptedUi ui;
  addhydrogen();
  ASSERT_EQ(bc.natom, 3);
  // Type plus 100 for each missing hydrogen: 6 + 100 * 3 for a methyl carbon, 8 + 100 * 2 for the
  // lone oxygen. No atom is added.
  EXPECT_EQ(inat[0].type, 306);
  EXPECT_EQ(inat[1].type, 306);
  EXPECT_EQ(inat[2].type, 208);
  addhydrogen();  // counted from the element: the same again
  EXPECT_EQ(inat[0].type, 306);
  EXPECT_EQ(inat[2].type, 208);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Hydrogens, ParallelRecordsMoveWithTheirAtoms) {
  addatom("C1", 6, 0, 0, 0);
  addatom("C2", 6, 1.54, 0, 0);
  addatom("S1", 16, 9, 9, 9);
  ASSERT_EQ(nalelip(bc.natommax), 1);
  bc.hastfac = 1;
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  ASSERT_EQ(nalpdbat(bc.natommax), 1);
  pdb.present = 1;
  // Values that tell the records apart, so that one moved to the wrong atom shows.
  for (int i = 0; i < 3; ++i) {
    elip[i].coef[0] = 10 + i;
    atvec[i].length = 20 + i;
    pdbat[i].resseq = 30 + i;
  }
  // Insertion moves atoms into these slots and puts hydrogens before them; the 99 must not turn up
  // in a hydrogen's record.
  elip[3].coef[0] = 99;  // stale slots past the atoms
  atvec[3].length = 99;
  addhydrogen();
  ASSERT_EQ(bc.natom, 9);
  // Three hydrogens behind each carbon move the second centre from 1 to 4 and the third from 2 to
  // 8; sulfur gets none.
  const int centres[] = {0, 4, 8};
  for (int k = 0; k < 3; ++k) {
    const int i = centres[k];
    EXPECT_EQ(elip[i].coef[0], 10 + k);
    EXPECT_EQ(atvec[i].length, 20 + k);
    EXPECT_EQ(pdbat[i].resseq, 30 + k);
  }
  for (int h : {1, 2, 3, 5, 6, 7}) {
    EXPECT_EQ(elip[h].coef[0], 0) << h;
    EXPECT_EQ(atvec[h].length, 0) << h;
    EXPECT_EQ(pdbat[h].resseq, h < 4 ? 30 : 31) << h;  // the centre's residue
  }
  pdb.present = 0;
}

TEST_F(Hydrogens, Failures) {
  addatom("N1", 7, 0, 0, 0);
  {
    // An empty program directory, so RADII cannot be opened and the structure has to stay as it
    // was.
    TempDir empty;
    Paths::overrideProgramDir(empty.path());
    ScopedScriptedUi ui;
    addhydrogen();
    EXPECT_TRUE(ui.sawText("Failed to open RADII file"));
    EXPECT_EQ(bc.natom, 1);
  }
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  // A full coordination list ends the work at once: hydrogens made before stay, one report.
  calctest::freshstructure();
  molecule();
  // Far from the other atoms and first in the list, so it is completed before the carbon fills the
  // coordination list.
  addatom("N1", 7, -50, 0, 0);
  addatom("C1", 6, 0, 0, 0);
  // Spreads 40 argon atoms over a sphere of radius 2.5 around C1: z rises from -0.975 to 0.975 in
  // steps of 0.05 while the angle turns by 2.39996 radians each time. That is more than the 32
  // places of the list.
  for (int k = 0; k < 40; ++k) {
    const double z = -1 + (k + 0.5) / 20, r = std::sqrt(1 - z * z), a = k * 2.39996;
    addatom("AR", 18, 2.5 * r * std::cos(a), 2.5 * r * std::sin(a), 2.5 * z);
  }
  addatom("N2", 7, 50, 0, 0);
  ScopedScriptedUi ui;
  addhydrogen();
  // The input is 1 + 1 + 40 + 1 = 43 atoms, and only N1 received its three hydrogens.
  EXPECT_EQ(bc.natom, 43 + 3);
  EXPECT_STREQ(inat[1].label, "H1");
  EXPECT_EQ(inat[bc.natom - 1].type, 7);  // N2 was not reached
  int reports = 0;
  for (const auto& s : ui.shown) reports += s.text.find("atoms in coordination sphere") != std::string::npos;
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 2);  // the one report of the list, not one per atom
  EXPECT_TRUE(ui.sawText("Limit reached for atoms in coordination sphere: 32"));
}

// ---- the search against the loops as they read, atom by atom

// The search and insertion written out as plain loops: every image of every input atom,
// every lattice translation, and each hydrogen inserted after its centre by shifting.
void transcription() {
  // Supplies the extra translations and the cell range the loops below run over. A failed ASSERT
  // in this helper leaves only the helper, not the calling test.
  HydrogenSearch s;
  ASSERT_TRUE(hydrogenprepare(s));
  // Lets this run report a full list itself; the caller compares the number of reports of both
  // searches.
  coordlist.limitshown = false;
  const int ninv = bc.noncentric == 1 ? 1 : 2;
  // bc.natom grows inside the loop. A new hydrogen is visited next and skipped by its element,
  // while later centres find it as a neighbour, so the order of the atoms affects the result.
  for (int i = 1; i <= bc.natom; ++i) {
    const int type = inat[i - 1].type, e = type % 100;
    if (e != 6 && e != 7 && e != 8) continue;
    // Neighbours are measured from this position, not from the stored coordinates, which may lie
    // outside the cell.
    const std::array<double, 3> p = hydrogencentre(inat[i - 1].xyz);
    coordlist.natbo = 0;
    bool full = false;
    for (int j = 1; j <= bc.natom && !full; ++j) {
      const double* x = inat[j - 1].xyz;
      for (int v = 0; v < ninv && !full; ++v) {
        const double sign = v == 0 ? 1.0 : -1.0;
        for (int k = 0; k < bc.nsymmat && !full; ++k) {
          const _smat& m = smat[k];
          double y[3];
          // The sign turns only the rotated part; the operator's translation is added unchanged
          // afterwards. The rotation is stored by columns, hence the places a, 3 + a and 6 + a.
          for (int a = 0; a < 3; ++a) y[a] = sign * (m.rot[a] * x[0] + m.rot[3 + a] * x[1] + m.rot[6 + a] * x[2]) + m.trans[a];
          for (int c = 0; c < nlatticetranslations(bc.lattice) && !full; ++c) {
            double cv[3];
            latticetranslation(bc.lattice, c, cv);
            for (const auto& t : s.extra)
              for (int la = -s.range[0]; la <= s.range[0]; ++la)
                for (int lb = -s.range[1]; lb <= s.range[1]; ++lb)
                  for (int lc = -s.range[2]; lc <= s.range[2]; ++lc) {
                    // The innermost of several nested loops: once the list is full the remaining
                    // rounds run empty instead of breaking out of each level.
                    if (full) continue;
                    const double q[3] = {y[0] + cv[0] + t[0] + la, y[1] + cv[1] + t[1] + lb, y[2] + cv[2] + t[2] + lc};
                    const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
                    const double d2 = vmv(d, bc.metric, d);
                    // A squared distance within the tolerance is the centre itself or an image
                    // lying on it and is no neighbour. batlist is called only for atoms in reach,
                    // and its 0 means the list is full.
                    if (std::fabs(d2) > wxgen.tol && std::sqrt(d2) <= HSEARCH && !batlist(std::sqrt(d2), q, j)) full = true;
                  }
          }
        }
      }
    }
    // A full list ends the whole search, not just this centre: hydrogens made so far stay and
    // later centres get none.
    if (full) return;
    int types[MAXCOORD];
    // The list numbers input atoms from 1, the array from 0.
    for (int t = 0; t < coordlist.natbo; ++t) types[t] = inat[coordlist.input[t] - 1].type;
    const HydrogenNeed need = hydrogenneed(type, types);
    if (need.missing <= 0) continue;
    if (bc.addhaction == HydrogenAction::weights) {
      // Built from the bare element, so hundreds from an earlier run are replaced, not added to.
      inat[i - 1].type = e + 100 * need.missing;
      continue;
    }
    const int n = placehydrogens(type, p, need);
    for (int k = 0; k < n; ++k) {
      const Vec3 c = Vec3::from(hyd[k]);
      const Vec3 f = c.x * Vec3::from(bc.carttox[0]) + c.y * Vec3::from(bc.carttox[1]) + c.z * Vec3::from(bc.carttox[2]);
      double xyz[3];
      f.to(xyz);
      // Room is made before shifting, as the loop below writes one record past the present last
      // one.
      if (bc.natom + 1 >= bc.natommax) {
        ASSERT_EQ(ialinat(0), 1);
      }
      // Runs from the end downwards, so that each record is copied before it is overwritten. The
      // parallel arrays move in the same step, or their records would belong to the wrong atoms.
      for (int a = bc.natom; a > i; --a) {
        inat[a] = inat[a - 1];
        if (pdb.present) pdbat[a] = pdbat[a - 1];
        if (atvec) atvec[a] = atvec[a - 1];
        if (bc.hastfac) elip[a] = elip[a - 1];
      }
      // Slot i, counted from 0, is the one right behind the centre at i - 1. Each further hydrogen
      // goes into the same slot, so the last one made stands first.
      sethydrogenatom(i, i - 1, i, xyz);
      ++bc.natom;
    }
  }
}

struct Structure {
  const char* what;
  double cell[6];
  int lattice, noncentric;
  std::vector<std::string> ops;
  bool translations;
  double box;  // atoms in [0, box) of each coordinate
  int coordmax;
};

// 200 atoms of C, N, O, hydrogen and sulfur at random places, dense enough that hydrogens made
// for one centre are neighbours of later ones.
void randomatoms(const Structure& s, unsigned seed) {
  calctest::freshstructure();
  calctest::setcell(s.cell[0], s.cell[1], s.cell[2], s.cell[3], s.cell[4], s.cell[5]);
  calctest::setsymmetry(s.lattice, s.noncentric, s.ops);
  for (int& t : bc.transoff) t = s.translations ? 0 : 1;
  bc.bndoption = s.translations ? Boundary::unitcell : Boundary::molecule;
  bc.coordmax = s.coordmax;
  std::mt19937 gen(seed);
  // Reaches from -0.2 to 1.1 times the box, so some atoms lie outside the cell and have to be
  // brought back.
  std::uniform_real_distribution<double> where(-0.2 * s.box, 1.1 * s.box);
  // 306 is a carbon already carrying a hydrogen count, which both searches must treat as element
  // 6.
  const int types[] = {6, 6, 6, 7, 8, 1, 16, 306};
  for (int i = 0; i < 200; ++i) addatom("A", types[gen() % 8], where(gen), where(gen), where(gen));
  // Bonded to its own image through the inversion at (1/2, 0, 0), 1.4 Angstrom away.
  if (s.translations) addatom("C", 6, 0.5 + 0.7 / s.cell[0], 0, 0);
}

TEST_F(Hydrogens, GridSearchAsThePlainLoops) {
  // About 0.05 atoms per cubic Angstrom with all images: a few neighbours per centre.
  const Structure structures[] = {
      {"molecule", {1, 1, 1, 90, 90, 90}, 1, 1, {"x,y,z"}, false, 16, 32},
      {"P21/c", {20, 22, 24, 90, 104, 90}, 1, 0, {"x,y,z", "-x,y+1/2,-z+1/2"}, true, 1, 32},
      {"C2/c", {32, 30, 34, 90, 97, 90}, 4, 0, {"x,y,z", "-x,y,-z+1/2"}, true, 1, 32},
      {"F centred", {34, 34, 34, 90, 90, 90}, 5, 1, {"x,y,z", "-x,-y,z"}, true, 1, 32},
      {"oblique, three-fold", {30, 30, 30, 70, 70, 70}, 1, 0, {"x,y,z", "z,x,y", "y,z,x"}, true, 1, 32},
      {"small coordination limit", {20, 22, 24, 90, 104, 90}, 1, 0, {"x,y,z", "-x,y+1/2,-z+1/2"}, true, 1, 5},
  };
  for (const Structure& s : structures)
    for (int action : {HydrogenAction::add, HydrogenAction::weights}) {
      SCOPED_TRACE(std::string(s.what) + (action ? " weights" : " add"));
      ScopedScriptedUi ui;
      randomatoms(s, 7);
      bc.addhaction = action;
      addhydrogen();
      // Copied, because the second run rebuilds inat.
      std::vector<_inat> grid(inat, inat + bc.natom);
      const size_t gridreports = ui.shown.size();

      // The same seed gives the same atoms again; the first run has changed the structure, so it
      // cannot serve twice.
      randomatoms(s, 7);
      bc.addhaction = action;
      transcription();
      ASSERT_EQ(grid.size(), static_cast<size_t>(bc.natom));
      // The messages of both runs collect in one list, so equal numbers of reports make the total
      // twice the first run's.
      EXPECT_EQ(gridreports * 2, ui.shown.size());
      int hydrogens = 0;
      for (int i = 0; i < bc.natom; ++i) {
        EXPECT_STREQ(grid[i].label, inat[i].label) << i;
        EXPECT_EQ(grid[i].type, inat[i].type) << i;
        // Compared exactly: the grid search must find the neighbours in an order and with sums
        // that give the same last bit as the plain loops.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(grid[i].xyz[k], inat[i].xyz[k]) << i << " " << k;
        hydrogens += inat[i].label[0] == 'H';
      }
      // Two searches that both did nothing would agree as well, so the case has to show that it
      // added hydrogens.
      if (action == HydrogenAction::add && s.coordmax == 32) {
        EXPECT_GT(hydrogens, 20) << "the case adds hydrogens";
      }
      if (s.coordmax < 32) {
        EXPECT_GT(gridreports, 0u) << "the case fills the list";
      }
    }
}

}  // namespace
