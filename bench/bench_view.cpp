// One drag step of the 2-D view over many generated atoms: turn the scene, fit the scale and
// rebuild the depth order. The sort dominates, so the time must grow as n log n.
#include <benchmark/benchmark.h>


#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/depthsort.h"
#include "render2d/scalefit.h"
#include "settings/defaults.h"

namespace {

void BM_OrientSortScale(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  wxgen.scalemode = 1;
  wxgen.autocentre = 1;
  rdiag(wxgen.rottot);
  if (!benchmodel::scatteredscene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  bc.newextent = 1;
  double scale = 1;
  for (auto _ : state) {
    rdiag(wxgen.rotinc);
    wxgen.wvec[0] = 0, wxgen.wvec[1] = 0, wxgen.wvec[2] = 1;
    rotmat(2.0);  // one drag step
    rotate();
    maxscale(400, 300, scale);
    sortht(bc.nsort);
    benchmark::DoNotOptimize(sortlist().data());
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * 2 * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_OrientSortScale)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)  // up to 131072 atoms (and as many bonds)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
