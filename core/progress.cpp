#include "core/progress.h"

namespace {
class SilentProgress : public Progress {
 public:
  void start(const std::string&, const std::string&, int) override {}
  bool update(int, const std::string&) override { return true; }
  void finish() override {}
};
SilentProgress silent;
Progress* current = &silent;
}  // namespace

Progress& progress() { return *current; }
void setProgress(Progress* impl) { current = impl ? impl : &silent; }
