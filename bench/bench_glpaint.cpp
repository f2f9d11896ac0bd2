// The paints of the OpenGL canvas, off-screen through OSMesa: a dirty paint renders and
// reads the frame back into the cached picture, a clean paint draws the cached picture
// again without rendering. Both should grow with the pixels only.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "gui/wx/glpicture.h"
#include "render3d/offscreen.h"

namespace {

struct Size {
  int width, height;
};
const Size sizes[] = {{640, 480}, {1280, 1024}, {1920, 1200}, {2560, 1600}};

// A frame of the test scene: the background and one quarter in another colour.
void renderscene(Size s) {
  glViewport(0, 0, s.width, s.height);
  glClearColor(0.67f, 0.67f, 0.67f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, s.height / 2, s.width / 2, s.height / 2);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glFinish();
}

void GlDirtyPaint(benchmark::State& state) {
  const Size s = sizes[state.range(0)];
  OffscreenGL screen(s.width, s.height);
  if (!screen.ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  std::vector<unsigned char> picture(static_cast<size_t>(s.width) * s.height * 3);
  for (auto _ : state) {
    renderscene(s);
    if (!readglpicture(s.width, s.height, picture.data())) {
      state.SkipWithError("glReadPixels failed");
      return;
    }
    benchmark::DoNotOptimize(picture.data());
  }
  state.SetItemsProcessed(state.iterations() * s.width * s.height);
}
BENCHMARK(GlDirtyPaint)->DenseRange(0, 3);

void GlCleanPaint(benchmark::State& state) {
  const Size s = sizes[state.range(0)];
  OffscreenGL screen(s.width, s.height);
  if (!screen.ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  std::vector<unsigned char> picture(static_cast<size_t>(s.width) * s.height * 3);
  renderscene(s);
  if (!readglpicture(s.width, s.height, picture.data())) {
    state.SkipWithError("glReadPixels failed");
    return;
  }
  for (auto _ : state) {
    if (!drawglpicture(s.width, s.height, picture.data(), s.width, s.height)) {
      state.SkipWithError("glDrawPixels failed");
      return;
    }
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * s.width * s.height);
}
BENCHMARK(GlCleanPaint)->DenseRange(0, 3);

}  // namespace
