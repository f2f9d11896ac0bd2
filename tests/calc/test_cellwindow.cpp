// The standard unit-cell window ("-0.5 to 0.5 cell contents"): every atom of the cell once,
// whatever the cell size, with atoms on a face at the positive face.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/boundary.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/uimessages.h"
#include "tests/calc/bondfixture.h"
#include "tests/calc/calcfixture.h"
#include "tests/calc/gemmifixture.h"

using namespace calctest;

namespace {

// A boundary of forms, option and sub-option as given, the forms' symmetry applied, no slice.
void formboundary(int option, int subopt) {
  bc.bndoption = option;
  bc.ucellsubopt = subopt;
  bc.facesymbnd = 2;
  bc.slicemode = 0;
}

void standardwindow(int celltype = 1) {
  formboundary(Boundary::unitcell, 0);
  setfopt(celltype);
}

// How many generated atoms each input atom has.
std::vector<int> imagesperatom() {
  std::vector<int> count(static_cast<size_t>(bc.natom) + 1, 0);
  for (int i = 0; i < bc.ngnatom; ++i) ++count[static_cast<size_t>(gnatom[i].inatno)];
  return count;
}

}  // namespace

// An atom just beyond the positive face: in a large cell it fell between the faces and
// their tolerance (in no copy), in a small one it lay within both (in two).
TEST(CellWindow, AtomsBesideTheFacesComeOnce) {
  struct Case {
    double edge, z;
  };
  const Case cases[] = {{50, 0.50095}, {100, 0.50095}, {100, 0.5009}, {20, 0.50098}, {5, 0.50095},
                        {5, 0.501},    {4, 0.5011},    {50, -0.49905}, {5, 0.4991}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.edge << " A, z " << c.z);
    freshstructure();
    setcell(c.edge, c.edge, c.edge);
    setsymmetry(1, 1, {"x,y,z"});
    addatom("C1", 6, 0.2, 0.2, 0.3);
    addatom("C2", 6, 0.2, 0.2, c.z);
    standardwindow();
    atomin();
    EXPECT_EQ(wxgen.calcerr, 0);
    EXPECT_EQ(bc.nucellat, 2);
    const std::vector<int> count = imagesperatom();
    EXPECT_EQ(count[1], 1);
    EXPECT_EQ(count[2], 1);
  }
}

TEST(CellWindow, RandomAtomsOfALargeCellAllOnce) {
  freshstructure();
  ScopedScriptedUi ui;  // random atoms may come close enough to be reported as duplicates
  setcell(100, 100, 100);
  setsymmetry(1, 1, {"x,y,z"});
  const int n = 100000;
  std::mt19937 random(55);
  std::uniform_real_distribution<double> inside(0.0, 1.0);
  for (int i = 0; i < n; ++i) addatom("C", 6, inside(random), inside(random), inside(random));
  standardwindow();
  atomin();
  EXPECT_EQ(bc.nucellat, n);
  ASSERT_EQ(bc.ngnatom, n);
  const std::vector<int> count = imagesperatom();
  int once = 0;
  for (int a = 1; a <= n; ++a) once += count[static_cast<size_t>(a)] == 1;
  EXPECT_EQ(once, n);
  // Each lies in the window, within the tolerance of the positive faces.
  for (int i = 0; i < bc.ngnatom; ++i)
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(bc.gnxyz[i][k], -0.4991 * 100 + wxgen.tol);
      EXPECT_LE(bc.gnxyz[i][k], 0.5009 * 100 + wxgen.tol);
    }
}

// Counts by hand: rock salt 4 Na (corner and face centres) + 4 Cl; rutile 2 Ti + 4 O;
// quartz 3 Si + 6 O; the primitive cell of rock salt 1 Na + 1 Cl.
TEST(CellWindow, CrystalsHoldTheirCellContents) {
  nacl();
  standardwindow();
  atomin();
  EXPECT_EQ(bc.ngnatom, 8);
  EXPECT_EQ(countinput(1), 4);
  EXPECT_EQ(countinput(2), 4);
  // Atoms on the faces stand at the positive face: Cl at (0.5, 0.5, 0.5), Na at (0, 0.5, 0.5).
  auto at = [](double x, double y, double z) {
    int found = 0;
    for (int i = 0; i < bc.ngnatom; ++i)
      found += std::fabs(bc.gnxyz[i][0] - x) < 1e-6 && std::fabs(bc.gnxyz[i][1] - y) < 1e-6 &&
               std::fabs(bc.gnxyz[i][2] - z) < 1e-6;
    return found;
  };
  EXPECT_EQ(at(2.82, 2.82, 2.82), 1);
  EXPECT_EQ(at(0, 2.82, 2.82), 1);
  EXPECT_EQ(at(-2.82, -2.82, -2.82), 0);

  nacl();
  standardwindow(Lattice::facecentred);
  atomin();
  EXPECT_EQ(bc.ngnatom, 2);
  EXPECT_EQ(countinput(1), 1);

  rutile();
  standardwindow();
  atomin();
  EXPECT_EQ(bc.ngnatom, 6);
  EXPECT_EQ(countinput(1), 2);

  freshstructure();
  setcell(4.9019, 4.9019, 5.3988, 90, 90, 120);
  setsymmetry(1, 1, {"x,y,z", "-y,x-y,z+1/3", "-x+y,-x,z+2/3", "y,x,-z", "-x,-x+y,-z+1/3", "x-y,-y,-z+2/3"});
  addatom("O1", 8, 0.413, 0.2711, 0.2172);
  addatom("Si1", 14, 0.4673, 0, 0.3333);
  standardwindow();
  atomin();
  EXPECT_EQ(bc.nucellat, 9);
  EXPECT_EQ(bc.ngnatom, 9);
  EXPECT_EQ(countinput(2), 3);
}

// The other suboptions keep their faces as they are: "0 to 1 inclusive" holds the atoms on
// both faces.
TEST(CellWindow, InclusiveSuboptionUnchanged) {
  nacl();
  standardwindow();
  bc.ucellsubopt = 1;
  setfopt(1);
  atomin();
  EXPECT_EQ(bc.ngnatom, 27);
}

// Generated arrays that cannot grow: the standard window keeps the first atoms of its order,
// as many as the arrays hold, and says so.
TEST(CellWindow, ArraysThatCannotGrowKeepTheFirstAtoms) {
  freshstructure();
  setcell(12, 13, 14, 90, 100, 90);
  setsymmetry(1, 0, {"x,y,z", "-x,1/2+y,1/2-z"});
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-0.4, 1.4);
  for (int i = 0; i < 90; ++i) addatom("C", 6, u(random), u(random), u(random));
  standardwindow();
  atomin();
  std::vector<double> keys;
  for (int i = 0; i < bc.ngnatom; ++i) keys.push_back(gnatom[i].key);
  ASSERT_EQ(keys.size(), 360u);

  // The unit cell once more, in Cartesian coordinates as the boundary takes it.
  ucarray();
  calcunitcell();
  for (int a = 0; a < bc.nucatoms; ++a) {
    double c[3];
    for (int r = 0; r < 3; ++r)
      c[r] = bc.xtocart[0][r] * uc[a].xyz[0] + bc.xtocart[1][r] * uc[a].xyz[1] + bc.xtocart[2][r] * uc[a].xyz[2];
    std::copy(c, c + 3, uc[a].xyz);
  }
  ASSERT_EQ(nalgnatom(150), 1);
  bc.ngnatom = 0;
  ScopedScriptedUi ui;
  failallocation(3);  // the second growth by 100, after the atoms and coordinates of the first
  limvec();
  failallocation(0);
  ASSERT_EQ(bc.ngnatom, 250);
  for (int i = 0; i < bc.ngnatom; ++i) ASSERT_EQ(gnatom[i].key, keys[static_cast<size_t>(i)]) << i;
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Increased allocation of memory for generated atoms FAILED");
  EXPECT_EQ(ui.shown[1].text, "Limit reached for generated atoms: 250");
  freeuc();
}

// ---- cells of any size

namespace {

// The six forms of a boundary of the cell's faces (100), (010), (001), minus and plus each,
// at the distances `dist` gives a face from its spacing and sign.
template <class Dist>
void cellfaceforms(Dist dist) {
  static const int directions[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  bc.nformbnd = 0;
  for (const auto& d : directions)
    for (int sign : {-1, 1}) {
      double spacing = 0;
      dspace(d[0], d[1], d[2], spacing);
      _infm& f = infm[1][bc.nformbnd++];
      for (int i = 0; i < 3; ++i) f.hkl[i] = sign * d[i];
      f.dist = dist(spacing, sign > 0);
    }
}

// The default window as a file read as it is holds it for its own cell: the faces at -0.499
// and +0.5009 of their spacing (the forms made in the program would take an edge below
// 0.01 A as 1 A first).
void defaultwindow() {
  formboundary(Boundary::unitcell, 0);
  cellfaceforms([](double spacing, bool positive) { return (positive ? WINDOWTOP : WINDOWBOTTOM) * spacing; });
}

double secondssince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The crystal coordinates of generated atom i.
std::array<double, 3> crystalof(int i) {
  std::array<double, 3> f{};
  for (int j = 0; j < 3; ++j)
    for (int r = 0; r < 3; ++r) f[j] += bc.gnxyz[i][r] * bc.carttox[r][j];
  return f;
}

struct Structure {
  std::string name;
  double angles[3];
  int lattice, noncentric;
  std::vector<std::string> ops;
  std::vector<CifCase::Atom> atoms;
  std::vector<std::array<double, 3>> sites;  // the cell's atoms, in [0, 1)
};

// One atom at the origin, rock salt (its 4 Na and 4 Cl by hand) and gemmi's unit cells of
// quartz, a monoclinic molecular crystal and garnet.
std::vector<Structure> structures() {
  std::vector<Structure> list;
  list.push_back({"one atom", {90, 90, 90}, 1, 1, {"x,y,z"}, {{"C1", {0, 0, 0}}}, {{0, 0, 0}}});
  nacl();
  Structure salt{"rock salt", {90, 90, 90}, bc.lattice, bc.noncentric, {}, {{"Na", {0, 0, 0}}, {"Cl", {0.5, 0.5, 0.5}}},
                 {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}, {0.5, 0.5, 0.5}, {0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}}};
  for (int i = 0; i < bc.nsymop; ++i) salt.ops.push_back(bc.symop[i]);
  list.push_back(salt);
  for (const CifCase& c : readgemmifixture()) {
    if (c.file.find("quartz") == std::string::npos && c.file.find("azathioprine") == std::string::npos &&
        c.file.find("garnet") == std::string::npos)
      continue;
    list.push_back({c.file, {c.cell[3], c.cell[4], c.cell[5]}, c.lattice, 1, c.ops, c.atoms, c.sites});
  }
  EXPECT_EQ(list.size(), 5u);
  return list;
}

// Structure s in a cell of edges a, b, c with the default window: each of its sites once,
// in the window, within a second.
void expecteverysiteonce(const Structure& s, double a, double b, double c) {
  freshstructure();
  ScopedScriptedUi ui;  // partly occupied sites of the real files are reported
  setcell(a, b, c, s.angles[0], s.angles[1], s.angles[2]);
  setsymmetry(s.lattice, s.noncentric, s.ops);
  for (const CifCase::Atom& at : s.atoms) addatom(at.label.c_str(), 6, at.x[0], at.x[1], at.x[2]);
  defaultwindow();
  const auto start = std::chrono::steady_clock::now();
  atomin();
  EXPECT_LT(secondssince(start), 1.0);
  EXPECT_EQ(wxgen.calcerr, 0);
  ASSERT_EQ(bc.ngnatom, static_cast<int>(s.sites.size()));
  std::vector<int> seen(s.sites.size(), 0);
  for (int i = 0; i < bc.ngnatom; ++i) {
    const std::array<double, 3> f = crystalof(i);
    int site = -1;
    for (size_t k = 0; k < s.sites.size() && site < 0; ++k) {
      bool same = true;
      for (int j = 0; j < 3; ++j) {
        const double d = std::fabs(f[j] - std::floor(f[j]) - s.sites[k][j]);
        same = same && std::min(d, 1.0 - d) < 2e-4;
      }
      if (same) site = static_cast<int>(k);
    }
    ASSERT_GE(site, 0) << "atom " << i << " at " << f[0] << " " << f[1] << " " << f[2];
    ++seen[static_cast<size_t>(site)];
    // In the window: one period wide, up to the face at +0.5009 and the tolerance (at most
    // 0.0005 of the spacing).
    for (int j = 0; j < 3; ++j) {
      EXPECT_LE(f[j], 0.5009 + 5e-4 + 1e-6) << "atom " << i;
      EXPECT_GT(f[j], 0.5009 - 1 - 1e-6) << "atom " << i;
    }
  }
  for (size_t k = 0; k < s.sites.size(); ++k) EXPECT_EQ(seen[k], 1) << "site " << k;
}

}  // namespace

// The window is one period wide whatever the spacing: far below an Angstrom the tolerance,
// a length, put the window hundreds of periods off the cell (3000 x 3000 x 1e-6 A) or left
// no atom in it at all (1e-10 A).
TEST(CellWindow, EveryAtomOnceWhateverTheCellSize) {
  struct Cell {
    double a, b, c;
  };
  const Cell cells[] = {{3000, 3000, 1e-6}, {1e5, 1e5, 1e-10}, {1e-3, 1e-3, 1e-3}, {1e4, 1e4, 1e4}, {6, 7, 8}};
  for (const Structure& s : structures())
    for (const Cell& cell : cells) {
      // Cartesian coordinates keep 16 digits: an edge of 1e-10 A leaning on edges of 1e5 A
      // is below their precision.
      if (cell.c < 1e-8 && (s.angles[0] != 90 || s.angles[1] != 90)) continue;
      SCOPED_TRACE(testing::Message() << s.name << ", " << cell.a << " x " << cell.b << " x " << cell.c << " A");
      expecteverysiteonce(s, cell.a, cell.b, cell.c);
    }
}

// A file keeps the distances of its forms: forms made for a cell of another size (here the
// forms of the program, which took the 1e-6 A edge as 1 A) in the window's proportions are
// still the default window of the cell the file holds. Taken as they stood they bounded
// 10^6 cells, and the bond search over those atoms, all within an Angstrom, ran for minutes.
TEST(CellWindow, FormsOfAnotherCellSizeStillGiveTheCell) {
  freshstructure();
  ScopedScriptedUi ui;
  setcell(3000, 3000, 1e-6);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("C1", 6, 0, 0, 0);
  addbondspec(6, 6, 0.0, 3.0);
  standardwindow();
  bc.cellabc[2] = 1e-6;  // as the file holds it
  EXPECT_DOUBLE_EQ(infm[1][5].dist, 0.5009);
  const auto start = std::chrono::steady_clock::now();
  atomin();
  EXPECT_LT(secondssince(start), 1.0);
  EXPECT_EQ(bc.ngnatom, 1);
  EXPECT_EQ(bc.ngnbond, 0);
  EXPECT_NEAR(bc.gnxyz[0][2], 0.0, 1e-12);
  EXPECT_TRUE(ui.shown.empty());

  // Forms in other proportions are bound as they are: the old layouts' "0 to 1" faces.
  nacl();
  standardwindow();
  cellfaceforms([](double spacing, bool positive) { return positive ? spacing + 0.0001 : 0.0001; });
  atomin();
  EXPECT_EQ(bc.ngnatom, 27);
}

// ---- more atoms than the arrays take

// A boundary whose walk would make more atoms than the generated arrays take stops the
// calculation before the walk, with the arrays' own message; the structure stays as it
// was and no bond is searched.
TEST(CellWindow, ABoundaryBeyondTheAtomLimitStopsAtOnce) {
  struct Case {
    const char* what;
    double edge[3];
    int option;
  };
  const Case cases[] = {
      {"forms 5 A out in a 1e-10 A cell", {1e5, 1e5, 1e-10}, Boundary::unitcell},
      {"the same with whole molecules", {1e5, 1e5, 1e-10}, Boundary::formsmolecules},
      {"cells -100000 to 100000", {5, 5, 5}, Boundary::celllimits},
      {"a sphere of 10 A in a 1e-3 A cell", {1e-3, 1e-3, 1e-3}, Boundary::sphere},
      {"the same with whole molecules", {1e-3, 1e-3, 1e-3}, Boundary::spheremolecules},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshstructure();
    ScopedScriptedUi ui;
    setcell(c.edge[0], c.edge[1], c.edge[2]);
    setsymmetry(1, 1, {"x,y,z"});
    addatom("C1", 6, 0.1, 0.2, 0.3);
    addatom("C2", 6, 0.6, 0.2, 0.3);
    addbondspec(6, 6, 0.0, 3.0);
    formboundary(c.option, 4);
    cellfaceforms([](double, bool) { return 5.0; });
    for (int j = 0; j < 3; ++j) {
      bc.celllim[0][j] = -100000;
      bc.celllim[1][j] = 100000;
    }
    bc.sphradius = 10.0;
    const auto start = std::chrono::steady_clock::now();
    atomin();
    EXPECT_LT(secondssince(start), 1.0);
    EXPECT_EQ(wxgen.calcerr, 1);
    EXPECT_EQ(bc.ngnatom, 0);
    EXPECT_EQ(bc.ngnbond, 0);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Limit reached for generated atoms: 2147483547");
    EXPECT_EQ(ui.shown[0].caption, "Warning");
    // The structure as it was.
    EXPECT_EQ(bc.natom, 2);
    EXPECT_EQ(inat[1].xyz[0], 0.6);
    EXPECT_EQ(bc.cellabc[2], c.edge[2]);
    EXPECT_EQ(bc.bndoption, c.option);
  }
}

// A user's boundary may ask for a million cells: it gets them.
TEST(CellWindow, AMillionCellsOfAUsersBoundaryAreMade) {
  freshstructure();
  ScopedScriptedUi ui;
  setcell(3000, 3000, 1e-6);
  setsymmetry(1, 1, {"x,y,z"});
  addatom("C1", 6, 0, 0, 0);
  formboundary(Boundary::unitcell, 4);
  // 0.4000003 A out along c: the translations of the corners, -400001 to 400000.
  cellfaceforms([](double spacing, bool) { return spacing > 1 ? 1000.0 : 0.4000003; });
  atomin();
  EXPECT_EQ(wxgen.calcerr, 0);
  EXPECT_EQ(bc.ngnatom, 800002);
  EXPECT_TRUE(ui.shown.empty());
}
