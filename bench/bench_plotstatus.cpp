// Hiding and restoring a sequence of generated atoms, then recording the hidden ones and
// recalculating: the time per generated atom must stay flat from 10^4 to 10^6 atoms.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/benchmodel.h"
#include "calc/atomin.h"
#include "core/matrix.h"
#include "core/uimessages.h"
#include "display/plotstatus.h"

namespace {

// Rock salt in n x n x n cells: 8 n^3 generated atoms.
void naclcells(int n) {
  benchmodel::freshstart();
  benchmodel::cubiccell(5.64);
  rdiag(bc.xtocart);
  rdiag(bc.carttox);
  for (int i = 0; i < 3; ++i) {
    bc.xtocart[i][i] = 5.64;
    bc.carttox[i][i] = 1.0 / 5.64;
  }
  static const char* ops[] = {"x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", "z,x,y", "z,-x,-y", "-z,-x,y", "-z,x,-y",
                              "y,z,x", "-y,z,-x", "y,-z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "y,-x,z", "-y,x,z",
                              "x,z,-y", "-x,z,y", "-x,-z,-y", "x,-z,y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"};
  benchmodel::symmetry(5, 0, ops, 24);
  benchmodel::addatom(1, 0, 0, 0);
  benchmodel::addatom(2, 0.5, 0.5, 0.5);
  bc.bndoption = 5;
  for (int j = 0; j < 3; ++j) {
    bc.celllim[0][j] = 0;
    bc.celllim[1][j] = n - 1;
  }
  atomin();
}

}  // namespace

static void BM_HideRestoreRecalculate(benchmark::State& state) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  ScopedScriptedUi ui;  // every question answered OK
  naclcells(static_cast<int>(state.range(0)));
  const int n = bc.ngnatom;
  for (auto _ : state) {
    // Hide all but the first tenth, bring back the second half, then recalculate.
    if (!applyplotstat({n / 10 + 1, n, 3, 0}) || !applyplotstat({n / 2, n, 2, 0})) state.SkipWithError("refused");
    nonplotlist();
    atomin();
    ui.clear();
  }
  state.counters["atoms"] = n;
  state.counters["hidden"] = bc.nxad;
  state.counters["per_atom"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// 8 n^3 atoms: about 10^4, 10^5 and 10^6.
BENCHMARK(BM_HideRestoreRecalculate)->Arg(11)->Arg(23)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_RestoreAll(benchmark::State& state) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  ScopedScriptedUi ui;
  naclcells(static_cast<int>(state.range(0)));
  const int n = bc.ngnatom;
  for (auto _ : state) {
    if (!applyplotstat({1, n, 3, 0})) state.SkipWithError("refused");
    nonplotlist();
    restoreatoms();
    ui.clear();
  }
  state.counters["atoms"] = n;
  state.counters["per_atom"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RestoreAll)->Arg(11)->Arg(23)->Arg(50)->Unit(benchmark::kMillisecond);
