// The calculation output file.
#include "calc/calcoutput.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "core/atomicfile.h"
#include "core/pathutil.h"
#include "core/records.h"

// Names, opens, fills and ends the calculation output. One AtomicFile held here owns the stream,
// and bc.calcfile only borrows its pointer, so closing and dropping set that pointer to null
// before the owner goes. An open must end in closecalcfile, which commits, or in dropcalcfile. For
// the name, "nacl.str" with the data directory "/data" gives "/data/nacl.ord".
std::string calcoutputname(const std::string& filepath, const std::string& datapath) {
  std::string name = addext(filepath, ".ord");
  if (!name.empty() && name[0] != '/' && !datapath.empty()) {
    std::string dir = datapath;
    if (dir.back() != '/') dir += '/';
    name = dir + name;
  }
  return name;
}

namespace {
std::unique_ptr<AtomicFile> calcfile;  // behind bc.calcfile while it is open
}  // namespace

bool opencalcfile(const std::string& path) {
  // An output still open is thrown away, not committed, before the new one starts.
  dropcalcfile();
  calcfile = std::make_unique<AtomicFile>(path);
  if (!calcfile->open()) {
    calcfile.reset();
    return false;
  }
  bc.calcfile = calcfile->fp();
  return true;
}

bool closecalcfile() {
  bc.calcfile = nullptr;
  if (!calcfile) return false;
  // A failed write skips the commit, which is what keeps the older file in place.
  const bool written = !calcfile->failed() && calcfile->commit();
  calcfile.reset();
  return written;
}

void dropcalcfile() {
  bc.calcfile = nullptr;
  calcfile.reset();
}

bool calcouton() { return bc.calcout != 0 && bc.calcfile != nullptr; }

void calcprint(const char* format, ...) {
  if (!calcouton()) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(bc.calcfile, format, args);
  va_end(args);
}
