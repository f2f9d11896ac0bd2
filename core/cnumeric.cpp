#include "core/cnumeric.h"

namespace {

// Made once and kept for the run: a locale object is cheap to switch to, not to make. Null
// only when the system cannot make it.
locale_t cLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

CNumeric::CNumeric() : previous_(cLocale() ? uselocale(cLocale()) : static_cast<locale_t>(nullptr)) {}

CNumeric::~CNumeric() {
  if (previous_) uselocale(previous_);
}
