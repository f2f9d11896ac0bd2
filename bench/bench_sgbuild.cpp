// Building the groups of all 530 settings from their Hall symbols, as every symmetry
// assignment does once: closure, completion, canonical order and the rebuilt Hall symbol.
#include <benchmark/benchmark.h>

#include "core/records.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sginfo.h"
#include "tests/support/require.h"

static void BM_BuildAllSettings(benchmark::State& state) {
  bc.symkind = 1;
  int nGroups = 0;
  while (TabSgName[nGroups].Hall != nullptr) ++nGroups;
  for (auto _ : state) {
    for (int i = 0; i < nGroups; ++i) {
      T_SgInfo sg{};
      ClrSgError();
      if (BuildSgInfo(&sg, TabSgName[i].Hall, 1, 0) != 0) {
        FreeSgInfoLists(&sg);
        state.SkipWithError(TabSgName[i].Hall);
        return;
      }
      benchmark::DoNotOptimize(sg.HallSymbol);
      FreeSgInfoLists(&sg);
    }
  }
  state.SetItemsProcessed(state.iterations() * nGroups);
  state.counters["per_group"] = benchmark::Counter(
      static_cast<double>(nGroups),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildAllSettings)->Unit(benchmark::kMillisecond);

// The largest groups: face-centred cubic, 192 operations before completion.
static void BM_BuildFm3m(benchmark::State& state) {
  bc.symkind = 1;
  for (auto _ : state) {
    T_SgInfo sg{};
    ClrSgError();
    require(BuildSgInfo(&sg, "-F 4 2 3", 1, 0) == 0, "BuildSgInfo");
    benchmark::DoNotOptimize(sg.HallSymbol);
    FreeSgInfoLists(&sg);
  }
}
BENCHMARK(BM_BuildFm3m)->Unit(benchmark::kMicrosecond);
