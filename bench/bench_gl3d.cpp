// Frames of the OpenGL scene off the screen, 800 x 600, for 10^3 to 10^5 bonded atoms at the
// default subdivisions: the time per atom should stay flat, and 10^4 atoms should draw at 30
// frames a second. The skeletal frames of 10^3 to 10^5 bonds: the time per bond flat. Frames
// of 10^3 to 10^4 labelled atoms: no font is loaded or compiled after the first frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "render3d/frame.h"
#include "render3d/glfonts.h"
#include "render3d/offscreen.h"

namespace {

// A font source of fixed metrics that counts what it is asked: glyphs of one clear pixel.
class CountingFonts : public GlFontSource {
 public:
  long loads = 0, compiles = 0;
  unsigned load(const std::string&) override { return static_cast<unsigned>(++loads); }
  int width(unsigned, const char*, int count) override { return 6 * count; }
  bool compile(unsigned, unsigned base) override {
    ++compiles;
    const GLubyte clear = 0;
    for (unsigned c = 0; c < 256; ++c) {
      glNewList(base + c, GL_COMPILE);
      glBitmap(1, 1, 0, 0, 6, 0, &clear);
      glEndList();
    }
    return true;
  }
};

// Frames of n grid atoms in the model mode `mode`; returns the bonds drawn per frame.
int frames(benchmark::State& state, int n, int mode, const std::function<void()>& also = nullptr) {
  benchmodel::freshstart();
  if (!benchmodel::gridscene(n, 0.4, 0.1)) {
    state.SkipWithError("no scene");
    return 0;
  }
  OffscreenGL gl(800, 600);
  if (!gl.ok()) {
    state.SkipWithError("no OSMesa context");
    return 0;
  }
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.devdpi = 72;
  bc.newextent = 1;
  bc.dispmode = mode;
  if (also) also();
  auto frame = [] {
    setup3d(400, 300);
    ComDraw3d(0, 400, 300, 0, 600, 1);
    glFinish();
    cleanup3d();
  };
  // The first frame compiles llvmpipe's shaders, the sphere list and the fonts.
  frame();
  if (also) also();
  for (auto _ : state) frame();
  const int bonds = bc.ngnbond;
  delallpt();
  return bonds;
}

void Gl3dFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  frames(state, n, ModelMode::standard);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Gl3dFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Items are bonds; a grid atom has about three.
void SkeletalFrame(benchmark::State& state) {
  const int bonds = frames(state, static_cast<int>(state.range(0)) / 3 + 1, ModelMode::skeletal);
  state.SetItemsProcessed(state.iterations() * bonds);
}
BENCHMARK(SkeletalFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Atom labels on every atom; the fonts counted after the first frame must stay 0.
void LabelledFrame(benchmark::State& state) {
  CountingFonts fonts;
  setglfontsource(&fonts);
  long loads = 0, compiles = 0;
  bool first = true;
  const int n = static_cast<int>(state.range(0));
  frames(state, n, ModelMode::standard, [&] {
    if (first) {
      atmlet.show = 1;
      atmlet.size = 10;
      first = false;
    } else {
      loads = fonts.loads;
      compiles = fonts.compiles;
    }
  });
  setglfontsource(nullptr);
  state.counters["loads after frame 1"] = static_cast<double>(fonts.loads - loads);
  state.counters["compiles after frame 1"] = static_cast<double>(fonts.compiles - compiles);
  if (fonts.loads != loads || fonts.compiles != compiles) state.SkipWithError("fonts made again after frame 1");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(LabelledFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
