// Setting the structure aside for an import and giving it back or freeing it.
#include "import/impsession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "core/arrays.h"
#include "core/modelswap.h"
#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"

namespace {

std::unique_ptr<StructureModel> previous;

// Values outside bc that an import sets: the vector style of the files with vibration modes,
// and the name of their modes file, which goes with the open stream of the structure's.
std::span<const ModelBytes> importvalues() {
  static const ModelBytes values[] = {modelbytes(vect), modelbytes(wxgen.mdfile)};
  return values;
}

void closemodes() {
  if (wxgen.mdstate != 0 && wxgen.mdfp) std::fclose(wxgen.mdfp);
  wxgen.mdfp = nullptr;
  wxgen.mdstate = 0;
}

}  // namespace

void setasideforimport() {
  // Memory that runs out here leaves the structure as it is (the copies and the set-aside
  // allocate before they touch it) and ends the import, whose dispatch reports it.
  CarriedRules carried;
  carried.take();
  if (previous) {
    closemodes();
    freemodelarrays();
  } else {
    previous = StructureModel::detach(importvalues());
  }
  // No array is left behind the counts of the generated structure.
  bc.nucatoms = bc.ngnatom = bc.ngnbond = bc.ngnang = bc.ngnpoly = bc.npolyat = bc.npolycor = 0;
  bc.nsort = bc.nbondel = 0;
  carried.give();
}

void commitimport() {
  if (!previous) return;
  std::unique_ptr<StructureModel> imported;
  try {
    imported = StructureModel::detach(importvalues());
  } catch (const std::bad_alloc&) {
    // The import stays in the globals; what was set aside is freed without the others' data.
    previous.reset();
    return;
  }
  replacemodel(*previous, *imported);
  previous.reset();
}

void abandonimport() {
  if (!previous) return;
  closemodes();
  freemodelarrays();
  previous->putback();
  previous.reset();
}

bool importpending() { return previous != nullptr; }

bool refuseimport(const std::string& text, const std::string& caption) {
  abandonimport();
  const std::string path(wxgen.impfile, strnlen(wxgen.impfile, sizeof wxgen.impfile));
  msgbox(path.empty() ? text : text + "\n" + path, caption);
  return false;
}
