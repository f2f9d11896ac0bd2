// Duplicate input atoms of an import. An atom goes when an earlier atom that stays lies closer
// than the tolerance along each axis; a grid of cells eight times as wide as the tolerance
// holds every such atom in the cell of the atom, or along an axis in the next cell where the
// atom is that near its face. Most atoms lie near no face, so one or two cells are looked at,
// and the time per atom does not grow with the count.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/impend.h"

namespace {

struct Cell {
  std::int64_t i, j, k;
  bool operator==(const Cell& o) const { return i == o.i && j == o.j && k == o.k; }
};

std::uint64_t hashof(const Cell& c) {
  std::uint64_t h = static_cast<std::uint64_t>(c.i) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(c.j) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(c.k) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  return h ^ (h >> 29);
}

// The last kept atom of each cell, in one open-addressed table (no allocation per cell). A slot
// holds the atom and a tag of its cell's hash, eight bytes, so that the table stays in the
// cache; the cells themselves are those of the atoms, compared where the tags agree.
class CellTable {
 public:
  CellTable(std::size_t n, const std::vector<Cell>& cells) : cells_(cells) {
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
  }
  // The atom stored for `c`, or -1.
  int find(const Cell& c) const {
    const std::uint64_t h = hashof(c);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t k = h & mask_;; k = (k + 1) & mask_) {
      const Slot& s = slots_[k];
      if (s.atom < 0) return -1;
      if (s.tag == tag && cells_[static_cast<std::size_t>(s.atom)] == c) return s.atom;
    }
  }
  // Stores `atom` for `c`, the cell of the atom; returns the atom it replaces, or -1.
  int put(const Cell& c, int atom) {
    const std::uint64_t h = hashof(c);
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    for (std::size_t k = h & mask_;; k = (k + 1) & mask_) {
      Slot& s = slots_[k];
      if (s.atom < 0) {
        s = {tag, atom};
        return -1;
      }
      if (s.tag == tag && cells_[static_cast<std::size_t>(s.atom)] == c) {
        const int before = s.atom;
        s.atom = atom;
        return before;
      }
    }
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    int atom = -1;
  };
  const std::vector<Cell>& cells_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

bool near(const double* a, const double* b, double tol) {
  return std::fabs(a[0] - b[0]) < tol && std::fabs(a[1] - b[1]) < tol && std::fabs(a[2] - b[2]) < tol;
}

constexpr double CELLWIDTH = 8.0;  // in tolerances
// Faces are taken a quarter of a tolerance wider, for the rounding of the cell numbers; far
// from the origin, where that would not do, both neighbours are looked at.
constexpr double FACEREACH = 1.25;
constexpr double FARCELL = 1073741824.0;  // 2^30 cells

// The grid cell of a position and, per axis, the neighbours to look at besides: from[d] to
// to[d], -1..1. False for a position no cell holds (not finite, or so large that the cell
// number would not fit).
bool cellof(const double* x, double tol, Cell& c, int from[3], int to[3]) {
  const double width = CELLWIDTH * tol;
  std::int64_t v[3];
  for (int d = 0; d < 3; ++d) {
    const double q = std::floor(x[d] / width);
    if (!(std::fabs(q) < 1e18)) return false;
    v[d] = static_cast<std::int64_t>(q);
    const double inside = x[d] - q * width;
    const bool far = !(std::fabs(q) < FARCELL);
    from[d] = far || inside < FACEREACH * tol ? -1 : 0;
    to[d] = far || width - inside < FACEREACH * tol ? 1 : 0;
  }
  c = {v[0], v[1], v[2]};
  return true;
}

}  // namespace

void remdup() {
  const double tol = wxgen.tol;
  const int n = inat ? bc.natom : 0;
  if (n < 2 || !(tol > 0.0)) return;

  // Kept atoms by cell: the last one, and before each the previous one of its cell.
  std::vector<Cell> cells(static_cast<std::size_t>(n), Cell{0, 0, 0});
  CellTable last(static_cast<std::size_t>(n), cells);
  std::vector<int> previous(static_cast<std::size_t>(n), -1);
  std::vector<int> outside;  // kept atoms without a cell, compared one by one
  std::vector<char> keep(static_cast<std::size_t>(n), 1);
  bool removed = false;
  for (int i = 0; i < n; ++i) {
    const double* x = inat[i].xyz;
    Cell c;
    int from[3], to[3];
    const bool ingrid = cellof(x, tol, c, from, to);
    bool dup = false;
    for (int a = from[0]; ingrid && a <= to[0] && !dup; ++a)
      for (int b = from[1]; b <= to[1] && !dup; ++b)
        for (int e = from[2]; e <= to[2] && !dup; ++e)
          for (int j = last.find(Cell{c.i + a, c.j + b, c.k + e}); j >= 0 && !dup; j = previous[j])
            dup = near(x, inat[j].xyz, tol);
    for (std::size_t k = 0; k < outside.size() && !dup; ++k) dup = near(x, inat[outside[k]].xyz, tol);
    if (dup) {
      keep[i] = 0;
      removed = true;
      continue;
    }
    if (ingrid) {
      cells[static_cast<std::size_t>(i)] = c;
      previous[i] = last.put(c, i);
    } else {
      outside.push_back(i);
    }
  }
  if (!removed) return;

  msgbox("Duplicate atoms (multiple occupancies?) are being removed");
  const bool withelip = bc.hastfac && elip;
  const bool withvec = bc.hasvectors && atvec;
  const bool withpdb = pdb.present && pdbat;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (!keep[i]) continue;
    if (m != i) {
      inat[m] = inat[i];
      if (withelip) elip[m] = elip[i];
      if (withvec) atvec[m] = atvec[i];
      if (withpdb) pdbat[m] = pdbat[i];
    }
    ++m;
  }
  bc.natom = m;
}
