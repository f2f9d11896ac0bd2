// Frames of the OpenGL scene off the screen, 800 x 600, for 10^3 to 10^5 bonded atoms at the
// default subdivisions: the time per atom should stay flat, and 10^4 atoms should draw at 30
// frames a second. Gl3dFrameGlu draws the same frames with gluSphere and gluCylinder
// themselves, the reference of the picture; its counter "differing" counts the pixels whose
// components differ from the frame of Gl3dFrame by more than 2 %. With ORVEX_GL3D_PICTURES set
// to a folder, both frames are written there as PPM files for ImageMagick's compare. The
// skeletal frames of 10^3 to 10^5 bonds: the time per bond flat. Frames of 10^3 to 10^4
// labelled atoms: no font is loaded or compiled after the first frame. llvmpipe's threads:
// LP_NUM_THREADS.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "core/records.h"
#include "render3d/frame.h"
#include "render3d/glfonts.h"
#include "render3d/offscreen.h"
#include "render3d/quadrics.h"

namespace {

constexpr int framewidth = 800, frameheight = 600;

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
  setup3d(framewidth / 2, frameheight / 2);
  ComDraw3d(0, framewidth / 2, frameheight / 2, 0, frameheight, 1);
  glFinish();
  cleanup3d();
}

std::vector<unsigned char> picture(const OffscreenGL& gl) {
  std::vector<unsigned char> rgb(static_cast<size_t>(framewidth) * frameheight * 3);
  if (!gl.readrgb(rgb.data())) rgb.clear();
  return rgb;
}

void writeppm(const std::vector<unsigned char>& rgb, const std::string& name) {
  const char* folder = std::getenv("ORVEX_GL3D_PICTURES");
  if (!folder || rgb.empty()) return;
  const std::string path = std::string(folder) + "/" + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fprintf(f, "P6 %d %d 255\n", framewidth, frameheight);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
  }
}

// Timed frames of n atoms in the model mode `mode`, the quadrics from GLU or not; `also` runs
// before the first frame and after it. Returns the bonds drawn per frame and leaves the last
// frame's picture in `last`.
int frames(benchmark::State& state, int n, int mode, bool glu, std::vector<unsigned char>& last,
           const std::function<void()>& also = nullptr) {
  if (!scene(n, mode)) {
    state.SkipWithError("no scene");
    return 0;
  }
  OffscreenGL gl(framewidth, frameheight);
  if (!gl.ok()) {
    state.SkipWithError("no OSMesa context");
    return 0;
  }
  if (also) also();
  quadricsfromglu(glu);
  // The first frame compiles llvmpipe's shaders, the sphere list and the fonts.
  frame();
  if (also) also();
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
    OffscreenGL gl(framewidth, frameheight);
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

// Atom labels on every atom; the fonts counted after the first frame must stay 0.
void LabelledFrame(benchmark::State& state) {
  CountingFonts fonts;
  setglfontsource(&fonts);
  long loads = 0, compiles = 0;
  bool first = true;
  const int n = static_cast<int>(state.range(0));
  std::vector<unsigned char> rgb;
  frames(state, n, ModelMode::standard, false, rgb, [&] {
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
