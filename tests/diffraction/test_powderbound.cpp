// The bound of the powder pattern: the number of reflections is told before the list is
// walked, and memory that runs out while it is built fails the pattern.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "import/pdbread.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sghkl.h"
#include "tests/calc/calcfixture.h"
#include "tests/import/readerfixture.h"
#include "tests/support/tempdir.h"

namespace powderbound {

const std::string limittext = "Limit reached for reflections: " + std::to_string(maxpowderreflections);

// A carbon atom in a cell of group `hall` (with the operator of P1: the list takes its group
// from the symbol), copper K-alpha up to 2-theta 60 as the program starts.
void carbonin(const char* hall, double a, double b, double c, double beta = 90, double gamma = 90) {
  calctest::freshstructure();
  calctest::setcell(a, b, c, 90, beta, gamma);
  calctest::setsymmetry(1, 1, {"X,Y,Z"});
  bc.symkind = 1;
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", hall);
  std::snprintf(bc.sghm, sizeof bc.sghm, "%s", hall);
  calctest::addatom("C", 6, 0.1, 0.2, 0.3);
  ASSERT_TRUE(storepowderfields(powderfields()));
  dffrct.thetamax = dffrct.tthmax / 2;
}

bool listingwritten() { return std::ifstream(Paths::userFile("POWDER.ORD")).good(); }

// Index limits that hold the sphere of every cell below.
int indexlimit(double edge) { return static_cast<int>(2 * std::sin(dffrct.thetamax / 57.2958) / dffrct.lambda[0] * edge) + 2; }

class PowderBound : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::freshstructure();
    Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
    Paths::overrideUserDir(user_.path());
  }
  void TearDown() override {
    failallocation(0);
    delallpt();
    Paths::overrideProgramDir("");
    Paths::overrideUserDir("");
  }
  static int powder() { return dopowder([] { return storepowderfields(powderfields()); }); }

  TempDir user_;
  ScopedScriptedUi ui_;
};

// P1 cells from one well below the bound to one whose index range no loop could walk, a
// cubic cell of rock salt's group beyond it, a cubic group in a flat cell, whose sphere is
// within the bound but whose walk is not, and flat P1 cells whose sphere has next to no
// volume while the walk's box holds whole planes of millions of reflections: those beyond are
// told at once, nothing is listed and the pattern is left empty; the pattern of the next cell
// is computed as before.
TEST_F(PowderBound, CellsBeyondTheBoundAreToldAtOnce) {
  const struct {
    const char* hall;
    double a, c;
    bool computed;
  } cases[] = {{"P 1", 20, 20, true},     {"P 1", 270, 270, false}, {"P 1", 300, 300, false},
               {"P 1", 1e4, 1e4, false},  {"P 1", 1e6, 1e6, false}, {"P 1", 1e12, 1e12, false},
               {"-F 4 2 3", 2000, 2000, false}, {"P 4 2 3", 2000, 1, false}, {"P 1", 3000, 1e-6, false},
               {"P 1", 1e5, 1e-10, false}, {"P 1", 20, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hall) + " " + std::to_string(c.a));
    carbonin(c.hall, c.a, c.a, c.c);
    dffrct.powout = 0;  // the listing
    std::remove(Paths::userFile("POWDER.ORD").c_str());
    ui_.clear();
    const auto start = std::chrono::steady_clock::now();
    const int result = powder();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (c.computed) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(dffrct.nrefl, 4546);
      EXPECT_TRUE(listingwritten());
      EXPECT_TRUE(ui_.shown.empty());
      continue;
    }
    EXPECT_EQ(result, -1);
    EXPECT_LT(seconds, 5.0);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].text, limittext);
    EXPECT_EQ(ui_.shown[0].caption, "Warning");
    EXPECT_EQ(dffrct.nrefl, 0);
    EXPECT_FALSE(listingwritten());
  }
}

// The bound is on the reflections counted before the walk, the sphere's over the group or,
// where more, those of the sphere filling the walk's box of indices (its whole indices
// outside the sphere make a few per cent more in these small cells): under a bound at the
// count the list is built as without one, under one below it the list is refused before it
// is walked. The sphere is the length of the list but for the reflections on symmetry
// elements, which small cells of high symmetry have in excess (a fifth in a cubic cell of
// 70 A).
TEST_F(PowderBound, TheBoundIsTheSphereOfReflections) {
  const struct {
    const char* hall;
    double a, b, c, beta, gamma;
    double excess;  // the list over the sphere, at most
  } cases[] = {{"P 1", 40, 40, 40, 90, 90, 0.01},          {"-C 2yc", 50, 30, 40, 105, 90, 0.01},
               {"P 2ac 2ab", 40, 45, 50, 90, 90, 0.08},    {"P 61 2 (0 0 -1)", 40, 40, 60, 90, 120, 0.16},
               {"-F 4 2 3", 70, 70, 70, 90, 90, 0.21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hall);
    carbonin(c.hall, c.a, c.b, c.c, c.beta, c.gamma);
    T_SgInfo info{};
    ClrSgError();
    ASSERT_EQ(BuildSgInfo(&info, c.hall, 1, 0), 0);
    const double sphere = hklsphere(&info, dffrct.lambda[0] / 2 / std::sin(30 / 57.29577951308232));
    FreeSgInfoLists(&info);
    const int h = indexlimit(c.a), k = indexlimit(c.b), l = indexlimit(c.c);
    ASSERT_TRUE(makehkl(h, k, l));
    const int n = dffrct.nrefl;
    EXPECT_GT(n, 2000);
    EXPECT_GE(n, sphere * 0.99);
    EXPECT_LE(n, sphere * (1 + c.excess));
    const double last = dffrct.refl[n - 1].d;
    const double counted = hklbound(h, k, l);
    EXPECT_GE(counted, sphere);
    EXPECT_LE(counted, sphere * 1.25);
    ui_.clear();
    const int at = static_cast<int>(std::ceil(counted)), below = at - 1;
    EXPECT_TRUE(makehkl(h, k, l, at));
    EXPECT_EQ(dffrct.nrefl, n);
    EXPECT_EQ(dffrct.refl[n - 1].d, last);
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_FALSE(makehkl(h, k, l, below));
    EXPECT_EQ(dffrct.nrefl, 0);
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].text, "Limit reached for reflections: " + std::to_string(below));
  }
}

// The large cells of real crystals lie within the bound up to 2-theta 60 with copper, the
// P1 cells of 258 A and 262 A (9.8 and 10.3 million reflections) on either side.
TEST_F(PowderBound, LargeCellsOfRealCrystalsAreWithinIt) {
  const struct {
    const char* what;
    const char* hall;
    double a, b, c;
    bool within;
  } cases[] = {
      {"1orc, P 21 21 21", "P 2ac 2ab", 34.77, 39.17, 48.31, true},
      {"a ribosome subunit, C 2 2 21", "C 2c 2", 212, 300, 574, true},
      {"a virus, P 21 21 2", "P 2 2ab", 323, 358, 380, true},
      {"a virus, I 2 3", "I 2 2 3", 600, 600, 600, true},
      {"P 1 of 258 A", "P 1", 258, 258, 258, true},
      {"P 1 of 262 A", "P 1", 262, 262, 262, false},
      {"P 1 of 300 A", "P 1", 300, 300, 300, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    carbonin(c.hall, c.a, c.b, c.c);
    T_SgInfo info{};
    ClrSgError();
    ASSERT_EQ(BuildSgInfo(&info, c.hall, 1, 0), 0);
    const double n = hklsphere(&info, dffrct.lambda[0] / 2 / std::sin(30 / 57.29577951308232));
    FreeSgInfoLists(&info);
    EXPECT_EQ(n <= maxpowderreflections, c.within) << n;
  }
}

// Each request for memory the list makes, failing, fails the pattern: it is told, nothing is
// listed or drawn; with memory the same pattern is computed.
TEST_F(PowderBound, MemoryThatRunsOutFailsThePattern) {
  carbonin("P 1", 20, 20, 20);
  dffrct.powout = 1;  // the graph
  int failed = 0;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    ui_.clear();
    failallocation(nth);
    const int result = powder();
    failallocation(0);
    if (ui_.shown.empty()) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(dffrct.nrefl, 4546);
      break;
    }
    ++failed;
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dffrct.nrefl, 0);
    EXPECT_EQ(dffrct.refl, nullptr);
    ASSERT_LT(nth, 20);
  }
  EXPECT_GE(failed, 2);  // the list's first block and its block for the walk
}

// A protein of the test data, as the PDB reader gives it, gets its pattern.
class ProteinPowder : public imptest::ReaderTest {};

TEST_F(ProteinPowder, TheShippedProteinGetsItsPattern) {
  TempDir user;
  Paths::overrideUserDir(user.path());
  ASSERT_TRUE(readfile(qpdb, ORVEX_TESTDATA_DIR "/pdb/1orc.pdb"));
  dffrct.powout = 1;
  EXPECT_EQ(dopowder([] { return storepowderfields(powderfields()); }), 0);
  EXPECT_GT(dffrct.nrefl, 10000);
  EXPECT_GT(dffrct.maxint, 0.0);
  EXPECT_FALSE(ui.sawText(limittext));
  Paths::overrideUserDir("");
}

}  // namespace powderbound
