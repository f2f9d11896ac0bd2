// Neighbour searches of the calculation on growing structures: the time per atom must stay
// flat. Bonds of a rock-salt block (Na-Cl 2.5 to 3.0) from 10^3 to 10^5 atoms, the
// coordination octahedra of the same blocks, and whole molecules of a unit cell of growing
// size.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "calc/atomin.h"
#include "calc/bonds.h"
#include "calc/polyhedra.h"
#include "core/matrix.h"
#include "tests/support/require.h"

namespace {

using namespace benchmodel;

// Rock salt over n x n x n cells: 8 n^3 atoms.
void naclblock(int n) { rocksaltblock(n); }

void report(benchmark::State& state) {
  state.SetComplexityN(bc.ngnatom);
  state.counters["atoms"] = bc.ngnatom;
  state.counters["per_atom"] = benchmark::Counter(
      static_cast<double>(bc.ngnatom), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

static void BM_BondsRockSalt(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  naclblock(n);
  onebondspec(1, 2, 2.5, 3.0);
  for (auto _ : state) {
    bc.ngnbond = 0;
    bondat(0);
    benchmark::DoNotOptimize(gnbond);
  }
  // Six bonds per atom, less those cut at the faces of the block.
  const long full = 6L * 8 * n * n * n / 2, faces = 3L * 4 * n * n;
  if (bc.ngnbond != full - faces) state.SkipWithError("wrong bond count");
  state.counters["bonds"] = bc.ngnbond;
  report(state);
}
BENCHMARK(BM_BondsRockSalt)->Arg(5)->Arg(11)->Arg(23)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

static void BM_OctahedraRockSalt(benchmark::State& state) {
  naclblock(static_cast<int>(state.range(0)));
  if (!inpo || bc.npolymax < 1) require(ialinpo(0), "ialinpo");
  inpo[0] = _inpo{};
  inpo[0].central = 2;
  inpo[0].ligands[0] = 1;
  inpo[0].dmax = 3.0;
  inpo[0].cn = 6;
  bc.npoly = 1;
  for (auto _ : state) {
    for (int g = 0; g < bc.ngnatom; ++g) {
      gnatom[g].plotcode = 1;
      gnatom[g].nligof = 0;
    }
    polyh();
    benchmark::DoNotOptimize(bc.gnpoly);
  }
  state.counters["polyhedra"] = bc.ngnpoly;
  report(state);
}
BENCHMARK(BM_OctahedraRockSalt)->Arg(5)->Arg(11)->Arg(23)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Whole molecules: a P1 cell holding an m x m x m grid of bent triatomic molecules.
static void BM_MoleculesUnitCell(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  freshstart();
  const double spacing = 4.0;
  cubiccell(spacing * m);
  static const char* ops[1] = {"x,y,z"};
  symmetry(1, 1, ops, 1);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      for (int k = 0; k < m; ++k) {
        // O at the grid point (on the cell faces for i, j, k = 0), two H at 0.96 and 104.5 degrees.
        const double o[3] = {i * spacing, j * spacing, k * spacing};
        const double h[2][3] = {{0.96, 0, 0}, {-0.2404, 0.9294, 0}};
        const double f = 1.0 / (spacing * m);
        addatom(1, o[0] * f, o[1] * f, o[2] * f);
        for (const auto& d : h) addatom(2, (o[0] + d[0]) * f, (o[1] + d[1]) * f, (o[2] + d[2]) * f);
      }
  onebondspec(1, 2, 0.8, 1.1);
  bc.bndoption = 8;
  bc.molwhich = 1;
  for (auto _ : state) {
    atomin();
    benchmark::DoNotOptimize(gnatom);
  }
  if (bc.nmolec != m * m * m || bc.ngnbond != 2 * m * m * m) state.SkipWithError("wrong molecules");
  report(state);
}
BENCHMARK(BM_MoleculesUnitCell)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
