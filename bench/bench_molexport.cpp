// Molecular export of growing structures: the time per atom must stay flat. MOL2 text of
// rock-salt blocks from 10^3 to 10^5 atoms, with bonds and every Na octahedron written as
// bonds from its centre, as the file writer makes it.
#include <benchmark/benchmark.h>

#include "bench/benchmodel.h"
#include "calc/atomin.h"
#include "core/paths.h"
#include "import/elements.h"
#include "import/molexport.h"
#include "tests/support/require.h"

namespace {

using namespace benchmodel;

// Rock salt over n x n x n cells with Na-Cl bonds and Na octahedra: 8 n^3 atoms.
void naclblock(int n) {
  freshstart();
  cubiccell(5.64);
  static const char* ops[24] = {
      "x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", "z,x,y", "z,-x,-y", "-z,-x,y", "-z,x,-y",
      "y,z,x", "-y,z,-x", "y,-z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "y,-x,z", "-y,x,z",
      "x,z,-y", "-x,z,y", "-x,-z,-y", "x,-z,y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"};
  symmetry(5, 0, ops, 24);
  addatom(11, 0, 0, 0);
  addatom(17, 0.5, 0.5, 0.5);
  bc.bndoption = 5;
  for (int j = 0; j < 3; ++j) {
    bc.celllim[0][j] = 0;
    bc.celllim[1][j] = n - 1;
  }
  if (!inbo || bc.nbondmax < 1) require(ialinbo(0), "ialinbo");
  inbo[0] = _inbo{};
  inbo[0].type1 = 11;
  inbo[0].type2 = 17;
  inbo[0].dmin = 2.5;
  inbo[0].dmax = 3.0;
  bc.nbond = 1;
  if (!inpo || bc.npolymax < 1) require(ialinpo(0), "ialinpo");
  inpo[0] = _inpo{};
  inpo[0].central = 11;
  inpo[0].ligands[0] = 17;
  inpo[0].dmax = 3.0;
  inpo[0].cn = 6;
  bc.npoly = 1;
  atomin();
}

}  // namespace

static void BM_Mol2RockSalt(benchmark::State& state) {
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  require(readelem(), "readelem");
  naclblock(static_cast<int>(state.range(0)));
  if (bc.ngnpoly < 1) state.SkipWithError("no polyhedra");
  bc.exwhich = ExportWhich::asdrawn;
  bc.expolybond = 1;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = sybyltext(exportselection(true), 0);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["polyhedra"] = bc.ngnpoly;
  state.SetComplexityN(bc.ngnatom);
  state.counters["atoms"] = bc.ngnatom;
  state.counters["per_atom"] = benchmark::Counter(
      static_cast<double>(bc.ngnatom), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mol2RockSalt)->Arg(5)->Arg(11)->Arg(23)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
