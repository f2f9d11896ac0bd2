// One 2-D picture of many bonded thermal ellipsoids. After each ellipsoid its bonds are drawn
// again over it from the atom's own bond list, so the time per atom must stay flat as the
// structure grows. The device only counts its calls: a recording of millions of calls would
// time the memory of the recording, not the drawing.
#include <benchmark/benchmark.h>

#include <random>

#include "core/arrays.h"
#include "core/records.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"
#include "render2d/pending.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "render2d/thermalaxes.h"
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
  void clear(unsigned) override { ++calls; }
};

// n atoms on a jittered cubic grid of 1.5 Angstrom, anisotropic U, bonded to their grid
// neighbours along +x, +y, +z by bonds of radius 0.1; a cell of unit edges.
bool makescene(int n) {
  freegnatom();
  freegnxyz();
  freegnbond();
  freeinbo();
  bc.nbondmax = 0;
  int side = 1;
  while (side * side * side < n) ++side;
  if (!nalinat(1) || !nalelip(1) || !nalgnatom(n) || !nalgnbond(3 * n) || !ialinbo(1)) return false;
  bc.natom = 1;
  bc.hastfac = 1;
  inat[0] = _inat{};
  inat[0].radius = 0.4;
  inat[0].fillcol = 0x3060c0;
  elip[0] = _elip{};
  const double u[6] = {0.01, 0.02, 0.03, 0.002, 0.001, 0.003};
  for (int k = 0; k < 6; ++k) elip[0].coef[k] = u[k];
  elip[0].tftype = 8;
  inbo[0] = _inbo{};
  inbo[0].radius = 0.1;
  bc.nbond = 1;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) bc.xtocart[i][j] = bc.carttox[i][j] = bc.metric[i][j] = i == j ? 1 : 0;
  bc.nsymmat = 1;
  smat[0] = _smat{};
  for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  int nb = 0;
  for (int i = 0; i < n; ++i) {
    int gx = i % side, gy = i / side % side, gz = i / (side * side);
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1;
    gnatom[i].symop = 1;
    gnatom[i].plotcode = 1;
    const int g[3] = {gx, gy, gz};
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = 1.5 * (g[k] - side / 2) + jitter(rng);
    const int step[3] = {1, side, side * side};
    for (int k = 0; k < 3; ++k)
      if (g[k] + 1 < side && i + step[k] < n) {
        gnbond[nb] = _gnbond{};
        gnbond[nb].at1 = i + 1;
        gnbond[nb].at2 = i + step[k] + 1;
        gnbond[nb].spec = 1;
        gnbond[nb].length = 1.5;
        ++nb;
      }
  }
  bc.ngnatom = n;
  bc.ngnbond = nb;
  bc.bondovflag = 1;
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
    pendingcalls().clear();  // the labels still only note their calls
    draw();
    benchmark::DoNotOptimize(target.calls);
  }
  wxgen.curdc = nullptr;
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_DrawEllipsoids)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
