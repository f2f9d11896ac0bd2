// Keeps the reflection list as it was around a test that builds lists of its own: the test
// starts from an empty list, and what it leaves is freed.
#pragma once
#include "core/arrays.h"
#include "core/settingrecords.h"

class ReflectionListGuard {
 public:
  ReflectionListGuard() : saved_(dffrct) {
    dffrct.refl = nullptr;
    dffrct.nrefl = dffrct.maxrefl = 0;
  }
  ~ReflectionListGuard() {
    freelist(dffrct.refl, dffrct.maxrefl);
    dffrct = saved_;
  }
  ReflectionListGuard(const ReflectionListGuard&) = delete;
  ReflectionListGuard& operator=(const ReflectionListGuard&) = delete;

 private:
  _dffrct saved_;
};
