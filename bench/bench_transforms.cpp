// The transforms of the structure, 10^3 to 10^5 atoms: Generated to Input (the conversion and
// its recalculation), Locate Groups over one connected group and Remove Crystal Symmetry of a
// centric structure. The time per atom must stay flat. Freed memory stays with the allocator,
// so that an iteration measures the transform and not the system's first touch of the fresh
// pages of its copies, which costs far more on some virtual machines than on others.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <random>

#include "bench/benchmodel.h"
#include "core/paths.h"
#include "core/settingrecords.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "tests/support/tempdir.h"
#include "view/gentoinput.h"
#include "view/groups.h"
#include "view/removesymmetry.h"

namespace {

ScriptedUi quiet;

[[maybe_unused]] const bool keepfreed = [] {
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();

UiHooks answering() {
  UiHooks hooks = uihooks();
  hooks.geninput = [](int, int, int, int) { return 1; };
  return hooks;
}

void BM_gentoinput(benchmark::State& state) {
  setUi(&quiet);
  TempDir scratch;
  Paths::overrideUserDir(scratch.path());
  ScopedUiHooks hooks(answering());
  const int cells = std::max(1, static_cast<int>(std::lround(std::cbrt(state.range(0) / 8.0))));
  int atoms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    benchmodel::rocksaltblock(cells);
    atoms = bc.ngnatom;
    geninpval = {1, 1, 1, 1, 1, 0};
    state.ResumeTiming();
    if (!calcin()) state.SkipWithError("not converted");
  }
  state.SetItemsProcessed(state.iterations() * atoms);
  Paths::overrideUserDir("");
  setUi(nullptr);
}

void BM_locategroups(benchmark::State& state) {
  setUi(&quiet);
  const int n = static_cast<int>(state.range(0));
  benchmodel::freshstart();
  require(benchmodel::gridscene(n, 0.5, 0.1), "gridscene");
  for (auto _ : state) {
    state.PauseTiming();
    for (int g = 0; g < bc.ngnatom; ++g) gnatom[g].molec = 0;
    bc.nmolec = 0;
    state.ResumeTiming();
    bc.fndseedkind = 2;
    bc.fndseedgen = 1;
    int error = 0;
    fndmol(error);
    if (error || bc.nmolatoms != n) state.SkipWithError("the group is not whole");
  }
  state.SetItemsProcessed(state.iterations() * n);
  setUi(nullptr);
}

void BM_removesymmetry(benchmark::State& state) {
  setUi(&quiet);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // P-1 in a cell of ten cubic Angstrom per atom: n / 2 atoms in general positions.
    benchmodel::freshstart();
    benchmodel::cubiccell(std::cbrt(10.0 * n));
    static const char* ops[1] = {"x,y,z"};
    benchmodel::symmetry(1, 0, ops, 1);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.01, 0.49);
    for (int i = 0; i < n / 2; ++i) benchmodel::addatom(1, u(rng), u(rng), u(rng));
    bc.bndoption = 1;
    state.ResumeTiming();
    nosym();
    if (bc.natom != n / 2 * 2) state.SkipWithError("not every image");
  }
  state.SetItemsProcessed(state.iterations() * n);
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_gentoinput)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_locategroups)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_removesymmetry)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
