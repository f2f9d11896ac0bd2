// Test support for the polyhedra and the display forms: records added in one line each.
#pragma once
#include <gtest/gtest.h>

#include "core/arrays.h"
#include "core/records.h"
#include "input/polyinput.h"

namespace polytest {

// One more input polyhedron: C.N., central type, first ligand type, largest distance; the
// other fields as a first record's.
inline void poly(int cn, int central, int ligand, double dmax) {
  ASSERT_TRUE(appendpolyrecord());
  _inpo& p = inpo[bc.npoly - 1];
  p = firstpoly();
  p.cn = cn;
  p.central = central;
  p.ligands[0] = ligand;
  p.dmax = dmax;
}

// One more crystal form of set 0 (display) or 1 (boundary).
inline void form(int set, int h, int k, int l, double dist) {
  int& count = set == 0 ? bc.nformdisp : bc.nformbnd;
  ASSERT_LT(count, MAXFORM);
  infm[set][count] = _infm{dist, {h, k, l}};
  ++count;
}

}  // namespace polytest
