// The calculation output file.
#include "calc/calcoutput.h"

#include <cstdarg>
#include <cstdio>

#include "core/pathutil.h"
#include "core/records.h"

std::string calcoutputname(const std::string& filepath, const std::string& datapath) {
  std::string name = addext(filepath, ".ord");
  if (!name.empty() && name[0] != '/' && !datapath.empty()) {
    std::string dir = datapath;
    if (dir.back() != '/') dir += '/';
    name = dir + name;
  }
  return name;
}

bool calcouton() { return bc.calcout != 0 && bc.calcfile != nullptr; }

void calcprint(const char* format, ...) {
  if (!calcouton()) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(bc.calcfile, format, args);
  va_end(args);
}
