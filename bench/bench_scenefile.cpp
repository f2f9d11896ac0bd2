// Both scene files of rock-salt blocks from 10^3 to about 10^5 atoms with their bonds: the time
// and the bytes per atom must stay flat as the block grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "render3d/scenefile.h"
#include "settings/defaults.h"

namespace {

// An n x n x n block, Na and Cl alternating 2.82 A apart, bonds to the next atom along each axis.
bool makeblock(int n) {
  delallpt();
  bc.nbondmax = 0;
  // Each of the three axes has n * n rows of n - 1 bonds, so n = 10 gives 1000 atoms and 2700
  // bonds.
  const int atoms = n * n * n, bonds = 3 * n * n * (n - 1);
  if (!nalinat(2) || !nalgnatom(atoms) || !nalgnbond(bonds) || !ialinbo(2)) return false;
  bc.natom = 2;
  for (int i = 0; i < 2; ++i) {
    inat[i] = _inat{};
    inat[i].radius = i ? 1.0 : 0.6;
    inat[i].type = i ? 17 : 11;
    inat[i].fillcol = i ? 0x30c030 : 0xc03030;
    std::strcpy(inat[i].label, i ? "Cl1" : "Na1");
  }
  inbo[0] = _inbo{};
  inbo[0].radius = 0.1;
  bc.nbond = 1;
  // z runs fastest: for n = 10 the atom at (1, 2, 3) has index 123.
  const auto index = [n](int x, int y, int z) { return (x * n + y) * n + z; };
  int b = 0;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) {
        const int i = index(x, y, z);
        gnatom[i] = _gnatom{};
        gnatom[i].plotcode = 1;
        // The parity of x + y + z flips with each step along an axis, so neighbours differ in
        // kind; the + 1 makes it a one-based number into inat: (0,0,0) gives 1, (0,0,1) gives 2.
        gnatom[i].inatno = (x + y + z) % 2 + 1;
        bc.gnxyz[i][0] = 2.82 * x;
        bc.gnxyz[i][1] = 2.82 * y;
        bc.gnxyz[i][2] = 2.82 * z;
        // Looking only forward records each bond once, from its lower-indexed atom.
        const int next[3][3] = {{x + 1, y, z}, {x, y + 1, z}, {x, y, z + 1}};
        for (const auto& q : next) {
          // Atoms on the far faces have no next atom; skipping them keeps b within the bonds
          // allocated above.
          if (q[0] >= n || q[1] >= n || q[2] >= n) continue;
          gnbond[b] = _gnbond{};
          gnbond[b].spec = 1;
          gnbond[b].length = 2.82;
          gnbond[b].at1 = i + 1;
          gnbond[b].at2 = index(q[0], q[1], q[2]) + 1;
          ++b;
        }
      }
  bc.ngnatom = atoms;
  bc.ngnbond = b;
  bc.axcell = 0;
  return true;
}

void scene(benchmark::State& state, bool pov) {
  setbuiltindefaults();
  const int n = static_cast<int>(state.range(0));
  if (!makeblock(n)) {
    state.SkipWithError("no memory");
    return;
  }
  // The process id keeps simultaneous runs from writing to the same file.
  const std::string path = "/tmp/orvex_bench_scene_" + std::to_string(getpid()) + (pov ? ".pov" : ".wrl");
  long bytes = 0;
  for (auto _ : state) {
    const SceneWrite r = pov ? writepovray(path) : writevrml(path);
    if (r != SceneWrite::ok) state.SkipWithError("write failed");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // The size is read inside the timed loop, so opening and seeking count towards the measured
    // time.
    if (f) {
      std::fseek(f, 0, SEEK_END);
      bytes = std::ftell(f);
      std::fclose(f);
    }
  }
  std::remove(path.c_str());
  const double atoms = static_cast<double>(n) * n * n;
  // The inverted rate is seconds per atom: 1000 atoms written in 5 ms per iteration give 5
  // microseconds.
  state.counters["per_atom"] = benchmark::Counter(atoms, benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
  state.counters["bytes_per_atom"] = bytes / atoms;
  delallpt();
}

void BM_PovRay(benchmark::State& state) { scene(state, true); }
void BM_Vrml(benchmark::State& state) { scene(state, false); }

// The edges give 1000, 10648 and 97336 atoms, about a factor of ten apart.
BENCHMARK(BM_PovRay)->Arg(10)->Arg(22)->Arg(46)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vrml)->Arg(10)->Arg(22)->Arg(46)->Unit(benchmark::kMillisecond);

}  // namespace
