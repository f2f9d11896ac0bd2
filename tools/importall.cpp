// Imports every real file of the test data through the Import command as a user runs it
// (reader, the step after the import, the offer to calculate answered Yes) and prints what
// each gave: the messages shown and logged, the structure file the import writes, the
// unit-cell count and every generated atom. Run it on two builds and compare the outputs to
// see what a change did to real files:
//
//   build/bin/importall <source root>/tests/data > after.txt
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/impcommand.h"
#include "import/impdispatch.h"
#include "import/impformats.h"
#include "import/impsession.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace fs = std::filesystem;

namespace {

// The import code of a file of the test data: its folder names the format where the
// extension is shared by several (.inp, .ins, .dat, .out) or is not the format's own.
struct FormatOf {
  const char* folder;  // "" any folder
  const char* ext;     // lower case
  int code;
};
const FormatOf formats[] = {
    {"adf", ".out", 25},      {"ammin", ".amc", 13},    {"fdat", ".fdt", 1},     {"fullprof", ".pcr", 14},
    {"gaussian", ".log", 24}, {"gaussian", ".out", 24}, {"", ".exp", 12},    {"icsd", ".ret", 6},
    {"icsd", ".cry", 7},      {"icsd", ".ori", 8},      {"icsd", ".fnd", 19},    {"icsd", ".www", 6},
    {"iza", ".iza", 22},      {"mot", ".mot", 17},      {"ortep", ".dat", 9},    {"quavern", ".qvn", 18},
    {"rietan", ".ins", 11},   {"shelx", ".res", 2},     {"shelx", ".ins", 2},    {"tovik", ".inp", 20},
    {"wien2k", ".struct", 21}, {"", ".cif", 3},         {"", ".mcif", 3},        {"", ".pdb", 15},
    {"", ".ent", 15},         {"", ".str", 16},
};

int codeof(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string folder = file.parent_path().filename().string();
  for (const FormatOf& f : formats)
    if (ext == f.ext && (!*f.folder || folder == f.folder)) return f.code;
  return -1;
}

std::string reading;  // the file the import chooser gives
std::string written;  // the structure file the import writes

UiHooks batchhooks() {
  UiHooks h = uihooks();
  h.impgen = [] { return 1; };
  h.impvib = [] { return 1; };
  h.choosedataset = [] { return 1; };
  h.genbonds = [] { return 0; };
  h.choosesavefile = [](const SaveFileRequest&) { return written; };
  h.chooseopenfile = [](const OpenFileRequest&) { return reading; };
  return h;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every record and array back to a fresh start with the program defaults.
void freshstructure() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  bc.natom = 0;
}

void report(const fs::path& original, int code, const fs::path& scratch) {
  freshstructure();
  // A copy is imported: some readers write files beside the one they read (the modes file).
  const fs::path folder = scratch / original.parent_path().filename();
  fs::remove_all(scratch);
  fs::create_directories(folder);
  const fs::path file = folder / original.filename();
  fs::copy_file(original, file);
  written = (scratch / "import.str").string();
  ScriptedUi ui;
  UiMessages* before = &::ui();
  setUi(&ui);
  std::printf("=== %s (code %d)\n", file.lexically_relative(file.parent_path().parent_path()).c_str(), code);
  reading = file.string();
  bc.calcquery = 1;
  bool imported = false;
  if (switchimport(code)) {
    doimport();
    imported = true;
  }
  abandonimport();
  setUi(before);
  for (const ScriptedUi::Shown& m : ui.shown) {
    std::string text = m.text;
    // The paths of the test data differ between trees.
    for (size_t at; (at = text.find(file.parent_path().string())) != std::string::npos;)
      text.replace(at, file.parent_path().string().size(), "<dir>");
    std::printf("box [%s] %s\n", m.caption.c_str(), text.c_str());
  }
  for (const std::string& l : ui.logged) std::printf("log %s\n", l.c_str());
  if (!imported) {
    std::printf("not imported\n");
    return;
  }
  std::printf("natom %d nucellat %d ngnatom %d datastate %d\n", bc.natom, bc.nucellat, bc.ngnatom,
              static_cast<int>(wxgen.datastate));
  std::vector<std::string> atoms;
  for (int i = 0; i < bc.ngnatom; ++i) {
    char line[160];
    const double* x = bc.gnxyz[i];
    std::snprintf(line, sizeof line, "gen %4d %3d %14.6f %14.6f %14.6f", gnatom[i].inatno, gnatom[i].symop,
                  x[0] + 0.0, x[1] + 0.0, x[2] + 0.0);
    atoms.emplace_back(line);
  }
  std::sort(atoms.begin(), atoms.end());
  for (const std::string& a : atoms) std::printf("%s\n", a.c_str());
  if (fs::exists(written)) {
    std::string str = contents(written);
    for (size_t at; (at = str.find(scratch.string())) != std::string::npos;) str.replace(at, scratch.string().size(), "<dir>");
    std::printf("--- structure file\n%s", str.c_str());
  } else {
    std::printf("--- no structure file\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder or file>...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    if (fs::is_directory(argv[i])) {
      for (const auto& e : fs::recursive_directory_iterator(argv[i]))
        if (e.is_regular_file() && codeof(e.path()) >= 0) files.push_back(e.path());
    } else {
      files.emplace_back(argv[i]);
    }
  }
  std::sort(files.begin(), files.end());
  const fs::path scratch = fs::temp_directory_path() / ("importall-" + std::to_string(::getpid()));
  setimportformats();
  ScopedUiHooks hooks(batchhooks());
  for (const fs::path& f : files) {
    const int code = codeof(f);
    if (code < 0) {
      std::printf("=== %s: no import format\n", f.c_str());
      continue;
    }
    report(f, code, scratch);
    std::fflush(stdout);
  }
  fs::remove_all(scratch);
  return 0;
}
