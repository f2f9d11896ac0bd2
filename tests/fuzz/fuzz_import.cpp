// libFuzzer target for the CIF, free-form, SHELX, GSAS, PDB, ICSD, Gaussian, ADF, FULLPROF,
// ORTEP, RIETAN, XTLVIEW, DBWS, LHPM, WIEN2k, IZA, American Mineralogist, CCDC FDAT, QUAVERN,
// Tovik and motion-file readers
// and the import of the program's own structure files: any bytes are imported over the structure the
// last input left; the first byte chooses the reader. A reader that fails must give the
// structure back. Sanitizers report overruns and undefined behaviour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/paths.h"
#include "core/records.h"
#include "core/uihooks.h"
#include "core/uimessages.h"
#include "import/adf.h"
#include "import/ammin.h"
#include "import/cifread.h"
#include "import/dbws.h"
#include "import/fdat.h"
#include "import/freeform.h"
#include "import/fullprof.h"
#include "import/gaussian.h"
#include "import/gsas.h"
#include "import/icsd.h"
#include "import/impdispatch.h"
#include "import/impsession.h"
#include "import/iza.h"
#include "import/ortep.h"
#include "import/orvexfile.h"
#include "import/pdbread.h"
#include "import/quavern.h"
#include "import/rietan.h"
#include "import/shelx.h"
#include "import/tovik.h"
#include "import/vibmot.h"
#include "import/wien2k.h"
#include "import/xtlview.h"
#include "settings/defaults.h"

namespace {

// Answers every prompt with OK and keeps nothing, so that a long run does not grow.
class FuzzUi : public UiMessages {
 public:
  int ask(const std::string&, const std::string&, int style) override { return (style & MB_YES) ? MB_NO : MB_OK; }
  void log(const std::string&) override {}
  void bell() override {}
};

struct Setup {
  FuzzUi ui;
  std::string logfile, namedfile;
  Setup() {
    setUi(&ui);
    UiHooks hooks;
    hooks.messages = &ui;
    hooks.choosedataset = [] { return wxgen.ndatasets; };  // the last block
    installuihooks(hooks);
    Paths::overrideProgramDir(ORVEX_SOURCE_DIR "/data");
    initatoms();
    // The modes files of the Gaussian, ADF and motion-file readers go beside the imported
    // file's name.
    char folder[] = "/tmp/orvex-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    logfile = std::string(folder) + "/input.log";
    // The readers that open their file by its name read the input from here.
    namedfile = std::string(folder) + "/input.dat";
  }
  ~Setup() { std::remove(namedfile.c_str()); }
};

// The readers by the first byte.
struct Reader {
  bool (*read)(int);
  bool byname;
};
const Reader readers[] = {
    {readcif, false},
    {qinput, false},
    {qshelx, false},
    {qgsas, false},
    {qpdb, false},
    {[](int noask) { return allicsd(noask, 6); }, false},
    {qloggauss, false},
    {qadf, false},
    {qfullp, false},
    {qortep, true},
    {qrietan, false},
    {qxtlview, false},
    {[](int noask) { return qdbws(0, noask); }, true},
    {[](int noask) { return qdbws(1, noask); }, true},
    {qwien, false},
    {qiza, false},
    {qammin, false},
    {fdat, true},
    {qquaver, false},
    {qrorvex, false},
    {qvibimport, false},
    {rdorvex, false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  if (size < 2) return 0;
  // The modes file of the input before goes, so that no question keeps it from being written.
  std::remove((setup.logfile.substr(0, setup.logfile.size() - 4) + ".mds").c_str());
  const Reader& r = readers[data[0] % (sizeof readers / sizeof readers[0])];
  const std::string& path = r.byname ? setup.namedfile : setup.logfile;
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  if (r.byname) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  } else {
    limpfile = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "r");
    if (!limpfile) return 0;
  }
  const bool ok = r.read(1);
  closeimpfile();
  if (!ok) abandonimport();
  if (importpending()) __builtin_trap();
  return 0;
}
