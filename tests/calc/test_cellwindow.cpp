// The standard unit-cell window ("-0.5 to 0.5 cell contents"): every atom of the cell once,
// whatever the cell size, with atoms on a face at the positive face.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/boundary.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/uimessages.h"
#include "tests/calc/calcfixture.h"

using namespace calctest;

namespace {

void standardwindow(int celltype = 1) {
  bc.bndoption = Boundary::unitcell;
  bc.ucellsubopt = 0;
  bc.facesymbnd = 2;
  bc.slicemode = 0;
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
