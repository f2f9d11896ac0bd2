// Reading SHELX instruction files and GSAS experiment files of 10^3 to 10^5 atoms: the time per
// atom must stay flat. The .res files hold anisotropic atoms on continuation lines, each with a
// riding hydrogen; the .EXP files anisotropic atoms of one phase.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/gsas.h"
#include "import/impdispatch.h"
#include "import/shelx.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// Jittered points of a 50 x 50 x 40 grid, so that no two atoms fall together.
struct Grid {
  std::mt19937 random{7};
  std::uniform_real_distribution<double> u{0.0, 0.4};
  void at(int i, double& x, double& y, double& z) {
    x = (i % 50 + u(random)) / 50;
    y = (i / 50 % 50 + u(random)) / 50;
    z = (i / 2500 % 40 + u(random)) / 40;
  }
};

// n atoms: n/2 anisotropic carbons, each followed by its riding hydrogen.
std::string respath(int n) {
  const std::string path = "/tmp/orvex-bench-shelx-" + std::to_string(n) + ".res";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  out << "TITL bench in P-1\nCELL 0.71073 100.0 110.0 120.0 91.0 92.0 93.0\nZERR 1 0.01 0.01 0.01 0.01 0.01 0.01\n"
         "LATT 1\nSFAC C H\nUNIT 1 1\nFVAR 1.00000\n";
  Grid g;
  char line[200];
  for (int i = 0; i < n / 2; ++i) {
    double x, y, z;
    g.at(2 * i, x, y, z);
    std::snprintf(line, sizeof line,
                  "C%d 1 %.6f %.6f %.6f 11.00000 0.02000 0.02100 =\n    0.02200 0.00100 0.00200 0.00300\n",
                  i + 1, x, y, z);
    out << line;
    std::snprintf(line, sizeof line, "H%d 2 %.6f %.6f %.6f 11.00000 -1.20000\n", i + 1, x + 0.002, y, z);
    out << line;
  }
  out << "HKLF 4\nEND\n";
  return path;
}

// One phase of n anisotropic atoms, in the columns of GSAS's experiment file.
std::string exppath(int n) {
  const std::string path = "/tmp/orvex-bench-gsas-" + std::to_string(n) + ".EXP";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  auto record = [&out](std::string text) {
    text.resize(80, ' ');
    out << text << "\n";
  };
  record("     VERSION    6");
  record("      DESCR    bench");
  record("CRS1    PNAM  bench");
  char line[120];
  std::snprintf(line, sizeof line, "CRS1   NATOM%5d", n);
  record(line);
  record("CRS1  ABC     100.0000  110.0000  120.0000    Y    0");
  record("CRS1  ANGLES   91.0000   92.0000   93.0000");
  record("CRS1  SG SYM  P 1");
  Grid g;
  for (int i = 0; i < n; ++i) {
    double x, y, z;
    g.at(i, x, y, z);
    std::snprintf(line, sizeof line, "CRS1  AT%3dA  O     %10.6f%10.6f%10.6f  1.000000O%-5d      1 000", i % 1000, x,
                  y, z, i % 100000);
    record(line);
    std::snprintf(line, sizeof line, "CRS1  AT%3dB%10.6f%10.6f%10.6f%10.6f%10.6f%10.6f  A XU", i % 1000, 0.011,
                  0.012, 0.013, 0.001, -0.002, 0.003);
    record(line);
  }
  return path;
}

void readeach(benchmark::State& state, bool (*reader)(int), const std::string& path, int n) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!reader(1) || bc.natom != n || !quiet.shown.empty()) state.SkipWithError("the file did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * n);
  quiet.clear();
  setUi(nullptr);
}

void BM_readshelx(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, qshelx, respath(n), n);
}

void BM_readgsas(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, qgsas, exppath(n), n);
}

}  // namespace

BENCHMARK(BM_readshelx)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readgsas)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
