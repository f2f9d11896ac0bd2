// Identity keys of generated atoms.
#include "calc/genkey.h"

// Thin wrappers over gnkeyof; without a translation the lower part is the bare code, without the
// offsets of 50.
double gnkey(int inatno, int symop, int ta, int tb, int tc, int code, int antitrans) {
  return gnkeyof(inatno, symop, gnkeytranslation(ta, tb, tc) + code, antitrans);
}

double gnkeyuntranslated(int inatno, int symop, int code, int antitrans) {
  return gnkeyof(inatno, symop, code, antitrans);
}
