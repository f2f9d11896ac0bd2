// One frame of the vibration and of the thermal motion over many atoms and modes: the time is
// taken between the frames of a running loop (not its set-up, which reads the modes once), so
// it must grow linearly with the atoms and, for the thermal motion, with modes x atoms, and
// read nothing from the modes file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/benchmodel.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "gui/animcommands.h"
#include "gui/graxframe.h"
#include "import/mdswriter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stops the loop after `frames` frames and keeps the time from the first frame to the last.
class TimedPump : public EventPump {
 public:
  explicit TimedPump(int frames) : frames_(frames) {}
  void yield() override {
    const Clock::time_point now = Clock::now();
    if (count_ == 0) first_ = now;
    last_ = now;
    if (++count_ >= frames_) wxgen.stopreq = 1;
  }
  double perframe() const {
    return count_ > 1 ? std::chrono::duration<double>(last_ - first_).count() / (count_ - 1) : 0;
  }

 private:
  int frames_, count_ = 0;
  Clock::time_point first_, last_;
};

class NoKeys : public KeyState {
 public:
  bool down(int) override { return false; }
};

// n input atoms, each generated once, with a vector each.
bool scene(int n) {
  if (!benchmodel::vectorscene(n)) return false;
  for (int i = 0; i < n; ++i) atvec[i] = _atvec{{0.01 * (i % 7), 0.02, -0.01}, 0.1};
  wxgen.xcen = 320;
  wxgen.ycen = 240;
  wxgen.devdpi = 72;
  wxgen.rescale = 1;
  wxgen.haltquery = 0;
  return true;
}

void BM_VibrationFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!scene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  vect.frames = 20;
  vect.scale = 1;
  NoKeys keys;
  for (auto _ : state) {
    TimedPump pump(12);
    dovibrate(pump, keys);
    state.SetIterationTime(pump.perframe());
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void BM_ThermalFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), modes = static_cast<int>(state.range(1));
  if (!scene(n)) {
    state.SkipWithError("allocation failed");
    return;
  }
  char dir[] = "/tmp/orvex-bench-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(dir) + "/modes.mds";
  if (!benchmodel::modesfile(modes, path)) {
    state.SkipWithError("modes file not written");
    return;
  }
  therm.tlow = therm.thigh = 300;
  therm.tinc = 100;
  therm.minfreq = 0;
  therm.motscale = 1;
  therm.frames = 20;
  therm.cycles = 1;
  therm.drawscale = 1;
  therm.fontfac = 1;
  NoKeys keys;
  for (auto _ : state) {
    TimedPump pump(12);
    dothermalmotion(pump, keys);
    state.SetIterationTime(pump.perframe());
  }
  closemodesfile();
  std::remove(path.c_str());
  rmdir(dir);
  state.SetComplexityN(static_cast<int64_t>(n) * modes);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * modes);
}

}  // namespace

BENCHMARK(BM_VibrationFrame)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// Atoms x modes: 10^3 to 10^5 atoms, 10 to 300 modes (the largest pairs kept to files of
// some tens of megabytes).
BENCHMARK(BM_ThermalFrame)
    ->Args({1000, 10})
    ->Args({1000, 100})
    ->Args({1000, 300})
    ->Args({10000, 10})
    ->Args({10000, 100})
    ->Args({100000, 10})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
