// The hooks into the windows and their display-free defaults.
#include "core/uihooks.h"

#include "core/progress.h"
#include "core/uimessages.h"

namespace {

void nowatch(int) {}
void nooutputwindow(const char*) {}
std::string cancelled(const SaveFileRequest&) { return {}; }
int nogenbonds() { return 0; }
int noimpgen() { return 0; }
std::string noopenfile(const OpenFileRequest&) { return {}; }
int nodataset() { return 0; }
int nogeninput(int, int, int, int) { return 0; }
void nofragmentsbar() {}
void nopicture() {}

// Fills the empty entries of its own copy, so callers can use an entry without testing it for
// null. An entry added to UiHooks needs its default here too.
UiHooks withdefaults(UiHooks h) {
  if (!h.messages) h.messages = &consolemessages();
  if (!h.progress) h.progress = &silentprogress();
  if (!h.setwatch) h.setwatch = nowatch;
  if (!h.showcalcoutput) h.showcalcoutput = nooutputwindow;
  if (!h.showcavitylisting) h.showcavitylisting = nooutputwindow;
  if (!h.choosesavefile) h.choosesavefile = cancelled;
  if (!h.genbonds) h.genbonds = nogenbonds;
  if (!h.impgen) h.impgen = noimpgen;
  if (!h.impvib) h.impvib = noimpgen;
  if (!h.chooseopenfile) h.chooseopenfile = noopenfile;
  if (!h.choosedataset) h.choosedataset = nodataset;
  if (!h.geninput) h.geninput = nogeninput;
  if (!h.fragmentsbar) h.fragmentsbar = nofragmentsbar;
  if (!h.measurepicture) h.measurepicture = nopicture;
  return h;
}

// Made on first use, so that code run while the program starts finds the defaults.
UiHooks& current() {
  static UiHooks hooks = withdefaults({});
  return hooks;
}

}  // namespace

const UiHooks& uihooks() { return current(); }

// Replaces the whole set: an empty entry goes back to its default and does not keep the hook
// installed before. To change one entry, start from a copy of uihooks(), as setUi does. The
// messages and progress objects are held by pointer only and must outlive their installation.
void installuihooks(const UiHooks& hooks) { current() = withdefaults(hooks); }
