// Reading PDB files of 10^3 to 10^5 atoms with a CONECT record each, the connectivity table
// kept: the time per atom must stay flat (pairs are found again by a hash set, serials by a
// map).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/impdispatch.h"
#include "import/pdbread.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// Keeps the connectivity tables and the Cartesian molecule: No to every question.
class NoUi : public UiMessages {
 public:
  int ask(const std::string&, const std::string&, int style) override { return (style & MB_NO) ? MB_NO : MB_OK; }
  void log(const std::string&) override {}
  void bell() override {}
};

// A chain of n atoms whose serials skip every hundredth number, each bonded to the next.
std::string pdbpath(int n) {
  const std::string path = "/tmp/orvex-bench-chain-" + std::to_string(n) + ".pdb";
  if (std::ifstream(path)) return path;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> u(-50.0, 50.0);
  std::ofstream out(path);
  out << "HEADER    BENCHMARK CHAIN                         15-DEC-26   XBEN              \n";
  static const char* const names[] = {" N  ", " CA ", " C  ", " O  "};
  char line[96];
  auto serial = [](int i) { return i + 1 + i / 100; };
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "ATOM  %5d %-4s ALA A%4d    %8.3f%8.3f%8.3f  1.00 10.00           %c\n",
                  serial(i) % 100000, names[i % 4], i / 4 % 10000, u(random), u(random), u(random), names[i % 4][1]);
    out << line;
  }
  for (int i = 0; i + 1 < n; ++i) {
    std::snprintf(line, sizeof line, "CONECT%5d%5d\n", serial(i) % 100000, serial(i + 1) % 100000);
    out << line;
  }
  out << "END\n";
  return path;
}

void BM_qpdb(benchmark::State& state) {
  static NoUi quiet;
  setUi(&quiet);
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  delallpt();
  startup::resetrecords();
  initatoms();
  const int n = static_cast<int>(state.range(0));
  const std::string path = pdbpath(n);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!qpdb(1) || bc.natom != n) state.SkipWithError("the file did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.conntab);
  }
  state.SetItemsProcessed(state.iterations() * n);
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_qpdb)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
