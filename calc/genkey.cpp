// Identity keys of generated atoms.
#include "calc/genkey.h"

namespace {

// Operations up to this number fit the two digits of the first form.
constexpr int TWODIGITOPS = 99;

double makekey(int inatno, int symop, long long lower, int antitrans) {
  if (symop <= TWODIGITOPS && antitrans == 0)
    return static_cast<double>(lower) + symop * 1.0e7 + inatno * 1.0e9;
  return 1.0e15 + inatno * 1.0e11 + symop * 1.0e8 + antitrans * 1.0e7 + static_cast<double>(lower);
}

}  // namespace

double gnkey(int inatno, int symop, int ta, int tb, int tc, int code, int antitrans) {
  long long lower = code + (ta + 50LL) * 100000 + (tb + 50LL) * 1000 + (tc + 50LL) * 10;
  return makekey(inatno, symop, lower, antitrans);
}

double gnkeyuntranslated(int inatno, int symop, int code, int antitrans) {
  return makekey(inatno, symop, code, antitrans);
}
