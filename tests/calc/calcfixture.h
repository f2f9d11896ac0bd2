// Test support for the calculation: a structure set up from scratch with the start-up
// defaults, then cell, symmetry, atoms and boundary by hand.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "settings/defaults.h"
#include "symmetry/sgxyz.h"
#include "tests/settings/startup.h"

namespace calctest {

// Every record and array back to a fresh start with the program defaults.
inline void freshstructure() {
  delallpt();
  startup::resetrecords();
  initatoms();
  bc.calcout = 0;
  bc.natom = 0;
}

// The cell, with the crystal-to-Cartesian matrices (c along z, b in the y-z plane).
inline void setcell(double a, double b, double c, double alpha = 90, double beta = 90, double gamma = 90) {
  bc.cellabc[0] = a;
  bc.cellabc[1] = b;
  bc.cellabc[2] = c;
  bc.cellang[0] = alpha;
  bc.cellang[1] = beta;
  bc.cellang[2] = gamma;
  const double ca = std::cos(alpha * wxgen.degrad), sa = std::sin(alpha * wxgen.degrad);
  const double cb = std::cos(beta * wxgen.degrad), cg = std::cos(gamma * wxgen.degrad);
  const double v = std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
  const double rows[3][3] = {{a * v / sa, a * (cg - ca * cb) / sa, a * cb}, {0, b * sa, b * ca}, {0, 0, c}};
  std::memcpy(bc.xtocart, rows, sizeof rows);
  double det = 0;
  determ(bc.xtocart, det);
  minv(bc.xtocart, bc.carttox, det);
}

// Operator texts into bc.symop and smat (kept: the calculation does not rebuild them).
inline void setsymmetry(int lattice, int noncentric, const std::vector<std::string>& ops) {
  bc.lattice = lattice;
  bc.noncentric = noncentric;
  bc.nsymop = 0;
  bc.nsymmat = 0;
  for (const std::string& op : ops) {
    std::snprintf(bc.symop[bc.nsymop], SYMOPLEN, "%s", op.c_str());
    ++bc.nsymmat;
    EXPECT_EQ(SgParse(bc.nsymop), 1) << op;
    smat[bc.nsymmat - 1].spin = 1;
    ++bc.nsymop;
  }
  bc.keepsymmat = 0;
}

inline int addatom(const char* label, int type, double x, double y, double z, double radius = 1.0) {
  if (bc.natom + 1 > bc.natommax) {
    EXPECT_EQ(ialinat(0), 1);
  }
  _inat& a = inat[bc.natom];
  a = _inat{};
  // Cut to the field by a bounded copy: GCC 12 takes an snprintf here for a truncation at -O1.
  std::memcpy(a.label, label, strnlen(label, sizeof a.label - 1));
  a.type = type;
  a.xyz[0] = x;
  a.xyz[1] = y;
  a.xyz[2] = z;
  a.radius = radius;
  return ++bc.natom;
}

// The unit-cell boundary from 0 to 1 inclusive on every axis.
inline void unitcellboundary() {
  bc.bndoption = 1;
  bc.ucellsubopt = 1;
  bc.facesymbnd = 2;
  bc.slicemode = 0;
  setfopt(1);
}

inline void nacl() {
  freshstructure();
  setcell(5.64, 5.64, 5.64);
  // Fm-3m: the 24 rotations of m-3m with determinant 1; centric, F-centred.
  setsymmetry(5, 0,
              {"x,y,z", "-x,-y,z", "-x,y,-z", "x,-y,-z", "z,x,y", "z,-x,-y", "-z,-x,y", "-z,x,-y",
               "y,z,x", "-y,z,-x", "y,-z,-x", "-y,-z,x", "y,x,-z", "-y,-x,-z", "y,-x,z", "-y,x,z",
               "x,z,-y", "-x,z,y", "-x,-z,-y", "x,-z,y", "z,y,-x", "z,-y,x", "-z,y,x", "-z,-y,-x"});
  addatom("Na", 1, 0, 0, 0);
  addatom("Cl", 2, 0.5, 0.5, 0.5);
}

inline void rutile() {
  freshstructure();
  setcell(4.594, 4.594, 2.959);
  // P 42/m n m: the eight operations of 4/mmm with determinant 1; centric.
  setsymmetry(1, 0,
              {"x,y,z", "-x,-y,z", "1/2-y,1/2+x,1/2+z", "1/2+y,1/2-x,1/2+z", "1/2-x,1/2+y,1/2-z",
               "1/2+x,1/2-y,1/2-z", "y,x,-z", "-y,-x,-z"});
  addatom("Ti", 1, 0, 0, 0);
  addatom("O", 2, 0.3053, 0.3053, 0);
}

// The whole text of a file ("" when it cannot be read).
inline std::string readtext(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline int countinput(int inatno) {
  int n = 0;
  for (int i = 0; i < bc.ngnatom; ++i) n += gnatom[i].inatno == inatno;
  return n;
}

}  // namespace calctest
