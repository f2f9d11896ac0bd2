/*
 * Reaches the current progress object through the shared UI hooks; setProgress copies the whole
 * record and changes one entry, so the other hooks are kept.
 */
#include "core/progress.h"

#include "core/uihooks.h"

namespace {
class SilentProgress : public Progress {
 public:
  void start(const std::string&, const std::string&, int) override {}
  bool update(int, const std::string&) override { return true; }
  void finish() override {}
};
}  // namespace

Progress& silentprogress() {
  static SilentProgress silent;
  return silent;
}

Progress& progress() { return *uihooks().progress; }

void setProgress(Progress* impl) {
  UiHooks hooks = uihooks();
  hooks.progress = impl;
  installuihooks(hooks);
}
