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

bool near(const double* a, const double* b, double tol) {
  return std::fabs(a[0] - b[0]) < tol && std::fabs(a[1] - b[1]) < tol && std::fabs(a[2] - b[2]) < tol;
}

// The kept atoms by cell, in a table of chains indexed by a hash of the cell: cells that share
// a chain only cost comparisons. The table has twice as many chains as atoms come, so it never
// grows, and the chains an atom needs are known (and read from memory) a few atoms ahead. A
// chain's last kept atom stands in the table itself, so that the one read of the table brings
// what most looks compare with: few chains hold more than one atom.
// Cell numbers stay within 2^40 of the origin, where a double rounds a position by less than
// a hair of a cell; a position beyond (a coordinate huge for the tolerance, an infinity) is put
// in the last cell, and the neighbour looked at is the one inside.
class KeptAtoms {
 public:
  // The chains of a position: its own cell's first, then those within a tolerance.
  struct Look {
    std::uint32_t chain[8];
    int chains = 0;  // 0 for a position that is not a number: near nothing
  };

  KeptAtoms(double tol, int atoms) : tol_(tol), scale_(1.0 / (cellwidth * tol)) {
    std::size_t size = 1024;
    while (size < 2 * static_cast<std::size_t>(atoms)) size *= 2;
    heads_.assign(size, Node{{0, 0, 0}, EMPTY});
    kept_.reserve(static_cast<std::size_t>(atoms) / 4);
  }

  void look(const double* x, Look& l) const {
    std::int64_t cell[3];
    int step[3];
    l.chains = 0;
    for (int k = 0; k < 3; ++k) {
      if (std::isnan(x[k])) return;
      const double u = x[k] * scale_;
      if (!(std::fabs(u) < edge)) {
        cell[k] = static_cast<std::int64_t>(u > 0 ? edge : -edge);
        step[k] = u > 0 ? -1 : 1;
        continue;
      }
      const std::int64_t f = floorwithin(u);
      const double in = u - static_cast<double>(f);
      cell[k] = f;
      step[k] = in < reach ? -1 : 1.0 - in < reach ? 1 : 0;
    }
    const std::uint64_t mask = heads_.size() - 1;
    for (int da = 0; da <= (step[0] != 0); ++da)
      for (int db = 0; db <= (step[1] != 0); ++db)
        for (int dc = 0; dc <= (step[2] != 0); ++dc) {
          const std::uint32_t c = static_cast<std::uint32_t>(
              hash(cell[0] + da * step[0], cell[1] + db * step[1], cell[2] + dc * step[2]) & mask);
          l.chain[l.chains++] = c;
          __builtin_prefetch(&heads_[c]);
        }
  }

  // Whether position x, looked at as `l`, lies within the tolerance of a kept atom; when not,
  // it is kept.
  bool seen(const double* x, const Look& l) {
    if (l.chains == 0) return false;
    for (int c = 0; c < l.chains; ++c) {
      const Node& head = heads_[l.chain[c]];
      if (head.before == EMPTY) continue;
      if (near(x, head.xyz, tol_)) return true;
      for (int j = head.before; j >= 0;) {
        const Node& a = kept_[static_cast<std::size_t>(j)];
        if (near(x, a.xyz, tol_)) return true;
        j = a.before;
      }
    }
    // The atom kept before in the chain moves out of the table.
    Node& head = heads_[l.chain[0]];
    int before = NONE;
    if (head.before != EMPTY) {
      kept_.push_back(head);
      before = static_cast<int>(kept_.size() - 1);
    }
    head = {{x[0], x[1], x[2]}, before};
    return false;
  }

 private:
  static constexpr double cellwidth = 8;                   // tolerances to a cell
  static constexpr double reach = 1.0 / cellwidth + 1e-3;  // a tolerance, in cells, and the hair
  static constexpr double edge = 1099511627776.0;          // 2^40 cells from the origin

  static std::uint64_t hash(std::int64_t a, std::int64_t b, std::int64_t c) {
    std::uint64_t h = static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 31)) + static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (h >> 29)) + static_cast<std::uint64_t>(c) * 0x165667B19E3779F9ull;
    return h ^ (h >> 32);
  }

  // A kept atom, its position copied so that a search does not walk the atom records.
  struct Node {
    double xyz[3];
    int before;  // the atom kept before it in its chain, NONE; EMPTY for a chain of none
  };
  static constexpr int NONE = -1, EMPTY = -2;
  double tol_, scale_;
  std::vector<Node> heads_;  // per chain, the last atom kept in it
  std::vector<Node> kept_;   // the atoms kept before the last of their chains
};

}  // namespace

void remdup() {
  const double tol = wxgen.tol;
  const int n = inat ? bc.natom : 0;
  if (n < 2 || !(tol > 0.0)) return;

  KeptAtoms kept(tol, n);
  const bool withelip = bc.hastfac && elip;
  const bool withvec = bc.hasvectors && atvec;
  const bool withpdb = pdb.present && pdbat;
  bool removed = false;
  int m = 0;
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
      inat[m] = inat[i];
      if (withelip) elip[m] = elip[i];
      if (withvec) atvec[m] = atvec[i];
      if (withpdb) pdbat[m] = pdbat[i];
    }
    ++m;
  }
  bc.natom = m;
  if (removed) msgbox("Duplicate atoms (multiple occupancies?) are being removed");
}
