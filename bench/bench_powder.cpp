// The Powder command on growing structures, as the user waits for it: the settings' OK, the
// symmetry of the list, the reflections, the unit cell, the structure factors and the pattern
// window's paint with its profile. The time per reflection x unit-cell atom must stay flat. The structures of the structure-factor fixtures (rock salt, silicon, quartz,
// garnet with 160 atoms in the cell, zircon) and random P 21 21 21 cells of 10^3 to 10^4
// unit-cell atoms at 0.1 atoms per cubic Angstrom, Cu K-alpha to 2-theta 60 degrees.
//
// Beside each, cctbx (Debian's python3-cctbx under /usr/bin/python3) lists the same sphere's
// unique reflections and sums their structure factors directly (bench/powder_cctbx.py, run
// once for all the structures): "cctbx_ms" is its time per calculation and "vs_cctbx" the
// median of our calculations' times over it. Both are CPU times of the working
// thread. "first_paint_ms" is the first paint of a structure's pattern, whose profile later
// paints of the same lines take as kept. With ORVEX_BENCH_ONCE set (bench/runonce.sh) or without cctbx, no peer runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bench/peertiming.h"
#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "diffraction/powder.h"
#include "diffraction/powderdraw.h"
#include "render2d/drawtarget.h"
#include "strfile/openfile.h"
#include "settings/defaults.h"
#include "symmetry/sgxyz.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace {

// A pattern window that keeps nothing of its paint.
class CountTarget : public DrawTarget {
 public:
  long marks = 0;
  void setPen(const DrawPen&) override {}
  void setBrush(const DrawBrush&) override {}
  void line(int, int, int, int) override { ++marks; }
  void polyline(const _point*, int n) override { marks += n; }
  void polygon(const _point*, int) override {}
  void ellipse(int, int, int, int) override {}
  void rectangle(int, int, int, int) override {}
  void setFont(const DrawFont&) override {}
  void setTextColour(unsigned) override {}
  void textExtent(const std::string& s, int& w, int& h) override {
    w = 6 * static_cast<int>(s.size());
    h = 12;
  }
  void text(const std::string&, int, int) override {}
  void upwardText(const std::string&, int, int) override {}
  void clear(unsigned) override {}
};

void freshstart() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  Paths::overrideProgramDir(std::string(ORVEX_SOURCE_DIR) + "/data");
  wxgen.datastate = DataState::read;
}

// The settings as the program starts (copper K-alpha to 2-theta 60, the graph), stored by the
// dialog's OK once the atoms are in.
void powdersettings() {
  PowderFields f = powderfields();
  f.radiation = 0;
  f.anode = 4;
  f.tthmin = 0;
  f.tthmax = 60;
  f.powout = 1;
  require(storepowderfields(f), "settings");
  dffrct.thetamax = dffrct.tthmax / 2;
}

void cell(double a, double b, double c, double al, double be, double ga) {
  const double v[6] = {a, b, c, al, be, ga};
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = v[i];
    bc.cellang[i] = v[3 + i];
  }
}

void operators(const char* hall, const std::vector<std::string>& ops) {
  bc.lattice = 1;
  bc.noncentric = 1;
  bc.nsymop = bc.nsymmat = 0;
  for (const std::string& op : ops) {
    std::snprintf(bc.symop[bc.nsymop], SYMOPLEN, "%s", op.c_str());
    ++bc.nsymmat;
    require(SgParse(bc.nsymop) == 1, "operator");
    smat[bc.nsymmat - 1].spin = 1;
    ++bc.nsymop;
  }
  bc.symkind = 1;
  std::snprintf(bc.sghall, sizeof bc.sghall, "%s", hall);
}

void atom(int z, double x, double y, double w) {
  if (bc.natom + 1 > bc.natommax) require(ialinat(0) == 1, "atoms");
  inat[bc.natom] = _inat{};
  inat[bc.natom].type = z;
  inat[bc.natom].xyz[0] = x;
  inat[bc.natom].xyz[1] = y;
  inat[bc.natom].xyz[2] = w;
  inat[bc.natom].radius = 1;
  ++bc.natom;
}

// A structure of the structure-factor fixtures.
void fixture(const std::string& name) {
  freshstart();
  std::ifstream in(std::string(ORVEX_SOURCE_DIR) + "/tests/data/powder/" + name + ".txt");
  std::string word, hall;
  double c[6];
  int n;
  in >> word >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5] >> word;
  std::getline(in, hall);
  hall = hall.substr(1, hall.find(" (") - 1);
  in >> word >> n;
  std::vector<std::string> ops(n);
  for (auto& op : ops) in >> op;
  cell(c[0], c[1], c[2], c[3], c[4], c[5]);
  operators(hall.c_str(), ops);
  in >> word >> n;
  for (int i = 0; i < n; ++i) {
    int z;
    double x, y, w;
    in >> z >> x >> y >> w;
    atom(z, x, y, w);
  }
  powdersettings();
}

void randomcell(int ucatoms) {
  freshstart();
  const double a = std::cbrt(ucatoms / 0.1);
  cell(a, a * 1.05, a * 0.95, 90, 90, 90);
  operators("P 2ac 2ab", {"x,y,z", "-x+1/2,-y,z+1/2", "-x,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z"});
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int types[] = {6, 7, 8, 16};
  for (int i = 0; i < ucatoms / 4; ++i) atom(types[i % 4], u(rng), u(rng), u(rng));
  powdersettings();
}

const char* const fixtures[] = {"nacl", "si", "quartz", "garnet", "zircon"};
const int randomsizes[] = {1000, 3000, 10000};

// The structure now loaded, as bench/powder_cctbx.py reads it.
void describe(std::ostream& out, const std::string& name) {
  out << "name " << name << "\ncell";
  for (int i = 0; i < 3; ++i) out << ' ' << bc.cellabc[i];
  for (int i = 0; i < 3; ++i) out << ' ' << bc.cellang[i];
  out << "\nlambda " << dffrct.lambda[0] << " thetamax " << dffrct.thetamax << " b " << dffrct.defaultb;
  out << "\nops " << bc.nsymop << '\n';
  for (int i = 0; i < bc.nsymop; ++i) out << bc.symop[i] << '\n';
  out << "atoms " << bc.natom << '\n';
  for (int i = 0; i < bc.natom; ++i)
    out << inat[i].type << ' ' << inat[i].xyz[0] << ' ' << inat[i].xyz[1] << ' ' << inat[i].xyz[2] << '\n';
}

struct Peer {
  double seconds = 0;
  long reflections = 0;
};

// cctbx's times for every structure, measured once per run of the benchmarks; none without it.
const std::map<std::string, Peer>& cctbx() {
  static const std::map<std::string, Peer> times = [] {
    std::map<std::string, Peer> t;
    if (std::getenv("ORVEX_BENCH_ONCE") || access("/usr/bin/python3", X_OK) != 0) return t;
    std::ostringstream spec;
    spec.precision(12);
    for (const char* name : fixtures) {
      fixture(name);
      describe(spec, name);
    }
    for (int n : randomsizes) {
      randomcell(n);
      describe(spec, "p212121/" + std::to_string(n));
    }
    char path[] = "/tmp/orvex_powder_cctbx_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return t;
    const std::string text = spec.str();
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    const std::string command =
        "/usr/bin/python3 " + std::string(ORVEX_SOURCE_DIR) + "/bench/powder_cctbx.py " + path + " 2>/dev/null";
    if (FILE* p = written ? popen(command.c_str(), "r") : nullptr) {
      char line[256], name[128];
      Peer peer;
      while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "%127s %lf %ld", name, &peer.seconds, &peer.reflections) == 3) t[name] = peer;
      pclose(p);
    }
    unlink(path);
    return t;
  }();
  return times;
}

// The Powder command with the dialog's OK unchanged, then the pattern window's paint.
void command() {
  require(dopowder([] { return storepowderfields(powderfields()); }) == 0, "dopowder");
}
void paint() {
  CountTarget window;
  require(wxdmspec(window, 800, 500, 0, 72.0, 0) == 1, "paint");
}

void run(benchmark::State& state, const std::string& peername = "") {
  static const std::map<std::string, Peer> none;
  const std::map<std::string, Peer>& peers = peername.empty() ? none : cctbx();
  const auto peer = peers.find(peername);
  std::vector<double> times;
  double firstpaint = -1;
  for (auto _ : state) {
    const double t0 = peertiming::cputime();
    command();
    const double t1 = peertiming::cputime();
    paint();
    const double t2 = peertiming::cputime();
    // The first paint of these lines sums their profile; later ones take it as kept.
    if (firstpaint < 0) firstpaint = t2 - t1;
    times.push_back(t2 - t0);
  }
  state.counters["first_paint_ms"] = 1000 * firstpaint;
  const double terms = double(dffrct.nrefl) * bc.natom * bc.nsymmat;
  state.counters["refl"] = dffrct.nrefl;
  state.counters["per_term"] =
      benchmark::Counter(terms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (peer != peers.end() && peer->second.seconds > 0) {
    state.counters["cctbx_ms"] = 1000 * peer->second.seconds;
    state.counters["cctbx_refl"] = static_cast<double>(peer->second.reflections);
    state.counters["vs_cctbx"] = peertiming::median(times) / peer->second.seconds;
  }
}

void BM_powder_fixture(benchmark::State& state) {
  const char* name = fixtures[state.range(0)];
  state.SetLabel(name);
  cctbx();
  fixture(name);
  run(state, name);
}
BENCHMARK(BM_powder_fixture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_powder_p212121(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  cctbx();
  randomcell(n);
  run(state, "p212121/" + std::to_string(n));
}
BENCHMARK(BM_powder_p212121)->Arg(randomsizes[0])->Arg(randomsizes[1])->Arg(randomsizes[2])->Unit(benchmark::kMillisecond);

// Rock salt from the example file, a centred group of 48 operations, in a cell of edge `a`
// (0 for its own), copper K-alpha to 2-theta 60 as the program starts.
void rocksalt(double a) {
  freshstart();
  require(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str") == 2, "nacl.str");
  if (a > 0)
    for (int i = 0; i < 3; ++i) bc.cellabc[i] = a;
  powdersettings();
}

// The example's own cell: the structure of the fixture, whose every operation is written out.
void BM_powder_naclfile(benchmark::State& state) {
  cctbx();
  rocksalt(0);
  run(state, "nacl");
}
BENCHMARK(BM_powder_naclfile)->Unit(benchmark::kMillisecond);

// Cells of 100, 300 and 1000 A: the list's walk over large cells, up to 6 million reflections.
void BM_powder_rocksalt(benchmark::State& state) {
  rocksalt(static_cast<double>(state.range(0)));
  run(state);
}
BENCHMARK(BM_powder_rocksalt)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
