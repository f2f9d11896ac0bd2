// The powder calculation on growing structures: the time per reflection x unit-cell atom must
// stay flat. Garnet (Ia-3d, 160 atoms in the cell) and random P 21 21 21 cells of 10^3 to 10^4
// unit-cell atoms at 0.1 atoms per cubic Angstrom, Cu K-alpha to 2-theta 60 degrees.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "diffraction/powder.h"
#include "strfile/openfile.h"
#include "settings/defaults.h"
#include "symmetry/sgxyz.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

void freshstart() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
  dffrct.lambda[0] = 1.541783;
  dffrct.nwave = 1;
  dffrct.thetamax = 30;
}

void cell(double a, double b, double c, double al, double be, double ga) {
  const double v[6] = {a, b, c, al, be, ga};
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = v[i];
    bc.cellang[i] = v[3 + i];
  }
}

void operators(const char* hall, const std::vector<std::string>& ops) {
  bc.lattice = 1;
  bc.noncentric = 1;
  bc.nsymop = bc.nsymmat = 0;
  for (const std::string& op : ops) {
    std::snprintf(bc.symop[bc.nsymop], SYMOPLEN, "%s", op.c_str());
    ++bc.nsymmat;
    require(SgParse(bc.nsymop) == 1, "operator");
    smat[bc.nsymmat - 1].spin = 1;
    ++bc.nsymop;
  }
  bc.symkind = 1;
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", hall);
}

void atom(int z, double x, double y, double w) {
  if (bc.natom + 1 > bc.natommax) require(ialinat(0) == 1, "atoms");
  inat[bc.natom] = _inat{};
  inat[bc.natom].type = z;
  inat[bc.natom].xyz[0] = x;
  inat[bc.natom].xyz[1] = y;
  inat[bc.natom].xyz[2] = w;
  inat[bc.natom].radius = 1;
  ++bc.natom;
}

// The garnet of the structure-factor fixtures.
void garnet() {
  freshstart();
  std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/tests/data/powder/garnet.txt");
  std::string word, hall;
  double c[6];
  int n;
  in >> word >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5] >> word;
  std::getline(in, hall);
  hall = hall.substr(1, hall.find(" (") - 1);
  in >> word >> n;
  std::vector<std::string> ops(n);
  for (auto& op : ops) in >> op;
  cell(c[0], c[1], c[2], c[3], c[4], c[5]);
  operators(hall.c_str(), ops);
  in >> word >> n;
  for (int i = 0; i < n; ++i) {
    int z;
    double x, y, w;
    in >> z >> x >> y >> w;
    atom(z, x, y, w);
  }
}

void randomcell(int ucatoms) {
  freshstart();
  const double a = std::cbrt(ucatoms / 0.1);
  cell(a, a * 1.05, a * 0.95, 90, 90, 90);
  operators("P 2ac 2ab", {"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"});
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int types[] = {6, 7, 8, 16};
  for (int i = 0; i < ucatoms / 4; ++i) atom(types[i % 4], u(rng), u(rng), u(rng));
}

void run(benchmark::State& state) {
  for (auto _ : state) require(calcpowder(), "calcpowder");
  const double terms = double(dffrct.nrefl) * bc.natom * bc.nsymmat;
  state.counters["refl"] = dffrct.nrefl;
  state.counters["per_term"] =
      benchmark::Counter(terms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_powder_garnet(benchmark::State& state) {
  garnet();
  run(state);
}
BENCHMARK(BM_powder_garnet)->Unit(benchmark::kMillisecond);

void BM_powder_p212121(benchmark::State& state) {
  randomcell(static_cast<int>(state.range(0)));
  run(state);
}
BENCHMARK(BM_powder_p212121)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Rock salt (F m -3 m) in cells of 100, 300 and 1000 A, copper K-alpha to 2-theta 60 as the
// program starts: the list's walk over large cells, up to 6 million reflections.
void BM_powder_rocksalt(benchmark::State& state) {
  freshstart();
  require(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str") == 2, "nacl.str");
  for (int i = 0; i < 3; ++i) bc.cellabc[i] = static_cast<double>(state.range(0));
  PowderFields f = powderfields();
  f.radiation = 0;
  f.anode = 4;
  f.tthmin = 0;
  f.tthmax = 60;
  require(storepowderfields(f), "settings");
  dffrct.thetamax = dffrct.tthmax / 2;
  run(state);
}
BENCHMARK(BM_powder_rocksalt)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
