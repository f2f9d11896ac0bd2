/*
 * Reads the time from a replaceable source, falling back to the system clock while none is set.
 */
#include "core/clock.h"

namespace {
std::function<std::time_t()>& source() {
  static std::function<std::time_t()> s;
  return s;
}
}  // namespace

std::time_t clocknow() { return source() ? source()() : std::time(nullptr); }
void setClock(std::function<std::time_t()> s) { source() = std::move(s); }
