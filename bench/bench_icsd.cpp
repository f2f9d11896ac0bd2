// ICSD files: scanning files of 10^2 to 10^4 RETRIEVE entries for the list of entries, and
// reading one entry of 10^3 to 10^4 atoms with anisotropic factors. The time per line must
// stay flat: one scan, one read, the back end's label map for the factors.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/icsd.h"
#include "import/impdispatch.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

const char* const elements[] = {"C", "N", "O", "S"};

// An entry of `atoms` atoms on a jittered grid (no two are duplicates) with their U.
void entry(std::ofstream& out, int code, int atoms) {
  out << " COL  ICSD Collection Code " << code << "\n NAME Bench " << code << "\n MINR Benchite\n"
      << " CELL a=100.0(1) b=110.0(1) c=120.0(1) A=91.0 B=92.0 G=93.0\n SGR  P 1         (1) - triclinic\n"
      << " PARM Atom__No OxStat Wyck -----X----- -----Y----- -----Z----- -SOF-\n";
  char line[160];
  for (int i = 0; i < atoms; ++i) {
    std::snprintf(line, sizeof line, "      %-4s%5d  0.000 1a   %.5f(3) %.5f(3) %.5f(3) 1.\n", elements[i % 4], i + 1,
                  (i % 50 + 0.25) / 50, (i / 50 % 50 + 0.25) / 50, (i / 2500 % 40 + 0.25) / 40);
    out << line;
  }
  out << " TF   Atom__No U11    U22    U33    U12    U13    U23\n";
  for (int i = 0; i < atoms; ++i) {
    std::snprintf(line, sizeof line, "      %-4s%5d  0.011 0.012 0.013 0.001 -0.002 0.003\n", elements[i % 4], i + 1);
    out << line;
  }
}

std::string entriespath(int n) {
  const std::string path = "/tmp/orvex-bench-icsd-entries-" + std::to_string(n) + ".ret";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  for (int i = 1; i <= n; ++i) entry(out, i, 3);
  return path;
}

std::string atomspath(int n) {
  const std::string path = "/tmp/orvex-bench-icsd-atoms-" + std::to_string(n) + ".ret";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  entry(out, 1, n);
  return path;
}

int first() { return 1; }

void run(benchmark::State& state, const std::string& path, int atoms, long lines) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  UiHooks hooks = uihooks();
  hooks.choosedataset = first;
  ScopedUiHooks scoped(hooks);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!allicsd(1, 6) || bc.natom != atoms) state.SkipWithError("the entry did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * lines);
  quiet.clear();
  setUi(nullptr);
}

void BM_icsdscan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  run(state, entriespath(n), 3, 13L * n);
}

void BM_icsdread(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  run(state, atomspath(n), n, 2L * n + 7);
}

}  // namespace

BENCHMARK(BM_icsdscan)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_icsdread)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);
