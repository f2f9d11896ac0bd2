// The one place where kept results are forgotten.
#include "core/keptresults.h"

#include <algorithm>
#include <vector>

namespace {

// A function-local static is built on its first use, so keepresult can already be called while
// other files' globals are being initialised.
std::vector<void (*)()>& forgetters() {
  static std::vector<void (*)()> registered;
  return registered;
}

}  // namespace

void keepresult(void (*forget)()) {
  std::vector<void (*)()>& all = forgetters();
  if (forget && std::find(all.begin(), all.end(), forget) == all.end()) all.push_back(forget);
}

void forgetkeptresults() {
  for (void (*forget)() : forgetters()) forget();
}
