// The "For univ. max." values of the Scaling dialog: three scale fits from one measurement of
// the extent, so the time must grow linearly with the number of generated atoms.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/matrix.h"
#include "core/records.h"
#include "view/scaling.h"

namespace {

void BM_UniversalMaximum(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  wxgen.scalemode = 1;
  wxgen.autocentre = 1;
  wxgen.rescale = 1;
  rdiag(wxgen.rottot);
  if (!benchmodel::scatteredscene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  double values[3];
  for (auto _ : state) {
    universalmaximum(values);
    benchmark::DoNotOptimize(values);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_UniversalMaximum)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
