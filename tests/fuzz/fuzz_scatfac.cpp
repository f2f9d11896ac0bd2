// libFuzzer target for SCATFAC.DAT: the input is the file, read for the powder pattern of rock
// salt (examples/nacl.str). A table that reads must give a pattern of numbers or be refused;
// sanitizers report overruns and undefined behaviour (a number converted from inf or NaN).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/paths.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "diffraction/powder.h"
#include "diffraction/scatfac.h"
#include "settings/defaults.h"
#include "strfile/openfile.h"

namespace {

struct Setup {
  ScriptedUi ui;  // OK and Yes to everything
  std::string folder;
  Setup() {
    setUi(&ui);
    initatoms();
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    if (openstrfile(ORVEX_SOURCE_DIR "/examples/nacl.str") != 2) std::abort();
    char name[] = "/tmp/orvex-fuzz-scatfac-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    folder = name;
    Paths::overrideProgramDir(folder);
    Paths::overrideUserDir(folder);
    if (!storepowderfields(powderfields())) std::abort();
  }
  ~Setup() { std::remove((folder + "/SCATFAC.DAT").c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  setup.ui.clear();
  std::FILE* out = std::fopen((setup.folder + "/SCATFAC.DAT").c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  forgetscat();  // rewritten within the same instant, the file may look unchanged
  dffrct.thetamax = 45;
  if (calcpowder()) {
    std::FILE* list = std::fopen("/dev/null", "w");
    if (list) {
      writepowderlist(list);
      std::fclose(list);
    }
  }
  return 0;
}
