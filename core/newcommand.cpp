// The New command's flow.
#include "core/newcommand.h"

#include <cstdio>
#include <memory>
#include <new>
#include <span>

#include "core/commandchanges.h"
#include "core/modelswap.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/startup.h"
#include "core/stubcalls.h"
#include "core/uimessages.h"

namespace {

NewCommandSeams withdefaults(NewCommandSeams s) {
  if (!s.query) s.query = [] { return true; };
  if (!s.wizard)
    s.wizard = [] {
      recordcommand("donewset()");
      return false;
    };
  if (!s.name)
    s.name = [](const std::string&) {
      recordcommand("savenewfile()");
      return false;
    };
  if (!s.calculate)
    s.calculate = [] {
      recordcommand("atomin()");
      return false;
    };
  if (!s.window) s.window = [] { recordcommand("newmainwin()"); };
  return s;
}

NewCommandSeams seams = withdefaults({});

// Values outside bc that belong with the structure in memory and that the wizard's dialogs
// or the failed command must not change: the file it came from and whether it was changed.
std::span<const ModelBytes> newvalues() {
  static const ModelBytes values[] = {modelbytes(wxgen.modified), modelbytes(wxgen.filename),
                                      modelbytes(wxgen.filepath), modelbytes(wxgen.datapath)};
  return values;
}

// The structure goes aside; the globals keep its values without its arrays, but the input
// bonds and polyhedra, which the wizard asks about, and no count of a generated structure.
// Null, with the message shown, when there is no memory for it.
std::unique_ptr<StructureModel> setaside() {
  try {
    CarriedRules carried;
    carried.take();
    std::unique_ptr<StructureModel> previous = StructureModel::detach(newvalues());
    bc.nucatoms = bc.ngnatom = bc.ngnbond = bc.ngnang = bc.ngnpoly = bc.npolyat = bc.npolycor = 0;
    bc.nsort = bc.nbondel = 0;
    carried.give();
    return previous;
  } catch (const std::bad_alloc&) {
    msgbox("Not enough memory", "Message");
    return nullptr;
  }
}

// What the wizard entered is freed and the structure set aside comes back. The reset freed
// what other subsystems kept for its picture: the depth order is made again at the next
// drawing and the cavity grid when it is next shown.
void putback(StructureModel& previous) {
  freemodelarrays();
  previous.putback();
  bc.resort = 1;
  if (!cav.grid) {
    bc.cavgridcap = 0;
    cav.regrid = 1;
  }
}

// The structure entered becomes the structure in memory; the one set aside is freed as any
// structure is, with what other subsystems keep for it.
void commit(std::unique_ptr<StructureModel> previous) {
  std::unique_ptr<StructureModel> entered;
  try {
    entered = StructureModel::detach(newvalues());
  } catch (const std::bad_alloc&) {
    return;  // the new structure stays; the one set aside is freed without the others' data
  }
  replacemodel(*previous, *entered);
}

// The new structure's file: the name chosen and written, or else the proposed one, which
// is never written unasked (Save asks for a name).
void namefile() {
  const std::string folder = wxgen.datapath[0] ? std::string(wxgen.datapath) : Paths::launchDir();
  const std::string proposed = (folder == "/" ? "" : folder) + "/" + kUntitled;
  if (!writedatapath(proposed)) std::snprintf(wxgen.filename, sizeof wxgen.filename, "%s", kUntitled);
  if (seams.name(proposed)) {
    tell(Told::newnamed);
    return;
  }
  if (!writedatapath(proposed)) std::snprintf(wxgen.filename, sizeof wxgen.filename, "%s", kUntitled);
  tell(Told::newunnamed);
}

}  // namespace

void installnewcommand(const NewCommandSeams& s) { seams = withdefaults(s); }

const NewCommandSeams& newcommandseams() { return seams; }

void initdonew() {
  recordcommand("initdonew()");
  if (!seams.query()) return;
  std::unique_ptr<StructureModel> previous = setaside();
  if (!previous) return;
  if (!seams.wizard()) {
    putback(*previous);
    tell(Told::newcancelled);
    return;
  }
  commit(std::move(previous));

  namefile();
  wxgen.datastate = DataState::read;
  if (askyesno("Data for a new file has been entered - calculate now ?", "ORVEX - New Data Entered") == MB_YES) {
    tell(Told::calculate);
    wxgen.calcerr = 0;
    wxgen.datastate = seams.calculate() ? DataState::calculated : DataState::read;
  }
  seams.window();
}
