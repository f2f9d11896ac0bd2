// Shaded two-colour cylinder bonds on a device that only counts: bands, halves, rims and end
// caps of many bonds between wire-frame atoms. Each bond is drawn on its own, so the time per
// bond must stay flat as their number grows.
#include <benchmark/benchmark.h>

#include <random>

#include "core/arrays.h"
#include "core/records.h"
#include "render2d/depthsort.h"
#include "render2d/drawtarget.h"
#include "render2d/scene.h"
#include "render2d/shading.h"
#include "settings/defaults.h"

namespace {

// Counts the drawing calls and keeps nothing, so that memory does not grow with the picture.
class CountTarget : public DrawTarget {
 public:
  long calls = 0;
  void setPen(const DrawPen&) override {}
  void setBrush(const DrawBrush&) override {}
  void line(int, int, int, int) override { ++calls; }
  void polyline(const _point*, int) override { ++calls; }
  void polygon(const _point*, int) override { ++calls; }
  void ellipse(int, int, int, int) override { ++calls; }
  void rectangle(int, int, int, int) override { ++calls; }
  void setFont(const DrawFont&) override {}
  void setTextColour(unsigned) override {}
  void textExtent(const std::string&, int& w, int& h) override { w = h = 0; }
  void text(const std::string&, int, int) override { ++calls; }
  void upwardText(const std::string&, int, int) override { ++calls; }
  void clear(unsigned) override {}
};

// n bonds of radius 0.2 and length 1.5 in random directions between wire-frame atoms of two
// input atoms, scattered over a cube that grows with n.
bool makescene(int n) {
  freegnatom();
  freegnxyz();
  freegnbond();
  freeinbo();
  bc.nbondmax = 0;
  if (!nalinat(2) || !nalgnatom(2 * n) || !nalgnbond(n) || !ialinbo(1)) return false;
  bc.natom = 2;
  for (int i = 0; i < 2; ++i) {
    inat[i] = _inat{};
    inat[i].radius = 0.4;
    inat[i].fillcol = i ? 0x3060c0 : 0xc06030;
  }
  inbo[0] = _inbo{};
  inbo[0].radius = 0.2;
  bc.nbond = 1;
  std::mt19937 rng(11);
  const double side = 2 * std::cbrt(static_cast<double>(n));
  std::uniform_real_distribution<double> where(-side / 2, side / 2), dir(-1, 1);
  for (int b = 0; b < n; ++b) {
    double d[3] = {dir(rng), dir(rng), dir(rng)};
    double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + 1e-9;
    for (int e = 0; e < 2; ++e) {
      int i = 2 * b + e;
      gnatom[i] = _gnatom{};
      gnatom[i].inatno = e + 1;
      gnatom[i].plotcode = 4;
      for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = (e ? bc.gnxyz[i - 1][k] + 1.5 * d[k] / len : where(rng));
    }
    gnbond[b] = _gnbond{};
    gnbond[b].at1 = 2 * b + 1;
    gnbond[b].at2 = 2 * b + 2;
    gnbond[b].spec = 1;
    gnbond[b].length = 1.5;
  }
  bc.ngnatom = 2 * n;
  bc.ngnbond = n;
  return true;
}

void BM_ShadedTwoColourBonds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  initatoms();
  CountTarget target;
  wxgen.curdc = &target;
  wxgen.outdevice = 0;
  wxgen.xcen = wxgen.ycen = 500;
  wxgen.scrscale = 20;
  bc.shadebonds = 1;
  bc.bondrims = 1;
  bc.bocolmode = 1;
  bc.nshadezones = 16;
  if (!makescene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  inishd();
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

BENCHMARK(BM_ShadedTwoColourBonds)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
