// The cavity grid: its size, its values against a hand-worked cube, a scan over every image
// and scipy's periodic tree on LTA, cancelling, the edge crossings, the listing and the
// dialog's OK.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "calc/atomin.h"
#include "calc/cavfields.h"
#include "calc/cavity.h"
#include "calc/cavlist.h"
#include "calc/cavsearch.h"
#include "calc/unitcell.h"
#include "core/colour.h"
#include "core/paths.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "tests/calc/cavityfixture.h"
#include "tests/support/filecontents.h"
#include "tests/support/fulldisk.h"
#include "tests/support/tempdir.h"

using namespace calctest;
using namespace cavtest;

namespace {

// The value at p as a scan over every image of every unit-cell atom gives it.
double fullscan(const double p[3]) {
  // 1000.0 is the answer when no image comes within reach, the same value the grid holds for a
  // cell without atoms, so the two can be compared directly.
  double v = 1000.0;
  for (int u = 0; u < bc.nucatoms; ++u)
    for (int s1 = -1; s1 <= 1; ++s1)
      for (int s2 = -1; s2 <= 1; ++s2)
        for (int s3 = -1; s3 <= 1; ++s3) {
          const double s[3] = {double(s1), double(s2), double(s3)};
          double d[3];
          bool near = true;
          for (int k = 0; k < 3 && near; ++k) {
            d[k] = p[k] - (uc[u].xyz[k] + s[k]);
            // An image counts only within half a cell along each axis, limits included. The loop
            // stops at the first axis that fails, which leaves the rest of d unset, so the skip
            // below must come before d is used.
            near = std::fabs(d[k]) <= 0.5;
          }
          if (!near) continue;
          // d is in crystal coordinates, so the metric turns it into a squared length in an
          // oblique cell as well. The test on q keeps a square that rounding made slightly
          // negative away from sqrt.
          const double q = vmv(d, bc.metric, d);
          // inatno counts from 1, the array from 0. The distance is taken from the atom's surface,
          // so a point inside an atom gets a negative value.
          const double e = (q > 0 ? std::sqrt(q) : 0.0) - inat[uc[u].inatno - 1].radius;
          if (e < v) v = e;
        }
  return v;
}

// The comparison is exact, which suits 1000.0 because that value is stored and never computed.
int countvalue(double v) {
  int n = 0;
  for (int i = 0; i < cav.npts[0]; ++i)
    for (int j = 0; j < cav.npts[1]; ++j)
      for (int k = 0; k < cav.npts[2]; ++k) n += gridvalue(i, j, k) == v;
  return n;
}

// The leading 1LL makes every multiplication long long, so the product does not overflow an int.
long long points() { return 1LL * cav.npts[0] * cav.npts[1] * cav.npts[2]; }

// -1 is neither on nor off, so a hook that was never called cannot pass for one that switched the
// watch off.
int lastwatch = -1;
void recordwatch(int on) { lastwatch = on; }

std::string lastviewed;
void recordviewer(const char* path) { lastviewed = path; }

}  // namespace

// ---- size

TEST(CavityGrid, SizeFollowsTheSpacing) {
  const struct {
    double edge, spacing;
    int steps;
    double stored;
  } cases[] = {
      {5.0, 0.4, 13, 0.4},        // 12.5 steps: 13 of 5/13 A
      {5.0, 0.05, 51, 0.1},       // below the least spacing: 50 + 1 steps
      {5.0, 0.0, 51, 0.1},        //
      {5.0, -1.0, 51, 0.1},       //
      {5.0, NAN, 51, 0.1},        //
      {0.3, 0.4, 1, 0.4},         // an edge shorter than the spacing: one step
      {11.919, 0.4, 30, 0.4},     // LTA
  };
  // The step counts agree with the whole part of edge / spacing plus one: 12.5 gives 13, 0.75
  // gives 1, 29.8 gives 30, and an exact 50 gives 51.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.edge << " " << c.spacing);
    p1cube(c.edge);
    cav.spacing = c.spacing;
    setgrid();
    ASSERT_NE(cav.grid, nullptr);
    // The spacing kept is the one asked for, raised to 0.1 where needed, not the actual step: 0.4
    // stays 0.4 although the steps are 5/13 A.
    EXPECT_EQ(cav.spacing, c.stored);
    // Both ends of an edge are grid points, hence one more point than steps.
    EXPECT_EQ(cav.npts[0], c.steps + 1);
    EXPECT_EQ(cav.npts[2], c.steps + 1);
    // The step is a fraction of the cell edge, not a length in Angstrom.
    EXPECT_EQ(cav.step[1], 1.0 / c.steps);
    // The memory has room for two more points along each axis than npts counts: 13 steps give 14
    // points and a capacity of 16 cubed.
    EXPECT_EQ(bc.cavgridcap, (c.steps + 3) * (c.steps + 3) * (c.steps + 3));
  }
  killgrid();
  EXPECT_EQ(cav.grid, nullptr);
}

TEST(CavityGrid, AGridTooLargeIsRefusedWithTheAllocationMessage) {
  ScopedScriptedUi sui;
  ScopedProgress progress;
  p1cube(100.0);
  cav.spacing = 0.1;  // 1002^3 points, 8 GB
  EXPECT_EQ(docavity(), 0);
  EXPECT_EQ(cav.grid, nullptr);
  EXPECT_TRUE(sui.sawText("Initial allocation of memory for cavity grid FAILED"));
  // The refusal comes before the evaluation, so no progress display was opened that would have to
  // be closed.
  EXPECT_EQ(progress.starts, 0);
}

// ---- values

TEST(CavityGrid, OneAtomInACube) {
  ScopedProgress progress;
  p1atom();
  ASSERT_EQ(docavity(), 1);
  EXPECT_EQ(progress.starts, 1);
  EXPECT_EQ(progress.title, "Cavities Calculation");
  EXPECT_EQ(progress.finishes, 1);
  // At the atom's centre the distance is 0, which leaves minus the radius of 1 A.
  EXPECT_NEAR(gridvalue(0, 0, 0), -1.0, 1e-12);
  // 7/13 of the edge along every axis, nearest to the image at (1, 1, 1).
  EXPECT_NEAR(gridvalue(7, 7, 7), 5.0 * std::sqrt(3.0) * 6.0 / 13.0 - 1.0, 1e-9);
  // The same value as a plain number, so a slip in the formula above would show.
  EXPECT_NEAR(gridvalue(7, 7, 7), 2.9970, 5e-5);
  EXPECT_EQ(uc, nullptr);  // the unit-cell atoms go with the evaluation
  EXPECT_EQ(bc.nucatoms, 0);
}

TEST(CavityGrid, WithoutAtomsEveryValueIs1000) {
  p1cube();
  ASSERT_EQ(docavity(), 1);
  EXPECT_EQ(countvalue(1000.0), points());
}

TEST(CavityGrid, AnOffsetAboveOneHalfStillSeesTheAtom) {
  p1atom(0.75);
  ASSERT_EQ(docavity(), 1);
  // Every position has an image of the atom within half a cell along each axis, so a 1000 left
  // here would mean that the offset had put points out of the search's reach.
  EXPECT_EQ(countvalue(1000.0), 0);
  // (0, 0, 0) lies at 0.75: a quarter cell from the image at 1 along every axis.
  EXPECT_NEAR(gridvalue(0, 0, 0), 5.0 * 0.25 * std::sqrt(3.0) - 1.0, 1e-9);
}

TEST(CavityGrid, BinnedSearchGivesTheFullScanToTheBit) {
  // An oblique cell, atoms of different radii, one on a cell face; offsets inside and beyond
  // one half.
  for (double offset : {0.0, 0.3, 0.75}) {
    SCOPED_TRACE(offset);
    freshstructure();
    setcell(5, 6, 7, 80, 85, 95);
    // The 0 adds a centre of symmetry to the single operator, so three input atoms become the six
    // checked below.
    setsymmetry(1, 0, {"x,y,z"});
    bc.bndoption = 1;
    mettens();
    addatom("A", 1, 0.1, 0.2, 0.3, 1.0);
    addatom("B", 2, 0.5, 0.0, 0.77, 0.3);
    addatom("C", 3, 0.9, 0.6, 0.05, 1.8);
    cav.spacing = 0.45;
    for (double& o : cav.offset) o = offset;
    ASSERT_EQ(docavity(), 1);
    // The evaluation released the unit-cell atoms. fullscan reads them, so they are generated
    // again here.
    ucarray();
    calcunitcell();
    ASSERT_EQ(bc.nucatoms, 6);
    for (int i = 0; i < cav.npts[0]; ++i)
      for (int j = 0; j < cav.npts[1]; ++j)
        for (int k = 0; k < cav.npts[2]; ++k) {
          double p[3];
          cavposition(i, j, k, p);
          // fullscan shifts atoms by one cell at most. With offset 0.75 a point can lie at 1.75,
          // and an atom at 0.1 would need a shift of 2, so the point is brought into the cell
          // first.
          wrapcell(Vec3::from(p)).to(p);
          // Equality is exact on purpose: the search may skip atoms that cannot be nearest, but
          // must compute the nearest one's value with the same arithmetic.
          ASSERT_EQ(gridvalue(i, j, k), fullscan(p)) << i << " " << j << " " << k;
        }
    // Points anywhere, also outside the cell, with misleading hints.
    CavitySearch search;
    std::vector<double> xyz, radius;
    for (int u = 0; u < bc.nucatoms; ++u) {
      // Three consecutive doubles per atom, with radii in the same order; the cast in the build
      // call reads them as rows of three.
      xyz.insert(xyz.end(), uc[u].xyz, uc[u].xyz + 3);
      radius.push_back(inat[uc[u].inatno - 1].radius);
    }
    search.build(reinterpret_cast<const double(*)[3]>(xyz.data()), radius.data(), bc.nucatoms, bc.metric);
    std::mt19937 random(7);
    // -0.5 to 1.5 is as far as the one-cell shifts of fullscan reach: an atom at 0 shifted by +1
    // is exactly half a cell from 1.5. The hints run from too low to far too high and must not
    // change a result.
    std::uniform_real_distribution<double> at(-0.5, 1.5), hint(-3, 10);
    for (int n = 0; n < 2000; ++n) {
      const double p[3] = {at(random), at(random), at(random)};
      ASSERT_EQ(search.value(p, hint(random)), fullscan(p)) << p[0] << " " << p[1] << " " << p[2];
    }
  }
}

TEST(CavityGrid, LtaEqualsThePeriodicTree) {
  Lta lta = readlta();
  ASSERT_EQ(lta.symops.size(), 48u);
  ASSERT_EQ(lta.offsets.size(), 2u);
  ucarray();
  calcunitcell();
  // The count has to be checked before docavity, which sets it back to 0.
  EXPECT_EQ(bc.nucatoms, lta.sites);
  EXPECT_EQ(bc.nucatoms, 72);
  for (std::size_t n = 0; n < lta.offsets.size(); ++n) {
    SCOPED_TRACE(lta.offsets[n]);
    for (double& o : cav.offset) o = lta.offsets[n];
    ASSERT_EQ(docavity(), 1);
    ASSERT_EQ(cav.npts[0], lta.points);
    // 11.919 / 0.4 is 29.8, so 30 steps and 31 points along each axis: 31 cubed is 29791.
    ASSERT_EQ(points(), 29791);
    ASSERT_EQ(lta.values[n].size(), 29791u);
    double largest = -1000.0;
    // e counts on through all three loops, so the reference values must be listed with k running
    // fastest and i slowest.
    for (int i = 0, e = 0; i < cav.npts[0]; ++i)
      for (int j = 0; j < cav.npts[1]; ++j)
        for (int k = 0; k < cav.npts[2]; ++k, ++e) {
          ASSERT_NEAR(gridvalue(i, j, k), lta.values[n][e], 1e-9) << i << " " << j << " " << k;
          largest = std::max(largest, gridvalue(i, j, k));
        }
    // The largest value depends on where the grid points fall, so this figure holds for offset 0
    // alone.
    if (lta.offsets[n] == 0.0) {
      EXPECT_NEAR(largest, 5.4954, 5e-5);
    }
  }
}

// ---- cancel and symmetry

TEST(CavityGrid, CancelOnTheFirstPlane) {
  ScopedScriptedUi sui;
  ScopedProgress progress;
  p1atom();
  progress.cancelat = 1;
  {
    // Starting from the hooks in force changes setwatch alone and keeps the others working inside
    // this block.
    UiHooks hooks = uihooks();
    hooks.setwatch = recordwatch;
    ScopedUiHooks watch(hooks);
    EXPECT_EQ(docavity(), 0);
  }
  ASSERT_EQ(sui.shown.size(), 1u);
  EXPECT_EQ(sui.shown[0].text, "Cavities calculation aborted");
  EXPECT_EQ(sui.shown[0].caption, "Message");
  // A cancelled run must still switch the watch off.
  EXPECT_EQ(lastwatch, 0);
  EXPECT_EQ(progress.finishes, 1);
  EXPECT_EQ(countvalue(1000.0), points());  // the planes not evaluated

  // Cancelled on the third plane: two planes evaluated.
  progress.cancelat = 3;
  EXPECT_EQ(docavity(), 0);
  EXPECT_EQ(gridvalue(0, 0, 0), -1.0);
  // A plane of constant i has 14 x 14 = 196 points, so 2744 - 392 = 2352 points keep their
  // starting value.
  EXPECT_EQ(countvalue(1000.0), points() - 2 * cav.npts[1] * cav.npts[2]);
}

TEST(CavityGrid, TheCalculationEvaluatesInCavityModeAndClearsRegrid) {
  ScopedScriptedUi sui;
  ScopedProgress progress;
  p1atom();
  unitcellboundary();
  bc.dispmode = 2;
  atomin();
  EXPECT_EQ(progress.starts, 1);
  EXPECT_EQ(cav.regrid, 0);
  ASSERT_NE(cav.grid, nullptr);
  EXPECT_NEAR(gridvalue(7, 7, 7), 2.9970, 5e-5);
  EXPECT_EQ(wxgen.calcerr, 0);

  progress.cancelat = 1;
  atomin();
  EXPECT_EQ(cav.regrid, 0);  // cleared whatever the result
  EXPECT_TRUE(sui.sawText("Cavities calculation aborted"));

  bc.dispmode = 0;
  // The two calculations above have already been counted; from 0, a single start would show.
  progress.starts = 0;
  atomin();
  EXPECT_EQ(progress.starts, 0);
  // Outside cavity mode nothing is evaluated, and regrid stays set so that the next use of the
  // grid evaluates it first.
  EXPECT_EQ(cav.regrid, 1);
  EXPECT_EQ(cav.grid, nullptr);  // went with the generated structure
}

TEST(CavityGrid, CartesianSymmetryIsReadFromItsFile) {
  ScopedScriptedUi sui;
  p1atom();
  bc.cartsym = 1;  // the matrices come from the file, not from the operator texts
  EXPECT_EQ(docavity(), 0);
  // The failure comes before the first plane, so no point has been given a value.
  EXPECT_EQ(countvalue(1000.0), points());
  bc.cartsym = 0;
}

// ---- edge crossings

TEST(CavityEdge, CrossingsOfTheLevel) {
  // The level is 0.7 and f is linear between the two values: from 0.2 to 1.2 it is (0.7 - 0.2) /
  // 1.0 = 0.5. A value as close as 0.7004 counts as lying at the level.
  const struct {
    double va, vb;
    int added;
    double f;  // fraction of the edge from its first point
  } cases[] = {
      {0.2, 1.2, 1, 0.5},        // a plain crossing
      {1.2, 0.2, 1, 0.5},        //
      {0.1, 0.3, 0, 0},          // both below
      {1.0, 2.0, 0, 0},          // both above
      {0.7004, 3.0, 0, 0},       // at the level, then above: not crossed
      {3.0, 0.7004, 1, 1.0},     // above, then at the level: the far end
      {0.7, 0.7, 1, 0.5},        // both exactly at the level
      {0.7002, 0.7001, 1, 1.0},  // both within the tolerance: f held to the edge
  };
  p1cube();
  cav.spacing = 1.25;
  // 5 / 1.25 is exactly 4, and the extra step makes it 5.
  setgrid();  // 5 steps of 1 A along each edge
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.va << " " << c.vb);
    cav.grid[cavindex(1, 2, 3)] = c.va;
    cav.grid[cavindex(2, 2, 3)] = c.vb;
    // Without the reset, a vertex from an earlier case could be taken for the same point and not
    // be added.
    cav.nvert = 0;
    // The last argument goes with the edge's direction; in the calls of these tests 1 runs along
    // a, 3 along c and 5 against b.
    interp(1, 2, 3, 2, 2, 3, 1);
    ASSERT_EQ(cav.nvert, c.added);
    if (!c.added) continue;
    EXPECT_NEAR(cav.vert[0][0], (1 + c.f) * 1.0, 1e-12);  // steps of 1 A along a
    EXPECT_NEAR(cav.vert[0][1], 2.0, 1e-12);
    EXPECT_NEAR(cav.vert[0][2], 3.0, 1e-12);
    // Towards the smaller value, as the cell vector a.
    EXPECT_EQ(cav.vnorm[0][0], c.va > c.vb ? 5.0 : -5.0);
    EXPECT_EQ(cav.vnorm[0][1], 0.0);
  }
}

TEST(CavityEdge, APointSharedByTwoEdgesIsAddedOnce) {
  p1cube();
  cav.spacing = 1.25;
  setgrid();
  cav.grid[cavindex(0, 0, 0)] = 0.1;
  cav.grid[cavindex(1, 0, 0)] = 0.7;  // exactly at the level
  cav.grid[cavindex(1, 1, 0)] = 1.5;
  cav.nvert = 0;
  interp(0, 0, 0, 1, 0, 0, 1);
  // Both edges end at (1, 0, 0), which holds exactly the level, so each puts its crossing there
  // and the second finds it already in the list.
  interp(1, 1, 0, 1, 0, 0, 5);
  EXPECT_EQ(cav.nvert, 1);
  // Edges that leave the grid give nothing.
  interp(5, 0, 0, 6, 0, 0, 1);
  // With 5 steps the last index is 5, so index 6 lies outside the grid in both calls.
  interp(0, 5, 5, 0, 5, 6, 3);
  EXPECT_EQ(cav.nvert, 1);
}

TEST(CavityEdge, Sign) {
  // The result has the size of a and the sign of b. -0.0 and NAN count as not negative, unlike
  // std::copysign, which would give -3 for -0.0.
  const struct {
    double a, b, expected;
  } cases[] = {{3, -0.0, 3}, {-3, 2, 3}, {3, -2, -3}, {-3, -2, -3}, {3, NAN, 3}};
  for (const auto& c : cases) EXPECT_EQ(sign(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// ---- listing

class CavityListing : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::overrideUserDir(dir.path());
    lastviewed.clear();
  }
  void TearDown() override { Paths::overrideUserDir(""); }
  std::string listing() { return readtext(dir.file("CAVVAL.ORD")); }
  TempDir dir;
  UiHooks viewer = [] {
    UiHooks h = uihooks();
    h.showcavitylisting = recordviewer;
    return h;
  }();
  // Declared after viewer because it is initialised from it; members are also destroyed in
  // reverse, so this one goes first.
  ScopedUiHooks scoped{viewer};
};

TEST_F(CavityListing, PointsAboveTheRadius) {
  p1atom();
  cav.regrid = 1;
  listcav();
  EXPECT_EQ(cav.regrid, 0);
  const std::vector<std::string> text = textlines(listing());
  // Four heading lines, then 2168 of the 14 cubed = 2744 points. Along (0, 0, k) the point k = 4
  // is 20/13 A from the atom, value 0.54, and is still left out.
  ASSERT_EQ(text.size(), 4u + 2168u);
  EXPECT_EQ(text[0], " Grid points with cavity value greater than   0.70");
  EXPECT_EQ(text[1], "");
  EXPECT_EQ(text[2], "             Coordinates                 Value");
  EXPECT_EQ(text[3], "");
  // The first point above 0.7 along (0, 0, k): k = 5 at 25/13 A from the atom.
  EXPECT_EQ(text[4], "     0.0000     0.0000     0.3846\t  0.92");
  EXPECT_EQ(lastviewed, dir.file("CAVVAL.ORD"));
}

TEST_F(CavityListing, CoordinatesAreNotReducedIntoTheCell) {
  p1atom(0.75);
  cav.regrid = 1;
  listcav();
  const std::vector<std::string> text = textlines(listing());
  ASSERT_GT(text.size(), 5u);
  EXPECT_EQ(text[4], "     0.7500     0.7500     0.7500\t  1.17");
  // The last grid point is 1 + 0.75 along each axis. 33 characters are the three coordinate
  // columns of 11.
  EXPECT_EQ(text.back().substr(0, 33), "     1.7500     1.7500     1.7500");
}

TEST_F(CavityListing, NoPointAboveGivesTheHeadingOnly) {
  p1atom();
  cav.regrid = 1;
  // No point of the cube is further from an image than half the diagonal, 4.33 A, so no value
  // exceeds 3.33.
  cav.radius = 10.0;
  listcav();
  EXPECT_EQ(textlines(listing()).size(), 4u);
  EXPECT_EQ(textlines(listing())[0], " Grid points with cavity value greater than  10.00");
}

TEST_F(CavityListing, CancelledEvaluationWritesNothing) {
  ScopedScriptedUi sui;
  ScopedProgress progress;
  p1atom();
  cav.regrid = 1;
  progress.cancelat = 1;
  listcav();
  // regrid stays set, so the next listing evaluates again and does not use the unfinished grid.
  EXPECT_EQ(cav.regrid, 1);
  struct stat st;
  EXPECT_NE(stat(dir.file("CAVVAL.ORD").c_str(), &st), 0);
  EXPECT_TRUE(lastviewed.empty());
}

TEST_F(CavityListing, AFileThatCannotBeWrittenIsReported) {
  ScopedScriptedUi sui;
  p1atom();
  cav.regrid = 1;
  // A directory of that name makes opening the file for writing fail whatever the user's
  // permissions.
  ASSERT_EQ(mkdir(dir.file("CAVVAL.ORD").c_str(), 0700), 0);
  listcav();
  EXPECT_TRUE(sui.sawText("Error opening CAVVAL.ORD file (initial)"));
  EXPECT_TRUE(lastviewed.empty());
}

// A disk that fills up inside the listing keeps the listing the user had, and shows no new one.
TEST_F(CavityListing, AFullDiskKeepsTheOldListing) {
  ScopedScriptedUi sui;
  p1atom();
  cav.regrid = 1;
  { std::ofstream(dir.file("CAVVAL.ORD")) << "an older listing\n"; }
  {
    // The listing is about 2168 lines of 41 characters, some 89 kB, so the space runs out while it
    // is being written and not at the opening.
    FullDisk disk(4096);
    listcav();
  }
  ASSERT_EQ(sui.shown.size(), 1u);
  EXPECT_EQ(sui.shown[0].text, "Error writing CAVVAL.ORD file");
  EXPECT_EQ(listing(), "an older listing\n");
  // Only the old listing may remain in the directory, with no partly written file beside it.
  EXPECT_EQ(dir.entries(), 1u);
  EXPECT_TRUE(lastviewed.empty());
}

// ---- the dialog's values

TEST(CavityFields, OkStoresAndEvaluatesOnlyForANewSpacing) {
  // A result of 0 does not mean that nothing was stored: offset, cells and faces give 0 and are
  // still taken over, as the checks after the call show.
  const struct {
    const char* what;
    void (*edit)(CavityFields&);
    int result;
    int evaluations;
  } cases[] = {
      {"nothing", [](CavityFields&) {}, 0, 0},
      {"radius", [](CavityFields& f) { f.radius = 1.1; }, 1, 0},
      {"spacing", [](CavityFields& f) { f.spacing = 0.5; }, 1, 1},
      {"offset", [](CavityFields& f) { f.offset[1] = 0.25; }, 0, 0},
      {"cells", [](CavityFields& f) { f.cells[2] = 3; }, 0, 0},
      {"faces", [](CavityFields& f) { f.showfaces = false; }, 0, 0},
      {"outer colour", [](CavityFields& f) { f.green1 = 10; }, 1, 0},
      {"inner colour", [](CavityFields& f) { f.blue2 = 200; }, 1, 0},
      {"surface pattern", [](CavityFields& f) { f.surfpat = 7; }, 1, 0},
      {"face pattern", [](CavityFields& f) { f.facepat = 15; }, 1, 0},
      {"spacing within the tolerance", [](CavityFields& f) { f.spacing += 0.0004; }, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedProgress progress;
    p1atom();
    ASSERT_EQ(docavity(), 1);
    cav.regrid = 0;
    // The evaluation that prepares the case has counted one start already.
    progress.starts = 0;
    CavityFields f = cavityfields();
    c.edit(f);
    EXPECT_EQ(storecavityfields(f), c.result);
    EXPECT_EQ(progress.starts, c.evaluations);
    EXPECT_EQ(cav.regrid, 0);
    const CavityFields stored = cavityfields();
    EXPECT_EQ(stored.offset[1], f.offset[1]);
    EXPECT_EQ(stored.cells[2], f.cells[2]);
    EXPECT_EQ(stored.showfaces, f.showfaces);
    EXPECT_EQ(cav.outcolor, static_cast<unsigned>(rgb2cref(f.red1, f.green1, f.blue1)));
  }
}

TEST(CavityFields, ValuesFromAFileAreUsedWithinTheirLimits) {
  p1cube();
  cav.ncells[0] = 0;
  cav.ncells[1] = 50;
  cav.ncells[2] = 7;
  cav.offset[1] = NAN;
  cav.radius = NAN;
  // The limits apply as the fields are read from cav: cell counts are held to 1 to 20, so 0
  // becomes 1 and 50 becomes 20, while NAN is replaced by 0 for an offset and 0.7 for the radius.
  const CavityFields f = cavityfields();
  EXPECT_EQ(f.cells[0], 1);
  EXPECT_EQ(f.cells[1], 20);
  EXPECT_EQ(f.cells[2], 7);
  EXPECT_EQ(f.offset[1], 0.0);
  EXPECT_EQ(f.radius, 0.7);
}
