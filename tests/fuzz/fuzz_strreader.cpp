// libFuzzer target for the structure-file reader: any bytes are read as a structure file over
// the structure the last input left; a structure that was read is written, and what was
// written must read again and be written again byte for byte the same. Sanitizers report
// overruns and undefined behaviour.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/records.h"
#include "core/uimessages.h"
#include "settings/defaults.h"
#include "strfile/newfile.h"
#include "strfile/readfile.h"

namespace {

// Answers every prompt with OK (go on), or with Cancel when the input ends in byte 1, and
// keeps nothing, so that a long run does not grow.
class FuzzUi : public UiMessages {
 public:
  bool cancel = false;
  int ask(const std::string&, const std::string&, int style) override {
    if (cancel && (style & MB_CANCEL)) return MB_CANCEL;
    return (style & MB_YES) ? MB_NO : MB_OK;
  }
  void log(const std::string&) override {}
  void bell() override {}
};

struct Setup {
  FuzzUi ui;
  std::string dir, written, again;
  Setup() {
    setUi(&ui);
    initatoms();
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string tmpl = base + "/orvex-fuzz-XXXXXX";
    dir = mkdtemp(tmpl.data()) ? tmpl : base;
    written = dir + "/written.str";
    again = dir + "/again.str";
  }
};

std::string contents(const std::string& path) {
  std::string text;
  if (std::FILE* fp = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, fp)) > 0;) text.append(buf, n);
    std::fclose(fp);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  if (size == 0) return 0;
  setup.ui.cancel = data[size - 1] == 1;
  std::FILE* fp = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!fp) return 0;
  int error = 1;
  finoutr(fp, (setup.dir + "/input.str").c_str(), error);
  std::fclose(fp);
  if (error != 0) return 0;

  setup.ui.cancel = false;
  if (nfinoutw(setup.written.c_str()) != 1) __builtin_trap();
  finoutr(setup.written.c_str(), error);
  if (error != 0) __builtin_trap();  // the writer wrote what its reader refuses
  if (nfinoutw(setup.again.c_str()) != 1) __builtin_trap();
  if (contents(setup.written) != contents(setup.again)) __builtin_trap();  // save, open, save differs
  return 0;
}
