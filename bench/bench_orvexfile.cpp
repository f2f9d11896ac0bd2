// Importing the program's own structure files (import code 16) of 10^3 to 10^5 atoms in the
// current and in the previous layout: the time per atom must stay flat.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/orvexfile.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// Jittered points of a 50 x 50 x 40 grid in a triclinic P1 cell: no two atoms coincide.
struct Grid {
  // The fixed seed gives every new Grid the same sequence, so a file of a given n has the same
  // coordinates whenever it is rebuilt.
  std::mt19937 random{5};
  std::uniform_real_distribution<double> u{0.0, 1.0};
  // The jitter is at most half a grid step, so neighbours stay at least half a step apart: i =
  // 2551 gets x from 0.02 to below 0.03. Each call draws three numbers, so a point depends on the
  // calls before it as well as on i. From i = 100,000 the grid cells repeat.
  void at(int i, double x[3]) {
    x[0] = (i % 50 + 0.5 * u(random)) / 50;
    x[1] = (i / 50 % 50 + 0.5 * u(random)) / 50;
    x[2] = (i / 2500 % 40 + 0.5 * u(random)) / 40;
  }
};

std::string currentfile(int n) {
  const std::string path = "/tmp/orvex-bench-current-" + std::to_string(n) + ".str";
  if (std::ifstream(path)) return path;
  std::ofstream out(path);
  // The cell is triclinic and x,y,z is the sole operator. No atom count is written; importeach
  // compares the number read with n.
  out << "ORUNIV2\nVERS      5.00000\nTITL   bench\nGNIN1  1 1 1 0 0 0 0 0 0 0\n"
         "GNFP1    1.00000e+02   1.10000e+02   1.20000e+02   9.10000e+01   9.20000e+01   9.30000e+01\n"
         "SYMI   0 0 0 1 1 1 0 P 1\nCSPGP  P 1\nSYMXYZ x,y,z\n";
  Grid g;
  char line[200];
  for (int i = 0; i < n; ++i) {
    double x[3];
    g.at(i, x);
    // Each atom is a pair of records, ATBAS1 with label, element and position, then ATBAS2; the
    // two must stay adjacent and in this order.
    std::snprintf(line, sizeof line, "ATBAS1 C%-5d 6 %13.5e %13.5e %13.5e   7.00000e-01   2.00000e-03\n", i + 1, x[0],
                  x[1], x[2]);
    out << line << "ATBAS2 15 0 1 1 0 0   1.00000e-01 0 0 0 -1 -1 -1\n";
  }
  return path;
}

// The NaCl fixture of the previous layout turned into the same P1 grid.
std::string previousfile(int n) {
  const std::string path = "/tmp/orvex-bench-previous-" + std::to_string(n) + ".str";
  if (std::ifstream(path)) return path;
  std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/tests/data/strfile/nacl_oruniv_4.95.str");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::ostringstream out;
  Grid g;
  char atom[300];
  for (std::size_t k = 1; k <= lines.size(); ++k) {
    if (k == 4) {
      out << " " << n << " 1 0 0 6 0 1 0 0\n";
    } else if (k == 22) {
      out << " 1 1\n";
    } else if (k == 23) {
      out << " 100.0 110.0 120.0 91.0 92.0 93.0\n";
    } else if (k == 24) {
      out << "1     C1    P P1\n";
    } else if (k == 26) {
      out << "x,y,z; \n";
    } else if (k == 37) {
      for (int i = 0; i < n; ++i) {
        double x[3];
        g.at(i, x);
        std::snprintf(atom, sizeof atom, "C%d %d 6\n %.6f %.6f %.6f 0.7\n 15 0 1\n 0 0 0 -1 -1 -1\n 0.000000\n 3 1 0.15\n",
                      i + 1, i + 1, x[0], x[1], x[2]);
        out << atom;
      }
    } else if (k != 27 && (k < 37 || k > 48)) {
      out << lines[k - 1] << "\n";
    }
  }
  std::ofstream(path) << out.str();
  return path;
}

void importeach(benchmark::State& state, const std::string& path, int n) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  // rdorvex is not handed a path: the name goes through wxgen.impfile and the open stream through
  // limpfile, so both are set before it runs.
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    // closeimpfile ends each iteration, so the file is opened anew every time, and opening and
    // closing count in the measured time.
    limpfile = std::fopen(path.c_str(), "r");
    if (!rdorvex(1) || bc.natom != n) state.SkipWithError("the file did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.natom);
  }
  // Items are atoms, so a flat time per atom shows as the same items per second at every size.
  state.SetItemsProcessed(state.iterations() * n);
  quiet.clear();
  setUi(nullptr);
}

void BM_importcurrent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  importeach(state, currentfile(n), n);
}

void BM_importprevious(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // As with the current layout, the file is ready before importeach starts its timed loop.
  importeach(state, previousfile(n), n);
}

}  // namespace

BENCHMARK(BM_importcurrent)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_importprevious)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
