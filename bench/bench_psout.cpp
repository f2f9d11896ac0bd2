// The atoms of a PostScript page for NaCl-like blocks with cylinder bonds: every atom's
// outline cut by its own bonds. The cut scan walks each atom's own bond list, so the time per
// atom must stay flat as the structure grows.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "output/outputdevices.h"
#include "render2d/depthsort.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "render2d/sinks.h"
#include "settings/defaults.h"

namespace {

// Counts the bytes of the document and keeps nothing.
class CountingSink : public OutSink {
 public:
  size_t bytes = 0;
  void write(const char*, size_t length) override { bytes += length; }
  bool good() const override { return true; }
};

void BM_PsAtoms(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  installoutputdevices();
  wxgen.outdevice = OutDevice::postscript;
  wxgen.devkind = DevKind::postscript;
  wxgen.psdpi = wxgen.scaledpi = 300;
  wxgen.prscale = 60;
  wxgen.orgx = wxgen.orgy = 1500;
  wxgen.upright = 1;
  if (!benchmodel::gridscene(n, 0.5, 0.15)) {
    state.SkipWithError("allocation failed");
    return;
  }
  CountingSink sink;
  ScopedPsSink scoped(&sink);
  inishd();
  bc.resort = 1;
  sortht(bc.nsort);
  for (auto _ : state) {
    draw();
    benchmark::DoNotOptimize(sink.bytes);
  }
  wxgen.outdevice = OutDevice::screen;
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_PsAtoms)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
