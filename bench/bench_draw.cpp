// One 2-D picture of many atoms with cylinder bonds on the recording device: the scene walk
// with its outline cutting. The overlap scan walks each atom's own bonds, so the time per
// atom must stay flat as the structure grows.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/records.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "settings/defaults.h"

namespace {

void BM_DrawScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  RecordTarget target;
  wxgen.curdc = &target;
  wxgen.xcen = wxgen.ycen = 500;
  wxgen.scrscale = 20;
  if (!benchmodel::gridscene(n, 0.4, 0.15)) {
    state.SkipWithError("allocation failed");
    return;
  }
  inishd();
  bc.resort = 1;
  sortht(bc.nsort);
  for (auto _ : state) {
    target.calls.clear();
    draw();
    benchmark::DoNotOptimize(target.calls.data());
  }
  wxgen.curdc = nullptr;
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_DrawScene)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
