#include "core/viewdata.h"

#include <cstring>

#include "core/arrays.h"
#include "core/records.h"

int taniso() {
  if (!bc.hastfac || !elip) return 0;
  int n = bc.natom < bc.natommax ? bc.natom : bc.natommax;
  for (int i = 0; i < n; ++i) {
    const _elip& e = elip[i];
    // "!= 0" is true for a NaN, which therefore counts as data. The file keeps an ellipsoid
    // in one form, chosen by tfacton alone: principal axes when it is set, coefficients
    // otherwise, whatever the boundary. Test that form, so that what is found is what gets
    // written, and an old Input=generated structure (coefficients, tfacton 0) keeps them.
    if (bc.tfacton) {
      if (e.eigen[0] != 0 && e.eigen[1] != 0 && e.eigen[2] != 0) return 1;
    } else if (e.coef[0] != 0) {
      return 1;
    }
  }
  return 0;
}

char* starstr(char* dst, std::size_t n, const char* src) {
  if (!dst || n == 0) return dst;
  bool blank = true;
  for (const char* p = src; p && *p; ++p)
    if (*p != ' ' && *p != '\n') {
      blank = false;
      break;
    }
  const char* text = blank ? "*" : src;
  std::size_t len = std::strlen(text);
  if (len >= n) len = n - 1;
  std::memcpy(dst, text, len);
  dst[len] = '\0';
  return dst;
}
