// Test support for the start-up defaults: records back to zero and the values the application
// start-up sets before `initatoms`, and fake settings stores that record their calls and
// write "stored" values the way the readers would.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/reset.h"
#include "core/settingrecords.h"
#include "settings/defaults.h"
#include "settings/stores.h"

namespace startup {

// Every record zero again, then what the application start-up gives before `initatoms`:
// the text lettering, sounds on, the start window at 10, 10, raster frames 3 x 3 inches,
// scale mode 2, frame units 1, raster resolution 72.
inline void resetrecords() {
  // The arrays first: the records below forget the pointers some of them hold.
  delallpt();
  static const ct_bc* const zerobc = new ct_bc{};
  static const _wxgen* const zerowx = new _wxgen{};
  bc = *zerobc;
  wxgen = *zerowx;
  for (_letter* let : {&atmlet, &bndlet, &anglet, &maglet, &axilet, &dlglet}) *let = _letter{};
  mlabel = _mlabel{};
  pdb = _pdb{};
  matera = materb = materp = materl = materpr = _mater{};
  for (auto& l : ligt) l = _ligt{};
  vect = _vect{};
  dffrct = _dffrct{};
  cav = _cav{};
  poly3dnew = _poly3dnew{};
  therm = _therm{};
  geninpval = _geninpval{};
  for (auto& c : circ) c[0] = c[1] = c[2] = 0.0;

  wxgen.textlet.size = -10;
  wxgen.sounds = 1;
  wxgen.bmcache = 1;
  wxgen.startwin = {10, 10, 500, 400, 0};
  wxgen.rastsizex = 3.0;
  wxgen.rastsizey = 3.0;
  wxgen.scalemode = 2;
  wxgen.frameunits = 1;
  wxgen.rastdpi = 72.0;
}

// Stores whose groups and files hold what the test puts in: `scrptr` and `defaults` write
// the stored values into the records. `scgroup` / `defgroup` choose the configuration group
// (present) or the text file (group absent).
class FakeStores : public SettingsStores {
 public:
  bool scgroup = false;
  bool defgroup = false;
  std::function<void()> scrptr = [] {};
  std::function<void()> defaults = [] {};
  std::vector<std::string> calls;

  int readscconfig() override {
    calls.push_back("readscconfig");
    if (!scgroup) return 0;
    readscrptr();
    return 1;
  }
  void readsc() override {
    calls.push_back("readsc");
    readscrptr();
  }
  int readdefconfig() override {
    calls.push_back("readdefconfig");
    if (!defgroup) return 0;
    defaults();
    return 1;
  }
  void reddflt() override {
    calls.push_back("reddflt");
    defaults();
  }
  int writedefconfig() override {
    calls.push_back("writedefconfig");
    return 1;
  }

 private:
  void readscrptr() {
    loadbuiltinsc();
    scrptr();
    rebuildscstate();
  }
};

// Installs the fake stores for one test.
class ScopedStores {
 public:
  explicit ScopedStores(SettingsStores& s) { setsettingsstores(&s); }
  ~ScopedStores() { setsettingsstores(nullptr); }
  ScopedStores(const ScopedStores&) = delete;
  ScopedStores& operator=(const ScopedStores&) = delete;
};

}  // namespace startup
