// The built-in settings stores: every group and file absent.
#include "settings/stores.h"

#include <cstring>

#include "core/records.h"
#include "settings/deftables.h"
#include "settings/settinglines.h"

int SettingsStores::readscconfig() { return 0; }

void SettingsStores::readsc() {
  loadbuiltinsc();
  rebuildscstate();
}

int SettingsStores::readdefconfig() { return 0; }

void SettingsStores::reddflt() {}

int SettingsStores::writedefconfig() { return 0; }

int SettingsStores::writescconfig() { return 0; }

void SettingsStores::writesc() {}

void SettingsStores::wrtdflt() {}

namespace {
SettingsStores absentstores;
SettingsStores* installed = nullptr;
}  // namespace

SettingsStores& settingsstores() { return installed ? *installed : absentstores; }

void setsettingsstores(SettingsStores* stores) { installed = stores; }

void loadbuiltinsc() {
  defltpat();
  defltpal();
}

void rebuildscstate() {
  // Entries the count promised but no line held are not keywords.
  holdkeywords();
  static_assert(sizeof bc.refpal == sizeof bc.mainpal);
  std::memcpy(bc.refpal, bc.mainpal, sizeof bc.refpal);
}
