// Import dispatch, choosers and the readers' shared helpers.
#include "import/impdispatch.h"

#include <cstring>
#include <exception>

#include "core/alerts.h"
#include "core/busycursor.h"
#include "core/fmtread.h"
#include "core/lineio.h"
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
#include "import/ortep.h"
#include "import/orvexfile.h"
#include "import/impsession.h"
#include "import/iza.h"
#include "import/pdbread.h"
#include "import/quavern.h"
#include "import/rietan.h"
#include "import/shelx.h"
#include "import/tovik.h"
#include "import/vibmot.h"
#include "import/wien2k.h"
#include "import/xtlview.h"

std::FILE* limpfile = nullptr;

namespace {

// The readers by import code; a code without one imports nothing.
using Reader = bool (*)(int noask);
const Reader readers[] = {
    qinput,   // 0 free-form input
    fdat,     // 1 CCDC FDAT
    qshelx,   // 2 SHELX
    readcif,  // 3 CIF and mmCIF
    [](int noask) { return qdbws(0, noask); },  // 4 DBWS
    [](int noask) { return qdbws(1, noask); },  // 5 LHPM
    [](int noask) { return allicsd(noask, 6); },  // 6 ICSD RETRIEVE
    [](int noask) { return allicsd(noask, 7); },  // 7 ICSD CAN/SND
    [](int noask) { return allicsd(noask, 8); },  // 8 ICSD Original
    qortep,   // 9 ORTEP
    qxtlview, // 10 XTLVIEW
    qrietan,  // 11 RIETAN
    qgsas,    // 12 GSAS
    qammin,   // 13 American Mineralogist
    qfullp,   // 14 FULLPROF
    qpdb,     // 15 PDB
    rdorvex,  // 16 the program's own structure files
    qvibimport,  // 17 motion file of the vibration program
    qquaver,  // 18 QUAVERN structure
    [](int noask) { return allicsd(noask, 19); },  // 19 ICSD FINDIT
    qrorvex,  // 20 Tovik ORVEX
    qwien,    // 21 WIEN2k
    qiza,     // 22 IZA zeolites
    nullptr,  // 23 Gaussian checkpoint: never read
    qloggauss,  // 24 Gaussian log
    qadf,       // 25 ADF output
    nullptr,  // 26 no format
};
static_assert(sizeof readers / sizeof readers[0] == 27);

std::string fieldtext(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace

bool switchimport(int code) {
  if (code < 0 || code >= static_cast<int>(sizeof readers / sizeof readers[0]) || !readers[code]) return false;
  bool ok = false;
  std::exception_ptr error;
  try {
    ok = readers[code](0);
  } catch (...) {
    // Memory that ran out in a reader's own lists, or any library exception, ends the import
    // as a reader that gives up ends it.
    error = std::current_exception();
  }
  // Whatever the reader left half-read goes; the structure before it comes back.
  if (!ok) abandonimport();
  closeimpfile();
  zclose_unit(1);  // the file of the formatted readers, left open by one that stopped inside it
  setarrow();
  // Only now: the windows repaint under the message box, and must find the structure back.
  if (error) reportexception(error, false);
  return ok;
}

void setimpno(int k) { wxgen.impno = k; }

int doimpgen() { return uihooks().impgen(); }

bool askimport(int code, int noask, int open) {
  setimpno(code);
  if (noask) return true;
  return doimpgen() == 1 && getimpname(open);
}

bool getimpname(int open) {
  const int k = wxgen.impno;
  if (k < 0 || k >= NIMPFORMAT) return false;
  const std::string name = fieldtext(wxgen.impname[k], sizeof wxgen.impname[k]);
  std::string ext = fieldtext(wxgen.impext[k], sizeof wxgen.impext[k]);
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  const std::string path = uihooks().chooseopenfile({"Import " + name + " File", ext, name + " files"});
  if (path.empty()) return false;
  if (path.size() >= sizeof wxgen.impfile) {
    // The path has no room in the record; opening a shortened one would read another file.
    msgbox("File open failed");
    ui().log("The path is longer than " + std::to_string(sizeof wxgen.impfile - 1) + " characters: " + path);
    return false;
  }
  std::memset(wxgen.impfile, 0, sizeof wxgen.impfile);
  std::memcpy(wxgen.impfile, path.data(), path.size());
  if (!open) return true;
  closeimpfile();
  limpfile = openregular(wxgen.impfile);
  if (!limpfile) {
    msgbox("File open failed");
    return false;
  }
  return true;
}

bool zopenfunit(int unit) {
  if (zopen_unit(unit, wxgen.impfile, "RO", "", "", 0) != 1 || zuerr(unit) != 0) {
    msgbox("File open failed", "Error");
    return false;
  }
  return true;
}

void closeimpfile() {
  if (limpfile) std::fclose(limpfile);
  limpfile = nullptr;
}

void zeroscd() {
  for (int k = 0; k < 12; ++k) wxgen.scd[k] = 0.0;
}

int dociflst() { return uihooks().choosedataset(); }

std::string getxdatnam(int i) {
  if (i < 1 || i > wxgen.ndatasets || i > static_cast<int>(sizeof wxgen.dsname / sizeof wxgen.dsname[0])) return {};
  return fieldtext(wxgen.dsname[i - 1], sizeof wxgen.dsname[0]);
}

namespace implines {

bool getline(std::string& line) {
  while (limpfile && readline(limpfile, line)) {
    if (!line.empty() && line[0] == '!') continue;
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    return true;
  }
  return false;
}

bool getaline(std::string& line) {
  while (limpfile && readline(limpfile, line))
    if (!line.empty()) return true;
  return false;
}

}  // namespace implines
