// Pairs of nearby points by buckets: every pair within the reach is found, with one bucket
// and with many, across the period, near the faces of the buckets and far out; checked
// against a search of the cells around each point.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calc/nearpairs.h"

namespace {

using Pair = std::pair<int, int>;

bool within(const double* a, const double* b, const int periodic[3], double reach) {
  for (int i = 0; i < 3; ++i) {
    double d = std::fabs(a[i] - b[i]);
    if (periodic[i] && d > 0.5) d = 1.0 - d;
    if (!(d <= reach)) return false;
  }
  return true;
}

// The pairs of points of two groups within the reach: each point looks at the cells of the
// reach's width around it (wrapped along a periodic axis).
std::vector<Pair> reference(const std::vector<std::array<double, 3>>& x, const std::vector<int>& group,
                            const int periodic[3], double reach) {
  const double width = std::max(reach, 1e-3);
  const long long period = static_cast<long long>(std::floor(1.0 / width));
  auto wrap = [&](long long c, int i) { return periodic[i] ? ((c % period) + period) % period : c; };
  auto cellof = [&](const std::array<double, 3>& p, int i) {
    return wrap(static_cast<long long>(std::floor(std::clamp(p[static_cast<size_t>(i)] / width, -1e9, 1e9))), i);
  };
  auto key = [](long long a, long long b, long long c) {
    return static_cast<unsigned long long>(a & 0x1fffff) << 42 | static_cast<unsigned long long>(b & 0x1fffff) << 21 |
           static_cast<unsigned long long>(c & 0x1fffff);
  };
  std::unordered_map<unsigned long long, std::vector<int>> cells;
  for (size_t k = 0; k < x.size(); ++k) cells[key(cellof(x[k], 0), cellof(x[k], 1), cellof(x[k], 2))].push_back(static_cast<int>(k));
  std::vector<Pair> found;
  for (size_t k = 0; k < x.size(); ++k) {
    const long long c[3] = {cellof(x[k], 0), cellof(x[k], 1), cellof(x[k], 2)};
    for (int a = -1; a <= 1; ++a)
      for (int b = -1; b <= 1; ++b)
        for (int e = -1; e <= 1; ++e) {
          const auto it = cells.find(key(wrap(c[0] + a, 0), wrap(c[1] + b, 1), wrap(c[2] + e, 2)));
          if (it == cells.end()) continue;
          for (int j : it->second)
            if (j > static_cast<int>(k) && group[static_cast<size_t>(j)] != group[k] &&
                within(x[k].data(), x[static_cast<size_t>(j)].data(), periodic, reach))
              found.push_back({static_cast<int>(k), j});
        }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace

TEST(NearPairs, EveryPairWithinTheReach) {
  // The buckets are laid out for the points announced: many for a large count.
  struct Case {
    const char* what;
    bool periodic;
    int points;
    long long announced;
    double reach, spread;
  } cases[] = {
      {"one bucket, periodic", true, 3000, 3000, 0.0002, 1.0},
      {"many buckets, periodic", true, 5000, 300000, 0.002, 1.0},
      {"many buckets, open", false, 5000, 300000, 0.005, 30.0},
      {"a wide reach", true, 500, 500, 0.2, 1.0},
      {"wider than the bins allow", false, 500, 500, 0.3, 10.0},
      {"a reach that halves the bins", true, 1500, 300000, 0.07, 1.0},
  };
  std::mt19937 random(11);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int periodic[3] = {c.periodic, c.periodic, c.periodic};
    std::vector<std::array<double, 3>> x;
    std::vector<int> group;
    for (int k = 0; k < c.points; ++k) {
      std::array<double, 3> p;
      const int kind = k % 10;
      if (kind == 0 && !x.empty()) {
        // Beside an earlier point, a little within or beyond the reach, of its group or not.
        p = x[static_cast<size_t>(random() % x.size())];
        for (double& v : p) v += (u(random) - 0.5) * 2.2 * c.reach;
        if (c.periodic)
          for (double& v : p) v -= std::floor(v);
        x.push_back(p);
        group.push_back(random() % 4 == 0 ? group[static_cast<size_t>(random() % group.size())] : k);
        continue;
      }
      for (double& v : p) v = c.spread * u(random);
      if (kind == 1) p[random() % 3] = std::round(p[0] * 8) / 8 + (u(random) - 0.5) * 1e-4;  // a bucket face
      if (kind == 2 && c.periodic) p[random() % 3] = u(random) < 0.5 ? 1e-6 * u(random) : 1 - 1e-6 * u(random);
      if (kind == 3 && !c.periodic && k % 2000 == 3) p[0] = 3.0e7 + u(random) * 1e-4;  // far out
      x.push_back(p);
      group.push_back(k);
    }
    NearPairs grid(periodic, c.reach, c.announced);
    for (size_t k = 0; k < x.size(); ++k) grid.add(x[k].data(), group[k], static_cast<int>(k));
    std::vector<Pair> found;
    bool samegroup = false;
    grid.pairs([&](int a, int b) {
      samegroup = samegroup || group[static_cast<size_t>(a)] == group[static_cast<size_t>(b)];
      if (within(x[static_cast<size_t>(a)].data(), x[static_cast<size_t>(b)].data(), periodic, c.reach))
        found.push_back({std::min(a, b), std::max(a, b)});
    });
    EXPECT_FALSE(samegroup);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    const std::vector<Pair> expected = reference(x, group, periodic, c.reach);
    EXPECT_GT(expected.size(), 10u);
    EXPECT_EQ(found, expected);
  }
}

// Two searches alive at once keep their points apart.
TEST(NearPairs, TwoSearchesAtOnce) {
  const int periodic[3] = {1, 1, 1};
  NearPairs first(periodic, 0.0002, 100);
  NearPairs second(periodic, 0.0002, 100);
  const double a[3] = {0.1, 0.2, 0.3}, b[3] = {0.1001, 0.2, 0.3}, c[3] = {0.7, 0.7, 0.7};
  first.add(a, 0, 0);
  first.add(b, 1, 1);
  second.add(a, 0, 0);
  second.add(c, 1, 1);
  int inFirst = 0, inSecond = 0;
  first.pairs([&](int, int) { ++inFirst; });
  second.pairs([&](int, int) { ++inSecond; });
  EXPECT_EQ(inFirst, 1);
  EXPECT_EQ(inSecond, 0);
  // A search run from within another's visits has bins of its own: the outer one still
  // finds all three pairs of its three close points, the inner one its one pair each time.
  const double d[3] = {0.1, 0.2001, 0.3};
  NearPairs outer(periodic, 0.0002, 100), inner(periodic, 0.0002, 100);
  outer.add(a, 0, 0);
  outer.add(b, 1, 1);
  outer.add(d, 2, 2);
  inner.add(c, 0, 0);
  inner.add(b, 1, 1);
  inner.add(a, 2, 2);
  int nouter = 0, ninner = 0;
  outer.pairs([&](int, int) {
    ++nouter;
    inner.pairs([&](int x, int y) { ninner += (std::min(x, y) == 1 && std::max(x, y) == 2) ? 1 : 100; });
  });
  EXPECT_EQ(nouter, 3);
  EXPECT_EQ(ninner, 3);
  outer.pairs([&](int, int) { ++nouter; });
  EXPECT_EQ(nouter, 6);
}
