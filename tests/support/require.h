// Stops a test program whose model cannot be built (an allocation failed, a text did not
// parse): nothing after it could test anything.
#pragma once
#include <cstdio>
#include <cstdlib>

inline void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "the model could not be built: %s\n", what);
  std::abort();
}
