// The apply of global atom properties: eight properties, with temperature factors, vectors and
// "Randomize atoms", on 10^4 to 10^6 atoms. The time per atom must stay flat.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "input/globalprops.h"

namespace {

// n atoms with temperature-factor and vector records (and their templates after the last).
void atoms(int n) {
  benchmodel::freshstart();
  require(nalinat(n + 1), "nalinat");
  require(nalelip(n + 1), "nalelip");
  require(nalatvec(n + 1), "nalatvec");
  bc.hastfac = 1;
  bc.natom = n;
  for (int i = 0; i < n; ++i) {
    inat[i] = _inat{};
    inat[i].type = 8 + i % 3;
    inat[i].radius = 1.0;
  }
}

// Answers every question with its default, OK.
ScriptedUi quiet;

void BM_applyglobal(benchmark::State& state) {
  setUi(&quiet);
  const int n = static_cast<int>(state.range(0));
  atoms(n);
  GlobalFields f = globalfieldsopen();
  f.option = GlobalOption::allatoms;
  f.random = true;
  f.fraction = 0.5;
  for (int k : {AtomChange::type, AtomChange::radius, AtomChange::rimcolour, AtomChange::fillpattern,
                AtomChange::tempfactors, AtomChange::vector, AtomChange::label, AtomChange::linewidth})
    f.atflags[k] = true;
  f.newtype = 9;
  f.radmode = 1;
  f.radfac = 1.0;
  f.label = "O1";
  f.coef[0] = 0.01;
  f.veclen = 1.0;
  for (auto _ : state) {
    applyglobal(f);
    benchmark::DoNotOptimize(inat[n - 1].type);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_applyglobal)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
