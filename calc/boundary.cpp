// Boundaries by forms, unit cell and slice.
#include "calc/boundary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "calc/calcoutput.h"
#include "calc/genkey.h"
#include "calc/shape.h"
#include "calc/unitcell.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"

namespace {

// Translation range of an extent: truncated toward zero, one lower for a negative value.
int lowerbound(double v) {
  v = std::clamp(v, -1.0e6, 1.0e6);
  int t = static_cast<int>(v);
  return v < 0 ? t - 1 : t;
}

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Time-reversal sign of the translated position p of a Shubnikov atom.
int translationsign(const double p[3], int ta, int tb, int tc, const double primitiveinv[3][3]) {
  int s = 1;
  if (bc.lattice == Lattice::primitive || bc.magaxes == 0) {
    const int t[3] = {ta, tb, tc};
    for (int i = 0; i < 3; ++i)
      if (bc.magflags[i] && (t[i] % 2) != 0) s = -s;
    return s;
  }
  double v[3], u[3];
  for (int j = 0; j < 3; ++j) v[j] = p[0] * bc.carttox[0][j] + p[1] * bc.carttox[1][j] + p[2] * bc.carttox[2][j];
  for (int j = 0; j < 3; ++j)
    u[j] = v[0] * primitiveinv[0][j] + v[1] * primitiveinv[1][j] + v[2] * primitiveinv[2][j];
  for (int j = 0; j < 3; ++j) {
    if (!bc.magflags[3 + j]) continue;
    double w = std::floor(std::fabs(u[j]) + 0.0001);
    if (std::fmod(w, 2.0) != 0.0) s = -s;
  }
  return s;
}

// Distance of face f (from 0) of the boundary set for input atom `inatno`.
double facedistance(int f, int inatno) {
  const int form = gnfc[1][f].form;
  double d = formdistance(2, f);
  // Individual distances exist for forms 1 to 6 and input atoms 1 to 60 only.
  if (bc.indivdist && form >= 1 && form <= 6 && inatno >= 1 && inatno <= 60) d = bc.indivdst[form][inatno];
  return d;
}

}  // namespace

int plotcodeof(int inatno) {
  if (!inat || inatno < 1 || inatno > bc.natom) return PlotCode::sphere;
  const double r = inat[inatno - 1].radius;
  return r == 0.0 ? PlotCode::nonplotting : r < 0.0 ? PlotCode::wireframe : PlotCode::sphere;
}

void extendbox(const double p[3]) {
  for (int i = 0; i < 3; ++i) {
    if (p[i] < bc.xyzmin[i]) bc.xyzmin[i] = p[i];
    if (p[i] > wxgen.wvec0[i]) wxgen.wvec0[i] = p[i];
  }
}

namespace {

// Generated atom `slot`: the image of unit-cell atom u at p.
void putgenatom(int slot, const double p[3], const _uc& u, double key, int spin) {
  _gnatom& g = gnatom[slot];
  g = _gnatom{};
  for (int i = 0; i < 3; ++i) bc.gnxyz[slot][i] = p[i];
  g.key = key;
  g.inatno = u.inatno;
  g.symop = u.symop;
  g.plotcode = plotcodeof(u.inatno);
  g.spin = spin;
  g.opcount = u.opcount;
  extendbox(p);
}

}  // namespace

int addgenatom(const double p[3], const _uc& u, double key, int spin) {
  if (bc.ngnatom + 1 > bc.gnatommax && !ialgnatom()) return 0;
  if (!gnatom || !bc.gnxyz) return 0;
  putgenatom(bc.ngnatom++, p, u, key, spin);
  return 1;
}

void boundaryfaces(std::vector<double>& dist, std::vector<double>& allowance) {
  const int nface = std::clamp(bc.nfacebnd, 0, MAXFACE);
  dist.resize(nface);
  allowance.resize(nface);
  for (int f = 0; f < nface; ++f) {
    dist[f] = formdistance(2, f);
    allowance[f] = (f == 0 && bc.slicemode) ? -wxgen.tol : wxgen.tol;
  }
}

// ---- translation ranges

void limvecrange(int lo[3], int hi[3], double* cells) {
  double fmin[3] = {1000.0, 1000.0, 1000.0}, fmax[3] = {-1000.0, -1000.0, -1000.0};
  for (int c = 0; c < bc.ncorner && c < MAXCORNER; ++c) {
    for (int j = 0; j < 3; ++j) {
      const double* x = corn[c].xyz;
      double f = x[0] * bc.carttox[0][j] + x[1] * bc.carttox[1][j] + x[2] * bc.carttox[2][j];
      fmin[j] = std::min(fmin[j], f);
      fmax[j] = std::max(fmax[j], f);
    }
  }
  double count = 1.0;
  for (int j = 0; j < 3; ++j) {
    if (bc.transoff[j]) {
      lo[j] = hi[j] = 0;
    } else {
      lo[j] = lowerbound(fmin[j]);
      hi[j] = lowerbound(fmax[j]);
      // Counted before the range is clamped: a clamped walk would hide its size.
      count *= std::max(std::floor(fmax[j]) - std::floor(fmin[j]) + 1.0, 1.0);
    }
  }
  if (cells) *cells = count;
}

void sphererange(int lo[3], int hi[3], double* cells) {
  rdiag(bc.ortident);
  axeqb(bc.metric, bc.rmetric, bc.ortident, 3);
  double count = 1.0;
  for (int a = 0; a < 3; ++a) {
    if (bc.transoff[a] == 0) {
      const double reach = bc.sphradius * std::sqrt(bc.rmetric[a][a]) + 1.99999;
      const int n = reach > 1.0e6 ? 1000000 : reach > 0 ? static_cast<int>(reach) : 0;
      count *= reach > 0 ? 2.0 * std::floor(reach) + 1.0 : 1.0;
      lo[a] = -n;
      hi[a] = n;
      double& x = bc.sphxyz[a];
      if (std::isfinite(x) && std::fabs(x) < 1.0e6) {
        while (x < 0.0) x += 1.0;
        while (x >= 1.0) x -= 1.0;
      } else if (std::isfinite(x)) {
        x -= std::floor(x);
      }
    } else {
      lo[a] = hi[a] = 0;
    }
  }
  for (int r = 0; r < 3; ++r)
    wxgen.wvec[r] = bc.sphxyz[0] * bc.xtocart[0][r] + bc.sphxyz[1] * bc.xtocart[1][r] + bc.sphxyz[2] * bc.xtocart[2][r];
  if (cells) *cells = count;
}

bool withingeneratedlimit(double cells) {
  const double atoms = cells * std::max(bc.nucatoms, 0);
  if (!(atoms > GENERATEDLIMIT)) return true;
  toomany(GENERATEDLIMIT, "generated atoms");
  wxgen.calcerr = 1;
  // No atom of the boundary, nor the molecules a boundary of whole molecules starts from.
  bc.ngnatom = bc.ngnbond = 0;
  return false;
}

// ---- the standard unit-cell window

namespace {

// One of the three pairs of opposite faces of the standard unit-cell window. Its faces lie a
// little less than one lattice period apart, so that with the tolerance a thin band of a large
// cell would lie outside both and the band of a small cell inside both: the slab is taken one
// period wide instead, closed at the outer face (within the tolerance) and open one period
// below it. Every atom of the cell then lies in it exactly once, whatever the cell size.
struct Slab {
  long long hkl[3];   // indices of the closed face, without a common factor
  double normal[3];   // its unit normal
  double top;         // its distance plus the tolerance
  double period;      // spacing of the lattice planes hkl
  double inverse;     // 1 / period
};

long long gcd3(long long a, long long b, long long c) {
  auto g = [](long long x, long long y) {
    x = x < 0 ? -x : x;
    y = y < 0 ? -y : y;
    while (y) {
      const long long r = x % y;
      x = y;
      y = r;
    }
    return x;
  };
  return g(g(a, b), c);
}

// Distance of the closed face of a pair of the standard window at `closed` and `open` across
// lattice planes `period` apart; 0 for faces that are not the window's. The faces are the
// window's when they stand where the cell's spacing puts them, or, in the window's
// proportions, where another cell's spacing did: distances kept in a file from a cell of
// another size (a cell edge below 0.01 A is taken as 1 A when the forms are made). Forms read
// with other distances are bounded as they are.
double windowtop(double closed, double open, double period) {
  if (std::fabs(closed - WINDOWTOP * period) <= 1e-6 * period && std::fabs(open - WINDOWBOTTOM * period) <= 1e-6 * period)
    return closed;
  // Within the six digits a file keeps of each distance.
  if (closed > 0.0 && open > 0.0 && std::fabs(open * WINDOWTOP - closed * WINDOWBOTTOM) <= 2e-5 * closed * WINDOWBOTTOM)
    return WINDOWTOP * period;
  return 0.0;
}

// The slabs of the standard window ("-0.5 to 0.5 cell contents"), and the inverse of their
// index matrix as its adjugate and determinant; false for any other boundary, and where the
// faces do not make three independent pairs.
bool standardwindow(Slab slab[3], long long adj[3][3], long long& det) {
  if (bc.bndoption != Boundary::unitcell || bc.ucellsubopt != 0 || bc.slicemode || bc.indivdist) return false;
  if (bc.transoff[0] || bc.transoff[1] || bc.transoff[2] || bc.nfacebnd != 6) return false;
  bool used[6] = {false, false, false, false, false, false};
  int npair = 0;
  for (int f = 0; f < 6; ++f) {
    if (used[f]) continue;
    const int* h = gnfc[1][f].hkl;
    int g = f + 1;
    while (g < 6 && (used[g] || gnfc[1][g].hkl[0] != -h[0] || gnfc[1][g].hkl[1] != -h[1] || gnfc[1][g].hkl[2] != -h[2]))
      ++g;
    if (g == 6 || npair == 3) return false;
    used[f] = used[g] = true;
    // The closed face is the farther one; of two at one distance, the one whose first index
    // that is not 0 is positive.
    const double df = formdistance(2, f), dg = formdistance(2, g);
    const int first = h[0] != 0 ? h[0] : h[1] != 0 ? h[1] : h[2];
    const int closed = df > dg || (df == dg && first > 0) ? f : g;
    const int* c = gnfc[1][closed].hkl;
    const long long common = gcd3(c[0], c[1], c[2]);
    if (common == 0) return false;
    Slab& s = slab[npair++];
    double raw[3];
    for (int i = 0; i < 3; ++i) {
      s.hkl[i] = c[i] / common;
      s.normal[i] = gnfc[1][closed].normal[i];
    }
    for (int i = 0; i < 3; ++i)
      raw[i] = bc.carttox[i][0] * s.hkl[0] + bc.carttox[i][1] * s.hkl[1] + bc.carttox[i][2] * s.hkl[2];
    const double length = std::sqrt(dot3(raw, raw));
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    s.period = 1.0 / length;
    s.inverse = 1.0 / s.period;
    const double top = windowtop(formdistance(2, closed), closed == f ? dg : df, s.period);
    if (!(top > 0.0)) return false;
    // The tolerance is a length: across a spacing below an Angstrom it is that part of the
    // spacing, so that the slab stays around the cell's own place.
    s.top = top + wxgen.tol * std::min(1.0, s.period);
  }
  long long m[3][3];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) m[r][k] = slab[r].hkl[k];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      // adj[k][r] is the cofactor of m[r][k].
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      adj[k][r] = m[r1][k1] * m[r2][k2] - m[r1][k2] * m[r2][k1];
    }
  det = m[0][0] * adj[0][0] + m[0][1] * adj[1][0] + m[0][2] * adj[2][0];
  return det != 0;
}

// The translation that brings unit-cell atoms (Cartesian) into every slab; false for an atom
// no whole translation brings there (the window of a centred lattice holds one of its
// centring images). The slabs are taken apart once, for the many atoms.
class WindowTranslation {
 public:
  WindowTranslation(const Slab slab[3], const long long adj[3][3], long long det) : det_(det) {
    for (int r = 0; r < 3; ++r) {
      for (int i = 0; i < 3; ++i) {
        normal_[r][i] = slab[r].normal[i];
        adj_[r][i] = adj[r][i];
      }
      top_[r] = slab[r].top;
      inverse_[r] = slab[r].inverse;
      period_[r] = slab[r].period;
    }
    // The faces of the cell itself, in their order: the translation is the quotients'.
    plain_ = det == 1;
    for (int r = 0; r < 3; ++r)
      for (int i = 0; i < 3; ++i) plain_ = plain_ && adj[r][i] == (r == i ? 1 : 0);
  }

  [[gnu::always_inline]] bool operator()(const double p[3], int t[3]) const {
    // Each slab in turn (written out, three times, for the loop of every atom).
    auto slab = [&](int r, long long& m) {
      // A product for the quotient, and the quotient itself only where the two could fall on
      // either side of a whole number.
      const double above = top_[r] - dot3(normal_[r], p);
      const double q = above * inverse_[r];
      if (!(std::fabs(q) < 1.0e15)) return false;  // far beyond any translation kept below
      double k = static_cast<double>(floorwithin(q));
      if (q - k < 1e-9 || k + 1 - q < 1e-9) k = std::floor(above / period_[r]);
      if (!(std::fabs(k) < 1.0e6)) return false;
      m = static_cast<long long>(k);
      return true;
    };
    long long m[3];
    if (!slab(0, m[0]) || !slab(1, m[1]) || !slab(2, m[2])) return false;
    if (plain_) {
      for (int i = 0; i < 3; ++i) t[i] = static_cast<int>(m[i]);
      return true;
    }
    for (int i = 0; i < 3; ++i) {
      const long long v = adj_[i][0] * m[0] + adj_[i][1] * m[1] + adj_[i][2] * m[2];
      // The faces of the cell itself have a determinant of 1: no division.
      if (det_ == 1) {
        t[i] = static_cast<int>(v);
        continue;
      }
      if (v % det_ != 0) return false;
      t[i] = static_cast<int>(v / det_);
    }
    return true;
  }

 private:
  double normal_[3][3], top_[3], inverse_[3], period_[3];
  long long adj_[3][3];
  long long det_;
  bool plain_ = false;
};

}  // namespace

// ---- limvec

namespace {

// Appends the image of unit-cell atom u at p, translated by (ta, tb, tc); false when the
// generated arrays are full (reported).
bool limvecappend(const _uc& u, const double p[3], int ta, int tb, int tc, const double primitiveinv[3][3]) {
  int spin = u.spin;
  if (inat && u.inatno >= 1 && u.inatno <= bc.natom && inat[u.inatno - 1].shubnikov)
    spin *= translationsign(p, ta, tb, tc, primitiveinv);
  const double key = gnkey(u.inatno, u.symop, ta, tb, tc, u.code, u.antitrans);
  if (addgenatom(p, u, key, spin)) return true;
  toomany(bc.ngnatom, "generated atoms");
  if (bc.noprint[3] == 0) calcprint("*** Too many atoms: %d \n", bc.ngnatom);
  return false;
}

// Room in the generated arrays for `n` atoms in all; false (reported) when they cannot grow.
bool roomforgenerated(int n) {
  while (bc.gnatommax < n || bc.gnxyzmax < n || !gnatom || !bc.gnxyz)
    if (!ialgnatom()) return false;
  return true;
}

// The standard window: each unit-cell atom's one translation, the atoms then in the order of
// the translation loops (tc, tb, ta, atom) that the other boundaries follow. The unit cell is
// read in its own order: once to find and count the translations, once to write each atom
// straight to its place.
void standardlimvec(const Slab slab[3], const long long adj[3][3], long long det, const double primitiveinv[3][3]) {
  const int n = bc.nucatoms;
  const WindowTranslation windowtranslation(slab, adj, det);
  // Each atom's translation cell, -1 for an atom of no translation. The atoms of a cell need a
  // step or two at most: the cells of a box of translations -2 to 1 along each axis are
  // counted as the translations are found; where an atom needs another, the translations
  // are found again, and the box is theirs.
  constexpr int OUTSIDE = -1, BOXLOW = -2, BOX = 4;
  std::vector<int> entry;
  reservehugepages(entry, static_cast<size_t>(n));
  entry.resize(static_cast<size_t>(n));
  int lo[3] = {BOXLOW, BOXLOW, BOXLOW}, hi[3] = {BOXLOW + BOX - 1, BOXLOW + BOX - 1, BOXLOW + BOX - 1};
  std::vector<int> start(BOX * BOX * BOX + 1, 0);
  bool inbox = true, any = false;
  for (int a = 0; a < n && inbox; ++a) {
    int t[3];
    if (!windowtranslation(uc[a].xyz, t)) {
      entry[static_cast<size_t>(a)] = OUTSIDE;
      continue;
    }
    any = true;
    const unsigned ia = static_cast<unsigned>(t[0] - BOXLOW), ib = static_cast<unsigned>(t[1] - BOXLOW),
                   ic = static_cast<unsigned>(t[2] - BOXLOW);
    inbox = ia < BOX && ib < BOX && ic < BOX;
    const int c = static_cast<int>((ic * BOX + ib) * BOX + ia);
    entry[static_cast<size_t>(a)] = c;
    if (inbox) ++start[static_cast<size_t>(c) + 1];
  }
  if (!inbox) {
    any = false;
    for (int a = 0; a < n; ++a) {
      int t[3];
      if (!windowtranslation(uc[a].xyz, t)) continue;
      for (int i = 0; i < 3; ++i) {
        lo[i] = any ? std::min(lo[i], t[i]) : t[i];
        hi[i] = any ? std::max(hi[i], t[i]) : t[i];
      }
      any = true;
    }
  }
  if (!any) return;
  // Cells by translation, tc slowest.
  const long long na = hi[0] - lo[0] + 1, nb = hi[1] - lo[1] + 1, nc = hi[2] - lo[2] + 1;
  auto cellof = [&](const int t[3]) {
    return static_cast<size_t>(((t[2] - lo[2]) * nb + (t[1] - lo[1])) * na + (t[0] - lo[0]));
  };
  if (!inbox) {
    start.assign(static_cast<size_t>(na * nb * nc) + 1, 0);
    for (int a = 0; a < n; ++a) {
      int t[3];
      int& e = entry[static_cast<size_t>(a)];
      if (!windowtranslation(uc[a].xyz, t)) {
        e = OUTSIDE;
        continue;
      }
      e = static_cast<int>(cellof(t));
      ++start[static_cast<size_t>(e) + 1];
    }
  }
  for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  const int total = start.back();
  // Where the arrays cannot hold them all, the first in the order stay, as appended one by one.
  const bool room = roomforgenerated(bc.ngnatom + total);
  const int kept = room ? total : std::max(0, std::min(bc.gnatommax, bc.gnxyzmax) - bc.ngnatom);
  const int first = bc.ngnatom;
  // What the atoms of a cell share: the three products of its translation with the cell's
  // rows, added one after the other as for a single atom, and the translation's part of the
  // key; and what each input atom gives its images: how it is drawn, and whether it turns the
  // sign with the translation.
  struct Cell {
    double d[9];
    int t[3];
    long long keypart;
  };
  std::vector<Cell> cells(start.size() - 1);
  for (long long tc = 0; tc < nc; ++tc)
    for (long long tb = 0; tb < nb; ++tb)
      for (long long ta = 0; ta < na; ++ta) {
        const int t[3] = {static_cast<int>(ta + lo[0]), static_cast<int>(tb + lo[1]), static_cast<int>(tc + lo[2])};
        Cell& cell = cells[cellof(t)];
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) cell.d[3 * j + i] = t[j] * bc.xtocart[j][i];
        for (int i = 0; i < 3; ++i) cell.t[i] = t[i];
        cell.keypart = gnkeytranslation(t[0], t[1], t[2]);
      }
  std::vector<signed char> looks(static_cast<size_t>(std::max(bc.natom, 0)) + 1);
  for (int i = 1; i <= bc.natom; ++i)
    looks[static_cast<size_t>(i)] = static_cast<signed char>(plotcodeof(i) | (inat && inat[i - 1].shubnikov ? 8 : 0));
  double low[3], high[3];
  for (int i = 0; i < 3; ++i) {
    low[i] = bc.xyzmin[i];
    high[i] = wxgen.wvec0[i];
  }
  _gnatom* const gen = gnatom;
  double(*const xyz)[3] = bc.gnxyz;
  const int natom = bc.natom;
  for (int a = 0; a < n; ++a) {
    const int e = entry[static_cast<size_t>(a)];
    if (e == OUTSIDE) continue;
    const int slot = start[static_cast<size_t>(e)]++;
    if (slot >= kept) continue;
    const Cell& cell = cells[static_cast<size_t>(e)];
    const _uc& u = uc[a];
    const double p[3] = {u.xyz[0] + cell.d[0] + cell.d[3] + cell.d[6], u.xyz[1] + cell.d[1] + cell.d[4] + cell.d[7],
                         u.xyz[2] + cell.d[2] + cell.d[5] + cell.d[8]};
    const bool known = u.inatno >= 1 && u.inatno <= natom;
    const int look = known ? looks[static_cast<size_t>(u.inatno)] : PlotCode::sphere;
    int spin = u.spin;
    if (look & 8) spin *= translationsign(p, cell.t[0], cell.t[1], cell.t[2], primitiveinv);
    const int at = first + slot;
    _gnatom& g = gen[at];
    g = _gnatom{};
    g.key = gnkeyof(u.inatno, u.symop, cell.keypart + u.code, u.antitrans);
    g.inatno = u.inatno;
    g.symop = u.symop;
    g.plotcode = look & 7;
    g.spin = spin;
    g.opcount = u.opcount;
    auto bound = [&](int i) {
      xyz[at][i] = p[i];
      low[i] = p[i] < low[i] ? p[i] : low[i];
      high[i] = p[i] > high[i] ? p[i] : high[i];
    };
    bound(0);
    bound(1);
    bound(2);
  }
  for (int i = 0; i < 3; ++i) {
    bc.xyzmin[i] = low[i];
    wxgen.wvec0[i] = high[i];
  }
  bc.ngnatom = first + kept;
  if (kept < total) {
    toomany(bc.ngnatom, "generated atoms");
    if (bc.noprint[3] == 0) calcprint("*** Too many atoms: %d \n", bc.ngnatom);
  }
}

}  // namespace

void limvec() {
  double primitiveinv[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (bc.lattice >= Lattice::acentred && bc.lattice <= 9) {  // A to R, then S and T
    std::memcpy(primitiveinv, primitivevectors(bc.lattice), sizeof primitiveinv);
    invertmx(primitiveinv);
  }

  Slab slab[3];
  long long adj[3][3], det = 0;
  if (standardwindow(slab, adj, det)) {
    standardlimvec(slab, adj, det, primitiveinv);
    return;
  }

  int lo[3], hi[3];
  double cells = 0;
  limvecrange(lo, hi, &cells);
  if (!withingeneratedlimit(cells)) return;

  std::vector<double> dist, allowance;
  boundaryfaces(dist, allowance);
  const int nface = static_cast<int>(dist.size());

  // Whole translated cells are classified against each face first, with a sphere around
  // the unit-cell atoms and a margin far above rounding: only the faces that can cut the
  // cell are tested per atom, so the result is that of testing every face.
  const int n = bc.nucatoms;
  double centre[3] = {0, 0, 0}, radius = 0;
  for (int a = 0; a < n; ++a)
    for (int i = 0; i < 3; ++i) centre[i] += uc[a].xyz[i] / n;
  for (int a = 0; a < n; ++a) {
    double d[3] = {uc[a].xyz[0] - centre[0], uc[a].xyz[1] - centre[1], uc[a].xyz[2] - centre[2]};
    radius = std::max(radius, std::sqrt(dot3(d, d)));
  }
  const bool classify = !bc.indivdist && n > 0;
  std::vector<int> cutting;
  cutting.reserve(nface);

  for (int tc = lo[2]; tc <= hi[2]; ++tc) {
    for (int tb = lo[1]; tb <= hi[1]; ++tb) {
      for (int ta = lo[0]; ta <= hi[0]; ++ta) {
        cutting.clear();
        bool outside = false;
        if (classify) {
          double c[3];
          for (int i = 0; i < 3; ++i)
            c[i] = centre[i] + ta * bc.xtocart[0][i] + tb * bc.xtocart[1][i] + tc * bc.xtocart[2][i];
          const double margin = 1.0e-6 + 1.0e-9 * (std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]));
          for (int f = 0; f < nface && !outside; ++f) {
            const double s = dot3(gnfc[1][f].normal, c) - dist[f];
            if (s - radius - margin > allowance[f]) outside = true;
            else if (s + radius + margin > allowance[f]) cutting.push_back(f);
          }
          if (outside) continue;
        }
        for (int a = 0; a < n; ++a) {
          const _uc& u = uc[a];
          double p[3];
          for (int i = 0; i < 3; ++i)
            p[i] = u.xyz[i] + ta * bc.xtocart[0][i] + tb * bc.xtocart[1][i] + tc * bc.xtocart[2][i];
          bool inside = true;
          if (classify) {
            for (int f : cutting)
              if (dot3(gnfc[1][f].normal, p) - dist[f] > allowance[f]) {
                inside = false;
                break;
              }
          } else {
            for (int f = 0; f < nface; ++f)
              if (dot3(gnfc[1][f].normal, p) - facedistance(f, u.inatno) > allowance[f]) {
                inside = false;
                break;
              }
          }
          if (!inside) continue;
          if (!limvecappend(u, p, ta, tb, tc, primitiveinv)) return;
        }
      }
    }
  }
}

// ---- volumes

double volcal() {
  double volume = 0.0;
  const int nedge = std::clamp(bc.nedge, 0, MAXEDGE);
  for (int f = 1; f <= std::clamp(bc.nfacebnd, 0, MAXFACE); ++f) {
    int apex = 0;
    double area = 0.0;
    for (int e = 1; e <= nedge; ++e) {
      if (bc.edgetab[2][e] != f && bc.edgetab[3][e] != f) continue;
      const int c1 = bc.edgetab[0][e], c2 = bc.edgetab[1][e];
      if (apex == 0) {
        apex = c1;
        continue;
      }
      if (c1 == apex || c2 == apex) continue;
      const double* o = corn[apex - 1].xyz;
      const double* p = corn[c1 - 1].xyz;
      const double* q = corn[c2 - 1].xyz;
      double u[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
      double v[3] = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
      double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      area += 0.5 * std::sqrt(dot3(w, w));
    }
    volume += formdistance(2, f - 1) * area / 3.0;
  }
  return volume;
}

double ucvol() {
  double len[3] = {bc.cellabc[0], bc.cellabc[1], bc.cellabc[2]};
  for (int j = 0; j < 3; ++j) {
    if (!bc.transoff[j]) continue;
    double largest = 0.0;
    for (int i = 0; inat && i < bc.natom; ++i) largest = std::max(largest, std::fabs(inat[i].xyz[j]));
    len[j] *= largest;
  }
  const double ca = std::cos(bc.cellang[0] * wxgen.degrad), cb = std::cos(bc.cellang[1] * wxgen.degrad),
               cg = std::cos(bc.cellang[2] * wxgen.degrad);
  const double root = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  return len[0] * len[1] * len[2] * std::sqrt(std::max(root, 0.0));
}

void volatoms() {
  const double cellvolume = ucvol();
  double v = bc.nucatoms > 0 ? cellvolume / bc.nucatoms : 0.0;
  if (!(v >= 5.0)) v = 8.0;
  double n = 0.0;
  switch (bc.bndoption) {
    case Boundary::unitcell: case Boundary::forms: case Boundary::slice: case Boundary::formsmolecules:
    case Boundary::slicemolecules: case Boundary::spheremolecules:
      n = bc.ucvolume / v;
      // The standard window holds every atom of the cell once: its volume, a little under the
      // cell's, would leave a large cell's last atoms to a growth of the whole array.
      if (bc.bndoption == Boundary::unitcell && bc.ucellsubopt == 0) n = std::max(n, static_cast<double>(bc.nucatoms));
      break;
    case Boundary::celllimits: case Boundary::cellsmolecules: {
      double cells = 1.0;
      for (int j = 0; j < 3; ++j) cells *= bc.celllim[1][j] - bc.celllim[0][j] + 1.0;
      n = cells * cellvolume / v;
      break;
    }
    case Boundary::molecule:
      n = bc.nucatoms;
      break;
    case Boundary::inputatoms:
      n = bc.natom;
      break;
    case Boundary::sphere: {
      const double r = bc.sphradius;
      n = (4.189 * r * r * r + 12.57 * r * r) / 8.0;
      break;
    }
    default:
      break;
  }
  // A first allocation of more than this would only fail; the arrays grow as atoms come.
  const int count = n > 2.0e7 ? 20000000 : n > 0 ? static_cast<int>(n) : 0;
  // A first allocation that fails has said so and leaves its array empty: the arrays grow as
  // atoms come, and where they cannot the calculation reports its limit.
  static_cast<void>(nalgnatomunset(count + 100));
  if (bc.nbond > 0) static_cast<void>(nalgnbond(count));
  if (bc.npoly > 0) {
    static_cast<void>(nalinpol(3 * count + 300));
    static_cast<void>(nalpoco(count / 2));
  }
}
