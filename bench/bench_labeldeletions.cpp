// Bond labels switched off on rock-salt blocks of 10^3 to 10^5 bonds: "Delete All", the
// deletion lists rebuilt before a recalculation, and the recalculation that switches the
// same labels off again. The time per bond must stay flat.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/benchmodel.h"
#include "calc/atomin.h"
#include "core/uimessages.h"
#include "display/labelactions.h"
#include "tests/support/require.h"

namespace {

using namespace benchmodel;

// Rock salt over n x n x n cells with its Na-Cl bonds: about 24 n^3 bonds.
void naclbonds(int n) {
  rocksaltblock(n);
  onebondspec(1, 2, 2.5, 3.0);
  atomin();
}

void report(benchmark::State& state, int bonds) {
  state.counters["bonds"] = bonds;
  state.counters["per_bond"] = benchmark::Counter(
      static_cast<double>(bonds), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

ScriptedUi& quiet() {
  // Freed blocks stay with the program: the fresh pages of each recalculation would else be
  // timed as well (bench_atomin does the same).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  static ScriptedUi ui;  // every question answered OK
  setUi(&ui);
  return ui;
}

}  // namespace

static void BM_DeleteAllBondLabels(benchmark::State& state) {
  quiet();
  naclbonds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    quiet().clear();
    if (!deletebondlabels()) state.SkipWithError("not asked");
    benchmark::DoNotOptimize(bc.nbondel);
  }
  if (bc.nbondel != bc.ngnbond) state.SkipWithError("not every bond recorded");
  report(state, bc.ngnbond);
  setUi(nullptr);
}
BENCHMARK(BM_DeleteAllBondLabels)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

static void BM_NonplotlistAllBondsOff(benchmark::State& state) {
  quiet();
  naclbonds(static_cast<int>(state.range(0)));
  for (int i = 0; i < bc.ngnbond; ++i) gnbond[i].labeloff = 1;
  for (auto _ : state) {
    nonplotlist();
    benchmark::DoNotOptimize(bondel);
  }
  report(state, bc.ngnbond);
  setUi(nullptr);
}
BENCHMARK(BM_NonplotlistAllBondsOff)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

static void BM_RecalculationKeepsBondLabelsOff(benchmark::State& state) {
  quiet();
  naclbonds(static_cast<int>(state.range(0)));
  if (!deletebondlabels()) state.SkipWithError("not asked");
  for (auto _ : state) {
    atomin();
    benchmark::DoNotOptimize(gnbond);
  }
  int off = 0;
  for (int i = 0; i < bc.ngnbond; ++i) off += gnbond[i].labeloff != 0;
  if (off != bc.ngnbond) state.SkipWithError("a bond label came back");
  report(state, bc.ngnbond);
  setUi(nullptr);
}
BENCHMARK(BM_RecalculationKeepsBondLabelsOff)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The same recalculation with no label switched off, for comparison.
static void BM_RecalculationNoDeletions(benchmark::State& state) {
  quiet();
  naclbonds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    atomin();
    benchmark::DoNotOptimize(gnbond);
  }
  report(state, bc.ngnbond);
  setUi(nullptr);
}
BENCHMARK(BM_RecalculationNoDeletions)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
