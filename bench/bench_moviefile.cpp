// Movie files: an SWF movie of 288^2 to 1024^2 pixel frames, 37 to 360 of them, whose time
// must grow with pixels x frames and whose memory (the growth of the resident set while it is
// written, the counter rss_MB) must not grow with the frames; and one frame of the thermal
// motion, 10^3 to 10^4 atoms and 10 to 300 modes (the largest pair kept to a modes file of
// some tens of megabytes), linear in atoms x modes and reading nothing from the modes file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "import/mdswriter.h"
#include "output/swfmovie.h"
#include "output/thermalmovie.h"

namespace {

// Resident pages of the process, in megabytes.
double residentmb() {
  long size = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A picture like a rendered structure: a plain background with discs of a few colours.
std::vector<unsigned char> picture(int side, int shift) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(side) * side * 3, 40);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int cx = (x + shift) % 64 - 32, cy = y % 64 - 32;
      if (cx * cx + cy * cy < 400) {
        unsigned char* p = &rgb[(static_cast<std::size_t>(y) * side + x) * 3];
        p[0] = static_cast<unsigned char>(128 + (x / 64) * 16);
        p[1] = static_cast<unsigned char>(255 - cx * cx / 4);
        p[2] = static_cast<unsigned char>(y / 64 * 8);
      }
    }
  return rgb;
}

void BM_SwfMovie(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), frames = static_cast<int>(state.range(1));
  const std::vector<unsigned char> a = picture(side, 0), b = picture(side, 9);
  const std::string path = "/tmp/orvex-bench-movie-" + std::to_string(getpid()) + ".swf";
  double growth = 0;
  for (auto _ : state) {
    const double before = residentmb();
    SwfMovie movie(path);
    if (!movie.open(side + 1, side + 1, 15)) {
      state.SkipWithError("the movie could not be made");
      return;
    }
    for (int k = 0; k < frames; ++k) {
      if (!movie.addframe((k & 1 ? b : a).data(), side, side)) {
        state.SkipWithError("a frame could not be written");
        return;
      }
      growth = std::max(growth, residentmb() - before);
    }
    if (!movie.save()) state.SkipWithError("the movie could not be saved");
  }
  std::remove(path.c_str());
  state.counters["rss_MB"] = growth;
  state.SetComplexityN(static_cast<int64_t>(side) * side * frames);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(side) * side * frames);
}

// n input atoms, each generated once, with a modes file of `modes` modes, open.
bool thermalscene(int n, int modes, const std::string& path) {
  if (!benchmodel::vectorscene(n) || !benchmodel::modesfile(modes, path)) return false;
  // Temperatures enough for any count of iterations.
  therm.tlow = 300;
  therm.thigh = 1e9;
  therm.tinc = 1;
  therm.minfreq = 0;
  therm.motscale = 1;
  therm.frames = 20;
  therm.cycles = 1000;
  therm.drawscale = 1;
  therm.fontfac = 1;
  wxgen.moview = wxgen.movieh = 288;
  wxgen.devdpi = 72;
  wxgen.rescale = 1;
  return true;
}

void BM_ThermalMovieFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), modes = static_cast<int>(state.range(1));
  char dir[] = "/tmp/orvex-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(dir) + "/modes.mds";
  if (!thermalscene(n, modes, path)) {
    state.SkipWithError("the scene could not be made");
    return;
  }
  ThermalMovie steps;
  if (!steps.prepare()) {
    state.SkipWithError("the sweep has no frame");
    return;
  }
  steps.begin();
  for (auto _ : state) {
    if (!steps.next()) state.SkipWithError("the sweep ended");
    benchmark::DoNotOptimize(bc.gnxyz[0][0]);
  }
  steps.end();
  closemodesfile();
  std::remove(path.c_str());
  rmdir(dir);
  state.SetComplexityN(static_cast<int64_t>(n) * modes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * modes);
}

}  // namespace

// Pixels x frames; the smallest first.
BENCHMARK(BM_SwfMovie)
    ->Args({288, 37})
    ->Args({288, 360})
    ->Args({512, 37})
    ->Args({512, 360})
    ->Args({1024, 37})
    ->Args({1024, 360})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ThermalMovieFrame)
    ->Args({1000, 10})
    ->Args({1000, 100})
    ->Args({1000, 300})
    ->Args({10000, 10})
    ->Args({10000, 100})
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
