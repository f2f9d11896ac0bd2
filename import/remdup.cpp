// Duplicate input atoms of an import. An atom goes when an earlier atom that stays lies closer
// than the tolerance along each axis. The pairs that close are found first, bucket by bucket
// in an order of positions (usually none); the atoms are then taken in their order with only
// those pairs to look at.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/nearpairs.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/impend.h"

namespace {

bool near(const double* a, const double* b, double tol) {
  return std::fabs(a[0] - b[0]) < tol && std::fabs(a[1] - b[1]) < tol && std::fabs(a[2] - b[2]) < tol;
}

}  // namespace

void remdup() {
  const double tol = wxgen.tol;
  const int n = inat ? bc.natom : 0;
  if (n < 2 || !(tol > 0.0)) return;

  // The close pairs, as (later atom, earlier atom).
  const int open[3] = {0, 0, 0};
  NearPairs grid(open, tol, n);
  for (int i = 0; i < n; ++i) grid.add(inat[i].xyz, i, i);
  std::vector<std::pair<int, int>> close;
  grid.pairs([&close, tol](int a, int b) {
    if (near(inat[a].xyz, inat[b].xyz, tol)) close.emplace_back(std::max(a, b), std::min(a, b));
  });
  if (close.empty()) return;
  std::sort(close.begin(), close.end());

  std::vector<char> keep(static_cast<std::size_t>(n), 1);
  for (const auto& [later, earlier] : close)
    if (keep[static_cast<std::size_t>(earlier)]) keep[static_cast<std::size_t>(later)] = 0;

  msgbox("Duplicate atoms (multiple occupancies?) are being removed");
  const bool withelip = bc.hastfac && elip;
  const bool withvec = bc.hasvectors && atvec;
  const bool withpdb = pdb.present && pdbat;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (!keep[static_cast<std::size_t>(i)]) continue;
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
