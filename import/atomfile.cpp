// Atom list from a free-form input file.
#include "import/atomfile.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/arrays.h"
#include "core/lineio.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/viewutil.h"
#include "import/freeform.h"
#include "import/impatoms.h"
#include "import/impcell.h"
#include "import/impdispatch.h"
#include "import/inplace.h"
#include "import/imprecords.h"
#include "symmetry/groupfields.h"
#include "symmetry/sgservice.h"
#include "symmetry/symcon.h"

namespace {

// A field of the import record, which need not be terminated.
template <std::size_t M>
std::string_view field(const char (&from)[M]) {
  return {from, strnlen(from, M)};
}

// The file's header over the structure's, where the file gives it.
void takeover(const _lsymm& ls) {
  if (ls.title[0]) storetext(wxgen.title, field(ls.title));
  if (ls.cellfound) {
    for (int k = 0; k < 3; ++k) {
      bc.cellabc[k] = ls.cell[k];
      bc.cellang[k] = ls.cell[k + 3];
    }
    setisyst();
    if (ls.axtype > 0) bc.axtype = ls.axtype;
    if (ls.rhombaxes > 0) bc.rhombaxes = static_cast<unsigned>(ls.rhombaxes - 1);
  }
  if (ls.latletter[0]) {
    bc.latletter = ls.latletter[0];
    bc.lattice = setlat(ls.latletter[0]);
    bc.noncentric = ls.noncentric;
  }
  if (ls.symxyz) {
    bc.symopt = SymOption::custom;
    bc.nsymmat = 0;
    (void)symcon();  // an operator that does not parse is reported; Calculate stops at it
    if (bc.sghm[0] == '\0' && xyz2space() == 1) pointgroupofderived();
    return;
  }
  bc.symkind = -1;
  if (ls.sghm[0]) {
    storetext(bc.sghm, field(ls.sghm));
    bc.symkind = 0;
  }
  if (ls.sghall[0]) {
    storetext(bc.sghall, field(ls.sghall));
    bc.symkind = 1;
  }
  if (bc.symkind == 0 || bc.symkind == 1)
    (void)assignsym(bc.symkind);  // a symbol it does not know is reported
  else
    bc.symkind = 0;
}

}  // namespace

void dorfsub(const char* path, int mode) {
  closeimpfile();
  limpfile = path ? openregular(path) : nullptr;
  if (!limpfile) {
    msgbox("Open failed for atom input file");
    return;
  }
  setimpno(IMPFREEFORM);
  beginatomread();
  InPlaceSnapshot before;
  int kept = bc.natom;
  if (bc.natom > 0) {
    const int answer = askyesnocancel("Delete current atoms ?", "");
    if (answer == MB_CANCEL) {
      closeimpfile();
      return;
    }
    if (answer == MB_YES) {
      bc.natom = 0;
      bc.hastfac = 0;
      kept = 0;
    }
  }
  bc.xyzsymok = 0;
  _lsymm ls{};
  const bool read = rfsub(mode, ls);
  closeimpfile();
  if (!read || bc.natom <= kept) {
    before.restore();
    if (read) msgbox("No atoms found in import file");
    return;
  }
  takeover(ls);
}
