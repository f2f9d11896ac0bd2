// The grid of items in front for the pen plot's hidden-line cutting.
#include "output/penreach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "output/penbonds.h"
#include "output/penwork.h"
#include "render2d/atomdraw.h"
#include "render2d/bondgeom.h"
#include "render2d/depthsort.h"
#include "render2d/itemstyle.h"
#include "render2d/polyfaces.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A box is widened by more than any tolerance of the cutting routines can reach past its
// item: the line tests accept crossings up to wxgen.tol of a line's length beyond its ends,
// and a line within wxgen.tol2 of upright or level is taken as exactly so.
ReachBox widened(const ReachBox& b) {
  const double size = std::max(b.y1 - b.y0, b.z1 - b.z0);
  // For a box 4 wide and a tol of 0.001 the margin is 0.05 + 0.02 plus the tol2 term. Item boxes
  // and the boxes asked about are both widened, so the two margins add up.
  const double m = 0.05 + 4 * wxgen.tol * (1 + size) + 4 * wxgen.tol2;
  return {b.y0 - m, b.y1 + m, b.z0 - m, b.z1 + m};
}

// A box that fails this test is treated throughout as reaching everything, never as reaching
// nothing.
bool finite(const ReachBox& b) {
  return std::isfinite(b.y0) && std::isfinite(b.y1) && std::isfinite(b.z0) && std::isfinite(b.z1);
}

// Boxes that merely touch count as overlapping. A NaN side makes the comparisons false, so callers
// test finite() as well.
bool overlap(const ReachBox& a, const ReachBox& b) {
  return a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// Gathers points into a box. It starts inside out, so the first point sets all four sides. Once
// made infinite it stays so, because no later point can pull a side back in; without the NaN test,
// std::min and std::max would quietly drop such a point.
struct Grow {
  ReachBox b{kInf, -kInf, kInf, -kInf};
  void add(double y, double z) {
    // A point that is not a number makes the box one, and so reach everything.
    if (std::isnan(y) || std::isnan(z)) {
      b.y0 = b.z0 = -kInf;
      b.y1 = b.z1 = kInf;
      return;
    }
    b.y0 = std::min(b.y0, y);
    b.y1 = std::max(b.y1, y);
    b.z0 = std::min(b.z0, z);
    b.z1 = std::max(b.z1, z);
  }
};

// The one grid that the functions below share. While `built` is false they fall back on the full
// lists. Arrays by depth-list position count from 1 and leave slot 0 unused. `used` marks
// positions that can cut something, and `stamp` holds the number of the last query that met a
// position, so nothing has to be cleared between queries.
struct Reach {
  bool wanted = true;
  bool built = false;
  int nsort = 0;
  std::vector<ReachBox> box;  // by depth-list position, widened
  std::vector<char> used;
  std::vector<int> always;  // positions that reach everything
  std::vector<int> big;     // positions too large for the cells
  // The cells: positions of cell c are items[start[c] .. start[c + 1] - 1].
  double y0 = 0, z0 = 0, cell = 1;
  int nx = 0, nz = 0;
  std::vector<int> start, items;
  std::vector<unsigned> stamp;
  unsigned clock = 0;
  std::vector<ReachBox> edgebox;  // crystal edges (from 1), widened; unused ones empty
  std::vector<char> edgeused;
  std::vector<int> bondstart, bondpos;  // per atom (from 1), the positions of its bonds
} reach;

// The drawing-plane box of whatever the item at a depth-list position can cut with, or false
// when it cuts nothing.
bool itembox(int pos, ReachBox& out) {
  const int e = sortentry(pos);
  Grow g;
  if (const int b = sortbond(e)) {
    const _gnbond& bond = gnbond[b - 1];
    if (!cuttingcodes(bond.at1, bond.at2)) return false;
    // bondspec() reads the type from bc.curinbo; build() puts the old value back afterwards.
    bc.curinbo = bond.spec;
    // A bond without width or border has no area to cut with.
    if (bondspec().radius == 0 && wxgen.ppborder == 0) return false;
    double len = bond.length;
    BondSegment band;
    boseg(0, 1, bond.at1, bond.at2, len, band);
    for (const double* p : {band.P1, band.P2, band.Q1, band.Q2}) g.add(p[0], p[1]);
    out = g.b;
    return true;
  }
  if (e < 1 || e > bc.nsortat || e > bc.ngnatom || !gnatom) return false;
  if (cuttingsphere(e)) {
    double y, z, r;
    drawnat(e, y, z, r);
    // The absolute value keeps the box the right way round when a negative border exceeds the
    // radius.
    const double reachr = std::fabs(r + wxgen.ppborder);
    out = {y - reachr, y + reachr, z - reachr, z + reachr};
    return true;
  }
  if (gnplotcode(e) != PlotCode::centre) return false;
  int poly, nedge;
  std::vector<int> classes;
  if (!classifyedges(e, poly, nedge, classes)) return false;
  for (int k = 1; k <= nedge; ++k)
    for (int item : {4, 5}) {
      double y = 0, z = 0;
      cornerpoint(polyitem(poly, item, k), y, z);
      g.add(y, z);
    }
  // With a border the cutting outline is pushed outward, so its corners are added to the plain
  // ones. Entry 0 of the outline is not a corner, and the loop starts at 1.
  if (wxgen.ppborder != 0) {
    HlOutline outline;
    bool dfac = false;
    expandoutline(poly, nedge, classes, outline, dfac);
    for (std::size_t m = 1; m < outline.corner.size(); ++m) {
      double y = outline.y[m], z = outline.z[m];
      projected(xyzgen(outline.corner[m] - 1, 0), y, z);
      g.add(y, z);
    }
  }
  out = g.b;
  // Without edges the box would still be the inside-out one with infinite sides, which build()
  // would take for an item that reaches everything.
  return nedge > 0;
}

// Sorts the items with finite boxes into a grid of square cells by counting: one pass counts the
// entries of each cell, a running sum turns the counts into starts, and a second pass places the
// positions. An item is entered in every cell that its box touches.
void buildcells() {
  const int n = reach.nsort;
  ReachBox all{kInf, -kInf, kInf, -kInf};
  double sizes = 0;
  int counted = 0;
  for (int p = 1; p <= n; ++p) {
    if (!reach.used[p] || !finite(reach.box[p])) continue;
    const ReachBox& b = reach.box[p];
    all.y0 = std::min(all.y0, b.y0);
    all.y1 = std::max(all.y1, b.y1);
    all.z0 = std::min(all.z0, b.z0);
    all.z1 = std::max(all.z1, b.z1);
    sizes += std::max(b.y1 - b.y0, b.z1 - b.z0);
    ++counted;
  }
  reach.nx = reach.nz = 0;
  reach.start.assign(1, 0);
  reach.items.clear();
  if (counted == 0) return;
  // Cells about the size of an item, and not many more cells than items.
  const double w = all.y1 - all.y0, h = all.z1 - all.z0;
  // The larger of the mean item size and the side of the area per item: 100 items of mean size 1
  // over 20 by 20 give sqrt(400 / 100) = 2 and so 11 by 11 cells. The last two terms keep the size
  // above zero when the boxes are flat or tiny.
  double cell = std::max({sizes / counted, std::sqrt(w * h / counted), 1e-6 * std::max(w, h), 1e-9});
  reach.nx = static_cast<int>(std::min(w / cell, 2048.0)) + 1;
  reach.nz = static_cast<int>(std::min(h / cell, 2048.0)) + 1;
  // When the cap on the number of cells has taken effect, the cells are enlarged until the grid
  // covers the full extent again.
  reach.cell = cell = std::max({cell, w / reach.nx, h / reach.nz});
  reach.y0 = all.y0;
  reach.z0 = all.z0;
  auto span = [&](const ReachBox& b, int& i0, int& i1, int& j0, int& j1) {
    i0 = std::clamp(static_cast<int>((b.y0 - reach.y0) / cell), 0, reach.nx - 1);
    i1 = std::clamp(static_cast<int>((b.y1 - reach.y0) / cell), 0, reach.nx - 1);
    j0 = std::clamp(static_cast<int>((b.z0 - reach.z0) / cell), 0, reach.nz - 1);
    j1 = std::clamp(static_cast<int>((b.z1 - reach.z0) / cell), 0, reach.nz - 1);
  };
  const std::size_t ncell = static_cast<std::size_t>(reach.nx) * static_cast<std::size_t>(reach.nz);
  std::vector<int> count(ncell + 1, 0);
  std::vector<int> incells;
  for (int p = 1; p <= n; ++p) {
    if (!reach.used[p] || !finite(reach.box[p])) continue;
    int i0, i1, j0, j1;
    span(reach.box[p], i0, i1, j0, j1);
    // An item over 8 by 8 cells is still entered; one over 9 by 8, 72 cells, goes to the list that
    // every grid query looks through.
    if (static_cast<long long>(i1 - i0 + 1) * (j1 - j0 + 1) > 64) {
      reach.big.push_back(p);
      continue;
    }
    incells.push_back(p);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) ++count[static_cast<std::size_t>(j) * reach.nx + i + 1];
  }
  // Counts were stored one place up, so the sum yields starts directly: cells holding 2, 0 and 3
  // entries become 0, 2, 2, 5.
  for (std::size_t c = 1; c <= ncell; ++c) count[c] += count[c - 1];
  reach.start = count;
  reach.items.assign(static_cast<std::size_t>(count[ncell]), 0);
  // A separate copy moves on as the cells fill, leaving reach.start intact for the queries.
  std::vector<int> fill(count.begin(), count.end() - 1);
  for (int p : incells) {
    int i0, i1, j0, j1;
    span(reach.box[p], i0, i1, j0, j1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) reach.items[fill[static_cast<std::size_t>(j) * reach.nx + i]++] = p;
  }
}

// Indexes the bonds by atom with the same counting method; `each` walks the list twice, first to
// count and then to place. A bond from an atom to itself is entered once, and ends outside 1 to na
// are passed over.
void buildbonds() {
  const int na = std::max(bc.ngnatom, 0);
  reach.bondstart.assign(static_cast<std::size_t>(na) + 2, 0);
  auto each = [&](auto visit) {
    for (int p = 1; p <= reach.nsort; ++p) {
      const int b = sortbond(sortentry(p));
      if (!b) continue;
      const _gnbond& g = gnbond[b - 1];
      if (g.at1 >= 1 && g.at1 <= na) visit(g.at1, p);
      if (g.at2 != g.at1 && g.at2 >= 1 && g.at2 <= na) visit(g.at2, p);
    }
  };
  each([](int atom, int) { ++reach.bondstart[atom + 1]; });
  for (int a = 1; a <= na + 1; ++a) reach.bondstart[a] += reach.bondstart[a - 1];
  reach.bondpos.assign(static_cast<std::size_t>(reach.bondstart[na + 1]), 0);
  std::vector<int> fill(reach.bondstart.begin(), reach.bondstart.end());
  each([&](int atom, int p) { reach.bondpos[fill[atom]++] = p; });
}

// Rebuilds everything from the current depth list and view, keeping only the `wanted` switch. The
// boxes must exist before the cells are made, and bc.curinbo is restored because itembox() changes
// it.
void build() {
  const int saved = bc.curinbo;
  const bool wanted = reach.wanted;
  reach = Reach{};
  reach.wanted = wanted;
  reach.nsort = std::max(std::min(bc.nsort, static_cast<int>(sortlist().size())), 0);
  reach.box.assign(static_cast<std::size_t>(reach.nsort) + 1, ReachBox{});
  reach.used.assign(static_cast<std::size_t>(reach.nsort) + 1, 0);
  reach.stamp.assign(static_cast<std::size_t>(reach.nsort) + 1, 0);
  for (int p = 1; p <= reach.nsort; ++p) {
    ReachBox b;
    if (!itembox(p, b)) continue;
    reach.used[p] = 1;
    reach.box[p] = widened(b);
    if (!finite(reach.box[p])) reach.always.push_back(p);
  }
  buildcells();
  const int nedge = std::min(bc.nedge, MAXEDGE);
  reach.edgebox.assign(static_cast<std::size_t>(std::max(nedge, 0)) + 1, ReachBox{});
  reach.edgeused.assign(static_cast<std::size_t>(std::max(nedge, 0)) + 1, 0);
  // When this does not hold, every edge stays unused and frontedges() returns an empty list.
  if (bc.crysatoms != 1 && wxgen.ppborder != 0)
    for (int e = 1; e <= nedge; ++e) {
      int edge = e, front = 0;
      double c[8];
      frtedg(edge, front, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
      if (!front) continue;
      Grow g;
      for (int k = 0; k < 8; k += 2) g.add(c[k], c[k + 1]);
      reach.edgebox[e] = widened(g.b);
      if (!finite(reach.edgebox[e])) reach.edgebox[e] = {-kInf, kInf, -kInf, kInf};
      reach.edgeused[e] = 1;
    }
  buildbonds();
  // Set last, so a query made during the build still gets the full lists.
  reach.built = true;
  bc.curinbo = saved;
}

}  // namespace

// The box comes back without a margin; the queries add it.
ReachBox segmentbox(double y0, double z0, double y1, double z1) {
  Grow g;
  g.add(y0, z0);
  g.add(y1, z1);
  return g.b;
}

ReachBox circlebox(double y, double z, double r) {
  const double a = std::fabs(r);
  Grow g;
  g.add(y - a, z - a);
  g.add(y + a, z + a);
  return g.b;
}

// Collects the positions after sortpos, the items in front of it, whose boxes meet the given one.
// They are candidates only: overlapping boxes do not prove that the items cross. Without a grid it
// returns every later position, so the caller must cope with items that cut nothing.
void frontitems(int sortpos, const ReachBox& box, std::vector<int>& out) {
  out.clear();
  sortpos = std::max(sortpos, 0);
  if (!reach.built) {
    for (int p = sortpos + 1; p <= bc.nsort; ++p) out.push_back(p);
    return;
  }
  const ReachBox q = widened(box);
  // A query box that is not finite cannot be placed in the grid, so all used items in front are
  // returned.
  if (!finite(q)) {
    for (int p = sortpos + 1; p <= reach.nsort; ++p)
      if (reach.used[p]) out.push_back(p);
    return;
  }
  // When the counter wraps round to 0, old stamps could match new query numbers and hide items, so
  // they are cleared and counting restarts at 1.
  if (++reach.clock == 0) {
    std::fill(reach.stamp.begin(), reach.stamp.end(), 0u);
    reach.clock = 1;
  }
  auto take = [&](int p) {
    // An item entered in several cells is met several times; the stamp lets it through once.
    if (p <= sortpos || reach.stamp[p] == reach.clock) return;
    reach.stamp[p] = reach.clock;
    if (overlap(reach.box[p], q) || !finite(reach.box[p])) out.push_back(p);
  };
  for (int p : reach.always) take(p);
  for (int p : reach.big) take(p);
  // A box wholly before the grid's origin meets no cell. One beyond the far side is clamped to the
  // last cells, where the overlap test turns their items down.
  if (reach.nx > 0 && q.y1 >= reach.y0 && q.z1 >= reach.z0) {
    const double cell = reach.cell;
    const int i0 = std::clamp(static_cast<int>(std::floor((q.y0 - reach.y0) / cell)), 0, reach.nx - 1);
    const int i1 = std::clamp(static_cast<int>(std::floor((q.y1 - reach.y0) / cell)), 0, reach.nx - 1);
    const int j0 = std::clamp(static_cast<int>(std::floor((q.z0 - reach.z0) / cell)), 0, reach.nz - 1);
    const int j1 = std::clamp(static_cast<int>(std::floor((q.z1 - reach.z0) / cell)), 0, reach.nz - 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const std::size_t c = static_cast<std::size_t>(j) * reach.nx + i;
        for (int k = reach.start[c]; k < reach.start[c + 1]; ++k) take(reach.items[k]);
      }
  }
  // The candidates come from three sources and from cells in grid order; sorting restores
  // depth-list order, farthest first.
  std::sort(out.begin(), out.end());
}

void frontedges(const ReachBox& box, std::vector<int>& out) {
  out.clear();
  if (!reach.built) {
    for (int e = 1; e <= std::min(bc.nedge, MAXEDGE); ++e) out.push_back(e);
    return;
  }
  const ReachBox q = widened(box);
  for (int e = 1; e < static_cast<int>(reach.edgebox.size()); ++e)
    if (reach.edgeused[e] && (!finite(q) || overlap(reach.edgebox[e], q))) out.push_back(e);
}

void atombonds(int atom, std::vector<int>& out) {
  out.clear();
  // Without the index, every bond in the list is returned and not just this atom's, so the caller
  // still has to check the ends.
  if (!reach.built) {
    for (int p = 1; p <= bc.nsort; ++p)
      if (sortbond(sortentry(p))) out.push_back(p);
    return;
  }
  if (atom < 1 || atom + 1 >= static_cast<int>(reach.bondstart.size())) return;
  // These positions ascend and are not limited to items in front.
  out.assign(reach.bondpos.begin() + reach.bondstart[atom], reach.bondpos.begin() + reach.bondstart[atom + 1]);
}

// Only the outermost scope builds the grid; one opened inside it, as in pendraw(), finds it built
// and neither rebuilds nor drops it. The depth list and view must not change while the scope
// lives, because the boxes are computed once.
PenReachScope::PenReachScope() {
  if (reach.built || !reach.wanted) return;
  build();
  built_ = true;
}

PenReachScope::~PenReachScope() {
  if (!built_) return;
  // The switch belongs to usepenreach() and outlives the grid.
  const bool wanted = reach.wanted;
  reach = Reach{};
  reach.wanted = wanted;
}

// Takes effect when the next scope opens; a grid already built stays in use until its scope ends.
void usepenreach(bool on) { reach.wanted = on; }

bool penreachbuilt() { return reach.built; }
