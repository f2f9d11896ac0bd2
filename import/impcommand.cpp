// The import commands without their windows.
#include "import/impcommand.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/commandchanges.h"
#include "core/lineio.h"
#include "core/pathutil.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "import/impdispatch.h"
#include "import/imprecords.h"
#include "settings/stores.h"
#include "strfile/openfile.h"
#include "strfile/savefile.h"
#include "symmetry/symoplist.h"

namespace {
// Codes 26 and above have no extension of their own.
constexpr int NEXTCODES = 26;
}  // namespace

int importcodeofkey(const std::string& key) {
  for (int code = 0; code < NEXTCODES && code < NIMPFORMAT; ++code) {
    std::string ext(wxgen.impext[code], strnlen(wxgen.impext[code], sizeof wxgen.impext[code]));
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!ext.empty() && ext == key) return code;
  }
  return -1;
}

void doimport() {
  if (bc.natom < 1) msgbox("*** Warning **** There are no atoms in this structure - cannot be drawn", "Message");
  if (bc.readdflt) {
    settingsstores().reddflt();
    if (wxgen.impno == IMPMOTION) {
      bc.showvec = 1;
      bc.vecstyle = 0;
    }
  }
  if (wxgen.checkxyz) checkxyz();
  strplab();
  const std::string path = addext(wxgen.impfile, ".str");
  tell(Told::imported);
  setstrorigin(StrOrigin::None);
  if (!setstrfile(path)) wxgen.filepath[0] = '\0';
  // Only a write that succeeded gives the structure a file that Save may write again; until
  // then Save asks for a name, so that an existing file of the derived name is never replaced
  // unasked.
  const std::string derived = wxgen.filepath;
  wxgen.filepath[0] = '\0';
  std::string chosen = derived;
  if (savenewfile(chosen) && wxgen.filepath[0]) {
    (void)setstrfile(wxgen.filepath);  // the name it was written under fits
    setstrorigin(StrOrigin::Current);
    tell(Told::importsaved);  // the file holds what is in memory
  } else if (!derived.empty()) {
    (void)setstrfile(derived);  // it fitted above
  }
  wxgen.datastate = DataState::read;
  (void)calcquery(1);
}

bool commandimport(const std::string& key, const std::string& path) {
  const int code = importcodeofkey(key);
  if (code < 0) return false;
  if (path.size() >= sizeof wxgen.impfile) {
    msgbox("Import file open failed", "Message");
    return false;
  }
  std::snprintf(wxgen.impfile, sizeof wxgen.impfile, "%s", path.c_str());
  std::FILE* f = openregular(path);
  if (!f) {
    msgbox("Import file open failed", "Message");
    return false;
  }
  std::fclose(f);  // the reader opens the file it is given again
  if (!switchimport(code)) return false;
  if (code == IMPGAUSSLOG || code == IMPADF) bc.hasvib = 1;
  doimport();
  return true;
}
