// Appending generated atoms one at a time: the time per atom must not grow with the count.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "core/arrays.h"

static void BM_AppendGeneratedAtoms(benchmark::State& state) {
  // Keep freed memory in the process, so that every iteration reuses the same pages and the
  // numbers show the growth itself rather than the kernel handing out fresh pages.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  const int n = static_cast<int>(state.range(0));
  bc.bndoption = 1;  // with Cartesian coordinates
  for (auto _ : state) {
    freegnatom();
    freegnxyz();
    bc.ngnatom = 0;
    for (int i = 0; i < n; ++i) {
      if (bc.ngnatom + 1 > bc.gnatommax && !ialgnatom()) {
        state.SkipWithError("growth failed");
        return;
      }
      _gnatom& g = gnatom[bc.ngnatom];
      g = _gnatom{};
      g.key = 1e9 + i;
      g.inatno = 1;
      g.plotcode = 1;
      bc.gnxyz[bc.ngnatom][0] = i;
      bc.gnxyz[bc.ngnatom][1] = 0;
      bc.gnxyz[bc.ngnatom][2] = 0;
      ++bc.ngnatom;
    }
    benchmark::DoNotOptimize(gnatom);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_atom"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  freegnatom();
  freegnxyz();
  bc.ngnatom = 0;
}
BENCHMARK(BM_AppendGeneratedAtoms)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);
