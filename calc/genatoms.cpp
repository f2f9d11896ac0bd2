// Generated atoms as the bond, molecule, polyhedron and vector steps read them.
#include "calc/genatoms.h"

#include <cmath>

#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"

namespace {

// Guards lookups by number, so that an index out of range gives 0 or an empty text instead of a
// read outside the arrays. Generated atoms are counted from 0 and input atoms from 1; geninatno
// makes the step between them, and the type, label and radius of a generated atom are found
// through it.
bool isinput(int inatno) { return inat && inatno >= 1 && inatno <= bc.natom; }

}  // namespace

int inputtype(int inatno) { return isinput(inatno) ? inat[inatno - 1].type : 0; }
const char* inputlabel(int inatno) { return isinput(inatno) ? inat[inatno - 1].label : ""; }
double inputradius(int inatno) { return isinput(inatno) ? inat[inatno - 1].radius : 0.0; }

int geninatno(int g) {
  if (!gnatom || g < 0 || g >= bc.ngnatom) return 0;
  const int n = gnatom[g].inatno;
  return isinput(n) ? n : 0;
}

int gentype(int g) { return inputtype(geninatno(g)); }
const char* genlabel(int g) { return inputlabel(geninatno(g)); }
double genradius(int g) { return inputradius(geninatno(g)); }

int getsymnumber(int i) { return gnatom && i >= 0 && i < bc.ngnatom ? gnatom[i].opcount : 0; }

std::vector<std::array<double, 3>> genpositions() {
  std::vector<std::array<double, 3>> xyz(bc.ngnatom > 0 ? bc.ngnatom : 0);
  for (int g = 0; g < static_cast<int>(xyz.size()); ++g)
    for (int r = 0; r < 3; ++r) xyz[g][r] = xyzgen(g, r);
  return xyz;
}

double KeySet::take(double key) {
  if (keys_.insert(key).second) return key;
  // The last digit: 1505050503 gives 3, and the first substitute key is then 9001000000000003.
  const double code = std::trunc(key) - 10.0 * std::trunc(key / 10.0);
  for (;;) {
    const double other = 9.001e15 + 10.0 * static_cast<double>(serial_++) + code;
    // The running number grows on each try, so the loop moves on past substitutes already taken.
    if (keys_.insert(other).second) return other;
  }
}

HiddenBonds::HiddenBonds() {
  if (bondel && bc.nbondel > 0) keys_.reserve(static_cast<size_t>(bc.nbondel));
  // Stored with the same 0.0 centre and ordering that contains uses, or no lookup would match.
  for (int e = 0; bondel && e < bc.nbondel; ++e) keys_.insert(unorderedkeys(0.0, bondel[e].key[0], bondel[e].key[1]));
}
