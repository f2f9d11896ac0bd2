// Added hydrogens on zig-zag chains of 10^3 to 10^5 carbons: the neighbours come from a cell
// grid and the hydrogens are inserted in one pass, so the time per atom must stay flat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "input/addhydrogen.h"
#include "settings/defaults.h"
#include "symmetry/symcon.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

// A chain of n carbons 1.54 apart at 109.5 degrees, in Angstrom on unit Cartesian axes.
void chain(int n) {
  bc.natom = 0;
  require(nalinat(n + 1), "nalinat");
  const double half = 109.5 / 2 * M_PI / 180;
  for (int i = 0; i < n; ++i) {
    _inat& a = inat[bc.natom++];
    a = _inat{};
    a.type = 6;
    a.xyz[0] = i * 1.54 * std::sin(half);
    a.xyz[1] = i % 2 ? 1.54 * std::cos(half) : 0;
    std::snprintf(a.label, sizeof a.label, "C");
  }
}

void BM_addhydrogen(benchmark::State& state) {
  static ScriptedUi quiet;
  setUi(&quiet);
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  delallpt();
  startup::resetrecords();
  initatoms();
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = 1;
    bc.cellang[i] = 90;
    bc.transoff[i] = 1;
  }
  rdiag(bc.xtocart);
  rdiag(bc.carttox);
  bc.lattice = 1;
  bc.noncentric = 1;
  std::snprintf(bc.symop[0], SYMOPLEN, "x,y,z");
  bc.nsymop = 1;
  bc.keepsymmat = 0;
  bc.bndoption = Boundary::molecule;
  bc.addhaction = HydrogenAction::add;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    chain(n);
    state.ResumeTiming();
    addhydrogen();
    benchmark::DoNotOptimize(bc.natom);
  }
  // Two hydrogens on each carbon, three on the ends.
  if (bc.natom != n + 2 * n + 2) state.SkipWithError("not 2n + 2 hydrogens");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Paths::overrideProgramDir("");
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_addhydrogen)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
