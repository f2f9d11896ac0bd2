// Reading structure data files of the older layouts with 10^3 to 10^5 atoms: the time per atom
// must stay flat. Each file is the NaCl fixture of its layout with its two atoms replaced by n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "settings/defaults.h"
#include "strfile/readfile.h"
#include "tests/settings/startup.h"

namespace {

std::vector<std::string> fixturelines(const char* name) {
  std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/tests/data/strfile/" + name);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The fixture with line `countline` (from 1) replaced and the atom lines `first` to `last`
// replaced by n atoms that `atom` writes.
std::string bigfile(const char* name, int n, int countline, const std::string& counts, int first, int last,
                    const std::function<std::string(int, double, double, double)>& atom) {
  // The path carries both the fixture name and n, so each layout and size has a file of its own.
  const std::string path = std::string("/tmp/orvex-bench-") + name + "-" + std::to_string(n);
  // A file left by an earlier run is used as it stands. After a change to the fixture or to an
  // atom format, delete it, or the old text is measured again.
  if (std::ifstream(path)) return path;
  std::vector<std::string> lines = fixturelines(name);
  std::ostringstream out;
  for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
    if (k == countline) {
      out << counts << "\n";
    } else if (k == first) {
      // All n atoms go out when k reaches `first`; the fixture's other atom lines up to `last`
      // match no branch and vanish. The fractions walk a 50 x 50 x 40 grid with x fastest: i =
      // 2551 gives x = 1/50, y = 1/50, z = 1/40. Up to 100,000 atoms every point is distinct and
      // below 1.
      for (int i = 0; i < n; ++i) out << atom(i, (i % 50) / 50.0, (i / 50 % 50) / 50.0, (i / 2500) / 40.0);
    } else if (k < first || k > last) {
      out << lines[static_cast<std::size_t>(k - 1)] << "\n";
    }
  }
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // caller opens the path.
  std::ofstream(path) << out.str();
  return path;
}

std::string orunivfile(int n) {
  char counts[80];
  std::snprintf(counts, sizeof counts, " %d 1 0 0 6 0 2 0 0", n);
  return bigfile("nacl_oruniv_4.95.str", n, 4, counts, 37, 48, [](int i, double x, double y, double z) {
    char s[200];
    std::snprintf(s, sizeof s, "X%d %d %d\n %.6f %.6f %.6f 1.0\n 15 0 1\n 0 0 0 -1 -32640 0\n 0.000000\n 3 1 0.15\n",
                  i % 1000000, i + 1, 11 + i % 2 * 6, x, y, z);
    return std::string(s);
  });
}

std::string owinfile(int n) {
  char counts[80];
  std::snprintf(counts, sizeof counts, " 1 0 6 %d 0 1", n);
  return bigfile("nacl_owin.str", n, 7, counts, 25, 32, [](int i, double x, double y, double z) {
    char s[200];
    std::snprintf(s, sizeof s, " %d  X%d %d \n %.6f %.6f %.6f\n 1.000000 00000000 000080FF\n 15 0 1\n", i + 1,
                  i % 1000000, 11 + i % 2 * 6, x, y, z);
    return std::string(s);
  });
}

// The oldest layout's wide counts have five columns: 99,999 atoms at most.
std::string oldestfile(int n) {
  char counts[80];
  std::snprintf(counts, sizeof counts, "%5d%5d%5d%5d%5d%5d%5d", 3, 0, 6, n, 0, 1, n);
  return bigfile("nacl_oldest_6.str", n, 7, counts, 25, 26, [](int i, double x, double y, double z) {
    char s[200];
    // One line per atom with fixed widths: the label is padded to five digits after the X so that
    // the later columns stay in place.
    std::snprintf(s, sizeof s, "%5d  X%-5d%3d  %10.5f%10.5f%10.5f%7.3f  %6d%6d%6d%6d%6d%6d%3d%3d%3d\n", i + 1,
                  i % 100000, 11 + i % 2 * 6, x, y, z, 1.0, 0, 0, 0, -1, -32640, 0, 15, 0, 1);
    return std::string(s);
  });
}

void readeach(benchmark::State& state, const std::string& path, int n) {
  static ScriptedUi quiet;
  setUi(&quiet);
  // The reset runs once, before the timed loop, so from the second iteration on finoutr reads over
  // the atoms of the previous read.
  delallpt();
  startup::resetrecords();
  initatoms();
  for (auto _ : state) {
    // Starting at 1 makes a return that leaves `error` untouched count as a failure.
    int error = 1;
    finoutr(path.c_str(), error);
    if (error != 0 || bc.natom != n) state.SkipWithError("the file was not read");
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * n);
  quiet.clear();
  setUi(nullptr);
}

void BM_readoruniv(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The file is built while the arguments are evaluated, before the timed loop starts, so writing
  // it is not measured.
  readeach(state, orunivfile(n), n);
}

void BM_readowin(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, owinfile(n), n);
}

void BM_readoldest(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  readeach(state, oldestfile(n), n);
}

}  // namespace

BENCHMARK(BM_readoruniv)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readowin)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readoldest)->Arg(1000)->Arg(10000)->Arg(99999)->Unit(benchmark::kMillisecond);
