// libFuzzer target for the modes-file reader: the input is a .mds file, opened once with its
// first mode selected and then once per mode loaded. The first byte chooses the atom count of
// the structure and the vibration import mode. Sanitizers report any read or write outside
// the header, the secondary-atom map, the mode records and the atom-vector records.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "diffraction/mdsfile.h"

namespace {

struct Setup {
  ScriptedUi ui;  // OK and Yes to everything
  std::string path;
  Setup() {
    setUi(&ui);
    char name[] = "/tmp/orvex-fuzz-mds-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    path = name;
  }
  ~Setup() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  setup.ui.clear();
  const unsigned choice = size > 0 ? data[0] : 0;
  std::FILE* out = std::fopen(setup.path.c_str(), "wb");
  if (!out) return 0;
  if (size > 1) std::fwrite(data + 1, 1, size - 1, out);
  std::fclose(out);

  bc.natom = static_cast<int>(choice & 0x3f);
  bc.vibimpmode = (choice & 0x40) ? 1 : 0;
  if (!nalinat(bc.natom) || !nalatvec(bc.natom)) return 0;
  std::snprintf(wxgen.mdfile, sizeof wxgen.mdfile, "%s", setup.path.c_str());
  bc.mdmode = (choice & 0x80) ? 0 : 1;
  if (openmdfile()) {
    for (int k = 0; k <= bc.mdnmode + 1 && k < 64; ++k) (void)loadmdmode(k);
  }
  closemdfile();
  std::free(mode);
  mode = nullptr;
  bc.mdnmode = 0;
  freeatvec();
  return 0;
}
