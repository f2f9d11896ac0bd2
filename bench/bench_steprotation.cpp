// Done of a step rotation dialog after 1 and after 1000 Rotate presses: the presses only
// multiply 3 x 3 matrices, Done turns every atom once. The time must grow linearly with the
// atoms and stay flat in the presses.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/matrix.h"
#include "core/records.h"
#include "view/steprotation.h"

namespace {

void BM_StepRotationDone(benchmark::State& state, int presses) {
  const int n = static_cast<int>(state.range(0));
  benchmodel::freshstart();
  wxgen.sounds = 0;
  bc.fragonly = 0;
  rdiag(wxgen.rottot);
  if (!benchmodel::scatteredscene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  for (auto _ : state) {
    steprotationopen();
    for (int k = 0; k < presses; ++k) cartrotpress(k % 3, vieweraxes, 0.25);
    steprotationdone();
    benchmark::DoNotOptimize(bc.gnxyz[n - 1][0]);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK_CAPTURE(BM_StepRotationDone, onepress, 1)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_StepRotationDone, thousandpresses, 1000)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
