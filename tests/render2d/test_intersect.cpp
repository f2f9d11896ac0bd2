// Circle and line intersections, checked against hand-computed geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/records.h"
#include "render2d/intersect.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Preloaded into each result, so a test can tell an output that circles left alone from one it set
// to zero.
constexpr double kUnset = -777;

// The count starts at -9, which no case expects, so a call that never sets it fails the
// comparison.
struct Crossing {
  int count = -9;
  double a1 = kUnset, a2 = kUnset, ac = kUnset;
  double p1x = kUnset, p1y = kUnset, p2x = kUnset, p2y = kUnset, t1 = kUnset, t2 = kUnset;
};

// A first argument of 0 selects circle against circle; the line ends are then only zero
// placeholders.
Crossing twoCircles(double x1, double y1, double r1, double x2, double y2, double r2) {
  Crossing r;
  double l[4] = {0, 0, 0, 0};
  circles(0, x1, y1, r1, x2, y2, r2, r.count, r.a1, r.a2, r.ac, l[0], l[1], l[2], l[3], r.p1x,
          r.p1y, r.p2x, r.p2y, r.t1, r.t2);
  return r;
}

// A first argument of 1 selects circle against line, with the second circle passed as zeros.
Crossing circleLine(double x1, double y1, double r1, double lx1, double ly1, double lx2,
                  double ly2) {
  Crossing r;
  double x2 = 0, y2 = 0, r2 = 0;
  circles(1, x1, y1, r1, x2, y2, r2, r.count, r.a1, r.a2, r.ac, lx1, ly1, lx2, ly2, r.p1x, r.p1y,
          r.p2x, r.p2y, r.t1, r.t2);
  return r;
}

class Intersect : public ::testing::Test {
 protected:
  // A fresh record for each test also supplies the full turn that the angle reduction test reads
  // from wxgen.twopi.
  void SetUp() override { wxgen = _wxgen{}; }
};

TEST_F(Intersect, TwoUnitCirclesOneApart) {
  Crossing r = twoCircles(0, 0, 1, 1, 0, 1);
  ASSERT_EQ(r.count, 2);
  // The point of the + root comes first: (1/2, +sqrt(3)/2), rim angle 30 degrees.
  EXPECT_NEAR(r.p1x, 0.5, 1e-12);
  EXPECT_NEAR(r.p1y, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(r.p2x, 0.5, 1e-12);
  EXPECT_NEAR(r.p2y, -std::sqrt(3.0) / 2, 1e-12);
  // Rim angles run clockwise from the +y axis: the upper point gives atan2(1/2, sqrt(3)/2) = 30
  // degrees, the lower one 150. Their middle, 90 degrees, is ac and also the direction of the
  // second centre.
  EXPECT_NEAR(r.a1, kPi / 6, 1e-12);
  EXPECT_NEAR(r.a2, 5 * kPi / 6, 1e-12);
  EXPECT_NEAR(r.ac, kPi / 2, 1e-12);
  EXPECT_EQ(r.t1, 0);
  EXPECT_EQ(r.t2, 0);
}

TEST_F(Intersect, CirclesWithoutPoints) {
  struct Case {
    const char* what;
    double x2, r1, r2;
    int count;
  };
  // The count doubles as a status. Concentric circles give -1 unless the first is the larger,
  // which gives 0. A distance of at least the sum of the radii gives 1, so touching at 2 = 1 + 1
  // counts as apart, not as one point.
  const Case cases[] = {
      {"concentric, 1 inside 2", 0, 1, 2, -1},
      {"concentric and equal", 0, 1, 1, -1},
      {"concentric, 2 inside 1", 0, 2, 1, 0},
      {"touching from outside", 2, 1, 1, 1},
      {"apart", 3, 1, 1, 1},
  };
  for (const auto& c : cases) {
    Crossing r = twoCircles(0, 0, c.r1, c.x2, 0, c.r2);
    EXPECT_EQ(r.count, c.count) << c.what;
    EXPECT_EQ(r.p1x, kUnset) << c.what;  // nothing but the count is written
    EXPECT_EQ(r.a1, kUnset) << c.what;
  }
}

TEST_F(Intersect, HorizontalLineThroughTheCentre) {
  Crossing r = circleLine(0, 0, 1, -2, 0, 2, 0);
  ASSERT_EQ(r.count, 2);
  EXPECT_DOUBLE_EQ(r.p1x, -1);
  EXPECT_DOUBLE_EQ(r.p1y, 0);
  EXPECT_DOUBLE_EQ(r.p2x, 1);
  EXPECT_DOUBLE_EQ(r.p2y, 0);
  EXPECT_NEAR(r.a1, 3 * kPi / 2, 1e-6);
  EXPECT_NEAR(r.a2, kPi / 2, 1e-12);
  // Fractions along the line from its first end: x runs from -2 to 2, so x = -1 lies at 1/4 and x
  // = 1 at 3/4.
  EXPECT_DOUBLE_EQ(r.t1, 0.25);
  EXPECT_DOUBLE_EQ(r.t2, 0.75);
  EXPECT_EQ(r.ac, 0);
  // Run the other way, the point nearer the first end still comes first.
  r = circleLine(0, 0, 1, 2, 0, -2, 0);
  EXPECT_DOUBLE_EQ(r.p1x, 1);
  EXPECT_DOUBLE_EQ(r.t1, 0.25);
  EXPECT_NEAR(r.a1, kPi / 2, 1e-12);
}

TEST_F(Intersect, BottomOfTheCircleInEitherSlot) {
  // Found in the first slot, the bottom point's cosine is held at -0.9999.
  Crossing r = circleLine(0, 0, 1, 0, -2, 0, 2);
  ASSERT_EQ(r.count, 2);
  EXPECT_DOUBLE_EQ(r.p1y, -1);
  EXPECT_DOUBLE_EQ(r.a1, std::acos(-0.9999));
  EXPECT_NEAR(r.a1, 3.1274, 1e-4);
  // Found in the second slot it keeps pi (and the order then puts it first).
  r = circleLine(0, 0, 1, 1, -2, -2, 1);
  // The line x + y = -1 meets the circle at (0, -1) and (-1, 0), one third and two thirds of the
  // way along.
  ASSERT_EQ(r.count, 2);
  EXPECT_NEAR(r.p1x, 0, 1e-12);
  EXPECT_NEAR(r.p1y, -1, 1e-12);
  EXPECT_DOUBLE_EQ(r.a1, kPi);
  EXPECT_NEAR(r.p2x, -1, 1e-12);
  EXPECT_NEAR(r.t1, 1.0 / 3, 1e-12);
}

TEST_F(Intersect, LinesThatMissTouchOrAreDegenerate) {
  // In turn: a line one radius clear of the rim, a line of zero length, and a circle of zero
  // radius whose centre the line crosses. All three report no points.
  EXPECT_EQ(circleLine(0, 0, 1, -2, 2, 2, 2).count, 0);
  EXPECT_EQ(circleLine(0, 0, 1, 1, 1, 1, 1).count, 0);
  EXPECT_EQ(circleLine(0, 0, 0, -1, 0, 1, 0).count, 0);
  Crossing r = circleLine(0, 0, 1, -2, 1, 2, 1);
  ASSERT_EQ(r.count, 1);
  // A touching point goes into both slots.
  EXPECT_DOUBLE_EQ(r.p1x, 0);
  EXPECT_DOUBLE_EQ(r.p1y, 1);
  EXPECT_DOUBLE_EQ(r.p2x, 0);
  EXPECT_DOUBLE_EQ(r.p2y, 1);
  EXPECT_DOUBLE_EQ(r.a1, 0);
  EXPECT_DOUBLE_EQ(r.t1, 0.5);
  EXPECT_DOUBLE_EQ(r.t2, 0.5);
}

// Rows with a nonzero status leave out the last four values, which are not compared.
struct InterCase {
  const char* what;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  int status;
  double xi = 0, yi = 0, t1 = 0, t2 = 0;  // for status 0
};

TEST_F(Intersect, InterTable) {
  // Slopes 1 and 1/1.0004 = 0.9996 already count as parallel. A degenerate second line gives -1
  // against a sloped first line, but 1 against a horizontal or vertical one.
  const InterCase cases[] = {
      {"diagonals cross", 0, 0, 2, 2, 0, 2, 2, 0, 0, 1, 1, 0.5, 0.5},
      {"vertical against horizontal", 1, -1, 1, 3, -2, 2, 4, 2, 0, 1, 2, 0.75, 0.5},
      {"horizontal against sloped", -1, 1, 3, 1, 0, 0, 2, 4, 0, 0.5, 1, 0.375, 0.25},
      {"sloped against vertical", 0, 0, 4, 2, 2, -5, 2, 5, 0, 2, 1, 0.5, 0.6},
      {"parallel", 0, 0, 1, 1, 0, 1, 1, 2, 1},
      {"slopes within tolerance", 0, 0, 1, 1, 0, 5, 1.0004, 6, 1},
      {"both vertical", 0, 0, 0, 1, 1, 0, 1, 1, 1},
      {"both horizontal", 0, 0, 1, 0, 0, 1, 1, 1, 1},
      {"line 1 degenerate", 0, 0, 0.001, 0.001, 0, 1, 1, 2, -1},
      {"line 2 degenerate", 0, 0, 1, 1, 3, 3, 3.001, 3, -1},
      {"horizontal against degenerate", 0, 0, 1, 0, 3, 3, 3, 3, 1},
      {"vertical against degenerate", 0, 0, 0, 1, 3, 3, 3, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double v[8] = {c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4};
    int status = -9;
    double xi = 0, yi = 0, t1 = 0, t2 = 0;
    inter(status, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], xi, yi, t1, t2);
    // A wrong status ends the whole test, so later rows are not run.
    ASSERT_EQ(status, c.status);
    if (status != 0) continue;
    EXPECT_NEAR(xi, c.xi, 1e-12);
    EXPECT_NEAR(yi, c.yi, 1e-12);
    EXPECT_NEAR(t1, c.t1, 1e-12);
    EXPECT_NEAR(t2, c.t2, 1e-12);
  }
}

TEST_F(Intersect, InpiReducesIntoOneTurn) {
  const double turn = wxgen.twopi;
  double a = -0.1;
  inpi(a);
  EXPECT_DOUBLE_EQ(a, turn - 0.1);
  a = turn;
  inpi(a);
  // The range is half open: a full turn becomes 0.
  EXPECT_EQ(a, 0);
  a = 3 * turn + 0.5;
  inpi(a);
  EXPECT_NEAR(a, 0.5, 1e-12);
  a = -2 * turn;
  inpi(a);
  EXPECT_NEAR(a, 0, 1e-12);
  // Values whose turns a step-by-step loop could never remove still end in range.
  a = 1e300;
  inpi(a);
  EXPECT_GE(a, 0);
  EXPECT_LT(a, turn);
  a = std::numeric_limits<double>::infinity();
  inpi(a);
  // Infinity has no remainder within a turn, so it stays infinite and the range does not hold for
  // it.
  EXPECT_TRUE(std::isinf(a));
}

}  // namespace
