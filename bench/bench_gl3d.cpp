// Frames of the OpenGL scene off the screen, 800 x 600, for 10^3 to 10^5 bonded atoms at the
// default subdivisions: the time per atom should stay flat, and 10^4 atoms should draw at 30
// frames a second.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"

namespace {

void Gl3dFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  benchmodel::freshstart();
  if (!benchmodel::gridscene(n, 0.4, 0.1)) {
    state.SkipWithError("no scene");
    return;
  }
  OffscreenGL gl(800, 600);
  if (!gl.ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.devdpi = 72;
  bc.newextent = 1;
  auto frame = [] {
    setup3d(400, 300);
    ComDraw3d(0, 400, 300, 0, 600, 1);
    glFinish();
    cleanup3d();
  };
  // The first frame compiles llvmpipe's shaders and the sphere list.
  frame();
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations() * n);
  delallpt();
}
BENCHMARK(Gl3dFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
