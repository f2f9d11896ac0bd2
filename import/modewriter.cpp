// The modes file of the Gaussian and ADF readers, over the binary modes-file writer.
#include "import/modewriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "import/mdswriter.h"

namespace {

struct Writing {
  MdsWriter file;
  int natom = 0;
  int slots = 0;
};

std::unique_ptr<Writing> writing;       // the file being written, until it is finished
std::vector<FirstModeVector> firstmode;  // n + 10 records, as the readers expect

}  // namespace

bool createmdfile(int n) {
  writing.reset();  // a file left unfinished goes
  firstmode.clear();
  if (n < 2) return false;
  const std::string path = addext(std::string(wxgen.impfile, strnlen(wxgen.impfile, sizeof wxgen.impfile)), ".mds");
  // A modes file is set aside with the structure while an import runs, so one that is open
  // now was finished by this import: an earlier modes section, which the later one replaces.
  if (wxgen.mdstate == 2 && path == std::string(wxgen.mdfile, strnlen(wxgen.mdfile, sizeof wxgen.mdfile))) {
    closemodesfile();
    std::remove(path.c_str());
    wxgen.impnmode = 0;
  }
  bc.mdnatom = n;
  bc.mdnmap = 0;
  storetext(bc.mdtitle, path);  // a longer path is cut to 79 characters and a NUL
  auto w = std::make_unique<Writing>();
  w->natom = n;
  w->slots = 3 * n - 5;
  if (!w->file.create(path, w->slots)) return false;
  writing = std::move(w);
  firstmode.assign(static_cast<std::size_t>(n) + 10, FirstModeVector{});
  return true;
}

bool writemdmode(const char* species, double freq, const double* xyz, double threshold) {
  if (!writing || writing->file.modes() >= writing->slots) return false;
  _mode m{};
  std::strncpy(m.species, species ? species : "", 4);  // four characters, then NULs
  m.freq = freq;
  const bool first = writing->file.modes() == 0;
  bool ok = writing->file.beginmode(m);
  for (int i = 0; ok && i < writing->natom; ++i) {
    const double* v = xyz + 3 * static_cast<std::size_t>(i);
    const bool shown = freq > threshold;
    const double length = shown ? std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) : 0.0;
    ok = shown ? writing->file.vector(v[0], v[1], v[2], length) : writing->file.vector(0, 0, 0, 0);
    if (ok && first) firstmode[static_cast<std::size_t>(i)] = {{v[0], v[1], v[2]}, length};
  }
  if (!ok) {
    writing.reset();  // the writer has said why and removed the file
    firstmode.clear();
  }
  return ok;
}

bool finishmdfile() {
  if (!writing) return false;
  const int count = writing->file.modes();
  const bool ok = writing->file.finish(count);
  writing.reset();
  wxgen.impnmode = ok ? count : 0;
  if (!ok) firstmode.clear();
  return ok;
}

int mdmodeswritten() { return writing ? writing->file.modes() : 0; }
int mdmodeslots() { return writing ? writing->slots : 0; }

FirstModeVector firstmodevector(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= firstmode.size()) return {};
  return firstmode[static_cast<std::size_t>(i)];
}
