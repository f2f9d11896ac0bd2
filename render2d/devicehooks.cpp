// The output devices' routines the drawing calls, with empty defaults.
#include "render2d/devicehooks.h"

namespace {

// Fills empty entries with routines that do nothing, so callers need no null test. The default
// pslabel returns false, which reports the label as left out.
DeviceHooks withdefaults(DeviceHooks h) {
  if (!h.psover) h.psover = [](int&) {};
  if (!h.psini) h.psini = [] {};
  if (!h.pslabel) h.pslabel = [](double, double, const char*, const char*, int) { return false; };
  if (!h.pslcap) h.pslcap = [](double&, double&) {};
  if (!h.cmxplt) h.cmxplt = [](double, double, double, double, int) {};
  if (!h.chpen) h.chpen = [](int) {};
  if (!h.overbond) h.overbond = [](int, int&, int, double&, double&, double&, double&, double, double) {};
  return h;
}

DeviceHooks current = withdefaults({});

}  // namespace

const DeviceHooks& devicehooks() { return current; }

// Replaces the whole set: an entry empty in `hooks` falls back to its default and does not keep
// the routine installed before.
void installdevicehooks(const DeviceHooks& hooks) { current = withdefaults(hooks); }
