// The document commands around their work: Import (the extension dispatch, the common import
// step and the first calculation) beside the bare CIF reader, Calculate beside the bare
// calculation, and one full 2-D drawing of the result into memory, for 10^2 to 10^4 atoms in
// the unit cell. The commands must add a constant: the command and the bare work grow alike.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "calc/calccommand.h"
#include "core/arrays.h"
#include "core/commandchanges.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "gui/graxframe.h"
#include "import/cifread.h"
#include "import/impcommand.h"
#include "import/impdispatch.h"
#include "import/impformats.h"
#include "import/impsession.h"
#include "render2d/drawtarget.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// A P1 structure of n atoms on a jittered grid of a cell large enough to keep them apart.
std::string cifpath(int n) {
  const std::string path = "/tmp/orvex-bench-doc-" + std::to_string(n) + ".cif";
  if (std::ifstream(path)) return path;
  std::mt19937 random(3);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::ofstream out(path);
  out << "data_bench\n_cell_length_a 60.0\n_cell_length_b 60.0\n_cell_length_c 60.0\n"
         "_cell_angle_alpha 90.0\n_cell_angle_beta 90.0\n_cell_angle_gamma 90.0\n"
         "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n"
         "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n";
  char line[128];
  for (int i = 0; i < n; ++i) {
    const double x = (i % 25 + 0.1 + 0.3 * u(random)) / 25, y = (i / 25 % 25 + 0.1 + 0.3 * u(random)) / 25,
                 z = (i / 625 % 25 + 0.1 + 0.3 * u(random)) / 25;
    std::snprintf(line, sizeof line, "O%d O %.5f %.5f %.5f\n", i + 1, x, y, z);
    out << line;
  }
  return path;
}

ScriptedUi quiet;
std::string importing;  // the file the import reader is given

bool importfile(const std::string& path) {
  importing = path;
  return commandimport(".CIF", path);
}

void freshstart() {
  setUi(&quiet);
  // The import options accepted as they stand; the new structure file is not written.
  static bool hooked = false;
  if (!hooked) {
    UiHooks hooks = uihooks();
    hooks.impgen = [] { return 1; };
    hooks.chooseopenfile = [](const OpenFileRequest&) { return importing; };
    installuihooks(hooks);
    hooked = true;
  }
  delallpt();
  startup::resetrecords();
  initatoms();
  setimportformats();
  bc.calcout = 0;
  bc.calcquery = 0;
  bc.impgenbonds = 0;
}

// The structure of n atoms imported and calculated once, for the benchmarks that start there.
bool imported(int n) {
  freshstart();
  return importfile(cifpath(n)) && wxgen.datastate == DataState::calculated;
}

void BM_readcif(benchmark::State& state) {
  freshstart();
  const int n = static_cast<int>(state.range(0));
  const std::string path = cifpath(n);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!readcif(1) || bc.natom != n) state.SkipWithError("the file did not import");
    closeimpfile();
  }
  state.SetComplexityN(n);
  setUi(nullptr);
}

void BM_importcommand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = cifpath(n);
  freshstart();
  for (auto _ : state) {
    if (!importfile(path) || bc.nucellat != n) state.SkipWithError("the command did not import");
    quiet.clear();
  }
  state.SetComplexityN(n);
  setUi(nullptr);
}

void BM_atomin(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!imported(n)) state.SkipWithError("the file did not import");
  for (auto _ : state) {
    tell(Told::calculate);
    atomin();
  }
  state.SetComplexityN(n);
  setUi(nullptr);
}

void BM_calccommand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!imported(n)) state.SkipWithError("the file did not import");
  for (auto _ : state)
    if (!calccommand()) state.SkipWithError("nothing calculated");
  state.SetComplexityN(n);
  setUi(nullptr);
}

// The cached picture in memory; the drawing goes to the recording device.
class MemorySurface : public PictureSurface {
 public:
  RecordTarget target;
  bool hasbitmap() override { return true; }
  void hint() override {}
  DrawTarget* newbitmap(int, int) override {
    target.reset();
    return &target;
  }
  DrawTarget* window() override { return &target; }
  bool copybitmap() override { return true; }
  bool draw3d(int, int) override { return false; }
};

void BM_drawing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!imported(n)) state.SkipWithError("the file did not import");
  wxgen.drawmode = DrawMode::single2d;
  wxgen.bmcache = 1;
  MemorySurface surface;
  for (auto _ : state) {
    applychange({.views = ChangeView::picture});
    paintpicture(surface, 800, 600, 24);
    benchmark::DoNotOptimize(surface.target);
  }
  state.SetComplexityN(n);
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_readcif)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_importcommand)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_atomin)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_calccommand)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_drawing)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
