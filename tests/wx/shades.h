// Counting the pixels of a picture that show a colour, shaded or not: the largest component
// leads and the others keep their proportions within a few levels, so that every band of a
// shaded sphere counts and anti-aliased edges toward other colours do not.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdlib>

inline int shades(const unsigned char* rgb, size_t pixels, int r, int g, int b) {
  const int want[3] = {r, g, b};
  const int top = std::max({r, g, b});
  int n = 0;
  for (size_t i = 0; i < pixels; ++i) {
    const unsigned char* p = rgb + 3 * i;
    const int lead = std::max({p[0], p[1], p[2]});
    if (lead < 40) continue;
    bool fits = true;
    for (int k = 0; k < 3; ++k) fits = fits && std::abs(p[k] * top - want[k] * lead) <= 12 * top;
    n += fits ? 1 : 0;
  }
  return n;
}
