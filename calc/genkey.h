// Identity keys of generated atoms. A key names an atom by where it comes from (input atom,
// symmetry operation, lattice translation, centring and inversion), so that deletions, hidden
// labels and moved labels find the same atom again after a recalculation and in saved files.
//
// Layout, in decimal digits: input atom x 1e9 + operation x 1e7 + (ta + 50) x 1e5 +
// (tb + 50) x 1e3 + (tc + 50) x 10 + code. Two digits for the operation cannot hold operations
// 100 to 192, and the layout has no digit for a magnetic anti-translation; such atoms get
// keys from 1e15 up instead: 1e15 + input atom x 1e11 + operation x 1e8 + anti-translation x
// 1e7 + the same lower seven digits. These never meet a key of the first form (those stay
// below 1e15 up to 999,999 input atoms) and are exact up to 80,000 input atoms. In both forms
// the last digit is the code (5 and above an inverted image), which readers of keys use.
#pragma once

// Key of the image of input atom `inatno` (from 1) under operation `symop` (from 1) with the
// centring and inversion `code` and anti-translation `antitrans` (0 none), translated by
// (ta, tb, tc) cells. Translations outside -50..49 run into the neighbouring digits, as they
// always have in stored files.
double gnkey(int inatno, int symop, int ta, int tb, int tc, int code, int antitrans);

// Key without the translation digits (the boundary of one molecule, option 4).
double gnkeyuntranslated(int inatno, int symop, int code, int antitrans);

// The same key in two steps, for loops over many atoms of few translations: the translation's
// part, to which the code is added, and the key of such a lower part.
inline long long gnkeytranslation(int ta, int tb, int tc) {
  return (ta + 50LL) * 100000 + (tb + 50LL) * 1000 + (tc + 50LL) * 10;
}
inline double gnkeyof(int inatno, int symop, long long lower, int antitrans) {
  // Operations up to 99 fit the two digits of the first form.
  if (symop <= 99 && antitrans == 0) return static_cast<double>(lower) + symop * 1.0e7 + inatno * 1.0e9;
  return 1.0e15 + inatno * 1.0e11 + symop * 1.0e8 + antitrans * 1.0e7 + static_cast<double>(lower);
}
