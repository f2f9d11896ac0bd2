// The delete tool's inside test over many generated atoms: each atom is tested against every
// side of the closed lasso, so the time per atom must stay flat for a given number of corners.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "gui/picturemouse.h"

namespace {

// Answers Cancel, so that every round finds the same atoms and hides none.
class CancelEverything : public UiMessages {
 public:
  int ask(const std::string&, const std::string&, int) override { return MB_CANCEL; }
  void log(const std::string&) override {}
  void bell() override {}
};

// A closed regular polygon of `corners` corners about the middle of a 600 x 600 picture.
void closedlasso(int corners) {
  lasspoint.clear();
  for (int k = 0; k <= corners; ++k) {
    const double t = 2 * M_PI * (k % corners) / corners;
    lasspoint.push_back({static_cast<int>(300 + 200 * std::cos(t)), static_cast<int>(300 + 200 * std::sin(t))});
  }
  wxgen.lassocnt = corners + 1;
  wxgen.lassoopen = 3;
}

template <int corners>
void BM_FindAtoms(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  benchmodel::freshstart();
  if (!benchmodel::scatteredscene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  // The scene's 100 Angstrom fill the picture.
  wxgen.xcen = wxgen.ycen = wxgen.ycen2 = 300;
  wxgen.scrscale = 6;
  wxgen.disph = wxgen.dispv = 0;
  wxgen.perspon = 0;
  closedlasso(corners);
  CancelEverything cancel;
  setUi(&cancel);
  for (auto _ : state) {
    findatoms();
    benchmark::ClobberMemory();
  }
  setUi(nullptr);
  state.counters["inside"] = static_cast<double>(lassoinside().size());
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  lasspoint.clear();
  wxgen.lassocnt = 0;
}

}  // namespace

BENCHMARK_TEMPLATE(BM_FindAtoms, 8)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_TEMPLATE(BM_FindAtoms, 64)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
