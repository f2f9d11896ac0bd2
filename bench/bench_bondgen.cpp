// Input bonds from radii for 10^3 to 10^6 input atoms of 100 types: the type list is built
// in one pass over the atoms, so the time per atom must stay flat.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "input/bondgen.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

void BM_bondgen2(benchmark::State& state) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  const int n = static_cast<int>(state.range(0));
  bc.natom = 0;
  require(nalinat(n), "nalinat");
  for (int i = 0; i < n; ++i) {
    _inat& a = inat[bc.natom++];
    a = _inat{};
    a.type = 1 + i % 100;
    a.radius = 1.0;
    std::snprintf(a.label, sizeof a.label, "X%d", a.type);
  }
  GenbondOptions o;
  o.radsrc = 1;
  for (auto _ : state) {
    if (!genbondsok(o, false)) state.SkipWithError("bondgen2 failed");
    benchmark::DoNotOptimize(bc.nbond);
  }
  if (bc.nbond != 100 * 101 / 2) state.SkipWithError("not one record per pair of types");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_bondgen2)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
