// A cell list over points in space (generated atoms in Angstrom) for neighbour searches:
// the points are sorted into cubic cells, so a search near a point looks only at the cells
// around it instead of at every point. The grid answers which points may be near
// (forEachCandidate: the caller's own test decides), or which are, by an exact distance test
// on the stored coordinates (near, within), so that results match a search over all pairs
// exactly, in ascending order.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class CellGrid {
 public:
  // Sorts points[0..n) into cubic cells of edge `cell` (Angstrom, > 0; usually the largest
  // distance searched for). The coordinates are copied. Points that are not finite are left
  // out of every search.
  void build(const double (*points)[3], int n, double cell);
  void build(const std::vector<std::array<double, 3>>& points, double cell) {
    build(reinterpret_cast<const double(*)[3]>(points.data()), static_cast<int>(points.size()), cell);
  }
  void clear();

  // Test hook: the nth build from now (1 the next) fails as a grid too large for memory
  // would, with std::bad_alloc (NoMemory) or with the library's std::length_error for a list
  // longer than it can hold (TooLong). None, or nth 0, switches it off.
  enum class Fault { None, NoMemory, TooLong };
  static void injectfault(Fault fault, int nth);

  int size() const { return static_cast<int>(xyz_.size()); }
  double cell() const { return cell_; }

  // Calls visit(j) for every point j in the cells that the cube of half-edge r around p
  // touches: a superset of the points within r of p. Within a cell the points come in
  // ascending index; the cells in no particular order.
  template <class F>
  void forEachCandidate(const double p[3], double r, F&& visit) const;

  // The points j for which keep(j) holds and whose squared distance d2 from p (the sum of
  // the squared coordinate differences) is at most r2, as (j, d2), ascending.
  template <class Keep>
  void near(const double p[3], double r2, Keep&& keep, std::vector<std::pair<int, double>>& out) const;

  // The points j with |p - point j| <= r, ascending.
  void within(const double p[3], double r, std::vector<int>& out) const;

  // Every pair i < j with |point i - point j| <= r (r not above the cell edge gives the
  // cheapest search), sorted by i, then j.
  void pairswithin(double r, std::vector<std::pair<int, int>>& out) const;

 private:
  bool cellrange(const double p[3], double r, std::int64_t lo[3], std::int64_t hi[3]) const;
  std::uint64_t cellid(std::int64_t ix, std::int64_t iy, std::int64_t iz) const {
    return static_cast<std::uint64_t>(ix) + dims_[0] * (static_cast<std::uint64_t>(iy) +
                                                        dims_[1] * static_cast<std::uint64_t>(iz));
  }
  // The half-edge that finds every point within r: a hair more covers the rounding between
  // the cells' test and the exact one.
  static double reach(double r) { return std::fabs(r) * (1.0 + 1e-9) + 1e-9; }
  // Points of cell `id` as a range of order_.
  std::pair<int, int> cellpoints(std::uint64_t id) const;

  struct Point {
    double x[3];
  };
  std::vector<Point> xyz_;
  std::vector<int> order_;           // point indices by cell, ascending within a cell
  std::vector<int> start_;           // dense grids: first entry of each cell in order_
  std::unordered_map<std::uint64_t, std::pair<int, int>> sparse_;  // sparse grids
  bool dense_ = true;
  double origin_[3] = {0, 0, 0};
  double cell_ = 1.0;
  std::uint64_t dims_[3] = {0, 0, 0};
};

template <class F>
void CellGrid::forEachCandidate(const double p[3], double r, F&& visit) const {
  std::int64_t lo[3], hi[3];
  if (!cellrange(p, r, lo, hi)) return;
  for (std::int64_t iz = lo[2]; iz <= hi[2]; ++iz)
    for (std::int64_t iy = lo[1]; iy <= hi[1]; ++iy)
      for (std::int64_t ix = lo[0]; ix <= hi[0]; ++ix) {
        auto [first, last] = cellpoints(cellid(ix, iy, iz));
        for (int e = first; e < last; ++e) visit(order_[e]);
      }
}

template <class Keep>
void CellGrid::near(const double p[3], double r2, Keep&& keep, std::vector<std::pair<int, double>>& out) const {
  out.clear();
  forEachCandidate(p, reach(std::sqrt(r2)), [&](int j) {
    if (!keep(j)) return;
    const double* x = xyz_[j].x;
    const double dx = x[0] - p[0], dy = x[1] - p[1], dz = x[2] - p[2];
    const double d2 = dx * dx + dy * dy + dz * dz;
    if (d2 <= r2) out.emplace_back(j, d2);
  });
  std::sort(out.begin(), out.end());
}
