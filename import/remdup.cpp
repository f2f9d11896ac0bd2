// Duplicate input atoms of an import. An atom goes when an earlier atom that stays lies closer
// than the tolerance along each axis. The atoms are taken in their order, and each is looked up
// at once among the atoms kept so far, which sit in a grid of cells several tolerances wide: an
// atom needs its own cell and, along an axis where it lies within a tolerance of a face, the
// cell beyond. Kept atoms are a tolerance apart, so a cell holds a bounded number of them, and
// the work stays linear however many copies of one atom a file repeats.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/impend.h"

namespace {

long long lastwork = 0;

bool near(const double* a, const double* b, double tol) {
  return std::fabs(a[0] - b[0]) < tol && std::fabs(a[1] - b[1]) < tol && std::fabs(a[2] - b[2]) < tol;
}

// The kept atoms by cell, in a table of chains indexed by a hash of the cell: cells that share
// a chain only cost comparisons. The table has twice as many chains as atoms come, so it never
// grows and most chains a look needs are empty; it holds the number of a chain's last kept
// atom and a bit for each cell of its atoms (one of 32, by other bits of the hash), eight
// bytes, so that it stays in the cache as long as it can and a chain of other cells alone is
// passed without a look at its atoms; the chains an atom needs are known (and on their way
// from memory) a few atoms ahead.
// Cell numbers stay within 2^40 of the origin, where a double rounds a position by less than
// a hair of a cell; a position beyond (a coordinate huge for the tolerance, an infinity) is put
// in the last cell, and the neighbour looked at is the one inside.
class KeptAtoms {
 public:
  // The chains of a position: its own cell's first, then those within a tolerance.
  struct Look {
    std::uint32_t chain[8];
    std::uint32_t cell[8];  // the bit of the cell in its chain
    int chains = 0;         // 0 for a position that is not a number: near nothing
  };

  KeptAtoms(double tol, int atoms) : tol_(tol), scale_(1.0 / (cellwidth * tol)) {
    std::size_t size = 1024;
    while (size < 2 * static_cast<std::size_t>(atoms)) size *= 2;
    mask_ = size - 1;
    reservehugepages(chains_, size);
    chains_.assign(size, Chain{NONE, 0});
    reservehugepages(kept_, static_cast<std::size_t>(atoms));
  }

  void look(const double* x, Look& l) const {
    // The hash is the sum of a term per axis, so a neighbour along one axis changes one term.
    std::uint64_t term[3][2];
    int two[3];
    l.chains = 0;
    // Each axis in turn (written out, three times, for the loop of every atom); false for NaN.
    auto axis = [&](int k) {
      const double u = x[k] * scale_;
      std::int64_t cell;
      int step;
      if (std::fabs(u) < edge) {
        cell = floorwithin(u);
        const double in = u - static_cast<double>(cell);
        step = in < reach ? -1 : 1.0 - in < reach ? 1 : 0;
      } else {
        if (std::isnan(u)) return false;
        cell = static_cast<std::int64_t>(u > 0 ? edge : -edge);
        step = u > 0 ? -1 : 1;
      }
      term[k][0] = static_cast<std::uint64_t>(cell) * factor[k];
      term[k][1] = static_cast<std::uint64_t>(cell + step) * factor[k];
      two[k] = step != 0;
      return true;
    };
    if (!axis(0) || !axis(1) || !axis(2)) return;
    for (int a = 0; a <= two[0]; ++a)
      for (int b = 0; b <= two[1]; ++b)
        for (int c = 0; c <= two[2]; ++c) {
          const std::uint64_t h = term[0][a] + term[1][b] + term[2][c];
          const auto chain = static_cast<std::uint32_t>((h ^ (h >> 29)) & mask_);
          l.cell[l.chains] = 1u << (h >> 59);
          l.chain[l.chains++] = chain;
          __builtin_prefetch(&chains_[chain]);
        }
  }

  // Whether position x, looked at as `l`, lies within the tolerance of a kept atom; when not,
  // it is kept.
  bool seen(const double* x, const Look& l) {
    if (l.chains == 0) return false;
    for (int c = 0; c < l.chains; ++c) {
      const Chain& chain = chains_[l.chain[c]];
      if (!(chain.cells & l.cell[c])) continue;
      for (int j = chain.head; j != NONE;) {
        const Node& a = kept_[static_cast<std::size_t>(j)];
        ++compared_;
        if (near(x, a.xyz, tol_)) return true;
        j = a.before;
      }
    }
    Chain& own = chains_[l.chain[0]];
    kept_.push_back({{x[0], x[1], x[2]}, own.head});
    own.head = static_cast<int>(kept_.size() - 1);
    own.cells |= l.cell[0];
    return false;
  }

  long long compared() const { return compared_; }

 private:
  static constexpr double cellwidth = 8;                   // tolerances to a cell
  static constexpr double reach = 1.0 / cellwidth + 1e-3;  // a tolerance, in cells, and the hair
  static constexpr double edge = 1099511627776.0;          // 2^40 cells from the origin
  static constexpr std::uint64_t factor[3] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull};

  // A kept atom, its position copied so that a search does not walk the atom records.
  struct Node {
    double xyz[3];
    int before;  // the atom kept before it in its chain, or NONE
  };
  static constexpr int NONE = -1;
  struct Chain {
    int head;             // the last atom kept in it
    std::uint32_t cells;  // the bits of the cells of its atoms
  };
  double tol_, scale_;
  std::uint64_t mask_ = 0;
  std::vector<Chain> chains_;
  std::vector<Node> kept_;  // the kept atoms in their order
  long long compared_ = 0;
};

}  // namespace

void remdup() {
  lastwork = 0;
  const double tol = wxgen.tol;
  const int n = inat ? bc.natom : 0;
  if (n < 2 || !(tol > 0.0)) return;

  KeptAtoms kept(tol, n);
  const bool withelip = bc.hastfac && elip;
  const bool withvec = bc.hasvectors && atvec;
  const bool withpdb = pdb.present && pdbat;
  bool removed = false;
  int m = 0;
  long long moved = 0;
  // Each atom is looked at `ahead` atoms early. A kept atom moves down at once; the atoms still
  // to come lie at i and above, where no move writes.
  constexpr int ahead = 8;
  KeptAtoms::Look looks[ahead];
  for (int i = 0; i < std::min(ahead, n); ++i) kept.look(inat[i].xyz, looks[i]);
  for (int i = 0; i < n; ++i) {
    const bool dup = kept.seen(inat[i].xyz, looks[i % ahead]);
    if (i + ahead < n) kept.look(inat[i + ahead].xyz, looks[i % ahead]);
    if (dup) {
      removed = true;
      continue;
    }
    if (m != i) {
      ++moved;
      inat[m] = inat[i];
      if (withelip) elip[m] = elip[i];
      if (withvec) atvec[m] = atvec[i];
      if (withpdb) pdbat[m] = pdbat[i];
    }
    ++m;
  }
  bc.natom = m;
  lastwork = kept.compared() + moved;
  if (removed) msgbox("Duplicate atoms (multiple occupancies?) are being removed");
}

long long remdupwork() { return lastwork; }
