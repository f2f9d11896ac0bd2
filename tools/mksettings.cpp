// Writes the shipped settings files SCRPTR and DEFAULTS into a directory (the project's data/)
// with the program's own writers, from the values a start without any stored settings gives.
//
//   build/bin/mksettings data
#include <cstdio>

#include "core/paths.h"
#include "core/startup.h"
#include "core/uimessages.h"
#include "import/impformats.h"
#include "settings/defaults.h"
#include "settings/filestores.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  ScopedScriptedUi ui;
  // The start-up of the program up to its defaults, with the built-in (absent) stores.
  setcontrolsizes();
  setpagedefaults();
  setimportformats();
  setgenvalues();
  setappvalues();
  setimportlist();
  initatoms();

  Paths::overrideUserDir(argv[1]);
  FileSettingsStores stores(nullptr);
  stores.wrtdflt();
  stores.writesc();
  for (const auto& shown : ui.shown) std::fprintf(stderr, "%s\n", shown.text.c_str());
  return ui.shown.empty() ? 0 : 1;
}
