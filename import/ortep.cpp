// ORTEP input reader. Every card is read with the formatted reader; the symmetry comes only
// from the operator cards, so the import is finished with the operators forced.
#include "import/ortep.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/records.h"
#include "core/textutil.h"
#include "core/uimessages.h"
#include "core/fmtread.h"
#include "import/impatoms.h"
#include "import/impdispatch.h"
#include "import/impend.h"
#include "import/imprecords.h"
#include "import/impsession.h"
#include "symmetry/symoplist.h"

namespace {

constexpr int UNIT = 13;
// Degrees per radian as the cosines of the cell card were always converted.
constexpr double DEGRAD = 0.01745329252;

double nextfield() {
  double v = 0;
  static_cast<void>(zreadfmt(UNIT, "%f ", &v));
  return v;
}

// The integer part toward zero of a code field; a field beyond any code gives none.
int codeof(double v) { return std::fabs(v) < 1e9 ? static_cast<int>(v) : 0; }

bool failed() {
  const int e = zuerr(UNIT);
  return e > 0;
}

// A rotation of a symmetry card: coefficients -1, 0 or 1 and a determinant of 1 or -1.
bool rotation(const double m[3][4]) {
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      if (m[i][k] != -1.0 && m[i][k] != 0.0 && m[i][k] != 1.0) return false;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return det == 1.0 || det == -1.0;
}

// The cell card: angles in degrees, or all three as cosines when the alpha field is one.
bool cellcard(_lsymm& sym) {
  static_cast<void>(zreadf(UNIT, "(6f9.6)", ""));
  if (failed()) return false;
  double v[6];
  for (double& x : v) x = nextfield();
  if (failed()) return false;
  const bool cosines = std::fabs(v[3]) < 1;
  for (int k = 0; k < 6; ++k) {
    if (k >= 3 && cosines) {
      // No angle has a cosine beyond 1.
      if (!(std::fabs(v[k]) <= 1)) return false;
      v[k] = std::acos(v[k]) / DEGRAD;
    }
    sym.cell[k] = v[k];
  }
  sym.cellfound = 1;
  sym.noncentric = 1;
  return true;
}

// The symmetry cards up to the one flagged in column 1. False when the file ends among them
// or a card is none (operator texts in place of its fields).
bool symmetrycards(_lsymm& sym) {
  for (int n = 0; n < MAXSYMOP; ++n) {
    long long last = 0;
    static_cast<void>(zreadf(UNIT, "(i1,f14.9,3f3.0,2(f15.9,3f3.0))", "%ld ", &last));
    if (failed()) return false;
    double m[3][4];
    for (auto& row : m) {
      row[3] = nextfield();
      for (int k = 0; k < 3; ++k) row[k] = nextfield();
    }
    if (failed() || !rotation(m)) return false;
    symxyz(m);
    sym.symxyz = 1;
    if (last != 0) return true;
  }
  msgbox("Too many symmetry lines", "Error");
  return true;
}

// The atoms, two cards each, up to the one whose second card is flagged. False when memory ran
// out.
bool atomcards(const _lsymm& sym) {
  for (int n = 1;; ++n) {
    _impat a{};
    char label[7] = {};
    double unused[2];
    static_cast<void>(zreadf(UNIT, "(a6,3x,5f9.6,f9.0)", "%S %f %f ", label, &unused[0], &unused[1]));
    if (zuerr(UNIT) != 0) {
      msgbox("EOF or other error reading coordinates", "Error");
      return true;
    }
    double xyz[3];
    for (double& x : xyz) x = nextfield();
    // Codes 0 and 4 give fractions, the others Angstrom.
    const int code = codeof(nextfield() + 1.0);
    trim(label, true, true, false, sizeof label);  // a blank inside is the label's, as "_"
    storetext(a.label, label);
    storetext(a.label2, label);
    a.tftype = -1;
    a.given = 1;
    a.atomno = n;
    a.occ = 1.0;

    long long last = 0;
    static_cast<void>(zreadf(UNIT, "(i1,f8.6,5f9.6,f9.0)", "%ld ", &last));
    for (double& c : a.aniso) c = nextfield();
    a.tftype = codeof(nextfield());
    if (a.tftype == TfType::biso || a.tftype == TfType::sphere) a.uiso = a.aniso[0];
    if (a.aniso[0] != 0) a.hastf = 1;
    for (int k = 0; k < 3; ++k)
      a.xyz[k] = code == 1 || code == 5 || sym.cell[k] == 0 ? xyz[k] : xyz[k] / sym.cell[k];
    if (!addat(a, a.label, a.typesym)) return false;
    if (last != 0) return true;
  }
}

}  // namespace

bool qortep(int noask) {
  _lsymm sym{};
  if (!askimport(9, noask, 0)) return false;
  if (!zopenfunit(UNIT)) return false;
  initimport(0);
  char title[81] = {};
  static_cast<void>(zreadf(UNIT, "(A80)", "%S ", title));
  bool cards = !failed();
  {
    // A number field that holds what is no number is no card of this file.
    const StrictFields strict;
    cards = cards && cellcard(sym) && symmetrycards(sym);
  }
  if (!cards) {
    zclose_unit(UNIT);
    return refuseimport("Error reading ORTEP file", "Error");
  }
  storetext(sym.title, title);
  if (!allocatom(20) || !atomcards(sym)) {
    zclose_unit(UNIT);
    return false;
  }
  zclose_unit(UNIT);
  return endimport(true, sym);
}
