// Small view routines on the structure data that the file writers use: whether ellipsoid data
// exist, and a text written as one token.
#pragma once
#include <cstddef>

// 1 when thermal data exist: temperature factors present (bc.hastfac) and some input atom
// with data in the form the structure file keeps: with bc.tfacton its first three
// principal-axis values all non-zero, otherwise a non-zero first coefficient (a NaN counts as
// non-zero).
int taniso();

// Copies `src` whole into `dst` (n bytes, cut to fit), or "*" when it is empty or holds only
// blanks and line feeds, so that a reader finds a token. Returns dst.
char* starstr(char* dst, std::size_t n, const char* src);
template <std::size_t N>
char* starstr(char (&dst)[N], const char* src) {
  return starstr(dst, N, src);
}
