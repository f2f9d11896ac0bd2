// Frames of the OpenGL scene off the screen, 800 x 600, for 10^3 to 10^5 bonded atoms at the
// default subdivisions: the time per atom should stay flat. Gl3dFrameGlu draws the same
// frames with gluSphere and gluCylinder themselves, the reference of the picture; its counter
// "differing" counts the pixels whose components differ from the frame of Gl3dFrame by more
// than 2 %. With ORVEX_GL3D_PICTURES set to a folder, both frames are written there as PPM
// files for ImageMagick's compare. The skeletal frames of 10^3 to 10^5 bonds: the time per
// bond flat. llvmpipe's threads: LP_NUM_THREADS.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"
#include "render3d/quadrics.h"

namespace {

constexpr int width = 800, height = 600;

// The grid scene of n atoms in model mode `mode`; false when it cannot be made.
bool scene(int n, int mode) {
  benchmodel::freshstart();
  if (!benchmodel::gridscene(n, 0.4, 0.1)) return false;
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.devdpi = 72;
  bc.newextent = 1;
  bc.dispmode = mode;
  return true;
}

void frame() {
  setup3d(width / 2, height / 2);
  ComDraw3d(0, width / 2, height / 2, 0, height, 1);
  glFinish();
  cleanup3d();
}

std::vector<unsigned char> picture(const OffscreenGL& gl) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  if (!gl.readrgb(rgb.data())) rgb.clear();
  return rgb;
}

void writeppm(const std::vector<unsigned char>& rgb, const std::string& name) {
  const char* folder = std::getenv("ORVEX_GL3D_PICTURES");
  if (!folder || rgb.empty()) return;
  const std::string path = std::string(folder) + "/" + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fprintf(f, "P6 %d %d 255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
  }
}

// Timed frames of n atoms, the quadrics from GLU or not; returns the bonds of a frame and
// leaves the last frame's picture in `last`.
int frames(benchmark::State& state, int n, int mode, bool glu, std::vector<unsigned char>& last) {
  if (!scene(n, mode)) {
    state.SkipWithError("no scene");
    return 0;
  }
  OffscreenGL gl(width, height);
  if (!gl.ok()) {
    state.SkipWithError("no OSMesa context");
    return 0;
  }
  quadricsfromglu(glu);
  // The first frame compiles llvmpipe's shaders.
  frame();
  for (auto _ : state) frame();
  last = picture(gl);
  quadricsfromglu(false);
  const int bonds = bc.ngnbond;
  delallpt();
  return bonds;
}

void Gl3dFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<unsigned char> rgb;
  frames(state, n, ModelMode::standard, false, rgb);
  writeppm(rgb, "gl3d-" + std::to_string(n) + ".ppm");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Gl3dFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Gl3dFrameGlu(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<unsigned char> glu;
  frames(state, n, ModelMode::standard, true, glu);
  state.SetItemsProcessed(state.iterations() * n);
  writeppm(glu, "gl3d-" + std::to_string(n) + "-glu.ppm");
  // One frame of our own to hold against it.
  if (glu.empty() || !scene(n, ModelMode::standard)) return;
  std::vector<unsigned char> ours;
  {
    OffscreenGL gl(width, height);
    if (!gl.ok()) return;
    frame();
    ours = picture(gl);
  }
  delallpt();
  if (ours.size() != glu.size()) return;
  int differing = 0;
  for (size_t i = 0; i < glu.size(); i += 3) {
    bool same = true;
    for (int k = 0; k < 3; ++k) same = same && std::abs(glu[i + k] - ours[i + k]) <= 5;
    differing += same ? 0 : 1;
  }
  state.counters["differing"] = differing;
}
BENCHMARK(Gl3dFrameGlu)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Items are bonds; a grid atom has about three.
void SkeletalFrame(benchmark::State& state) {
  std::vector<unsigned char> rgb;
  const int bonds = frames(state, static_cast<int>(state.range(0)) / 3 + 1, ModelMode::skeletal, false, rgb);
  state.SetItemsProcessed(state.iterations() * bonds);
}
BENCHMARK(SkeletalFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
