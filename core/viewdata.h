// Small view routines on the structure data that the file writers use: whether ellipsoid data
// exist, and a text written as one token.
#pragma once
#include <cstddef>

// 1 when thermal data exist: temperature factors present (bc.hastfac) and some input atom
// with a non-zero first coefficient, or, with generated atoms = input atoms (boundary option
// 6), with its first three principal-axis values all non-zero (a NaN counts as non-zero).
int taniso();

// Copies `src` whole into `dst` (n bytes, cut to fit), or "*" when it is empty or holds only
// blanks and line feeds, so that a reader finds a token. Returns dst.
char* starstr(char* dst, std::size_t n, const char* src);
template <std::size_t N>
char* starstr(char (&dst)[N], const char* src) {
  return starstr(dst, N, src);
}
