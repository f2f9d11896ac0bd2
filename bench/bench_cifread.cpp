// Reading CIF files of 10^3 to 10^5 atoms with an anisotropic loop: the time per atom must stay
// flat. gemmi's small-structure reader reads the same files in the same run, when its headers
// (Debian gemmi-dev, tao-pegtl-dev, libstb-dev) are installed: ours should take no longer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "core/arrays.h"
#include "core/reset.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

#ifdef ORVEX_WITH_GEMMI
#include <gemmi/cif.hpp>
#include <gemmi/smcif.hpp>
#endif

namespace {

// A triclinic P1 structure of n atoms (at most 10^5) in a cell large enough to hold them apart.
std::string cifpath(int n) {
  const std::string path = "/tmp/orvex-bench-grid-" + std::to_string(n) + ".cif";
  if (std::ifstream(path)) return path;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::ofstream out(path);
  out << "data_bench\n_cell_length_a 100.0(1)\n_cell_length_b 110.0(1)\n_cell_length_c 120.0(1)\n"
         "_cell_angle_alpha 91.0\n_cell_angle_beta 92.0\n_cell_angle_gamma 93.0\n"
         "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n"
         "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
         "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_occupancy\n";
  static const char* const elements[] = {"C", "N", "O", "S"};
  char line[160];
  for (int i = 0; i < n; ++i) {
    // Jittered points of a 50 x 50 x 40 grid: no two atoms are duplicates of each other.
    const double x = (i % 50 + 0.5 * u(random)) / 50, y = (i / 50 % 50 + 0.5 * u(random)) / 50,
                 z = (i / 2500 % 40 + 0.5 * u(random)) / 40;
    std::snprintf(line, sizeof line, "%s%d %s %.5f(3) %.5f(3) %.5f(3) 0.0%d(1) 1\n", elements[i % 4], i + 1,
                  elements[i % 4], x, y, z, 1 + i % 9);
    out << line;
  }
  out << "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
         "_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n_atom_site_aniso_U_23\n";
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line, "%s%d 0.011(2) 0.012(2) 0.013(2) 0.001(1) -0.002(1) 0.003(1)\n",
                  elements[i % 4], i + 1);
    out << line;
  }
  return path;
}

void BM_readcif(benchmark::State& state) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  const int n = static_cast<int>(state.range(0));
  const std::string path = cifpath(n);
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  for (auto _ : state) {
    limpfile = std::fopen(path.c_str(), "r");
    if (!readcif(1) || bc.natom != n) state.SkipWithError("the file did not import");
    closeimpfile();
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * n);
  quiet.clear();
  setUi(nullptr);
}

#ifdef ORVEX_WITH_GEMMI
void BM_gemmi_read_small_structure(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = cifpath(n);
  for (auto _ : state) {
    gemmi::cif::Document doc = gemmi::cif::read_file(path);
    gemmi::SmallStructure st = gemmi::make_small_structure_from_block(doc.sole_block());
    if (static_cast<int>(st.sites.size()) != n) state.SkipWithError("gemmi read another count");
    benchmark::DoNotOptimize(st.sites.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_gemmi_read_small_structure)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK(BM_readcif)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
