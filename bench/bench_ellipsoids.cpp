// One 2-D picture of many bonded thermal ellipsoids. After each ellipsoid its bonds are drawn
// again over it from the atom's own bond list, so the time per atom must stay flat as the
// structure grows. The device only counts its calls: a recording of millions of calls would
// time the memory of the recording, not the drawing.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/records.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "settings/defaults.h"

namespace {

class CountTarget : public DrawTarget {
 public:
  long calls = 0;
  void setPen(const DrawPen&) override { ++calls; }
  void setBrush(const DrawBrush&) override { ++calls; }
  void line(int, int, int, int) override { ++calls; }
  void polyline(const _point*, int) override { ++calls; }
  void polygon(const _point*, int) override { ++calls; }
  void ellipse(int, int, int, int) override { ++calls; }
  void rectangle(int, int, int, int) override { ++calls; }
  void setFont(const DrawFont&) override { ++calls; }
  void setTextColour(unsigned) override { ++calls; }
  void textExtent(const std::string&, int& width, int& height) override { width = height = 10; }
  void text(const std::string&, int, int) override { ++calls; }
  void upwardText(const std::string&, int, int) override { ++calls; }
  void clear(unsigned) override { ++calls; }
};

// The grid scene of the 2-D drawing benchmark with anisotropic U on its atoms, in a cell of
// unit edges, drawn as ellipsoids.
bool makescene(int n) {
  if (!benchmodel::gridscene(n, 0.4, 0.1) || !nalelip(1)) return false;
  bc.hastfac = 1;
  elip[0] = _elip{};
  const double u[6] = {0.01, 0.02, 0.03, 0.002, 0.001, 0.003};
  for (int k = 0; k < 6; ++k) elip[0].coef[k] = u[k];
  elip[0].tftype = 8;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) bc.xtocart[i][j] = bc.carttox[i][j] = bc.metric[i][j] = i == j ? 1 : 0;
  bc.nsymmat = 1;
  smat[0] = _smat{};
  for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
  bc.dispmode = ModelMode::ellipsoids;
  return true;
}

void BM_DrawEllipsoids(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  CountTarget target;
  wxgen.curdc = &target;
  wxgen.xcen = wxgen.ycen = 500;
  wxgen.scrscale = 20;
  if (!makescene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  inishd();
  ortprep();
  bc.resort = 1;
  sortht(bc.nsort);
  for (auto _ : state) {
    target.calls = 0;
    draw();
    benchmark::DoNotOptimize(target.calls);
  }
  wxgen.curdc = nullptr;
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_DrawEllipsoids)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
