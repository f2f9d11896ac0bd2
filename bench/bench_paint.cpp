// A clean paint of the picture: the cached picture is copied to the window and the scene is
// not walked, so the time grows with the pixels and stays flat in the number of atoms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/change.h"
#include "core/records.h"
#include "gui/graxframe.h"
#include "render2d/drawtarget.h"
#include "settings/defaults.h"

namespace {

// The cached picture and the window as pixel buffers; the copy stands for the blit.
class MemorySurface : public PictureSurface {
 public:
  std::vector<unsigned> cached, shown;
  RecordTarget target;
  int width = 0, height = 0;

  bool hasbitmap() override { return !cached.empty(); }
  void hint() override {}
  DrawTarget* newbitmap(int w, int h) override {
    width = w;
    height = h;
    cached.assign(static_cast<size_t>(w) * h, wxgen.backcolor);
    shown.assign(cached.size(), 0);
    target.reset();
    return &target;
  }
  DrawTarget* window() override { return &target; }
  bool copybitmap() override {
    std::copy(cached.begin(), cached.end(), shown.begin());
    return true;
  }
  bool draw3d(int, int) override { return false; }
};

struct Size {
  int width, height;
};
const Size sizes[] = {{640, 480}, {1280, 1024}, {2560, 1600}};

void CleanPaint(benchmark::State& state) {
  initatoms();
  const Size size = sizes[state.range(0)];
  if (!benchmodel::scatteredscene(static_cast<int>(state.range(1)))) {
    state.SkipWithError("allocation failed");
    return;
  }
  wxgen.datastate = DataState::calculated;
  wxgen.drawmode = DrawMode::single2d;
  wxgen.bmcache = 1;
  MemorySurface surface;
  applychange({.views = ChangeView::picture});
  paintpicture(surface, size.width, size.height, 24);  // the one drawing; the rest are clean
  for (auto _ : state) {
    paintpicture(surface, size.width, size.height, 24);
    benchmark::DoNotOptimize(surface.shown.data());
  }
  if (wxgen.dirty) state.SkipWithError("the paint drew the scene");
  state.SetItemsProcessed(state.iterations() * size.width * size.height);
  state.counters["pixels"] = size.width * size.height;
}
BENCHMARK(CleanPaint)->ArgsProduct({{0, 1, 2}, {1000, 10000, 100000}});

}  // namespace
