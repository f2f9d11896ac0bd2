// Reading WIEN2k structure files and FDAT entries of 10^2 atoms up to the most their three-digit
// counts hold (999 inequivalent atoms; 999 atoms and 999 further ones): the time per atom must
// stay flat. WIEN2k positions beyond the first of each atom are passed over: 10^4 of them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/fdat.h"
#include "import/impdispatch.h"
#include "import/wien2k.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// Atom i on a 22 x 22 x 22 grid, so that no two fall together.
void at(int i, double& x, double& y, double& z) {
  x = (i % 22 + 0.25) / 22;
  y = (i / 22 % 22 + 0.25) / 22;
  z = (i / 484 % 22 + 0.25) / 22;
}

// n inequivalent atoms of multiplicity 1 in P1, in the columns WIEN2k writes.
// With `mult` each atom has that many positions, the further ones on lines of their own.
std::string structpath(int n, int mult = 1) {
  const std::string path = "/tmp/orvex-bench-wien2k-" + std::to_string(n) + "x" + std::to_string(mult) + ".struct";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  char line[160];
  std::snprintf(line, sizeof line, "bench\nP   LATTICE,NONEQUIV.ATOMS:%3d 1_P1\nMODE OF CALC=RELA unit=bohr\n", n % 1000);
  out << line << "200.000000200.000000200.000000 90.000000 90.000000 90.000000\n";
  for (int i = 0; i < n; ++i) {
    double x, y, z;
    at(i, x, y, z);
    std::snprintf(line, sizeof line, "ATOM%4d: X=%10.8f Y=%10.8f Z=%10.8f\n          MULT=%6d    ISPLIT= 8\n",
                  -(i % 999), x, y, z, mult);
    out << line;
    for (int k = 1; k < mult; ++k) {
      std::snprintf(line, sizeof line, "    %4d: X=%10.8f Y=%10.8f Z=%10.8f\n", -(i % 999), x, y, z);
      out << line;
    }
    out << "O1         NPT=  781  R0=0.00010000 RMT=    1.5000   Z:  8.0\n"
           "LOCAL ROT MATRIX:    1.0000000 0.0000000 0.0000000\n"
           "                     0.0000000 1.0000000 0.0000000\n"
           "                     0.0000000 0.0000000 1.0000000\n";
  }
  out << "   1      NUMBER OF SYMMETRY OPERATIONS\n 1 0 0 0.00000000\n 0 1 0 0.00000000\n 0 0 1 0.00000000\n       1\n";
  return path;
}

// One FDAT entry of n atoms (n - 999 of them further atoms of a molecule beyond 999).
std::string fdtpath(int n) {
  const std::string path = "/tmp/orvex-bench-fdat-" + std::to_string(n) + ".fdt";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  char line[160];
  const int atoms = n > 999 ? 999 : n, further = n - atoms;
  std::snprintf(line, sizeof line, "#%-8s%1d%1d%6d%6s%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d%1d%1d%1d%1d%s\n", "BENCH", 1, 0, 0,
                "", 0, 0, 0, 0, 0, 1, 0, atoms, further, 0, 0, 1, 0, 0, 2, "00000000000000000000");
  out << line << " 20000 20000 20000    90    90    90333000                    1P1      \n211 0121 0112 0\n";
  for (int i = 0; i < n; ++i) {
    double x, y, z;
    at(i, x, y, z);
    std::snprintf(line, sizeof line, "C%-4d%7ld%7ld%7ld", i % 10000, static_cast<long>(x * 100000),
                  static_cast<long>(y * 100000), static_cast<long>(z * 100000));
    out << line << (i % 3 == 2 || i + 1 == n ? "\n" : " ");
  }
  return path;
}

void readeach(benchmark::State& state, bool (*reader)(int), const std::string& path, int n) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.impbound = n > 999;  // the further atoms of an FDAT molecule are kept
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!reader(1) || bc.natom != n) state.SkipWithError("the file did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * n);
  quiet.clear();
  setUi(nullptr);
}

void BM_readwien2k(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, qwien, structpath(n), n);
}

void BM_readwien2kpositions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, qwien, structpath(10, n / 10), 10);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_readfdat(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, fdat, fdtpath(n), n);
}

}  // namespace

BENCHMARK(BM_readwien2k)->Arg(100)->Arg(999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readwien2kpositions)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readfdat)->Arg(100)->Arg(999)->Arg(1998)->Unit(benchmark::kMillisecond);
