// The cavity grid and surface on the zeolite LTA (Pm-3m, a 11.919, 72 atoms in the cell)
// written out in P1 over 1, 2 and 3 cells a side (72 to 1,944 atoms) at spacing 0.4: the time
// per grid point must stay flat; the surface pass must grow with cubes x copies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "calc/cavity.h"
#include "calc/unitcell.h"
#include "core/matrix.h"
#include "render2d/cavsurface.h"

namespace {

using namespace benchmodel;

void cubic(double a) {
  cubiccell(a);
  const double rows[3][3] = {{a, 0, 0}, {0, a, 0}, {0, 0, a}};
  std::copy(&rows[0][0], &rows[0][0] + 9, &bc.xtocart[0][0]);
  mettens();
}

void symmetry(const std::vector<std::string>& ops) {
  std::vector<const char*> texts;
  for (const std::string& op : ops) texts.push_back(op.c_str());
  benchmodel::symmetry(1, 1, texts.data(), static_cast<int>(texts.size()));
}

// The 48 operations of m-3m: every signed permutation of x, y, z.
std::vector<std::string> m3m() {
  std::vector<std::string> ops;
  int perm[3] = {0, 1, 2};
  do {
    for (int s = 0; s < 8; ++s) {
      std::string op;
      for (int k = 0; k < 3; ++k) {
        if (k) op += ',';
        if (s >> k & 1) op += '-';
        op += "xyz"[perm[k]];
      }
      ops.push_back(op);
    }
  } while (std::next_permutation(perm, perm + 3));
  return ops;
}

// LTA over n x n x n cells in P1: 72 n^3 atoms.
void ltablock(int n) {
  freshstart();
  bc.bndoption = 1;
  cubic(11.919);
  symmetry(m3m());
  const double atoms[4][4] = {
      {0.0, 0.2122, 0.5, 1.35}, {0.1103, 0.1103, 0.3384, 1.35}, {0.0, 0.2967, 0.2967, 1.35}, {0.0, 0.1823, 0.3684, 0.4}};
  for (const auto& a : atoms) addatom(1, a[0], a[1], a[2], a[3]);
  ucarray();
  calcunitcell();
  std::vector<std::array<double, 4>> cell;
  for (int u = 0; u < bc.nucatoms; ++u) cell.push_back({uc[u].xyz[0], uc[u].xyz[1], uc[u].xyz[2], inat[uc[u].inatno - 1].radius});
  freeuc();
  freshstart();
  bc.bndoption = 1;
  cubic(11.919 * n);
  symmetry({"x,y,z"});
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k)
        for (const auto& a : cell) addatom(1, (a[0] + i) / n, (a[1] + j) / n, (a[2] + k) / n, a[3]);
  cav.spacing = 0.4;
  cav.radius = 1.0;
}

class NoTarget : public CavityTarget {
 public:
  long faces = 0, ends = 0;
  void material(unsigned) override {}
  void face(int, int, int, int, int) override { ++faces; }
  void endface(double, double, double, double, double, double) override { ++ends; }
};

}  // namespace

static void BM_CavityGridLta(benchmark::State& state) {
  ltablock(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (docavity() != 1) state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(cav.grid);
  }
  const double points = 1.0 * cav.npts[0] * cav.npts[1] * cav.npts[2];
  state.counters["atoms"] = bc.natom;
  state.counters["points"] = points;
  state.counters["per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  killgrid();
}
BENCHMARK(BM_CavityGridLta)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// One cell's grid drawn over 1, 2 and 3 copies a side.
static void BM_CavitySurfaceLta(benchmark::State& state) {
  ltablock(1);
  docavity();
  const int n = static_cast<int>(state.range(0));
  cav.ncells[0] = cav.ncells[1] = cav.ncells[2] = n;
  NoTarget target;
  setcavitytarget(3, &target);
  for (auto _ : state) drawcavity(3);
  setcavitytarget(3, nullptr);
  const double work = 1.0 * (cav.npts[0] + 1) * (cav.npts[1] + 1) * (cav.npts[2] + 1) * n * n * n;
  state.counters["triangles"] = static_cast<double>(target.faces) / state.iterations();
  state.counters["per_cube_copy"] =
      benchmark::Counter(work, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  killgrid();
}
BENCHMARK(BM_CavitySurfaceLta)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
