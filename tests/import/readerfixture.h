// Test support for the import readers: a reader run on a file as a command-line import runs
// it (the file named in wxgen.impfile and open in limpfile, no options dialog, no chooser).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "import/impdispatch.h"
#include "tests/import/importfixture.h"
#include "tests/support/tempdir.h"

namespace imptest {

class ReaderTest : public ImportTest {
 protected:
  void TearDown() override {
    closeimpfile();
    ImportTest::TearDown();
  }
  // Runs `reader` on the file `path`; its result, or false when the file does not open.
  bool readfile(bool (*reader)(int), const std::string& path) {
    std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
    limpfile = std::fopen(path.c_str(), "r");
    if (!limpfile) return false;
    return reader(1);
  }
  // Runs `reader` on a file holding `text`.
  bool readtext(bool (*reader)(int), const std::string& text, const std::string& name = "in.txt") {
    const std::string path = dir.file(name);
    writefile(path, text);
    return readfile(reader, path);
  }
  // The refusal of a file `name` in the test folder that yields no atoms.
  std::string noatoms(const std::string& name = "in.txt") const {
    return "No atoms found in import file\n" + dir.file(name);
  }
  std::string label(int i) const { return std::string(inat[i].label, strnlen(inat[i].label, sizeof inat[i].label)); }

  TempDir dir;
};

// The data-set chooser of a file of several data sets, for hooks.choosedataset: answers
// `chosen` (0: cancelled) and counts in `opened` how often it was asked.
struct DataSetChoice {
  static inline int chosen = 0, opened = 0;
  static int answer() {
    ++opened;
    return chosen;
  }
};

}  // namespace imptest
