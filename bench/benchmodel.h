// Structures built by hand for the benchmarks: a fresh start with the program defaults, a
// cubic cell, operator texts and input atoms.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/reset.h"
#include "import/mdswriter.h"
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

// n atoms of radius `radius` on a jittered cubic grid of 1.5 Angstrom, bonded to their grid
// neighbours along +x, +y, +z by bonds of radius `bondradius` (input bond 1).
inline bool gridscene(int n, double radius, double bondradius) {
  freegnatom();
  freegnxyz();
  freegnbond();
  freeinbo();
  bc.nbondmax = 0;
  int side = 1;
  while (side * side * side < n) ++side;
  if (!nalinat(1) || !nalgnatom(n) || !nalgnbond(3 * n) || !ialinbo(1)) return false;
  bc.natom = 1;
  inat[0] = _inat{};
  inat[0].radius = radius;
  inat[0].fillcol = 0x3060c0;
  inbo[0] = _inbo{};
  inbo[0].radius = bondradius;
  bc.nbond = 1;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> jitter(-0.1, 0.1);
  int nb = 0;
  for (int i = 0; i < n; ++i) {
    int gx = i % side, gy = i / side % side, gz = i / (side * side);
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = 1;
    gnatom[i].symop = 1;
    gnatom[i].plotcode = 1;
    const int g[3] = {gx, gy, gz};
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = 1.5 * (g[k] - side / 2) + jitter(rng);
    const int step[3] = {1, side, side * side};
    for (int k = 0; k < 3; ++k)
      if (g[k] + 1 < side && i + step[k] < n) {
        gnbond[nb] = _gnbond{};
        gnbond[nb].at1 = i + 1;
        gnbond[nb].at2 = i + step[k] + 1;
        gnbond[nb].spec = 1;
        gnbond[nb].length = 1.5;
        ++nb;
      }
  }
  bc.ngnatom = n;
  bc.ngnbond = nb;
  bc.bondovflag = 1;
  return true;
}

// The one input bond specification: types t1 to t2 from dmin to dmax Angstrom.
inline void onebondspec(int t1, int t2, double dmin, double dmax) {
  if (!inbo || bc.nbondmax < 1) require(ialinbo(0), "ialinbo");
  inbo[0] = _inbo{};
  inbo[0].type1 = t1;
  inbo[0].type2 = t2;
  inbo[0].dmin = dmin;
  inbo[0].dmax = dmax;
  bc.nbond = 1;
}

// Rock salt over n x n x n cells (translation limits), calculated: 8 n^3 atoms.
inline void rocksaltblock(int n) {
  freshstart();
  cubiccell(5.64);
  static const char* ops[24] = {
      "x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", "z,x,y", "z,-x,-y", "-z,-x,y", "-z,x,-y",
      "y,z,x", "-y,z,-x", "y,-z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "y,-x,z", "-y,x,z",
      "x,z,-y", "-x,z,y", "-x,-z,-y", "x,-z,y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"};
  symmetry(5, 0, ops, 24);
  addatom(1, 0, 0, 0);
  addatom(2, 0.5, 0.5, 0.5);
  bc.bndoption = 5;
  for (int j = 0; j < 3; ++j) {
    bc.celllim[0][j] = 0;
    bc.celllim[1][j] = n - 1;
  }
  atomin();
}

// n input atoms scattered as scatteredscene puts them, each generated once and each with an
// atom-vector record.
inline bool vectorscene(int n) {
  freshstart();
  if (!scatteredscene(n) || !nalinat(n) || !nalatvec(n)) return false;
  bc.natom = n;
  for (int i = 0; i < n; ++i) {
    inat[i] = _inat{};
    gnatom[i].inatno = i + 1;
  }
  return true;
}

// A modes file of `modes` modes (200 cm-1 and up by 10) for the input atoms, open as the
// program's modes file.
inline bool modesfile(int modes, const std::string& path) {
  bc.mdnatom = bc.natom;
  bc.mdnmap = 0;
  auto* table = static_cast<_mode*>(std::calloc(static_cast<std::size_t>(modes) + 1, sizeof(_mode)));
  if (!table) return false;
  MdsWriter out;
  if (!out.create(path, modes)) return false;
  for (int m = 0; m < modes; ++m) {
    table[m].freq = 200.0 + 10.0 * m;
    if (!out.beginmode(table[m])) return false;
    for (int a = 0; a < bc.natom; ++a)
      if (!out.vector(0.01, 0.01 * (m % 3), -0.01, 0.02)) return false;
  }
  if (!out.finish(modes)) return false;
  std::free(mode);
  mode = table;
  return true;
}

}  // namespace benchmodel
