// Gaussian logs and ADF outputs of 10^2 to 10^3 atoms with all their 3n - 6 modes, read and
// written to the modes file: the time per line of the file must stay flat.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/arrays.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/uimessages.h"
#include "import/adf.h"
#include "import/gaussian.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/mdswriter.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace {

// Writes the file once; its lines are counted into `lines`.
std::string gaussianlog(int n, long& lines) {
  // The process number and the size in the name keep two runs, or two sizes of one run, from
  // writing to the same file.
  const std::string path = "/tmp/orvex-bench-gauss-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".log";
  std::ofstream out(path);
  char line[400];
  lines = 0;
  out << " Stoichiometry    C" << n << "\n                         Standard orientation:\n"
      << " ---------------------------------------------------------------------\n"
      << " Center     Atomic      Atomic             Coordinates (Angstroms)\n"
      << " Number     Number       Type             X           Y           Z\n"
      << " ---------------------------------------------------------------------\n";
  for (int i = 0; i < n; ++i) {
    // The atoms fill a grid of 1.4 Angstrom, ten by ten in each layer, so no two coincide: i = 123
    // lies at 4.2, 2.8, 1.4. The layer number i / 100 has no upper limit.
    std::snprintf(line, sizeof line, "%6d %10d %11d %16.6f %11.6f %11.6f\n", i + 1, 6, 0, 1.4 * (i % 10), 1.4 * (i / 10 % 10),
                  1.4 * (i / 100));
    out << line;
  }
  out << " ---------------------------------------------------------------------\n"
      << " Harmonic frequencies (cm**-1), IR intensities (KM/Mole), Raman scattering\n"
      << " and normal coordinates:\n";
  // Six lines stand above the atoms and three below them.
  lines += n + 9;
  // 3n - 6 is 3(n - 2), so the modes fill blocks of three with none left over: 100 atoms give 294
  // modes in 98 blocks.
  const int modes = 3 * n - 6;
  for (int g = 0; g < modes; g += 3) {
    std::snprintf(line, sizeof line, "%23d%23d%23d\n%23s%23s%23s\n Frequencies -- %10.4f %22.4f %22.4f\n", g + 1, g + 2,
                  g + 3, "A", "A", "A", 10.0 + g, 11.0 + g, 12.0 + g);
    out << line << " Red. masses --  1 1 1\n  Atom  AN      X      Y      Z        X      Y      Z        X      Y      Z\n";
    for (int i = 0; i < n; ++i) {
      std::snprintf(line, sizeof line, "%6d %3d %8.2f %6.2f %6.2f %8.2f %6.2f %6.2f %8.2f %6.2f %6.2f\n", i + 1, 6, 0.01 * (i % 7),
                    -0.02, 0.03, 0.0, 0.01, -0.01, 0.02, 0.0, 0.0);
      out << line;
    }
    // Each block has five lines above its atoms: the mode numbers, the symmetry labels, the
    // frequencies, the reduced masses and the column heads. For 900 atoms the 898 blocks and the
    // first part come to 813,599 lines.
    lines += n + 5;
  }
  return path;
}

// The same grid, frequencies and displacements as gaussianlog(), in the layout of the other
// program, so both readers get the same model.
std::string adfoutput(int n, long& lines) {
  const std::string path = "/tmp/orvex-bench-adf-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".adf";
  std::ofstream out(path);
  char line[200];
  out << " Coordinates (Cartesian)\n =======================\n\n"
      << "     Atom                    bohr                                 angstrom\n"
      << "                   X           Y           Z              X           Y           Z\n"
      << " --------------------------------------------------------------------------------\n";
  for (int i = 0; i < n; ++i) {
    const double x = 1.4 * (i % 10), y = 1.4 * (i / 10 % 10), z = 1.4 * (i / 100);
    // Each position is written twice, first in bohr and then in Angstrom, at 0.529177 Angstrom to
    // the bohr: 1.4 becomes 2.645618.
    std::snprintf(line, sizeof line, "%6d C %14.6f %11.6f %11.6f %14.6f %11.6f %11.6f\n", i + 1, x / 0.529177, y / 0.529177,
                  z / 0.529177, x, y, z);
    out << line;
  }
  out << " --------------------------------------------------------------------------------\n\n"
      << " ===========================\n Vibrations and Normal Modes  ***  (cartesian coordinates, NOT mass-weighted)  ***\n"
      << " ===========================\n\n The headers on the normal mode eigenvectors below give the Frequency in cm-1\n"
      << " (a negative value means an imaginary frequency, no output for (almost-)zero frequencies)\n\n";
  lines = n + 11;
  const int modes = 3 * n - 6;
  for (int g = 0; g < modes; g += 3) {
    std::snprintf(line, sizeof line, "%30.3f %29.3f %29.3f\n", 10.0 + g, 11.0 + g, 12.0 + g);
    out << line << "              ------------------------      ------------------------      ------------------------\n";
    for (int i = 0; i < n; ++i) {
      std::snprintf(line, sizeof line, "%5d.C %12.3f %7.3f %7.3f %13.3f %7.3f %7.3f %13.3f %7.3f %7.3f\n", i + 1, 0.01 * (i % 7),
                    -0.02, 0.03, 0.0, 0.01, -0.01, 0.02, 0.0, 0.0);
      out << line;
    }
    out << "\n";
    lines += n + 2;
  }
  return path;
}

// The reader and the writer of its input are template arguments, so both formats run through one
// loop with the same checks. A further format needs a reader taking an int and a writer that
// returns the path and sets the line count.
template <bool (*reader)(int), std::string (*make)(int, long&)>
void BM_read(benchmark::State& state) {
  // Static, because setUi() is given its address; the messages it gathers supply the reason when a
  // read fails.
  static ScriptedUi quiet;
  setUi(&quiet);
  Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
  delallpt();
  startup::resetrecords();
  initatoms();
  const int n = static_cast<int>(state.range(0));
  long lines = 0;
  const std::string path = make(n, lines);
  // Only the ending changes: a path ending in -100.log gives one ending in -100.mds.
  const std::string mds = path.substr(0, path.rfind('.')) + ".mds";
  for (auto _ : state) {
    // The reader gets the file through these two globals, so both are set again in each round.
    // Opening the file is part of the time measured.
    std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
    limpfile = std::fopen(path.c_str(), "r");
    const bool ok = limpfile && reader(1);
    // A reader may return true with part of the file missing, so the counts are checked too: 100
    // atoms must come with 294 modes.
    if (!ok || bc.natom != n || bc.mdnmode != 3 * n - 6) {
      const std::string why = quiet.shown.empty() ? "" : ": " + quiet.shown.front().text;
      state.SkipWithError(("the file was not read" + why).c_str());
      break;
    }
    // Closing and deleting the modes file and ending the import stay out of the time.
    state.PauseTiming();
    closemodesfile();
    std::remove(mds.c_str());  // no replace question in the next round
    abandonimport();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * lines);
  // A failed read leaves the loop before the clean-up of its round, so it is done here; after a
  // good last round these steps find little left to do.
  closemodesfile();
  abandonimport();
  std::remove(mds.c_str());
  std::remove(path.c_str());
  quiet.clear();
  setUi(nullptr);
  Paths::overrideProgramDir("");
}

}  // namespace

// The sizes are the two ends and the powers of three between them: 100, 243, 729 and 900 atoms.
BENCHMARK(BM_read<qloggauss, gaussianlog>)->RangeMultiplier(3)->Range(100, 900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_read<qadf, adfoutput>)->RangeMultiplier(3)->Range(100, 900)->Unit(benchmark::kMillisecond);
