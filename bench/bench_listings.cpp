// Reflection lists and listings on growing inputs: the time per reflection or atom must stay
// flat (up to a log factor for the sort). The powder list of P1 with a = 10, 20, 40, 80 A
// (lambda 1.54056, theta up to 80 degrees: about 4,000 to 2,000,000 reflections) beside a list
// kept sorted by insertion at a = 10; GENATOMS.ORD from 10^4 to 10^6 generated atoms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "calc/listgen.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "settings/defaults.h"
#include "symmetry/sghkl.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

void freshstart() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
}

void p1cell(double a) {
  freshstart();
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = a;
    bc.cellang[i] = 90.0;
  }
  bc.symkind = 1;
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", "P 1");
  dffrct.lambda[0] = 1.54056;
  dffrct.thetamax = 80;
}

int boxlimit(double a) { return static_cast<int>(a * 2 * std::sin(80 * wxgen.degrad) / 1.54056) + 1; }

void BM_makehkl(benchmark::State& state) {
  const double a = static_cast<double>(state.range(0));
  p1cell(a);
  const int m = boxlimit(a);
  // The list is kept between runs, as when a pattern is calculated again: the first run
  // also pays for the fresh memory of the list.
  makehkl(m, m, m);
  int n = 0;
  for (auto _ : state) {
    makehkl(m, m, m);
    n = dffrct.nrefl;
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["reflections"] = n;
  freelist(dffrct.refl, dffrct.maxrefl);
}
BENCHMARK(BM_makehkl)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

// The same P1 list kept sorted while it is filled: each record goes before the first one
// of smaller d and the later records move up.
void BM_insertionreference(benchmark::State& state) {
  const double a = static_cast<double>(state.range(0));
  p1cell(a);
  const int m = boxlimit(a);
  std::vector<_reflec> list;
  for (auto _ : state) {
    list.clear();
    for (int h = 0; h <= m; ++h)
      for (int k = -m; k <= m; ++k)
        for (int l = -m; l <= m; ++l) {
          // The representative of each Friedel pair in the loop order.
          if (h == 0 && (k < 0 || (k == 0 && l <= 0))) continue;
          double d;
          dspace(h, k, l, d);
          const double s = dffrct.lambda[0] / d / 2;
          if (!(s <= 1.0) || std::asin(s) / wxgen.degrad > dffrct.thetamax) continue;
          std::size_t at = 0;
          while (at < list.size() && list[at].d >= d) ++at;
          _reflec r{};
          r.d = d;
          r.h = h;
          r.k = k;
          r.l = l;
          r.mult = 2;
          list.insert(list.begin() + static_cast<long>(at), r);
        }
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(list.size()));
  state.counters["reflections"] = static_cast<double>(list.size());
}
BENCHMARK(BM_insertionreference)->Arg(10)->Unit(benchmark::kMillisecond);

// n generated atoms of two input atoms on a simple grid.
void generated(int n) {
  freshstart();
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = 3.0;
    bc.cellang[i] = 90.0;
  }
  require(ialinat(0), "ialinat");
  for (int i = 0; i < 2; ++i) {
    inat[i] = _inat{};
    std::snprintf(inat[i].label, sizeof inat[i].label, "%s", i ? "Cl" : "Na");
    inat[i].type = i + 1;
  }
  bc.natom = 2;
  require(nalgnatom(n), "nalgnatom");
  for (int i = 0; i < n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1 + i % 2;
    gnatom[i].plotcode = 1;
    bc.gnxyz[i][0] = 3.0 * (i % 100);
    bc.gnxyz[i][1] = 3.0 * (i / 100 % 100);
    bc.gnxyz[i][2] = 3.0 * (i / 10000);
  }
  bc.ngnatom = n;
}

void BM_lstgenat(benchmark::State& state) {
  const std::string dir = (std::filesystem::temp_directory_path() / "orvex-bench-listings").string();
  std::filesystem::create_directories(dir);
  Paths::overrideUserDir(dir);
  const int n = static_cast<int>(state.range(0));
  generated(n);
  for (auto _ : state) lstgenat();
  state.SetItemsProcessed(state.iterations() * n);
  Paths::overrideUserDir("");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_lstgenat)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
