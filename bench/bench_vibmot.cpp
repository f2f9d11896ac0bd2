// Importing motion files of 10^3 to 10^5 atoms, a bond record and three modes per atom: the
// time per atom must stay flat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/vibmot.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

constexpr int NMODE = 3;

// A chain of n atoms of four types in the extended form, each bonded to the next.
std::string motpath(int n) {
  const std::string path = "/tmp/orvex-bench-motion-" + std::to_string(n) + ".mot";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  out << "QUAHDR\nbenchmark\nA chain of " << n << " atoms\nP 20 20 20 90 90 90\n0 0 0\n0 0 0\n0 0 0\n";
  out << n << " 0 " << n - 1 << " " << NMODE << " 0 0 0 0 0\n1.0 1.0\n";
  for (int m = 0; m < NMODE; ++m) out << "0 ";
  out << "\n0\n0\n0\n1 0 2 0 3 0 4 0 5 0 6 0\n0 0 0\n20 0 0\n0 20 0\n0 0 20\n";
  static const char* const labels[] = {"C", "N", "O", "S"};
  static const int types[] = {6, 7, 8, 16};
  char line[128];
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "%d %d %.5f %.5f %.5f %s%d\n", i + 1, types[i % 4], 0.001 * (i % 997),
                  0.0013 * (i % 701), 0.0017 * (i % 499), labels[i % 4], i % 1000);
    out << line;
  }
  for (int i = 1; i < n; ++i) out << "1 0 " << i << " 0 " << i + 1 << "\n";
  for (int m = 0; m < NMODE; ++m) {
    out << m + 1 << " A" << m << " 0 " << 100.0 * (m + 1) << " 1.0 2.0 0.5\n";
    for (int i = 0; i < n; ++i) {
      std::snprintf(line, sizeof line, "%.5f %.5f %.5f %.5f\n", 0.001 * (i % 7), -0.002 * (m % 5), 0.0005 * (i % 3),
                    0.01);
      out << line;
    }
  }
  return path;
}

void BM_qvibmot(benchmark::State& state) {
  static ScriptedUi quiet;  // Yes: the modes file of the run before is replaced
  setUi(&quiet);
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  delallpt();
  startup::resetrecords();
  initatoms();
  const int n = static_cast<int>(state.range(0));
  const std::string path = motpath(n);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!qvibimport(1) || bc.natom != n || bc.mdnmode != NMODE) state.SkipWithError("the file did not import");
    closeimpfile();
    quiet.clear();
    benchmark::DoNotOptimize(bc.nbond);
  }
  state.SetItemsProcessed(state.iterations() * n);
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_qvibmot)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
