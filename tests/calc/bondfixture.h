// Test support for bonds, molecules, polyhedra and vectors: input bonds and polyhedra added by hand,
// structures whose input atoms are the generated atoms, and the calculation output as text.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "tests/calc/calcfixture.h"
#include "tests/support/tempdir.h"

namespace calctest {

inline int addbondspec(int type1, int type2, double dmin, double dmax, double radius = 0.0, int intermol = 0) {
  if (bc.nbond + 1 > bc.nbondmax) {
    EXPECT_EQ(ialinbo(0), 1);
  }
  _inbo& b = inbo[bc.nbond];
  b = _inbo{};
  b.type1 = type1;
  b.type2 = type2;
  b.dmin = dmin;
  b.dmax = dmax;
  b.radius = radius;
  b.intermol = intermol;
  return ++bc.nbond;
}

inline int addpolyspec(int central, const std::vector<int>& ligands, double dmax, int cn) {
  if (bc.npoly + 1 > bc.npolymax) {
    EXPECT_EQ(ialinpo(0), 1);
  }
  _inpo& p = inpo[bc.npoly];
  p = _inpo{};
  p.central = central;
  for (size_t i = 0; i < ligands.size() && i < 7; ++i) p.ligands[i] = ligands[i];
  p.dmax = dmax;
  p.cn = cn;
  return ++bc.npoly;
}

inline int addanglespec(int type, double amax, double dmax) {
  if (bc.ninang + 1 > bc.inangcap) inang = static_cast<_inang*>(malgen(inang, sizeof(_inang), bc.inangcap, bc.ninang + 1));
  inang[bc.ninang] = _inang{type, amax, dmax};
  anglet.show = 1;
  return ++bc.ninang;
}

inline void hidebondlabel(double key1, double key2) {
  if (bc.nbondel + 1 > bc.bondelcap)
    bondel = static_cast<_bondel*>(malgen(bondel, sizeof(_bondel), bc.bondelcap, bc.nbondel + 1));
  bondel[bc.nbondel++] = _bondel{{key1, key2}};
}

inline void hideanglelabel(double centre, double a, double b) {
  if (bc.nangdel + 1 > bc.angdelcap)
    angdel = static_cast<_angdel*>(malgen(angdel, sizeof(_angdel), bc.angdelcap, bc.nangdel + 1));
  angdel[bc.nangdel++] = _angdel{{centre, a, b}};
}

inline void movelabel(int kind, double key1, double key2, double key3 = 0.0) {
  _movelist& m = movelist[bc.nmovelist++];
  m = _movelist{};
  m.kind = kind;
  m.key1 = key1;
  m.key2 = key2;
  m.key3 = key3;
}

// A structure of Cartesian atoms that are the generated atoms themselves (boundary 6).
inline void inputasgenerated() {
  freshstructure();
  bc.bndoption = 6;
}

// Runs the calculation with its output file in `dir` and returns the output. Only the
// sections of bonds and polyhedra are written, unless `sections` says otherwise.
inline std::string calculatewithoutput(const TempDir& dir, int listangles = 0) {
  std::snprintf(wxgen.filepath, sizeof wxgen.filepath, "%s", dir.file("structure.str").c_str());
  bc.calcout = 1;
  for (int& n : bc.noprint) n = 1;
  bc.noprint[4] = 0;  // polyhedra
  bc.noprint[5] = 0;  // bonds
  bc.listangles = listangles;
  atomin();
  return readtext(dir.file("structure.ord"));
}

inline int countof(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace calctest
