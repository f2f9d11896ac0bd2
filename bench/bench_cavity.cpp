// The cavity grid and surface on the zeolite LTA (Pm-3m, a 11.919, 72 atoms in the cell)
// written out in P1 over 1, 2 and 3 cells a side (72 to 1,944 atoms) at spacing 0.4: the time
// per grid point must stay flat; the surface pass must grow with cubes x copies. The POV-Ray
// cavity scene of the same blocks over 1 to 3 cells must take a flat time per atom image
// (atoms x (cells + 2)^3), and the surface files of one cell at spacings 0.8 to 0.2 a flat
// time and size per triangle.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchmodel.h"
#include "calc/cavity.h"
#include "calc/unitcell.h"
#include "core/matrix.h"
#include "render2d/cavsurface.h"
#include "render3d/cavity3d.h"
#include "render3d/povcav.h"
#include "render3d/scenefile.h"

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
  long faces = 0, ends = 0, endtriangles = 0;
  void material(unsigned) override {}
  void face(int, int, int, int, int) override { ++faces; }
  void endface(double, double, double, double, double, double) override {
    ++ends;
    endtriangles += cav.nvert - 2;
  }
};

long filesize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  const long n = std::ftell(f);
  std::fclose(f);
  return n;
}

std::string scratch(const char* ext) { return "/tmp/orvex_bench_cavity_" + std::to_string(getpid()) + ext; }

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

// The POV-Ray cavity scene of n x n x n cells of LTA over `cells` cells a side.
static void BM_PovRayCavityLta(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), cells = static_cast<int>(state.range(1));
  ltablock(n);
  installcavitytargets();  // as the program's start does
  bc.dispmode = ModelMode::cavities;
  bc.axcell = 3;
  cav.ncells[0] = cav.ncells[1] = cav.ncells[2] = cells;
  const std::string path = scratch(".pov");
  for (auto _ : state)
    if (writepovraycav(path) != SceneWrite::ok) state.SkipWithError("write failed");
  const double images = 1.0 * bc.natom * (cells + 2) * (cells + 2) * (cells + 2);
  state.counters["atoms"] = bc.natom;
  state.counters["per_image"] =
      benchmark::Counter(images, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(filesize(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_PovRayCavityLta)->Args({1, 1})->Args({2, 1})->Args({3, 1})->Args({1, 2})->Args({1, 3})->Args({3, 3})
    ->Unit(benchmark::kMillisecond);

// The surface of one cell of LTA at spacing 0.8, 0.4 and 0.2 A as a POV-Ray (0) or VRML (1)
// file, closed on the cell faces.
static void BM_CavitySurfaceFileLta(benchmark::State& state) {
  ltablock(1);
  cav.spacing = 0.8 / static_cast<double>(state.range(0));
  cav.nofaces = 0;
  cav.ncells[0] = cav.ncells[1] = cav.ncells[2] = 1;
  docavity();
  bc.dispmode = ModelMode::cavities;
  bc.axcell = 0;
  NoTarget target;
  setcavitytarget(3, &target);
  drawcavity(3);
  setcavitytarget(3, nullptr);
  const bool pov = state.range(1) == 0;
  installcavitytargets();
  const std::string path = scratch(pov ? ".pov" : ".wrl");
  for (auto _ : state)
    if ((pov ? writepovray(path) : writevrml(path)) != SceneWrite::ok) state.SkipWithError("write failed");
  const double triangles = static_cast<double>(target.faces + 2 * target.endtriangles);
  state.counters["triangles"] = triangles;
  state.counters["per_triangle"] =
      benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_triangle"] = static_cast<double>(filesize(path)) / triangles;
  std::remove(path.c_str());
  killgrid();
}
BENCHMARK(BM_CavitySurfaceFileLta)->Args({1, 0})->Args({2, 0})->Args({4, 0})->Args({1, 1})->Args({2, 1})->Args({4, 1})
    ->Unit(benchmark::kMillisecond);
