// Cell list over points in space.
#include "calc/cellgrid.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Cells per axis stay below this, so a cell id fits 63 bits; a wide sparse set of points
// gets larger cells instead.
constexpr std::uint64_t MAXDIM = 1u << 21;

// Shared by all grids: an armed fault strikes whichever build is the nth to start, not one chosen
// object.
CellGrid::Fault injected = CellGrid::Fault::None;
int injectcountdown = 0;

}  // namespace

void CellGrid::injectfault(Fault fault, int nth) {
  injected = nth > 0 ? fault : Fault::None;
  injectcountdown = nth;
}

void CellGrid::clear() {
  xyz_.clear();
  order_.clear();
  start_.clear();
  sparse_.clear();
  dims_[0] = dims_[1] = dims_[2] = 0;
}

// Finds the bounding box of the finite points, divides it into cells, gives each point a cell id
// and groups the indices by id. Clearing first leaves dims_ at 0 on an early return, which
// cellrange takes as an empty grid.
void CellGrid::build(const double (*points)[3], int n, double cell) {
  clear();
  if (injected != Fault::None && --injectcountdown == 0) {
    const Fault fault = injected;
    // Disarmed before the throw, so a retry builds normally.
    injected = Fault::None;
    if (fault == Fault::NoMemory) throw std::bad_alloc();
    // Asking for more than max_size makes the vector throw std::length_error.
    xyz_.reserve(xyz_.max_size() + 1);
  }
  cell_ = cell > 0.0 && std::isfinite(cell) ? cell : 1.0;
  if (n <= 0) return;
  xyz_.resize(n);
  double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  bool any = false;
  for (int i = 0; i < n; ++i) {
    // Points that are not finite are stored too, so that indices still match the caller's array;
    // they just never enter order_.
    for (int k = 0; k < 3; ++k) xyz_[i].x[k] = points[i][k];
    if (!(std::isfinite(points[i][0]) && std::isfinite(points[i][1]) && std::isfinite(points[i][2]))) continue;
    any = true;
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], points[i][k]);
      hi[k] = std::max(hi[k], points[i][k]);
    }
  }
  if (!any) return;
  for (int k = 0; k < 3; ++k) {
    origin_[k] = lo[k];
    while ((hi[k] - lo[k]) / cell_ >= static_cast<double>(MAXDIM - 1)) cell_ *= 2.0;
  }
  // An extent of 10 with cells of 3 gives 3 + 1 = 4 cells, and a point 7.5 from the origin falls
  // in cell 2.
  for (int k = 0; k < 3; ++k) dims_[k] = static_cast<std::uint64_t>((hi[k] - lo[k]) / cell_) + 1;

  std::vector<std::uint64_t> ids(n);
  std::vector<int> finite;
  finite.reserve(n);
  for (int i = 0; i < n; ++i) {
    const double* x = xyz_[i].x;
    if (!(std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]))) continue;
    std::int64_t c[3];
    for (int k = 0; k < 3; ++k) {
      c[k] = static_cast<std::int64_t>((x[k] - origin_[k]) / cell_);
      c[k] = std::clamp<std::int64_t>(c[k], 0, static_cast<std::int64_t>(dims_[k]) - 1);
    }
    ids[i] = cellid(c[0], c[1], c[2]);
    finite.push_back(i);
  }

  // Counted in floating point because the product of three dimensions can be very large. A table
  // over all cells is used while it stays in proportion to the points: 100 points allow up to 1824
  // cells, and beyond that only occupied cells are kept.
  const long double ncells = static_cast<long double>(dims_[0]) * dims_[1] * dims_[2];
  dense_ = ncells <= 8.0L * finite.size() + 1024.0L;
  if (dense_) {
    // Counting sort: ascending index within each cell for free.
    const size_t m = static_cast<size_t>(ncells);
    start_.assign(m + 1, 0);
    // Counts go one place up so that the running sum turns them into first entries. Points 0, 1, 2
    // in cells 1, 0, 1 give start_ = 0, 1, 3 and order_ = 1, 0, 2.
    for (int i : finite) ++start_[ids[i] + 1];
    for (size_t c = 0; c < m; ++c) start_[c + 1] += start_[c];
    order_.resize(finite.size());
    // A copy serves as the write positions, since start_ must keep the first entries for
    // cellpoints.
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (int i : finite) order_[fill[ids[i]]++] = i;
  } else {
    order_ = finite;
    // Ties are broken by index to keep the ascending order within a cell that the dense case has.
    std::sort(order_.begin(), order_.end(), [&ids](int a, int b) { return ids[a] != ids[b] ? ids[a] < ids[b] : a < b; });
    sparse_.reserve(order_.size());
    int e = 0;
    const int m = static_cast<int>(order_.size());
    while (e < m) {
      int f = e;
      while (f < m && ids[order_[f]] == ids[order_[e]]) ++f;
      // The range is half open: entries e to f - 1 of order_ belong to this cell.
      sparse_.emplace(ids[order_[e]], std::make_pair(e, f));
      e = f;
    }
  }
}

// Turns the cube around p into inclusive cell ranges cut to the grid; false when the cube misses
// the grid, the grid is empty or r is negative or not a number.
bool CellGrid::cellrange(const double p[3], double r, std::int64_t lo[3], std::int64_t hi[3]) const {
  if (dims_[0] == 0 || !(r >= 0.0)) return false;
  for (int k = 0; k < 3; ++k) {
    const double a = (p[k] - r - origin_[k]) / cell_;
    const double b = (p[k] + r - origin_[k]) / cell_;
    const double top = static_cast<double>(dims_[k]) - 1.0;
    if (!(b >= 0.0) || !(a <= top + 1.0)) return false;  // also NaN
    lo[k] = static_cast<std::int64_t>(std::floor(std::max(a, 0.0)));
    // Cut to the last cell before the conversion, so a very large r cannot exceed the integer
    // range.
    hi[k] = static_cast<std::int64_t>(std::floor(std::min(b, top)));
    // A cube that starts exactly on the far face would otherwise begin one cell past the end.
    lo[k] = std::min<std::int64_t>(lo[k], static_cast<std::int64_t>(dims_[k]) - 1);
    if (lo[k] > hi[k]) return false;
  }
  return true;
}

std::pair<int, int> CellGrid::cellpoints(std::uint64_t id) const {
  // The dense table is read without a bounds check, so id must come from indices that cellrange
  // has cut to the grid.
  if (dense_) return {start_[id], start_[id + 1]};
  auto it = sparse_.find(id);
  // An unoccupied cell has no entry and yields an empty range.
  return it == sparse_.end() ? std::make_pair(0, 0) : it->second;
}

void CellGrid::within(const double p[3], double r, std::vector<int>& out) const {
  out.clear();
  forEachCandidate(p, reach(r), [&](int j) {
    const double* x = xyz_[j].x;
    const double d[3] = {x[0] - p[0], x[1] - p[1], x[2] - p[2]};
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= r) out.push_back(j);
  });
  // Needed because candidates arrive cell by cell, ascending only within each cell.
  std::sort(out.begin(), out.end());
}

void CellGrid::pairswithin(double r, std::vector<std::pair<int, int>>& out) const {
  out.clear();
  std::vector<int> near;
  for (int i = 0; i < size(); ++i) {
    // The search also finds point i itself and pairs already listed from the other side; keeping
    // only j > i drops both.
    within(xyz_[i].x, r, near);
    for (int j : near)
      if (j > i) out.emplace_back(i, j);
  }
}
