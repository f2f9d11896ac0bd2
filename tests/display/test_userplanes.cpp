// User planes and lines or cylinders as their editors change them: indices, the flatness test,
// the parallelogram, growth, deletion and the copy that Cancel puts back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "display/userplanes.h"
#include "tests/calc/calcfixture.h"

namespace {

// Covers the editing of user planes and cylinders, which live in the global arrays planegen and
// cylgen with their counts and capacities in bc. An editor takes a copy of the records, adds and
// deletes in the live array, and ends the copy either by keeping the changes or by putting the old
// records back. Between these steps the tests check the indices, the flatness test, the completed
// parallelograms and the printed rows. The arrays grow in steps of 20 and do not shrink on Cancel.
class UserPlanes : public ::testing::Test {
 protected:
  void SetUp() override { calctest::freshstructure(); }
  void TearDown() override { calctest::freshstructure(); }

  // A plane with the given points, appended.
  static void plane(std::vector<std::vector<double>> points, bool parallel = false) {
    ASSERT_TRUE(addplane());
    // Taken only after addplane, because growing the array can move its records.
    _planegen& p = planegen[bc.nplanegen - 1];
    p.npts = static_cast<int>(points.size());
    for (size_t j = 0; j < points.size(); ++j)
      for (int i = 0; i < 3; ++i) p.pts[j][i] = points[j][i];
    p.parallel = parallel ? 1 : 0;
  }
  ScopedScriptedUi ui;
};

TEST_F(UserPlanes, IndicesOfThreePointsAndOfNormals) {
  // The normal is the cross product of point 1 less point 2 with point 3 less point 2. In the
  // second case these are (2, -2, 0) and (0, -2, 2), giving (-4, -4, -4), which is divided by 4.
  // Exchanging points 1 and 3 therefore turns the sign round.
  const struct {
    double p[3][3];
    double hkl[3];
  } points[] = {
      {{{1, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
      {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {-1, -1, -1}},  // normal (-4, -4, -4)
      {{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 0, -1}},    // points 1 and 3 exchanged
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 0, 0}},     // collinear
  };
  for (const auto& c : points) {
    double hkl[3];
    planeindices(c.p[0], c.p[1], c.p[2], hkl);
    // Adding 0.0 turns a negative zero from the cross product into a plain zero and changes no
    // other value.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(hkl[i] + 0.0, c.hkl[i]) << i;
  }
  // The factor must divide all three numbers and is applied once: 12 becomes 2 and is not halved
  // again. For 22 only 2 fits, which leaves 11.
  const struct {
    double n[3];
    int hkl[3];
  } normals[] = {
      {{12, 0, 0}, {2, 0, 0}},      // 6 is the largest of 2 to 10 dividing 12
      {{2, 4, 6}, {1, 2, 3}},       //
      {{0.25, 0.5, 0}, {0, 1, 0}},  // not whole: not scaled up, shown rounded
      {{22, 0, 0}, {11, 0, 0}},     // a factor above 10 stays
      {{3, 5, 0}, {3, 5, 0}},
  };
  for (const auto& c : normals) {
    double hkl[3];
    reduceindices(c.n, hkl);
    // The result may still be fractional, so it is compared after rounding: 0.25 gives 0 and 0.5
    // gives 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nint(hkl[i]), c.hkl[i]) << c.n[0] << " " << i;
  }
}

TEST_F(UserPlanes, TheFirstNewPlaneAndItsRows) {
  ASSERT_TRUE(addplane());
  EXPECT_EQ(bc.nplanegen, 1);
  EXPECT_EQ(bc.planegencap, 20);
  // The row holds the plane number, the point count and the first three points only; the fourth is
  // seen through planepointrow.
  EXPECT_EQ(planerow(0), "  1   4    0.00   -0.50    0.50 /   0.00    0.50    0.50 /   0.00    0.50   -0.50");
  EXPECT_EQ(planepointrow(planegen[0], 0), " 1   0.0000  -0.5000   0.5000");
  EXPECT_EQ(planepointrow(planegen[0], 3), " 4   0.0000  -0.5000  -0.5000");
  EXPECT_EQ(indicesline(0), "Plane indices: (1, 0, 0)");
  EXPECT_EQ(planegen[0].color, 0xFFFFFFu);
  EXPECT_EQ(planegen[0].bwpat, 8);
  EXPECT_EQ(planegen[0].opacity, 1.0);
  // One or two points: no indices.
  plane({{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(indicesline(1), "");
}

TEST_F(UserPlanes, PointsOffTheirPlaneAreReportedOneByOne) {
  // The first three points define the plane and later ones are measured against it, here 0.001
  // away. The next plane is only 0.0004 off and passes, so the limit lies between the two.
  plane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.001}});
  plane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.0004}});           // within the tolerance
  // Its plane is z = 1, so a test that left out the distance from the origin would report points
  // that fit.
  plane({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0.5, 0.5, 2}});  // distance 1 from the origin
  plane({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 0, 0}});                 // collinear: not tested
  plane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});                            // three points: not tested
  EXPECT_TRUE(testpoints());
  // The test goes on after a plane that fails, so both faults are reported in one call.
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[0].text, "Point 4 not in plane 1");
  EXPECT_EQ(ui.shown[0].caption, "Message");
  EXPECT_EQ(ui.shown[1].text, "Point 5 not in plane 3");
  ui.clear();
  planegen[0].pts[3][2] = 0;
  planegen[2].pts[4][2] = 1;
  EXPECT_FALSE(testpoints());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(UserPlanes, ParallelogramsAreCompletedFromThreePoints) {
  plane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
  plane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false);
  plane({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
  // A height of 7 is off the parallelogram and shows that an existing fourth point is not computed
  // again.
  planegen[2].pts[3][2] = 7;
  completeparallelograms();
  EXPECT_EQ(planegen[0].npts, 4);
  EXPECT_EQ(planegen[0].parallel, 1);
  // The fourth corner is point 1 plus point 3 less point 2: (0, 0, 0) + (1, 1, 0) - (1, 0, 0) =
  // (0, 1, 0).
  EXPECT_EQ(std::vector<double>(planegen[0].pts[3], planegen[0].pts[3] + 3), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(planegen[1].npts, 3);
  EXPECT_EQ(planegen[2].npts, 4);
  EXPECT_EQ(planegen[2].pts[3][2], 7);
}

TEST_F(UserPlanes, PointsUpToTheLimitAndDeletion) {
  plane({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  for (int n = 5; n <= 8; ++n) {
    ASSERT_TRUE(addplanepoint(0));
    EXPECT_EQ(planegen[0].npts, n);
  }
  EXPECT_EQ(planegen[0].pts[7][0], 0);
  EXPECT_FALSE(addplanepoint(0));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Limit reached for points in plane: 8");
  EXPECT_EQ(ui.shown[0].caption, "Warning");
  EXPECT_EQ(planegen[0].npts, 8);

  // Removing the second point moves the later ones down, so the x of 3 takes its place.
  deleteplanepoint(0, 1);
  EXPECT_EQ(planegen[0].npts, 7);
  EXPECT_EQ(planegen[0].pts[1][0], 3);
  planegen[0].npts = 1;
  deleteplanepoint(0, 0);  // the last point stays
  EXPECT_EQ(planegen[0].npts, 1);
}

TEST_F(UserPlanes, StoredPointCountsOutsideOneToEight) {
  plane({{1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
  plane({{1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
  planegen[0].npts = 0;
  planegen[1].npts = 9;
  // The count 9 is read as 8, so slots 4 to 8 count as points and need known values for the
  // flatness test.
  for (int j = 3; j < 8; ++j) {
    planegen[1].pts[j][0] = j;
    planegen[1].pts[j][1] = planegen[1].pts[j][2] = 0;
  }
  EXPECT_EQ(planepoints(planegen[0]), 1);
  EXPECT_EQ(planepoints(planegen[1]), 8);
  EXPECT_EQ(planerow(1).substr(0, 7), "  2   8");
  EXPECT_EQ(planerow(0).substr(0, 7), "  1   1");
  EXPECT_FALSE(addplanepoint(1));
  EXPECT_EQ(ui.shown.back().text, "Limit reached for points in plane: 8");
  EXPECT_FALSE(testpoints());  // slots 4 to 8 lie in the plane z = 0
  // Adding starts from the corrected count: the stored 0 counts as 1 and becomes 2.
  EXPECT_TRUE(addplanepoint(0));
  EXPECT_EQ(planegen[0].npts, 2);
}

TEST_F(UserPlanes, CancelPutsBackWhatTheEditorOpenedWith) {
  plane({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  plane({{9, 8, 7}, {6, 5, 4}, {3, 2, 1}});
  std::vector<_planegen> before(planegen, planegen + 2);
  int count = 0;
  ASSERT_TRUE(takeplanecopy(count));
  EXPECT_EQ(count, 2);
  ASSERT_NE(xplanegen, nullptr);
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(addplane());
  // The three deletions at the front remove both original planes and one new one, so Cancel can
  // restore them only from the copy.
  for (int i = 0; i < 3; ++i) deleteplane(0);
  EXPECT_EQ(bc.nplanegen, 20);
  // 2 planes and 21 more make 23, which exceeds 20 and takes a second step to 40; the deletions do
  // not give it back.
  EXPECT_EQ(bc.planegencap, 40);
  endplanecopy(count, false);
  EXPECT_EQ(xplanegen, nullptr);
  EXPECT_EQ(bc.nplanegen, 2);
  EXPECT_EQ(bc.planegencap, 40);
  EXPECT_EQ(std::memcmp(planegen, before.data(), sizeof(_planegen) * 2), 0);

  // OK keeps the changes.
  ASSERT_TRUE(takeplanecopy(count));
  deleteplane(1);
  endplanecopy(count, true);
  EXPECT_EQ(bc.nplanegen, 1);
  EXPECT_EQ(xplanegen, nullptr);
}

TEST_F(UserPlanes, DeletingLeavesTheOthersInOrder) {
  for (int i = 0; i < 5; ++i) plane({{double(i), 0, 0}, {0, 0, 0}, {0, 1, 0}});
  deleteplane(1);
  ASSERT_EQ(bc.nplanegen, 4);
  const double firsts[4] = {0, 2, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(planegen[i].pts[0][0], firsts[i]);
  // Index 7 is past the 4 planes left, and the call must change nothing.
  deleteplane(7);  // not a plane
  EXPECT_EQ(bc.nplanegen, 4);
}

TEST_F(UserPlanes, CylindersGrowDeleteAndComeBackOnCancel) {
  int count = 0;
  // Taking a copy must succeed with no cylinders at all; Cancel then returns to a count of 0 while
  // the capacity of 20 stays.
  ASSERT_TRUE(takecylcopy(count));
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(addcyl());
  EXPECT_EQ(cylrow(0), "    1     0.00    0.00    0.00 /   0.00    0.00    0.50 ");
  EXPECT_EQ(cylgen[0].radius, 0.02);
  EXPECT_EQ(cylgen[0].bwpat, 8);
  EXPECT_EQ(cylgen[0].color, 0xFFFFFFu);
  endcylcopy(count, false);
  EXPECT_EQ(bc.ncylgen, 0);
  EXPECT_EQ(bc.cylgencap, 20);

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(addcyl());
  // Different first coordinates, 0, 1 and 2, tell the three cylinders apart after the restore and
  // the last deletion.
  cylgen[1].p1[0] = 1;
  cylgen[2].p1[0] = 2;
  std::vector<_cylgen> before(cylgen, cylgen + 3);
  ASSERT_TRUE(takecylcopy(count));
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(addcyl());
  for (int i = 0; i < 3; ++i) deletecyl(0);
  EXPECT_EQ(bc.cylgencap, 40);
  endcylcopy(count, false);
  EXPECT_EQ(bc.ncylgen, 3);
  EXPECT_EQ(bc.cylgencap, 40);
  EXPECT_EQ(std::memcmp(cylgen, before.data(), sizeof(_cylgen) * 3), 0);
  deletecyl(1);
  EXPECT_EQ(bc.ncylgen, 2);
  EXPECT_EQ(cylgen[1].p1[0], 2);
}

}  // namespace
