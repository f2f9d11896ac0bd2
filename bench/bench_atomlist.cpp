// The buttons of the input atom list that touch every atom, on 10^4 to 10^6 atoms with
// temperature factors and vectors: Delete Range (the first tenth), Translate and the
// hexagonal-Cartesian conversion. The time per atom must stay flat.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/atomlist.h"
#include "input/hexcart.h"

namespace {

// n atoms on a hexagonal cell, with temperature-factor and vector records.
void hexatoms(int n) {
  benchmodel::freshstart();
  bc.cellabc[0] = bc.cellabc[1] = 3.0;
  bc.cellabc[2] = 5.0;
  bc.cellang[0] = bc.cellang[1] = 90.0;
  bc.cellang[2] = 120.0;
  require(nalinat(n), "nalinat");
  require(nalelip(n), "nalelip");
  require(nalatvec(n), "nalatvec");
  bc.hastfac = 1;
  bc.natom = n;
  for (int i = 0; i < n; ++i) {
    inat[i] = _inat{};
    inat[i].xyz[0] = (i % 97) / 97.0;
    inat[i].xyz[1] = (i % 89) / 89.0;
    inat[i].xyz[2] = (i % 83) / 83.0;
    atvec[i].comp[0] = 1.0;
  }
}

// Answers every question with its default, OK or Yes.
ScriptedUi quiet;

void BM_deleterange(benchmark::State& state) {
  setUi(&quiet);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    hexatoms(n);
    int from = 1, to = n / 10;
    state.ResumeTiming();
    benchmark::DoNotOptimize(deleteinputrange(from, to));
  }
  if (bc.natom != n - n / 10) state.SkipWithError("not the atoms left");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  setUi(nullptr);
}

void BM_translate(benchmark::State& state) {
  setUi(&quiet);
  hexatoms(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(translateinputatoms(0.5, 0.25, 0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  setUi(nullptr);
}

void BM_hexcart(benchmark::State& state) {
  setUi(&quiet);
  hexatoms(static_cast<int>(state.range(0)));
  int direction = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dohexcart(direction));
    direction = 1 - direction;
  }
  if (!quiet.shown.empty()) state.SkipWithError("the hexagonal cell was questioned");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_deleterange)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_translate)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hexcart)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
