// Structure files of 10^3 to 10^5 atoms in ten fragments read as further fragments into a
// structure of 10^5 atoms: the time per atom read must stay flat. The structure keeps room
// for the atoms that come, so that an iteration measures the reading and not the one copy of
// its arrays that a full structure needs when it grows.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/benchmodel.h"
#include "core/uimessages.h"
#include "strfile/newfile.h"
#include "tests/support/tempdir.h"
#include "view/fragmentread.h"

namespace {

ScriptedUi quiet;
TempDir scratch;

// n atoms of Input=generated mode in `parts` fragments of equal size.
void fragments(int n, int parts) {
  benchmodel::freshstart();
  bc.bndoption = 6;
  require(ialinat(n + 200000), "ialinat");
  for (int i = 0; i < n; ++i) benchmodel::addatom(1 + i % 3, 0.5 * (i % 40), 0.5 * (i / 40 % 40), 0.5 * (i / 1600));
  frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), bc.fragcap, parts + 1));
  require(frag != nullptr, "frag");
  for (int k = 0; k < parts; ++k) {
    _frag& f = frag[k];
    f = _frag{};
    f.first = k * n / parts + 1;
    f.last = (k + 1) * n / parts;
    std::snprintf(f.title, sizeof f.title, "part %d", k + 1);
    for (int i = 0; i < 3; ++i) f.xxm[i][i] = f.xxmi[i][i] = f.xrac[i][i] = 1;
  }
  bc.nfrag = parts;
  bc.curfrag = 1;
}

// The file of n atoms, written once.
const std::string& fileof(int n) {
  static std::map<int, std::string> files;
  auto it = files.find(n);
  if (it != files.end()) return it->second;
  fragments(n, 10);
  const std::string path = scratch.file("atoms" + std::to_string(n) + ".str");
  require(nfinoutw(path.c_str()) == 1, "nfinoutw");
  return files[n] = path;
}

void BM_mulread(benchmark::State& state) {
  setUi(&quiet);
  const int n = static_cast<int>(state.range(0));
  const std::string& path = fileof(n);
  for (auto _ : state) {
    state.PauseTiming();
    fragments(100000, 10);
    quiet.clear();
    state.ResumeTiming();
    int error = 0;
    mulread(path.c_str(), error);
    if (bc.natom != 100000 + n) state.SkipWithError("not read");
  }
  state.SetItemsProcessed(state.iterations() * n);
  setUi(nullptr);
}

}  // namespace

BENCHMARK(BM_mulread)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
