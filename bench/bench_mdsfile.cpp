// Opening a modes file and loading one mode, for 10^2 to 10^5 atoms and up to 300 modes: the
// time per vector must stay flat, and must not grow with the number of modes, since only the
// chosen mode's vectors are read. The files are sparse: the other modes' vectors are holes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "diffraction/mdsfile.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

void putat(int fd, std::int64_t at, const void* data, std::size_t n) {
  if (pwrite(fd, data, n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) std::abort();
}

// A file of `natom` atoms and `nmodes` modes, the vectors of the first and the last mode written.
std::string mdspath(int natom, int nmodes) {
  const std::string path = "/tmp/orvex-bench-mds-" + std::to_string(natom) + "-" + std::to_string(nmodes) + ".mds";
  if (access(path.c_str(), R_OK) == 0) return path;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  char head[92] = "bench";
  const std::int32_t counts[3] = {natom, 0, nmodes};
  std::memcpy(head + 80, counts, sizeof counts);
  putat(fd, 0, head, sizeof head);
  const std::int64_t block = 56 + 32 * static_cast<std::int64_t>(natom);
  std::vector<double> vectors(static_cast<std::size_t>(natom) * 4, 0.01);
  for (int m = 0; m < nmodes; ++m) {
    const std::int64_t pos = 92 + 16 * static_cast<std::int64_t>(nmodes) + m * block;
    unsigned char entry[16] = {};
    std::memcpy(entry, &pos, sizeof pos);
    putat(fd, 92 + 16 * m, entry, sizeof entry);
    unsigned char record[56] = {'A', '1'};
    const double freq = 100.0 + m;
    std::memcpy(record + 8, &freq, sizeof freq);
    std::memcpy(record + 40, entry, sizeof entry);
    putat(fd, pos, record, sizeof record);
    if (m == 0 || m == nmodes - 1) putat(fd, pos + 56, vectors.data(), vectors.size() * sizeof(double));
  }
  if (ftruncate(fd, static_cast<off_t>(92 + 16 * static_cast<std::int64_t>(nmodes) + nmodes * block)) != 0) std::abort();
  close(fd);
  return path;
}

ScriptedUi quiet;

bool prepare(benchmark::State& state) {
  setUi(&quiet);
  delallpt();
  startup::resetrecords();
  initatoms();
  const int natom = static_cast<int>(state.range(0));
  if (!nalinat(natom) || !nalatvec(natom)) {
    state.SkipWithError("allocation failed");
    return false;
  }
  bc.natom = natom;
  const std::string path = mdspath(natom, static_cast<int>(state.range(1)));
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", path.c_str());
  return true;
}

void finish() {
  closemdfile();
  delallpt();
  quiet.clear();
  setUi(nullptr);
}

void BM_openmdfile(benchmark::State& state) {
  if (!prepare(state)) return;
  for (auto _ : state) {
    bc.mdmode = 1;
    if (openmdfile() != 1) state.SkipWithError("the file was not read");
    benchmark::DoNotOptimize(atvec[0].comp[0]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  finish();
}

void BM_loadmdmode(benchmark::State& state) {
  if (!prepare(state)) return;
  bc.mdmode = 1;
  if (openmdfile() != 1) state.SkipWithError("the file was not read");
  const int last = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (loadmdmode(last) != 1) state.SkipWithError("the mode was not loaded");
    benchmark::DoNotOptimize(atvec[0].comp[0]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  finish();
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int natom : {100, 1000, 10000, 100000})
    for (int modes : {3, 300}) b->Args({natom, modes});
}

}  // namespace

BENCHMARK(BM_openmdfile)->Apply(sizes);
BENCHMARK(BM_loadmdmode)->Apply(sizes);
