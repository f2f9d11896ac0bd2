// Octahedra in 3-D, 10^2 to 10^4 of them on a grid: OpenGL frames off the screen (translucent
// faces, cylinder edges and bonds, 800 x 600) and both scene files. The time per polyhedron
// should stay flat as their number grows.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/benchmodel.h"
#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"
#include "render3d/scenefile.h"

namespace {

// n octahedra of corner distance 1 A on a cubic grid of 3 A: centre, then six corners each;
// one packed record per octahedron, with its 8 face normals.
bool octahedra(int n) {
  benchmodel::freshstart();
  // The smallest cube that holds n: 100 octahedra give side 5, 10,000 give side 22, with the last
  // places left empty.
  int side = 1;
  while (side * side * side < n) ++side;
  const int atoms = 7 * n, edges = 12;
  // A record is 4 header integers plus 4 for each of the 12 edges, 52 in all, and every octahedron
  // has 8 faces. Nothing is filled unless every allocation succeeds.
  if (!nalinat(2) || !nalgnatom(atoms) || !ialinpo(1) || !nalinpol(n * (4 + 4 * edges) + 8) || !nalpoco(8 * n))
    return false;
  for (int i = 0; i < 2; ++i) inat[i] = _inat{};
  std::strcpy(inat[0].label, "Ti1");
  inat[0].type = 22;
  inat[0].radius = 0.3;
  inat[0].fillcol = 0x3060c0;
  std::strcpy(inat[1].label, "O1");
  inat[1].type = 8;
  inat[1].radius = 0.2;
  bc.natom = 2;
  inpo[0] = _inpo{};
  inpo[0].fillcol = 0x00c0c0;
  bc.npoly = 1;
  // The order matters: the corner on axis a with sign s (0 plus, 1 minus) is entry 2a + s, which
  // the edge loop below relies on.
  const double axis[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  // Start of the current record in gnpoly, counted from 1: 1, 53, 105 and so on.
  int s = 1;
  for (int p = 0; p < n; ++p) {
    // Subtracting side / 2 puts the grid around the origin: with side 5, p = 37 lies at (0, 0,
    // -3).
    const double c[3] = {3.0 * (p % side - side / 2), 3.0 * (p / side % side - side / 2), 3.0 * (p / (side * side) - side / 2)};
    const int g = 7 * p;
    for (int k = 0; k < 7; ++k) {
      gnatom[g + k] = _gnatom{};
      gnatom[g + k].plotcode = k == 0 ? PlotCode::centre : PlotCode::ligand;
      gnatom[g + k].inatno = k == 0 ? 1 : 2;
      for (int j = 0; j < 3; ++j) bc.gnxyz[g + k][j] = c[j] + (k == 0 ? 0 : axis[k - 1][j]);
    }
    int* r = bc.gnpoly + s - 1;
    // The first header entry is where the next record starts, the same value that s takes at the
    // end of this pass.
    r[0] = s + 4 + 4 * edges;
    r[1] = edges;
    r[2] = g + 1;
    r[3] = 1;
    int e = 0;
    // Two different axes with two signs each give 3 x 4 = 12 edges. Corners on the same axis are
    // opposite each other and share no edge.
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b)
        for (int sa = 0; sa < 2; ++sa)
          for (int sb = 0; sb < 2; ++sb) {
            // The two octants beside the edge, by the sign of the third axis.
            int sign[3] = {0, 0, 0};
            sign[a] = sa;
            sign[b] = sb;
            const int third = 3 - a - b;
            int f[2];
            for (int t = 0; t < 2; ++t) {
              sign[third] = t;
              // Face numbers count from 1 and hold one sign bit per axis. For p = 0, the edge from
              // -x to +y has faces 2 and 6, which differ in the z bit.
              f[t] = 8 * p + 1 + sign[0] + 2 * sign[1] + 4 * sign[2];
            }
            int* q = r + 4 + 4 * e++;
            // Atom numbers count from 1: for p = 1, g is 7 and the -x corner is atom 10, stored in
            // gnatom[9].
            q[0] = g + 2 + 2 * a + sa;
            q[1] = g + 2 + 2 * b + sb;
            q[2] = f[0];
            q[3] = f[1];
          }
    for (int o = 0; o < 8; ++o) {
      _polycor& face = bc.polycor[8 * p + o];
      // Bit j of o set means a negative component, the same coding as the face numbers above, so
      // face f is entry f - 1. The plane through three corners at distance 1 lies 1/sqrt(3), about
      // 0.577, from the centre.
      for (int j = 0; j < 3; ++j) face.normal[j] = ((o >> j) & 1 ? -1 : 1) / std::sqrt(3.0);
      face.dist = 1 / std::sqrt(3.0);
    }
    s += 4 + 4 * edges;
  }
  bc.ngnatom = atoms;
  bc.ngnpoly = n;
  bc.npolycor = 8 * n;
  // It takes no arguments, so the records and counts must be in place first.
  pacpolindex();
  bc.axcell = 0;
  bc.ligandsph = 0;
  poly3dnew.faces = 2;
  poly3dnew.edges = 2;
  poly3dnew.bonds = 2;
  poly3dnew.edgeradius = 0.05;
  poly3dnew.bondradius = 0.05;
  bc.polopacity = 0.5;
  return true;
}

void GlFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!octahedra(n)) {
    state.SkipWithError("no scene");
    return;
  }
  OffscreenGL gl(800, 600);
  if (!gl.ok()) {
    state.SkipWithError("no OSMesa context");
    return;
  }
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.devdpi = 72;
  bc.newextent = 1;
  auto frame = [] {
    setup3d(400, 300);
    ComDraw3d(0, 400, 300, 0, 600, 1);
    // glFinish waits until the drawing is done; without it the time could cover no more than
    // queuing the commands.
    glFinish();
    cleanup3d();
  };
  // One frame is drawn untimed, so the cost of a first frame stays out of the result.
  frame();
  for (auto _ : state) frame();
  // The rate is n times the iterations per second; inverted, it reads as seconds per polyhedron.
  state.counters["per_polyhedron"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  delallpt();
}
BENCHMARK(GlFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void scenefile(benchmark::State& state, bool pov) {
  const int n = static_cast<int>(state.range(0));
  if (!octahedra(n)) {
    state.SkipWithError("no scene");
    return;
  }
  // The process id keeps two runs at the same time from writing to one file.
  const std::string path = "/tmp/orvex_bench_poly_" + std::to_string(getpid()) + (pov ? ".pov" : ".wrl");
  for (auto _ : state)
    if ((pov ? writepovray(path) : writevrml(path)) != SceneWrite::ok) state.SkipWithError("write failed");
  // Every iteration writes to the same path, so one removal after the loop is enough, and it is
  // not timed.
  std::remove(path.c_str());
  state.counters["per_polyhedron"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  delallpt();
}
void PovRay(benchmark::State& state) { scenefile(state, true); }
void Vrml(benchmark::State& state) { scenefile(state, false); }
BENCHMARK(PovRay)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Vrml)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
