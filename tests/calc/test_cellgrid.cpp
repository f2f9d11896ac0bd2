// The cell list finds the same neighbours as a search over all pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "calc/cellgrid.h"

namespace {

std::vector<std::pair<int, int>> allpairs(const std::vector<std::array<double, 3>>& p, double r) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = i + 1; j < p.size(); ++j) {
      double d[3] = {p[i][0] - p[j][0], p[i][1] - p[j][1], p[i][2] - p[j][2]};
      if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= r) out.emplace_back(i, j);
    }
  return out;
}

}  // namespace

TEST(CellGrid, SameNeighboursAsAllPairs) {
  std::mt19937 random(7);
  struct Case {
    double extent, cell, r;
  };
  // A compact cloud, a cloud much wider than its cells (sparse cells), a search beyond the cell.
  for (const Case& c : {Case{20, 3, 3}, Case{5000, 2.5, 2.5}, Case{20, 1, 2.7}}) {
    std::uniform_real_distribution<double> u(-c.extent, c.extent);
    std::vector<std::array<double, 3>> p(600);
    for (auto& x : p) x = {u(random), u(random), u(random) * 0.1};
    p[5] = p[9];  // a point twice
    p[17] = {p[3][0] + c.r, p[3][1], p[3][2]};  // exactly at the distance
    CellGrid grid;
    grid.build(reinterpret_cast<const double(*)[3]>(p.data()), static_cast<int>(p.size()), c.cell);
    std::vector<std::pair<int, int>> found;
    grid.pairswithin(c.r, found);
    EXPECT_EQ(found, allpairs(p, c.r)) << c.extent;
  }
}

TEST(CellGrid, PointsOutsideAndEmptyGrids) {
  CellGrid grid;
  std::vector<int> out;
  double far[3] = {100, 100, 100};
  grid.within(far, 1.0, out);
  EXPECT_TRUE(out.empty());
  const double pts[3][3] = {{0, 0, 0}, {NAN, 0, 0}, {1, 0, 0}};
  grid.build(pts, 3, 1.5);
  const double p[3] = {-0.5, 0, 0};
  grid.within(p, 1.6, out);
  EXPECT_EQ(out, (std::vector<int>{0, 2}));
  grid.within(far, 1.0, out);
  EXPECT_TRUE(out.empty());
}
