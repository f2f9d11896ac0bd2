// One 2-D picture of many atoms with cylinder bonds on the recording device: the scene walk
// with its outline cutting. The overlap scan walks each atom's own bonds, so the time per
// atom must stay flat as the structure grows.
#include <benchmark/benchmark.h>

#include <random>

#include "core/arrays.h"
#include "core/records.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"
#include "render2d/pending.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "settings/defaults.h"

namespace {

// n atoms of radius 0.4 on a jittered cubic grid of 1.5 Angstrom, bonded to their grid
// neighbours along +x, +y, +z by bonds of radius 0.15.
bool makescene(int n) {
  freegnatom();
  freegnxyz();
  freegnbond();
  freeinbo();
  bc.nbondmax = 0;
  int side = 1;
  while (side * side * side < n) ++side;
  if (!nalinat(1) || !nalgnatom(n) || !nalgnbond(3 * n) || !ialinbo(1)) return false;
  bc.natom = 1;
  inat[0] = _inat{};
  inat[0].radius = 0.4;
  inat[0].fillcol = 0x3060c0;
  inbo[0] = _inbo{};
  inbo[0].radius = 0.15;
  bc.nbond = 1;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  int nb = 0;
  for (int i = 0; i < n; ++i) {
    int gx = i % side, gy = i / side % side, gz = i / (side * side);
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1;
    gnatom[i].plotcode = 1;
    const int g[3] = {gx, gy, gz};
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = 1.5 * (g[k] - side / 2) + jitter(rng);
    const int step[3] = {1, side, side * side};
    for (int k = 0; k < 3; ++k)
      if (g[k] + 1 < side && i + step[k] < n) {
        gnbond[nb] = _gnbond{};
        gnbond[nb].at1 = i + 1;
        gnbond[nb].at2 = i + step[k] + 1;
        gnbond[nb].spec = 1;
        gnbond[nb].length = 1.5;
        ++nb;
      }
  }
  bc.ngnatom = n;
  bc.ngnbond = nb;
  bc.bondovflag = 1;
  return true;
}

void BM_DrawScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  RecordTarget target;
  wxgen.curdc = &target;
  wxgen.xcen = wxgen.ycen = 500;
  wxgen.scrscale = 20;
  if (!makescene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  inishd();
  bc.resort = 1;
  sortht(bc.nsort);
  for (auto _ : state) {
    target.calls.clear();
    pendingcalls().clear();  // the entries still pending only note their calls
    draw();
    benchmark::DoNotOptimize(target.calls.data());
  }
  wxgen.curdc = nullptr;
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_DrawScene)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
