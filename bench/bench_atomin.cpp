// The calculation on rock salt with growing boundaries: the time per generated atom must
// stay flat (translation limits of n x n x n cells; a crystal of two forms at growing size).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "settings/defaults.h"
#include "symmetry/sgxyz.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

// Each benchmark calls this once before its timing loop, so set-up stays out of the times. It
// leaves the boundary to the caller, which must set bndoption and its limits before atomin runs.
void naclstructure() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  const double a = 5.64;
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = a;
    bc.cellang[i] = 90.0;
  }
  rdiag(bc.xtocart);
  rdiag(bc.carttox);
  // The cell is cubic, so only the diagonals need the edge: fractional 0.5 becomes 2.82 Cartesian.
  // The two matrices must stay inverses of each other.
  for (int i = 0; i < 3; ++i) {
    bc.xtocart[i][i] = a;
    bc.carttox[i][i] = 1.0 / a;
  }
  // These are the 24 proper rotations of a cube; the inversion is not among them.
  static const char* ops[24] = {
      "x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", "z,x,y", "z,-x,-y", "-z,-x,y", "-z,x,-y",
      "y,z,x", "-y,z,-x", "y,-z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "y,-x,z", "-y,x,z",
      "x,z,-y", "-x,z,y", "-x,-z,-y", "x,-z,y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"};
  bc.lattice = 5;
  bc.noncentric = 0;
  bc.nsymop = bc.nsymmat = 0;
  for (const char* op : ops) {
    std::snprintf(bc.symop[bc.nsymop], SYMOPLEN, "%s", op);
    ++bc.nsymmat;
    // Both counts already include this operator when SgParse runs, while the post-increment still
    // passes its zero-based index.
    require(SgParse(bc.nsymop++), "SgParse");
    smat[bc.nsymmat - 1].spin = 1;
  }
  bc.keepsymmat = 0;
  require(ialinat(0), "ialinat");
  const double at[2][3] = {{0, 0, 0}, {0.5, 0.5, 0.5}};
  for (int n = 0; n < 2; ++n) {
    inat[n] = _inat{};
    for (int k = 0; k < 3; ++k) inat[n].xyz[k] = at[n][k];
    inat[n].radius = 1.0;
    inat[n].type = n + 1;
  }
  bc.natom = 2;
}

// Reads the count left by the last atomin call, so it belongs after the timing loop. The inverted
// rate gives seconds per atom.
void report(benchmark::State& state) {
  state.counters["atoms"] = bc.ngnatom;
  state.counters["per_atom"] = benchmark::Counter(
      static_cast<double>(bc.ngnatom), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * bc.ngnatom);
}

}  // namespace

static void BM_AtominTranslationLimits(benchmark::State& state) {
  // Freed blocks stay in the heap for the next iteration, so page faults do not blur the time per
  // atom.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  naclstructure();
  const int n = static_cast<int>(state.range(0));
  bc.bndoption = 5;
  // The limits are inclusive: n = 5 gives cells 0 to 4 on each axis and 8 * 125 = 1000 atoms.
  for (int j = 0; j < 3; ++j) {
    bc.celllim[0][j] = 0;
    bc.celllim[1][j] = n - 1;
  }
  for (auto _ : state) {
    atomin();
    benchmark::DoNotOptimize(gnatom);
  }
  if (bc.ngnatom != 8 * n * n * n) state.SkipWithError("wrong atom count");
  report(state);
}
BENCHMARK(BM_AtominTranslationLimits)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

static void BM_AtominForms(benchmark::State& state) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  naclstructure();
  const double scale = static_cast<double>(state.range(0));
  bc.bndoption = 2;
  bc.dispformmode = 2;
  bc.facesymbnd = 0;
  bc.nformbnd = 2;
  // Both forms grow by the same factor, which keeps the crystal's shape: scale 8 gives 80 and 96.
  infm[1][0] = {10.0 * scale, {1, 0, 0}};
  infm[1][1] = {12.0 * scale, {1, 1, 1}};
  for (auto _ : state) {
    atomin();
    benchmark::DoNotOptimize(gnatom);
  }
  report(state);
}
BENCHMARK(BM_AtominForms)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
