/*
 * Converts between packed colours and their components; a component widened to 16 bits by xrgb
 * comes back from mac2win as the same 8-bit value.
 */
#include "core/colour.h"

#include <algorithm>

int rgb2cref(int r, int g, int b) { return (r & 0xff) | (g & 0xff) << 8 | (b & 0xff) << 16; }

int cref2rgb(unsigned c, int k) {
  if (k < 0 || k > 2) return 0;
  return static_cast<int>(c >> (8 * k) & 0xff);
}

int xrgb(unsigned c, int k) {
  // 257.001 rather than 257 so that the truncation of 255 * 257 cannot fall below 65535.
  int v = static_cast<int>(cref2rgb(c, k) * 257.001);
  return v > 32767 ? v - 65536 : v;
}

int mac2win(int r, int g, int b) {
  // Undoes the sign wrap first: -32640 becomes 32896, then 128; -1 becomes 65535, then 255.
  auto eight = [](int v) {
    if (v < 0) v += 65536;
    return std::clamp(static_cast<int>(v * (1.0 / 256.0)), 0, 255);
  };
  return rgb2cref(eight(r), eight(g), eight(b));
}
