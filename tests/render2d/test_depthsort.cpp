// Depth order of atoms, bonds and angle labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "render2d/depthsort.h"
#include "tests/render2d/scene.h"

namespace {

const int ATOMBASE = 0, BONDBASE = 1000000, ANGLEBASE = 2000000;  // bases of the item codes

std::vector<int> sorted() {
  sortht(bc.nsort);
  return std::vector<int>(sortlist().begin(), sortlist().begin() + bc.nsort);
}

class DepthSortTest : public ::testing::Test {
 protected:
  void SetUp() override { scene::reset(); }
  void TearDown() override { delallpt(); }
};

}  // namespace

TEST_F(DepthSortTest, BondOverItsAtomsAngleUnderThem) {
  scene::atoms({{0, -1, 0}, {0, 1, 0}, {0, 0, 1}});
  scene::bonds({{1, 2}});
  scene::angles({{2, 0, 1}});
  // Whatever the order the items are listed in, the same picture order.
  EXPECT_EQ(sorted(), (std::vector<int>{ANGLEBASE + 1, ATOMBASE + 1, ATOMBASE + 2, ATOMBASE + 3, BONDBASE + 1}));
  for (const auto& pair : std::vector<std::pair<int, int>>{{ANGLEBASE + 1, ATOMBASE + 1}, {ATOMBASE + 1, BONDBASE + 1},
                                                           {ANGLEBASE + 1, BONDBASE + 1}}) {
    EXPECT_LT(compare(&pair.first, &pair.second), 0) << pair.first << " " << pair.second;
    EXPECT_GT(compare(&pair.second, &pair.first), 0) << pair.first << " " << pair.second;
  }
}

TEST_F(DepthSortTest, FarthestFirst) {
  scene::atoms({{2, 0, 0}, {-3, 0, 0}, {0.5, 0, 0}, {-3.0001, 5, 5}});
  scene::bonds({{1, 2}});  // depth -0.5: between atoms 2 and 3
  EXPECT_EQ(sorted(), (std::vector<int>{ATOMBASE + 4, ATOMBASE + 2, BONDBASE + 1, ATOMBASE + 3, ATOMBASE + 1}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(gnatom[i].depth, bc.gnxyz[i][0]);
}

TEST_F(DepthSortTest, PerspectiveDepthIsTheDistanceFromTheEye) {
  wxgen.perspon = 1;
  wxgen.viewdist = 20;
  wxgen.perspx = 1;
  wxgen.perspy = 2;
  scene::atoms({{15, 1, 2}, {0, 1 + 15, 2}});  // 5 in front of the eye; 25 off the axis
  sorted();
  EXPECT_DOUBLE_EQ(gnatom[0].depth, 20 - 5);
  EXPECT_DOUBLE_EQ(gnatom[1].depth, 20 - 25);  // sqrt(20^2 + 15^2) = 25
}

TEST_F(DepthSortTest, EmptySceneSortsNothing) {
  bc.nsort = 7;
  EXPECT_TRUE(sorted().empty());
  EXPECT_EQ(bc.nsort, 0);
}

// Near ties in every mixture of kinds: the order is a strict weak one (std::sort would
// otherwise be undefined) and the same on every run.
TEST_F(DepthSortTest, StrictWeakOrderAndDeterministic) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> step(0, 4);
  const int n = 300;
  ASSERT_EQ(nalgnatom(n), 1);
  for (int i = 0; i < n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].plotcode = 1;
    bc.gnxyz[i][0] = step(rng) * 0.0003;  // many depths within the tolerance of others
    bc.gnxyz[i][1] = bc.gnxyz[i][2] = 0;
  }
  bc.ngnatom = n;
  ASSERT_EQ(nalgnbond(n), 1);
  std::uniform_int_distribution<int> atom(1, n);
  for (int k = 0; k < n; ++k) {
    gnbond[k] = _gnbond{};
    gnbond[k].at1 = atom(rng);
    gnbond[k].at2 = atom(rng);
  }
  bc.ngnbond = n;
  scene::angles({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});

  std::vector<int> first = sorted();
  ASSERT_EQ(first.size(), size_t(2 * n + 3));
  std::vector<int> codes = first;
  for (int run = 0; run < 3; ++run) {
    std::shuffle(codes.begin(), codes.end(), rng);
    std::copy(codes.begin(), codes.end(), sortlist().begin());
    EXPECT_EQ(sorted(), first) << run;
  }
  // Irreflexive and asymmetric everywhere, transitive along the sorted list.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(first.size()) - 1);
  for (int t = 0; t < 5000; ++t) {
    int a = first[pick(rng)], b = first[pick(rng)];
    EXPECT_EQ(compare(&a, &a), 0);
    EXPECT_EQ(compare(&a, &b), -compare(&b, &a));
  }
  for (size_t i = 0; i + 1 < first.size(); ++i) EXPECT_LT(compare(&first[i], &first[i + 1]), 0) << i;
}

TEST_F(DepthSortTest, ABrokenCoordinateStillSorts) {
  scene::atoms({{1, 0, 0}, {NAN, 0, 0}, {-1, 0, 0}});
  EXPECT_EQ(sorted(), (std::vector<int>{ATOMBASE + 2, ATOMBASE + 3, ATOMBASE + 1}));
}

// The list follows the scene when it grows without a new calculation (vector end points).
TEST_F(DepthSortTest, ListGrowsWithTheScene) {
  scene::atoms({{1, 0, 0}});
  EXPECT_EQ(sorted().size(), 1u);
  ASSERT_EQ(nalgnatom(300), 1);
  bc.ngnatom = 300;
  for (int i = 0; i < 300; ++i) {
    gnatom[i] = _gnatom{};
    bc.gnxyz[i][0] = -i;
  }
  std::vector<int> order = sorted();
  ASSERT_EQ(order.size(), 300u);
  EXPECT_EQ(order.front(), 300);
  EXPECT_EQ(order.back(), 1);
}

TEST_F(DepthSortTest, CountsBeyondTheItemCodesAreRefused) {
  ScopedScriptedUi ui;
  scene::atoms({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  bc.nsortat = 3;  // codes 1..2 only
  bc.itembase = 10;
  wxgen.calcerr = 0;
  EXPECT_TRUE(sorted().empty());
  EXPECT_EQ(wxgen.calcerr, 1);
  EXPECT_TRUE(ui.sawText("Limit reached for depth-sorted items: 2"));
}
