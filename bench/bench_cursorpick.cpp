// The pick of a press in the graphics window over many generated atoms: every atom is tested
// against the cursor and the few hits are kept front to back, so the time per atom must stay
// flat from 10^3 to 10^6 atoms.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "gui/picturemouse.h"

namespace {

void BM_CursorPick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  benchmodel::freshstart();
  if (!benchmodel::scatteredscene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  bc.nvecatoms = 0;
  wxgen.perspon = 0;
  wxgen.scrscale = 5;
  wxgen.xcen = wxgen.ycen2 = 300;
  // A cursor in the middle of the cloud, where the hits are densest.
  double h = 0;
  for (auto _ : state) {
    const PickList picks = pickatoms(h, 0.5);
    benchmark::DoNotOptimize(markregion(picks));
    h = h > 1 ? 0 : h + 0.1;
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_CursorPick)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
