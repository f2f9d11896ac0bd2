// Reading FULLPROF control files and ORTEP instruction files of 10^3 to 10^5 atoms: the time
// per atom must stay flat. The .pcr file has one phase of anisotropic atoms (format 0, thermal
// code 2), read twice as the reader does; the ORTEP file one identity card and two cards per
// atom.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/fullprof.h"
#include "import/impdispatch.h"
#include "import/ortep.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// Jittered points of a 50 x 50 x 40 grid, so that no two atoms fall together.
struct Grid {
  // The fixed seed makes each new Grid repeat the same jitter, so for one n the .pcr and the ORTEP
  // file hold the same points.
  std::mt19937 random{11};
  // In units of the grid step: with a jitter below 0.4, neighbours stay more than 0.6 of a step
  // apart.
  std::uniform_real_distribution<double> u{0.0, 0.4};
  // i counts along x first, then y, then z: i = 2551 gives the grid point (1, 1, 1) before the
  // jitter. From i = 100000 on the grid points repeat. Calls must come in the order of i, since
  // each one draws the next three random numbers.
  void at(int i, double& x, double& y, double& z) {
    x = (i % 50 + u(random)) / 50;
    y = (i / 50 % 50 + u(random)) / 50;
    z = (i / 2500 % 40 + u(random)) / 40;
  }
};

// A file that is already there is returned unread, so a change to the text written here shows only
// after the old file is deleted.
std::string pcrpath(int n) {
  const std::string path = "/tmp/orvex-bench-fullprof-" + std::to_string(n) + ".pcr";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  out << "COMM bench\n   0   5   1   0   0   0   0   0   0   0   0   0   0   0   0   0   0   1   1\n"
         "   0   2   1   0   1   0   4   0   0   1   0   1   1   1   2   0   0\n"
         " 1.540560 1.544330 1.0 25.000 15.0000 0.9100 0.0000 30.00 0.0000 0.0000\n"
         "  6  0.10  1.00  1.00  1.00  1.00     25.0000   0.025000   143.0000   0.000   0.000\n"
         "      20    !Number of refined parameters\n"
         "  0.02573   11.0  0.00000    0.0  0.00000    0.0 0.000000    0.00   0\n"
         "      24.538     -17.709       6.313      -0.604       0.000       0.000\n"
         "       21.00       31.00       41.00       51.00        0.00        0.00\n"
         "  bench\n";
  char line[200];
  // The phase line starts with the atom count, which must match the number of atoms the loop below
  // writes.
  std::snprintf(line, sizeof line, "%6d   0   0 1.0 1.0 1.0   0   0   0   0   0        688.480   0   5   0\n", n);
  out << line << "P 1                  <--Space group symbol\n";
  Grid g;
  for (int i = 0; i < n; ++i) {
    double x, y, z;
    g.at(i, x, y, z);
    // Four lines per atom: two from this call, then the six anisotropic factors and a line of
    // zeros.
    std::snprintf(line, sizeof line, "O%-6d O  %.6f %.6f %.6f 0.5 1.0 0 0 2 0\n 0 0 0 0 0\n", i + 1, x, y, z);
    out << line << " 0.011 0.012 0.013 0.001 -0.002 0.003\n 0 0 0 0 0 0\n";
  }
  out << " 0.10221E-02 0.36718 0 0 0 0 0\n 0 0 0 0 0 0\n 0.007620 -0.008890 0.010213 0.003352 0 0 0 0\n"
         " 0 0 0 0 0 0 0\n 100.0 110.0 120.0 91.0 92.0 93.0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n 0 0 0 0 0 0\n";
  return path;
}

std::string ortpath(int n) {
  const std::string path = "/tmp/orvex-bench-ortep-" + std::to_string(n) + ".ort";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  out << "bench\n  100.000  110.000  120.000   91.000   92.000   93.000\n"
         "1            0.  1  0  0             0.  0  1  0             0.  0  0  1\n";
  Grid g;
  char line[200];
  for (int i = 0; i < n; ++i) {
    double x, y, z;
    g.at(i, x, y, z);
    // Columns are fixed: the remainder keeps the number within five digits, so the label cannot
    // push the coordinates to the right. The 1 that opens the second card of the last atom ends
    // the atom list.
    std::snprintf(line, sizeof line, "O%-5d                  %9.6f%9.6f%9.6f       0.\n%c    .011     .012     .013"
                  "     .001    -.002     .003        8\n", i % 100000, x, y, z, i + 1 == n ? '1' : ' ');
    out << line;
  }
  return path;
}

// With `open` the reader finds limpfile already open at the start of the file; without it, it gets
// only the name in wxgen.impfile.
void readeach(benchmark::State& state, bool (*reader)(int), const std::string& path, int n, bool open) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    if (open) limpfile = std::fopen(path.c_str(), "r");
    // The records are reset only once, before the loop, so this also catches a reader that adds to
    // the atoms of the previous pass: the second pass would end with 2n. Any message shown counts
    // as a failure too.
    if (!reader(1) || bc.natom != n || !quiet.shown.empty()) state.SkipWithError("the file did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * n);
  // quiet is static and outlives this run; messages left in it would fail the next one.
  quiet.clear();
  setUi(nullptr);
}

void BM_readfullprof(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The path is an argument, so the file is written before the timed loop starts.
  readeach(state, qfullp, pcrpath(n), n, true);
}

void BM_readortep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, qortep, ortpath(n), n, false);
}

}  // namespace

// Sizes 1000, 10000 and 100000; the last fills the 50 x 50 x 40 grid exactly, so a larger one
// needs a larger Grid.
BENCHMARK(BM_readfullprof)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readortep)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
