// Raster files of rock salt from 288 x 288 to 4096 x 4096 pixels: the 3-D view rendered off
// the screen and written as PNG, and the 2-D picture drawn into a bitmap and written as PNG.
// Both should take time in proportion to the pixels. The 2-D files need an X display (a
// memory bitmap of the toolkit); without one they are skipped.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/records.h"
#include "core/reset.h"
#include "output/raster.h"
#include "output/rasterdialog.h"
#include "output/wx/offscreen3d.h"
#include "output/wx/rasterfile.h"
#include "settings/defaults.h"
#include "strfile/openfile.h"
#include "tests/settings/startup.h"

namespace {

const int sides[] = {288, 1024, 2048, 4096};

std::string target() {
  return (std::filesystem::temp_directory_path() / ("orvex-bench-" + std::to_string(getpid()) + ".png")).string();
}

bool rocksalt() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  bc.calcquery = 0;
  if (openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str") != 2) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxgen.rasttype = 4;
  wxgen.rastbits = 24;
  wxgen.devdpi = wxgen.scaledpi = wxgen.rastdpi = 96;
  return true;
}

// The toolkit, started once when there is a display.
bool toolkit() {
  static const bool started = [] {
    if (!std::getenv("DISPLAY")) return false;
    static int argc = 1;
    static char name[] = "bench_rasterout";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    return wxEntryStart(argc, argv);
  }();
  return started;
}

void RasterFile3d(benchmark::State& state) {
  const int n = sides[state.range(0)];
  if (!rocksalt()) {
    state.SkipWithError("examples/nacl.str");
    return;
  }
  wxgen.drawmode = DrawMode::glsingle;
  const std::string path = target();
  for (auto _ : state) rasterfilegl(n, n, path);
  if (!std::filesystem::exists(path)) state.SkipWithError("no file written");
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * n * n);
  delallpt();
}
BENCHMARK(RasterFile3d)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void RasterFile2d(benchmark::State& state) {
  const int n = sides[state.range(0)];
  if (!toolkit()) {
    state.SkipWithError("no X display");
    return;
  }
  if (!rocksalt()) {
    state.SkipWithError("examples/nacl.str");
    return;
  }
  wxgen.drawmode = DrawMode::single2d;
  const std::string path = target();
  for (auto _ : state) {
    const RasterScreen screen = beginrasterrun();
    rasterfile(0, n, n, path);
    endrasterrun(screen);
  }
  if (!std::filesystem::exists(path)) state.SkipWithError("no file written");
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * n * n);
  delallpt();
}
BENCHMARK(RasterFile2d)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
