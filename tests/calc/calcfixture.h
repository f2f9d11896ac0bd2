// Test support for the calculation: a structure set up from scratch with the start-up
// defaults, then cell, symmetry, atoms and boundary by hand.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/unitcell.h"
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

struct PairwiseResult {
  std::vector<_uc> atoms;
  std::vector<std::array<double, 3>> vectors;
  std::vector<int> shubnikov;
  std::string report;
};

// The unit cell as the rule states it: every image compared with every atom stored before it,
// with the messages of duplicates and special positions and the moment flags it clears;
// with room for `room` records, the filling stops where the next would leave fewer than two.
inline PairwiseResult pairwisecell(size_t room = SIZE_MAX) {
  PairwiseResult out;
  static const double antiw[7][3] = {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0.5, 0},
                                     {0.5, 0, 0.5}, {0, 0.5, 0.5}, {0.5, 0.5, 0.5}};
  std::vector<std::array<double, 4>> anti{{0, 0, 0, 1}};
  for (int f = 0; f < 7 && bc.magsym; ++f)
    if (bc.sgflags[11 + f]) anti.push_back({antiw[f][0], antiw[f][1], antiw[f][2], -1});
  const bool centric = bc.noncentric == 0;
  int periodic[3];
  for (int i = 0; i < 3; ++i) periodic[i] = bc.transoff[i] == 0;
  auto same = [&](const double* a, const double* b) {
    for (int i = 0; i < 3; ++i) {
      double d = std::fabs(a[i] - b[i]);
      if (periodic[i] && d > 0.5) d = 1.0 - d;
      if (!(d <= 0.0002)) return false;
    }
    return true;
  };
  auto line = [&](const std::string& s) { out.report += (out.report.empty() ? "" : "\n") + s; };
  for (int n = 1; n <= bc.natom; ++n) {
    if (pdb.present && pdbat && pdbat[n - 1].kind == 0) continue;
    _inat& atom = inat[n - 1];
    bool shown = false;
    int pair = 0;
    for (int v = 0; v <= (centric ? 1 : 0); ++v) {
      const double g = 1 - 2 * v;
      for (int m = 1; m <= bc.nsymmat; ++m) {
        ++pair;
        const _smat& op = smat[m - 1];
        for (int k = 0; k < nlatticetranslations(bc.lattice); ++k) {
          double t[3];
          latticetranslation(bc.lattice, k, t);
          for (size_t e = 0; e < anti.size(); ++e) {
            double r[3];
            for (int i = 0; i < 3; ++i) {
              double x = 0;
              for (int j = 0; j < 3; ++j) x += op.rot[3 * j + i] * atom.xyz[j];
              r[i] = g * x + op.trans[i] + t[i] + anti[e][i];
            }
            int s = static_cast<int>(anti[e][3]);
            if (centric && (bc.magapply == 0 ? bc.sgflags[0] == 0 : bc.sgflags[0] != 0)) s *= static_cast<int>(g);
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
              if (!periodic[i]) continue;
              inside = false;
              for (double d : {0.0, 1.0, -1.0, 2.0, -2.0})
                if (r[i] + d >= -0.00001 && r[i] + d < 0.99999) {
                  r[i] += d;
                  inside = true;
                  break;
                }
              // Further out, the whole cells off: into [0, 1), its top just below 0.
              if (!inside && std::isfinite(r[i])) {
                r[i] -= std::floor(r[i]);
                if (r[i] >= 0.99999) r[i] -= 1.0;
                inside = true;
              }
            }
            if (!inside) continue;
            double vec[3] = {0, 0, 0};
            const bool withvector = bc.showvec && atom.shubnikov && atvec;
            for (int i = 0; i < 3 && withvector; ++i) {
              if (bc.showvec != 2) {
                vec[i] = atvec[n - 1].comp[i];
                continue;
              }
              for (int j = 0; j < 3; ++j) vec[i] += op.rot[3 * j + i] * g * atvec[n - 1].comp[j] * op.spin * s;
            }
            int own = -1;
            for (size_t j = 0; j < out.atoms.size(); ++j) {
              if (!same(out.atoms[j].xyz, r)) continue;
              if (out.atoms[j].inatno != n) {
                if (!shown) {
                  line("Input atom " + std::to_string(n) + " yields the same coordinates as input atom " +
                       std::to_string(out.atoms[j].inatno) + " - probably a duplicate");
                  shown = true;
                }
              } else if (own < 0) {
                own = static_cast<int>(j);
              }
            }
            if (own >= 0) {
              if (bc.magsym && bc.showvec == 0 && atom.shubnikov && out.atoms[own].spin != op.spin * s) {
                line("Shubnikov +/- reversal not allowed in this special position - input atom " + std::to_string(n) +
                     ". Changed to non-Shubnikov.");
                atom.shubnikov = 0;
              }
              for (int i = 0; i < 3 && bc.showvec == 2 && atom.shubnikov; ++i)
                if (std::fabs(vec[i] - out.vectors[own][i]) > wxgen.tol) {
                  line("Incorrect vector orientation in special position - input atom " + std::to_string(n) +
                       ". Changed to non-Shubnikov.");
                  atom.shubnikov = 0;
                }
              continue;
            }
            if (room < out.atoms.size() + 2) {
              out.atoms.pop_back();
              out.vectors.pop_back();
              for (int a = 0; a < bc.natom; ++a) out.shubnikov.push_back(inat[a].shubnikov);
              return out;
            }
            _uc u{};
            std::copy(r, r + 3, u.xyz);
            u.inatno = n;
            u.symop = m;
            u.code = 5 * v + k;
            u.spin = bc.magsym ? op.spin * s : 1;
            u.opcount = pair;
            u.antitrans = static_cast<int>(e);
            out.atoms.push_back(u);
            out.vectors.push_back({vec[0], vec[1], vec[2]});
          }
        }
      }
    }
  }
  for (int n = 0; n < bc.natom; ++n) out.shubnikov.push_back(inat[n].shubnikov);
  return out;
}

// The user's answer to a question the code under test asks through a callback.
inline bool yes() { return true; }
inline bool no() { return false; }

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
