// The pen plot's hidden-line drawing of a crystal slab: 10^2 to 2 x 10^4 atoms in two layers,
// each bonded to its neighbours, every outline cut by what lies in front. With the grid of
// items in front the time per atom must stay about flat; the walk over every later item (the
// second benchmark, to 2000 atoms) grows with the square of the atoms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/drawsetup.h"
#include "bench/countingsink.h"
#include "core/records.h"
#include "output/pendraw.h"
#include "output/penreach.h"
#include "output/penwork.h"
#include "render2d/depthsort.h"
#include "render2d/sinks.h"

namespace {

// Two square layers of atoms 2 Angstrom apart, the back one shifted so that its outlines show
// between the front ones; bonds along y and z in each layer and across the layers.
bool slab(int n) {
  benchmodel::freshstart();
  const int side = std::max(2, static_cast<int>(std::lround(std::sqrt(n / 2.0))));
  const int atoms = 2 * side * side;
  if (!nalinat(2) || !nalgnatom(atoms) || !nalgnbond(3 * atoms) || !ialinbo(2)) return false;
  bc.natom = 2;
  inat[0] = _inat{};
  inat[0].radius = 0.6;
  inat[1] = _inat{};
  inat[1].radius = 0.45;
  bc.nbond = 1;
  inbo[0] = _inbo{};
  inbo[0].radius = 0.12;
  auto at = [side](int layer, int i, int j) { return layer * side * side + i * side + j; };
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j) {
        const int a = at(layer, i, j);
        gnatom[a] = _gnatom{};
        gnatom[a].inatno = 1 + (i + j + layer) % 2;
        gnatom[a].plotcode = PlotCode::sphere;
        bc.gnxyz[a][0] = -2.0 * layer;
        bc.gnxyz[a][1] = 2.0 * j + 0.9 * layer;
        bc.gnxyz[a][2] = 2.0 * i + 0.7 * layer;
      }
  int b = 0;
  auto bond = [&b](int p, int q) {
    gnbond[b] = _gnbond{};
    gnbond[b].at1 = p + 1;
    gnbond[b].at2 = q + 1;
    gnbond[b].spec = 1;
    const double* u = bc.gnxyz[p];
    const double* v = bc.gnxyz[q];
    gnbond[b].length = std::sqrt((u[0] - v[0]) * (u[0] - v[0]) + (u[1] - v[1]) * (u[1] - v[1]) + (u[2] - v[2]) * (u[2] - v[2]));
    ++b;
  };
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j) {
        if (j + 1 < side) bond(at(layer, i, j), at(layer, i, j + 1));
        if (i + 1 < side) bond(at(layer, i, j), at(layer, i + 1, j));
        if (layer == 0) bond(at(0, i, j), at(1, i, j));
      }
  bc.ngnatom = atoms;
  bc.ngnbond = b;
  wxgen.penscale = 20;
  bc.plotseg[0] = 5182;
  bc.plotseg[1] = 3981;
  bc.plotclip[0] = bc.plotclip[2] = -1e9;
  bc.plotclip[1] = bc.plotclip[3] = 1e9;
  wxgen.ppborder = 0.05;
  bc.crysatoms = 1;
  wxgen.penchange = 0;
  wxgen.calcerr = 0;
  setrad();
  sortht(bc.nsort);
  return bc.nsort > 0;
}

void run(benchmark::State& state, bool grid) {
  if (!slab(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no scene");
    return;
  }
  usepenreach(grid);
  std::size_t lines = 0;
  for (auto _ : state) {
    CountingSink sink;
    setplotsink(&sink);
    pendraw();
    setplotsink(nullptr);
    lines = sink.lines;
    benchmark::DoNotOptimize(lines);
  }
  usepenreach(true);
  hlforget();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * bc.ngnatom);
  state.counters["atoms"] = bc.ngnatom;
  state.counters["lines"] = static_cast<double>(lines);
}

}  // namespace

static void BM_PenDrawSlab(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_PenDrawSlab)->RangeMultiplier(10)->Range(100, 20000)->Unit(benchmark::kMillisecond);

static void BM_PenDrawSlabEveryItem(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_PenDrawSlabEveryItem)->RangeMultiplier(4)->Range(100, 2000)->Unit(benchmark::kMillisecond);
