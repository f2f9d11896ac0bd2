// Structures built by hand for the benchmarks: a fresh start with the program defaults, a
// cubic cell, operator texts and input atoms.
#pragma once
#include <cstdio>
#include <random>

#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "settings/defaults.h"
#include "symmetry/sgxyz.h"
#include "tests/settings/startup.h"
#include "tests/support/require.h"

namespace benchmodel {

inline void freshstart() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
}

inline void cubiccell(double a) {
  for (int i = 0; i < 3; ++i) {
    bc.cellabc[i] = a;
    bc.cellang[i] = 90.0;
  }
}

inline void symmetry(int lattice, int noncentric, const char* const* ops, int n) {
  bc.lattice = lattice;
  bc.noncentric = noncentric;
  bc.nsymop = bc.nsymmat = 0;
  for (int i = 0; i < n; ++i) {
    std::snprintf(bc.symop[bc.nsymop], SYMOPLEN, "%s", ops[i]);
    ++bc.nsymmat;
    require(SgParse(bc.nsymop++), "SgParse");
    smat[bc.nsymmat - 1].spin = 1;
  }
  bc.keepsymmat = 0;
}

inline int addatom(int type, double x, double y, double z, double radius = 1.0) {
  if (bc.natom + 1 > bc.natommax) require(ialinat(0), "ialinat");
  _inat& a = inat[bc.natom];
  a = _inat{};
  a.xyz[0] = x;
  a.xyz[1] = y;
  a.xyz[2] = z;
  a.radius = radius;
  a.type = type;
  return ++bc.natom;
}

// n atoms of radius 0.5 scattered in a box, each bonded to the next: a scene for the view and
// paint benchmarks.
inline bool scatteredscene(int n) {
  freegnatom();
  freegnxyz();
  freegnbond();
  if (!nalinat(1) || !nalgnatom(n) || !nalgnbond(n)) return false;
  bc.natom = 1;
  inat[0] = _inat{};
  inat[0].radius = 0.5;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-50, 50);
  for (int i = 0; i < n; ++i) {
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1;
    gnatom[i].plotcode = 1;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = coord(rng);
    gnbond[i] = _gnbond{};
    gnbond[i].at1 = i + 1;
    gnbond[i].at2 = (i + 1) % n + 1;
  }
  bc.ngnatom = n;
  bc.ngnbond = n;
  return true;
}

}  // namespace benchmodel
