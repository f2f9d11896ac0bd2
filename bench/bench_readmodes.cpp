// Converting a text file of modes into the binary modes file, up to 10^6 numbers (1000 atoms,
// up to 333 modes): the time per number must stay flat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/readmodes.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

constexpr int NATOM = 1000;

// Writes the text once and takes a file already there as it is. The name holds only the number of
// modes, so after a change to NATOM or to the lines written here, delete the old files first.
std::string modespath(int modes) {
  const std::string path = "/tmp/orvex-bench-modes-" + std::to_string(modes) + ".txt";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  char line[96];
  for (int m = 0; m < modes; ++m) {
    std::snprintf(line, sizeof line, "MODE A%d %.2f\n", m % 9, 100.0 + m);
    out << line;
    for (int i = 0; i < NATOM; ++i) {
      std::snprintf(line, sizeof line, "%.5f %.5f %.5f\n", 0.001 * (i % 7), -0.002 * (m % 5), 0.0005 * (i % 3));
      out << line;
    }
    out << "\n";
  }
  return path;
}

void BM_readmodes(benchmark::State& state) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  if (!nalinat(NATOM)) {
    state.SkipWithError("allocation failed");
    return;
  }
  // No structure is read, so the atom count and the matrix below are set by hand, once nalinat()
  // has made room.
  bc.natom = NATOM;
  const double x[3][3] = {{10, 0, 0}, {0, 11, 0}, {0, 0, 12}};
  std::memcpy(bc.xtocart, x, sizeof x);
  const int modes = static_cast<int>(state.range(0));
  const std::string path = modespath(modes);
  for (auto _ : state) {
    if (readmodesfile(path) != 1 || bc.mdnmode != modes) state.SkipWithError("the modes were not converted");
    benchmark::DoNotOptimize(bc.mdnmode);
  }
  // An item is one number, three for each atom and mode: 333 modes make 999,000.
  state.SetItemsProcessed(state.iterations() * modes * NATOM * 3);
  quiet.clear();
  setUi(nullptr);
}

}  // namespace

// Runs 3, 6, 36, 216 and 333 modes: the two ends and the powers of six between them.
BENCHMARK(BM_readmodes)->RangeMultiplier(6)->Range(3, 333)->Unit(benchmark::kMillisecond);
