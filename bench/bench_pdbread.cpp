// Reading PDB files of 10^3 to 10^5 atoms with a CONECT record each, the connectivity table
// kept: the time per atom must stay flat. With gemmi's headers (Debian gemmi-dev) every
// iteration also reads the same file with gemmi's read_structure, the two in turn (which goes
// first alternates): "ratio" is our time over gemmi's (at most 1). Times are CPU times of the
// thread, and freed memory stays with the allocator for both readers.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/peertiming.h"
#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/impdispatch.h"
#include "import/pdbread.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

#ifdef ORVEX_WITH_GEMMI
#include <gemmi/mmread.hpp>
#endif

namespace {

using peertiming::cputime;
using peertiming::median;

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
  std::ofstream out(path + ".part");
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
  out.close();
  std::rename((path + ".part").c_str(), path.c_str());
  return path;
}

// Our import of the file: the CPU time, or a negative time when it did not read n atoms.
double ours(const std::string& path, int n) {
  const double t0 = cputime();
  limpfile = std::fopen(path.c_str(), "r");
  const bool read = qpdb(1);
  closeimpfile();
  const double seconds = cputime() - t0;
  benchmark::DoNotOptimize(bc.conntab);
  return read && bc.natom == n ? seconds : -1.0;
}

#ifdef ORVEX_WITH_GEMMI
// gemmi's read of the same file: the CPU time, or a negative time when it has another count.
double gemmiread(const std::string& path, int n) {
  const double t0 = cputime();
  const gemmi::Structure st = gemmi::read_structure_file(path);
  const double seconds = cputime() - t0;
  std::size_t atoms = 0;
  for (const gemmi::Model& m : st.models)
    for (const gemmi::Chain& c : m.chains)
      for (const gemmi::Residue& r : c.residues) atoms += r.atoms.size();
  return static_cast<int>(atoms) == n ? seconds : -1.0;
}
#endif

void BM_qpdb(benchmark::State& state) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  static NoUi quiet;
  setUi(&quiet);
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  delallpt();
  startup::resetrecords();
  initatoms();
  const int n = static_cast<int>(state.range(0));
  const std::string path = pdbpath(n);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  double oursum = 0, peersum = 0;
  std::vector<double> ratios;
  long long turn = 0;
  for (auto _ : state) {
    double mine = 0, peer = 0;
#ifdef ORVEX_WITH_GEMMI
    if (turn++ % 2) {
      peer = gemmiread(path, n);
      mine = ours(path, n);
    } else {
      mine = ours(path, n);
      peer = gemmiread(path, n);
    }
    if (peer < 0) {
      state.SkipWithError("gemmi read another number of atoms");
      break;
    }
#else
    mine = ours(path, n);
#endif
    if (mine < 0) {
      state.SkipWithError("the file did not import");
      break;
    }
    state.SetIterationTime(mine);
    oursum += mine;
    peersum += peer;
    if (peer > 0) ratios.push_back(mine / peer);
  }
  (void)turn;
  state.SetItemsProcessed(state.iterations() * n);
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ours_ms"] = 1000.0 * oursum / iterations;
  if (peersum > 0) {
    state.counters["gemmi_ms"] = 1000.0 * peersum / iterations;
    state.counters["ratio"] = oursum / peersum;
    state.counters["ratio_median"] = median(ratios);
  }
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_qpdb)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
