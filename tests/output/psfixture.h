// A PostScript document of rock salt (examples/nacl.str, calculated) written to a temporary
// folder through the dialog's OK arithmetic, the file chooser answered with a path, and
// Ghostscript to read what was written.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/psprolog.h"
#include "../support/tempdir.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/stubcalls.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "output/outputdevices.h"
#include "output/psdialog.h"
#include "output/psout.h"
#include "render2d/devicehooks.h"
#include "settings/defaults.h"
#include "strfile/openfile.h"
#include "tests/strfile/strmodel.h"

namespace psfix {

inline std::string chosenpath;
inline std::string choose(const SaveFileRequest&) { return chosenpath; }

inline bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

class PsDocument : public ::testing::Test {
 protected:
  TempDir dir;
  ScopedScriptedUi ui;
  std::unique_ptr<ScopedUiHooks> hooks;
  std::string eps;

  void SetUp() override {
    clearstructure();
    initatoms();
    installoutputdevices();
    eps = dir.file("out.eps");
    chosenpath = eps;
    UiHooks h = uihooks();
    h.messages = &ui;
    h.choosesavefile = choose;
    hooks = std::make_unique<ScopedUiHooks>(h);
  }
  void TearDown() override {
    hooks.reset();
    installdevicehooks({});
    clearstructure();
  }

  // Rock salt calculated, with the title and the labels off unless a test turns them on.
  void rocksalt() {
    bc.calcquery = 0;
    ASSERT_EQ(openstrfile(std::string(ORVEX_SOURCE_DIR) + "/examples/nacl.str"), 2);
    wxgen.titlelet.show = 0;
    atmlet.show = 0;
  }

  // The document of the structure with the current settings, destination File.
  void write(int frametype = 0, int landscape = 0) {
    wxgen.psdest = 1;
    PsOutputFields f = psoutputfields();
    f.frametype = frametype;
    f.landscape = landscape;
    psoutputok(f, 0);
  }

  // Ghostscript's exit status on `file` with `device`, its output in `out`.
  static int gs(const std::string& device, const std::string& file, std::string& out) {
    return rungs("-sDEVICE=" + device + " '" + file + "'", out);
  }
};

}  // namespace psfix
