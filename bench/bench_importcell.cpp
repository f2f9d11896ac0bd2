// Import of a CIF file as the user runs it, beside gemmi: P1 and P2_1/c files of 10^3 to 10^6
// atoms (P2_1/c also with 25000, 10^5 atoms in the cell) and a file that lists all 192
// operators of F m -3 m for one atom. With gemmi's headers (Debian gemmi-dev, tao-pegtl-dev,
// libstb-dev) every iteration also times gemmi's read, make_small_structure_from_block and
// get_all_unit_cell_sites of the same file, the two in turn (which goes first alternates):
// "ratio" is our time over gemmi's in all iterations and "ratio_median" the median of the
// iterations' ratios, and "per_atom" must stay flat as the files grow. Times are CPU times of
// the thread; memory is kept by the allocator as the program's main keeps it.
// BM_importuser is the path the user waits for: the calls of the Import command (the import
// options dialog answered OK as it stands, the file chooser, the reader, endimport, the step
// after every import with the Save chooser cancelled, the calculation with the standard
// unit-cell window); "import_ms" is the reader with endimport, "calc_ms" the rest. The goal is
// a ratio of at most 0.9 from 10^4 to 10^6 atoms. Run alone on one size, it also gives the
// first import of the process ("first_ms") and its time over the median of the later ones
// ("first_ratio"), at most 1.2. A build configured without gemmi's headers says so in its
// label and gives no ratio.
// BM_importcell reads the file with the reader alone (no dialogs) and runs the calculation;
// BM_importunitcell stops at the atoms of the unit cell, the part of the calculation that
// gemmi's side computes; BM_cellcalc times the calculation alone on the imported structure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/peertiming.h"
#include "calc/atomin.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "import/impcommand.h"
#include "import/impdispatch.h"
#include "import/impformats.h"
#include "import/impoptions.h"
#include "import/imprecords.h"
#include "settings/defaults.h"
#include "tests/import/cifmade.h"
#include "symmetry/symcon.h"
#include "tests/settings/startup.h"

#ifdef ORVEX_WITH_GEMMI
#include <gemmi/cif.hpp>
#include <gemmi/smcif.hpp>
#endif

namespace {

using peertiming::cputime;
using peertiming::median;

enum Kind { P1 = 0, P21C = 1, OPS192 = 2, OPS192ONLY = 3 };

void header(std::ofstream& out, const char* cell, const char* symbol) {
  out << "data_bench\n" << cell << "_symmetry_space_group_name_H-M '" << symbol << "'\n";
}

// The atom rows of n atoms: up to 10^5 on a grid of 10^5 points; more on one of 10^6, each
// in a band of its step that no image of another atom reaches.
std::string atomrows(int n) {
  if (n <= 100000) return cifmade::gridatoms(n, 50, 50, 40);
  return cifmade::gridatoms(n, 100, 100, 100, 0.2);
}

// The file of a kind and size, written once.
std::string cifpath(Kind kind, int n) {
  static const char* const names[] = {"p1", "p21c", "ops192", "ops192only"};
  const std::string path = "/tmp/orvex-bench-importcell-" + std::string(names[kind]) + "-" + std::to_string(n) + ".cif";
  if (std::ifstream(path)) return path;
  std::ofstream out(path + ".part");
  switch (kind) {
    case P1:
      header(out, "_cell_length_a 100.0(1)\n_cell_length_b 110.0(1)\n_cell_length_c 120.0(1)\n"
                  "_cell_angle_alpha 91.0\n_cell_angle_beta 92.0\n_cell_angle_gamma 93.0\n", "P 1");
      out << "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n";
      out << cifmade::atomloop << atomrows(n);
      break;
    case P21C:
      header(out, "_cell_length_a 160.0(1)\n_cell_length_b 170.0(1)\n_cell_length_c 180.0(1)\n"
                  "_cell_angle_alpha 90\n_cell_angle_beta 95.0\n_cell_angle_gamma 90\n", "P 1 21/c 1");
      out << "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n'x, -y+1/2, z+1/2'\n";
      out << cifmade::atomloop << atomrows(n);
      break;
    case OPS192:
    case OPS192ONLY:
      out << "data_bench\n_cell_length_a 15.64\n_cell_length_b 15.64\n_cell_length_c 15.64\n"
             "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
      if (kind == OPS192) out << "_symmetry_space_group_name_H-M 'F m -3 m'\n";
      out << cifmade::fm3moperators() << cifmade::atomloop;
      out << "C1 C 0.11 0.23 0.37 0.01 1\n";
      break;
  }
  out.close();
  std::rename((path + ".part").c_str(), path.c_str());
  return path;
}

// What follows the import: the whole calculation, or the unit cell alone (the symmetry
// matrices from the operators, then the atoms of the cell); or the Import command's path.
enum class Upto { Calculation, UnitCell, Command };

// The dialogs of the Import command: the options as they stand, the file, no Save.
std::string chosenfile;
UiHooks commanddialogs() {
  UiHooks h = uihooks();
  h.impgen = [] {
    storeimpgen(loadimpgen(wxgen.impno), wxgen.impno);
    return 1;
  };
  h.chooseopenfile = [](const OpenFileRequest&) { return chosenfile; };
  h.choosesavefile = [](const SaveFileRequest&) { return std::string(); };
  return h;
}

// Our import and calculation: the number of unit-cell atoms, or -1; the CPU time of each.
int ours(const std::string& path, Upto upto, int& generated, double& importtime, double& calctime) {
  const double t0 = cputime();
  if (upto == Upto::Command) {
    chosenfile = path;
    if (!switchimport(IMPCIF)) return -1;
    const double t1 = cputime();
    importtime += t1 - t0;
    doimport();
    calctime += cputime() - t1;
    generated = bc.ngnatom;
    return wxgen.calcerr || wxgen.datastate != DataState::calculated ? -1 : bc.nucellat;
  }
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  limpfile = std::fopen(path.c_str(), "r");
  const bool read = readcif(1);
  closeimpfile();
  const double t1 = cputime();
  importtime += t1 - t0;
  if (!read) return -1;
  if (upto == Upto::UnitCell) {
    bc.nsymmat = 0;
    if (!symcon()) return -1;
    ucarray();
    calcunitcell();
    calctime += cputime() - t1;
    generated = bc.nucatoms;
    freeuc();
    return generated;
  }
  atomin();
  calctime += cputime() - t1;
  generated = bc.ngnatom;
  return wxgen.calcerr ? -1 : bc.nucellat;
}

#ifdef ORVEX_WITH_GEMMI
std::size_t gemmisites(const std::string& path) {
  gemmi::cif::Document doc = gemmi::cif::read_file(path);
  gemmi::SmallStructure st = gemmi::make_small_structure_from_block(doc.sole_block());
  return st.get_all_unit_cell_sites().size();
}
#endif

// Freed memory stays with the allocator as the program's main sets it up, for both readers:
// blocks below 256 MB come from the heap and are reused by the next iteration, and the heap
// asks for huge pages as it grows.
void keepmemory() {
  static const bool done = [] {
    programheap();
    return true;
  }();
  (void)done;
}

// The first import of the process, the one a user waits for after the program starts: the
// file and its time, where it was the user's path. Reported by the benchmark of that file
// beside the median of its later imports (run it alone, on a file made by an earlier run).
struct FirstImport {
  bool done = false;
  std::string path;
  double seconds = 0;
};
FirstImport firstimport;

void importbench(benchmark::State& state, Kind kind, Upto upto) {
  keepmemory();
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  bc.calcquery = 0;
  setimportformats();
  ScopedUiHooks dialogs(commanddialogs());
  const int n = static_cast<int>(state.range(0));
  const std::string path = cifpath(kind, n);
  double oursum = 0, gemmisum = 0, importsum = 0, calcsum = 0;
  int cell = 0, generated = 0;
  std::vector<double> ratios, times;
  long long turn = 0;
  for (auto _ : state) {
    double seconds = 0, peer = 0;
    std::size_t sites = 0;
    auto mine = [&] {
      const double t0 = cputime();
      cell = ours(path, upto, generated, importsum, calcsum);
      seconds = cputime() - t0;
      if (!firstimport.done && upto == Upto::Command) firstimport = {true, path, seconds};
      firstimport.done = true;
      times.push_back(seconds);
    };
#ifdef ORVEX_WITH_GEMMI
    auto theirs = [&] {
      const double g0 = cputime();
      sites = gemmisites(path);
      peer = cputime() - g0;
    };
    if (turn++ % 2) {
      theirs();
      mine();
    } else {
      mine();
      theirs();
    }
#else
    mine();
#endif
    oursum += seconds;
    state.SetIterationTime(seconds);
    if (cell < 0) {
      state.SkipWithError("the file did not import and calculate");
      break;
    }
    // Without a symbol gemmi takes no symmetry: its time is that of reading the file.
    if (peer > 0 && kind != OPS192ONLY && static_cast<int>(sites) != cell) {
      state.SkipWithError("gemmi has another number of atoms in the cell");
      break;
    }
    gemmisum += peer;
    if (peer > 0) ratios.push_back(seconds / peer);
  }
  (void)turn;
  // The standard boundary holds every atom of the cell once.
  if (generated != cell) state.SkipWithError("the standard boundary lost or doubled atoms");
  state.counters["cell_atoms"] = cell;
  state.counters["per_atom"] =
      benchmark::Counter(static_cast<double>(std::max(cell, 1)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["import_ms"] = 1000.0 * importsum / iterations;
  state.counters["calc_ms"] = 1000.0 * calcsum / iterations;
  if (gemmisum > 0) {
    state.counters["gemmi_ms"] = 1000.0 * gemmisum / static_cast<double>(state.iterations());
    state.counters["ratio"] = oursum / gemmisum;
    state.counters["ratio_median"] = median(ratios);
  }
#ifndef ORVEX_WITH_GEMMI
  state.SetLabel("no ratio: gemmi is missing; tools/install-deps.sh --oracles installs it, then configure again");
#endif
  if (firstimport.seconds > 0 && firstimport.path == path && !times.empty()) {
    state.counters["first_ms"] = 1000.0 * firstimport.seconds;
    state.counters["first_ratio"] = firstimport.seconds / median(times);
  }
  quiet.clear();
  setUi(nullptr);
}

void BM_importcell(benchmark::State& state, Kind kind) { importbench(state, kind, Upto::Calculation); }
void BM_importunitcell(benchmark::State& state, Kind kind) { importbench(state, kind, Upto::UnitCell); }
void BM_importuser(benchmark::State& state, Kind kind) { importbench(state, kind, Upto::Command); }

// The calculation alone, on the structure the file imported once.
void BM_cellcalc(benchmark::State& state, Kind kind) {
  keepmemory();
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  const int n = static_cast<int>(state.range(0));
  const std::string path = cifpath(kind, n);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  limpfile = std::fopen(path.c_str(), "r");
  const bool read = readcif(1);
  closeimpfile();
  if (!read) state.SkipWithError("the file did not import");
  for (auto _ : state) {
    if (!read) break;
    const double t0 = cputime();
    atomin();
    state.SetIterationTime(cputime() - t0);
  }
  if (bc.ngnatom != bc.nucellat) state.SkipWithError("the standard boundary lost or doubled atoms");
  state.counters["cell_atoms"] = bc.nucellat;
  state.counters["per_atom"] = benchmark::Counter(static_cast<double>(std::max(bc.nucellat, 1)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
  quiet.clear();
  setUi(nullptr);
}

}  // namespace

// The user's path first; a million atoms take about a second each side, so their iterations
// are fixed at six, three for each order.
BENCHMARK_CAPTURE(BM_importuser, p1, P1)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importuser, p1, P1)->Arg(1000000)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importuser, p21c, P21C)->Arg(1000)->Arg(10000)->Arg(25000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importuser, p21c, P21C)->Arg(1000000)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importuser, ops192, OPS192)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cellcalc, p1, P1)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cellcalc, p21c, P21C)->Arg(1000)->Arg(10000)->Arg(25000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importcell, p1, P1)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importcell, p21c, P21C)->Arg(1000)->Arg(10000)->Arg(25000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importcell, ops192, OPS192)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importcell, ops192only, OPS192ONLY)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importunitcell, p1, P1)->RangeMultiplier(10)->Range(1000, 100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importunitcell, p21c, P21C)->Arg(1000)->Arg(10000)->Arg(25000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importunitcell, ops192, OPS192)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_importunitcell, ops192only, OPS192ONLY)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
