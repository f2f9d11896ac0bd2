// Removing duplicate atoms of an import, 10^3 to 10^5 atoms: random atoms of which 1 % are near
// copies of earlier ones, one atom repeated, and a cloud of atoms within a few tolerances of one
// point. The time per atom must stay flat. The result is checked against the pairwise loop on
// the smallest size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/impend.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

struct Position {
  double x[3];
};

std::vector<Position> positions(int n) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Position> p;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && u(random) < 0.01) {
      Position c = p[static_cast<std::size_t>(u(random) * p.size())];
      for (double& v : c.x) v += (u(random) - 0.5) * 0.0008;
      p.push_back(c);
    } else {
      p.push_back({{u(random), u(random), u(random)}});
    }
  }
  return p;
}

// n copies of one position, each moved by up to `jitter` tolerances along each axis.
std::vector<Position> copies(int n, double jitter) {
  std::mt19937 random(13);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<Position> p;
  for (int i = 0; i < n; ++i) {
    Position c{{0.25, 0.5, 0.75}};
    for (double& v : c.x) v += u(random) * jitter * wxgen.tol;
    p.push_back(c);
  }
  return p;
}

void load(const std::vector<Position>& p) {
  bc.natom = 0;
  require(nalinat(static_cast<int>(p.size())), "nalinat");
  for (const Position& q : p) {
    _inat& a = inat[bc.natom++];
    a = _inat{};
    for (int k = 0; k < 3; ++k) a.xyz[k] = q.x[k];
  }
}

int pairwise(const std::vector<Position>& p) {
  std::vector<const Position*> kept;
  for (const Position& a : p) {
    bool dup = false;
    for (const Position* b : kept)
      if (std::fabs(a.x[0] - b->x[0]) < wxgen.tol && std::fabs(a.x[1] - b->x[1]) < wxgen.tol &&
          std::fabs(a.x[2] - b->x[2]) < wxgen.tol) {
        dup = true;
        break;
      }
    if (!dup) kept.push_back(&a);
  }
  return static_cast<int>(kept.size());
}

// The atoms of a kind of input: 0 random, 1 copies of one atom, 2 copies within half a
// tolerance of one point, 3 a cloud three tolerances wide.
std::vector<Position> input(int kind, int n) {
  switch (kind) {
    case 1: return copies(n, 0);
    case 2: return copies(n, 0.49);
    case 3: return copies(n, 1.5);
    default: return positions(n);
  }
}

void BM_remdup(benchmark::State& state) {
  static ScriptedUi quiet;
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  const std::vector<Position> p = input(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  if (p.size() <= 1000) {
    load(p);
    remdup();
    if (bc.natom != pairwise(p)) state.SkipWithError("not the atoms of the pairwise loop");
  }
  for (auto _ : state) {
    state.PauseTiming();
    load(p);
    state.ResumeTiming();
    remdup();
    benchmark::DoNotOptimize(bc.natom);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_remdup)
    ->ArgNames({"atoms", "kind"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);
