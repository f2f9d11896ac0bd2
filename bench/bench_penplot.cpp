// The plotter command stream: 10^4 to 10^6 dashed back edges through cmxplt, each line
// formatted and counted; the time per plotted line must stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "bench/countingsink.h"
#include "core/records.h"
#include "output/penplotstream.h"
#include "render2d/sinks.h"

static void BM_DashedSegments(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bc.cirsegon = 1;
  bc.backedges = 1;
  bc.plotscale = 204.2;  // 0.2 inch at 1021 units per inch
  bc.plotclip[0] = -5182;
  bc.plotclip[1] = 5182;
  bc.plotclip[2] = -3981;
  bc.plotclip[3] = 3981;
  bc.plotseg[0] = 5182;
  bc.plotseg[1] = 3981;
  wxgen.penscale = 100;
  wxgen.dashratio = 0.5;
  wxgen.tol = 0.0005;
  wxgen.upright = 0;
  wxgen.calcerr = 0;
  std::snprintf(wxgen.ppup, sizeof wxgen.ppup, "PU");
  std::snprintf(wxgen.ppdown, sizeof wxgen.ppdown, "PD");
  std::snprintf(wxgen.ppterm, sizeof wxgen.ppterm, ";");
  std::size_t lines = 0;
  for (auto _ : state) {
    CountingSink sink;
    setplotsink(&sink);
    // Segments of about 10 dashes each, some reaching beyond the window.
    for (int i = 0; i < n; ++i) {
      const double y = -45 + (i % 900) * 0.1;
      cmxplt(-55 + (i % 7), y, -35 + (i % 11) + 0.3 * (i % 13), y + 1, 1);
    }
    setplotsink(nullptr);
    lines = sink.lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lines));
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DashedSegments)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
