// One drag step of the 2-D view over many generated atoms: turn the scene, fit the scale and
// rebuild the depth order. The sort dominates, so the time must grow as n log n.
#include <benchmark/benchmark.h>

#include <random>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/depthsort.h"
#include "render2d/scalefit.h"
#include "settings/defaults.h"

namespace {

// n atoms of radius 0.5 scattered in a box, each bonded to the next.
bool makescene(int n) {
  freegnatom();
  freegnxyz();
  freegnbond();
  if (!nalinat(1) || !nalgnatom(n) || !nalgnbond(n)) return false;
  bc.natom = 1;
  inat[0] = _inat{};
  inat[0].radius = 0.5;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-50, 50);
  for (int i = 0; i < n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1;
    gnatom[i].plotcode = 1;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = coord(rng);
    gnbond[i] = _gnbond{};
    gnbond[i].at1 = i + 1;
    gnbond[i].at2 = (i + 1) % n + 1;
  }
  bc.ngnatom = n;
  bc.ngnbond = n;
  return true;
}

void BM_OrientSortScale(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  wxgen.scalemode = 1;
  wxgen.autocentre = 1;
  rdiag(wxgen.rottot);
  if (!makescene(n)) {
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
