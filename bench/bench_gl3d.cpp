// Frames of the OpenGL scene off the screen, 800 x 600, for 10^3 to 10^5 bonded atoms at the
// default subdivisions: the time per atom should stay flat, and 10^4 atoms should draw at 30
// frames a second. The skeletal frames of 10^3 to 10^5 bonds: the time per bond flat.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"

namespace {

// Frames of n grid atoms in the model mode `mode`; returns the bonds drawn per frame.
int frames(benchmark::State& state, int n, int mode) {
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
  auto frame = [] {
    setup3d(400, 300);
    ComDraw3d(0, 400, 300, 0, 600, 1);
    glFinish();
    cleanup3d();
  };
  // The first frame compiles llvmpipe's shaders and the sphere list.
  frame();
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

}  // namespace
