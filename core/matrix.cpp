/*
 * Does the numeric work behind the cell, the view rotation and the atom vectors. The matrix
 * routines at the top take everything as arguments, while the record helpers after them work
 * mainly on the shared bc and wxgen. Rotations gather in wxgen.rotinc: rotmat and throt multiply
 * into it from the right, and remorot loads it with inverses for rotate to apply. dspace and
 * reciprocalmetric both start from cellterms, so they follow one cell formula.
 */
#include "core/matrix.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"

namespace {

// Writes straight into t, so t must be a different array from a; mmul, tmm and minv go through a
// local copy instead.
void transpose(const double a[3][3], double t[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
}

}  // namespace

void rdiag(double m[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = i == j ? 1.0 : 0.0;
}

void mmul(const double a[3][3], double b[3][3]) {
  double c[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j];
  std::memcpy(b, c, sizeof c);
}

void tmm(const double a[3][3], const double b[3][3], double c[3][3]) {
  double r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[j][0] + a[i][1] * b[j][1] + a[i][2] * b[j][2];
  std::memcpy(c, r, sizeof r);
}

double vmv(const double u[3], const double m[3][3], const double v[3]) {
  double s = 0;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) s += u[i] * m[k][i] * v[k];
  return s;
}

void determ(const double m[3][3], double& det) {
  det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void minv(const double a[3][3], double ainv[3][3], double det) {
  double r[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Cofactor of a[j][i], from the rows and columns cyclically after it.
      int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
      // The cyclic indices bring the cofactor's sign with them: for i 0 and j 1 this is a[2][1] *
      // a[0][2] - a[2][2] * a[0][1], already the negated minor.
      r[i][j] = (a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1]) / det;
    }
  }
  std::memcpy(ainv, r, sizeof r);
}

// The classic elimination of the scientific subroutine libraries. The flat index arithmetic
// is kept as it is there; it inverts the matrix whichever way round the storage is read.
void minv(double* a, int n, double& det, int* l, int* m) {
  det = 1.0;
  for (int k = 0; k < n; ++k) {
    int nk = n * k;
    l[k] = k;
    m[k] = k;
    int kk = nk + k;
    // The pivot is the largest element of the block not yet reduced; l and m record where it stood
    // so that the last loop can undo the moves.
    double biga = a[kk];
    for (int j = k; j < n; ++j) {
      for (int i = k; i < n; ++i) {
        int ij = n * j + i;
        if (std::fabs(biga) < std::fabs(a[ij])) {
          biga = a[ij];
          l[k] = i;
          m[k] = j;
        }
      }
    }
    // Interchanges, the element leaving row or column k negated.
    int j = l[k];
    // An interchange turns the sign of the determinant and the negation turns it back, so det is
    // simply the product of the pivots.
    if (j > k) {
      for (int i = 0; i < n; ++i) {
        int ki = n * i + k, ji = n * i + j;
        double hold = -a[ki];
        a[ki] = a[ji];
        a[ji] = hold;
      }
    }
    int i = m[k];
    if (i > k) {
      for (int jj = 0; jj < n; ++jj) {
        int jk = nk + jj, ji = n * i + jj;
        double hold = -a[jk];
        a[jk] = a[ji];
        a[ji] = hold;
      }
    }
    // Written as a negated test so that a NaN pivot also stops here. The interchanges made so far
    // are not undone.
    if (!(std::fabs(biga) >= 1e-20) || std::fabs(biga) > 1e30) {
      det = 0.0;
      return;
    }
    // Dividing by minus the pivot lets the update below add instead of subtract. The elements a[n
    // * jj + k] must stay undivided until that update has used them.
    for (int ii = 0; ii < n; ++ii)
      if (ii != k) a[nk + ii] /= -biga;
    for (int ii = 0; ii < n; ++ii) {
      if (ii == k) continue;
      double hold = a[nk + ii];
      for (int jj = 0; jj < n; ++jj) {
        if (jj == k) continue;
        a[n * jj + ii] += hold * a[n * jj + k];
      }
    }
    for (int jj = 0; jj < n; ++jj)
      if (jj != k) a[n * jj + k] /= biga;
    det *= biga;
    a[kk] = 1.0 / biga;
  }
  // Undoes the interchanges last first, with the roles swapped: l now moves the other index than
  // it did above, and m likewise. The last k needs none, as its block held a single element.
  for (int k = n - 2; k >= 0; --k) {
    int i = l[k];
    if (i > k) {
      for (int jj = 0; jj < n; ++jj) {
        int jk = n * k + jj, ji = n * i + jj;
        double hold = a[jk];
        a[jk] = -a[ji];
        a[ji] = hold;
      }
    }
    int j = m[k];
    if (j > k) {
      for (int ii = 0; ii < n; ++ii) {
        int ki = n * ii + k, ji = n * ii + j;
        double hold = a[ki];
        a[ki] = -a[ji];
        a[ji] = hold;
      }
    }
  }
}

void invertmx(double m[3][3]) {
  double a[9];
  int l[3], mw[3];
  double det;
  std::memcpy(a, m, sizeof a);
  minv(a, 3, det, l, mw);
  std::memcpy(m, a, sizeof a);
}

// Gaussian elimination with partial pivoting on aT, then back substitution. Both inputs are copied
// first, so x may be the same array as b.
int axeqb(const double a[3][3], double x[3][3], const double b[3][3], int n) {
  n = std::clamp(n, 0, 3);
  double A[3][3], r[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) A[i][j] = a[j][i];
  for (int l = 0; l < n; ++l)
    for (int i = 0; i < 3; ++i) r[l][i] = b[l][i];
  for (int k = 0; k < 2; ++k) {
    int p = k;
    for (int q = k + 1; q < 3; ++q)
      if (std::fabs(A[q][k]) >= std::fabs(A[p][k])) p = q;
    if (p != k) {
      for (int j = k; j < 3; ++j) std::swap(A[k][j], A[p][j]);
      for (int l = 0; l < n; ++l) std::swap(r[l][k], r[l][p]);
    }
    // The pivot is the largest of its column, so a 0 here means the rows below hold 0 too and
    // there is nothing to eliminate.
    if (A[k][k] == 0) continue;
    for (int i = k + 1; i < 3; ++i) {
      if (A[i][k] == 0) continue;
      double f = A[i][k] / A[k][k];
      A[i][k] = 0;
      for (int j = k + 1; j < 3; ++j) A[i][j] -= A[k][j] * f;
      for (int l = 0; l < n; ++l) r[l][i] -= f * r[l][k];
    }
  }
  int ok = 1;
  // Taken before any pivot is replaced. Diagonals 2, 3 and 0 give 3, and the 0 becomes 3e-15.
  double largest = std::max({A[0][0], A[1][1], A[2][2]});
  for (int i = 0; i < 3; ++i) {
    if (A[i][i] == 0) {
      A[i][i] = std::max(1e-25, 1e-15 * largest);
      ok = 0;
    }
  }
  for (int l = 0; l < n; ++l) {
    double s[3];
    for (int i = 2; i >= 0; --i) {
      double v = r[l][i];
      for (int j = i + 1; j < 3; ++j) v -= A[i][j] * s[j];
      s[i] = v / A[i][i];
    }
    for (int i = 0; i < 3; ++i) x[l][i] = s[i];
  }
  return ok;
}

// ---- helpers on the records

void mettens() {
  // The factor is the one the cell conversions have always used, not the exact pi/180.
  const double rad = 0.01745329252;
  double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  double ca = std::cos(bc.cellang[0] * rad), cb = std::cos(bc.cellang[1] * rad),
         cg = std::cos(bc.cellang[2] * rad);
  // An off-diagonal term is the scalar product of two edges: a = b = 10 with gamma 120 gives about
  // -50.
  double g[3][3] = {{a * a, a * b * cg, a * c * cb}, {a * b * cg, b * b, b * c * ca}, {a * c * cb, b * c * ca, c * c}};
  std::memcpy(bc.metric, g, sizeof g);
}

const char* const badcellmessage =
    "Impossible unit cell - the cell edges must be positive and the angles between 0 and 180 degrees";

// Replaces exact zeros only; negative or non-finite values stay and fail in cellusable.
void settlezerocell(double abc[3], double ang[3]) {
  for (int i = 0; i < 3; ++i) {
    if (abc[i] == 0.0) abc[i] = 1.0;
    if (ang[i] == 0.0) ang[i] = 90.0;
  }
}

bool cellusable(const double abc[3], const double ang[3]) {
  double c[3];
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(abc[i]) || abc[i] < 0) return false;
    if (!std::isfinite(ang[i]) || ang[i] < 0 || ang[i] >= 180) return false;
    // An angle of 0 is taken as 90, the value settlezerocell gives it. Angles 60, 60 and 150 come
    // to about -0.68 below and are refused, as 150 exceeds 60 + 60.
    c[i] = std::cos((ang[i] == 0 ? 90.0 : ang[i]) * 0.01745329252);
  }
  // The squared volume of the unit-edge cell; three angles whose sum or differences pass 360 or
  // 0 give none.
  return 1 - c[0] * c[0] - c[1] * c[1] - c[2] * c[2] + 2 * c[0] * c[1] * c[2] > 1e-12;
}

void rotmat(double angle) {
  double t = wxgen.degrad * angle / 2.0;
  std::memcpy(wxgen.wmat1, wxgen.rotinc, sizeof wxgen.wmat1);
  const double* w = wxgen.wvec;
  double len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  if (len == 0) return;  // no axis: no rotation
  // Half-angle (quaternion) form: with wxgen.sqrt2 the root of 2, a product of two terms carries
  // the factor 2 of the formula. 90 degrees about z gives e0 = e3 = 1 and the first row 0 1 0, so
  // x turns to y.
  double s = wxgen.sqrt2 * std::sin(t) / len;
  double e0 = wxgen.sqrt2 * std::cos(t), e1 = s * w[0], e2 = s * w[1], e3 = s * w[2];
  double r[3][3] = {{1 - e2 * e2 - e3 * e3, e1 * e2 + e3 * e0, e1 * e3 - e2 * e0},
                    {e1 * e2 - e3 * e0, 1 - e1 * e1 - e3 * e3, e2 * e3 + e1 * e0},
                    {e1 * e3 + e2 * e0, e2 * e3 - e1 * e0, 1 - e1 * e1 - e2 * e2}};
  std::memcpy(wxgen.wmat2, r, sizeof r);
  std::memcpy(wxgen.rotinc, wxgen.wmat1, sizeof wxgen.rotinc);
  mmul(wxgen.wmat2, wxgen.rotinc);
}

// changed is not set to 0 here, so the caller must clear it first. The order x, y, z matters, as
// rotations about different axes do not commute.
void throt(const double angles[3], int& changed) {
  if (angles[0] == 0 && angles[1] == 0 && angles[2] == 0) return;
  changed = 1;
  for (int axis = 0; axis < 3; ++axis) {
    if (angles[axis] == 0) continue;
    double c = std::cos(-angles[axis] * wxgen.degrad), s = std::sin(-angles[axis] * wxgen.degrad);
    double m[3][3];
    if (axis == 0) {
      double r[3][3] = {{1, 0, 0}, {0, c, -s}, {0, s, c}};
      std::memcpy(m, r, sizeof m);
    } else if (axis == 1) {
      double r[3][3] = {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
      std::memcpy(m, r, sizeof m);
    } else {
      double r[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
      std::memcpy(m, r, sizeof m);
    }
    std::memcpy(wxgen.wmat1, m, sizeof m);
    std::memcpy(wxgen.wmat2, wxgen.rotinc, sizeof m);
    mmul(wxgen.wmat1, wxgen.wmat2);
    std::memcpy(wxgen.rotinc, wxgen.wmat2, sizeof m);
  }
}

int settran() {
  // Set first, so that leaving the loop early leaves it at 1. The 11 samples are compared with 0,
  // 0.1 and so on to 1.
  wxgen.pscustomtf = 1;
  for (int i = 0; i < 11; ++i)
    if (std::fabs(wxgen.pstransfer[i] - i / 10.0) > 0.0001) return 1;
  wxgen.pscustomtf = 0;
  return 0;
}

// The inverse of a rotation is its transpose, so the accumulated rotation is transposed into
// rotinc, applied by rotate and only then reset to the identity. In fragment mode just the current
// fragment is turned back and k has no part.
void remorot(int k) {
  if (bc.fragonly) {
    if (frag && bc.curfrag >= 1 && bc.curfrag <= bc.nfrag && bc.curfrag <= bc.fragcap) {
      _frag& f = frag[bc.curfrag - 1];
      transpose(f.xrac, wxgen.rotinc);
      rotate();
      rdiag(wxgen.wmat1);
      rdiag(f.xrac);
    }
  } else {
    transpose(wxgen.rottot, wxgen.rotinc);
    rotate();
    rdiag(wxgen.rottot);
    wxgen.clinoon = static_cast<int>(bc.clinoon);
    if (wxgen.clinoon)
      std::memcpy(wxgen.clinomat, bc.clinomat, sizeof wxgen.clinomat);
    else
      rdiag(wxgen.clinomat);
    if (k == 0) {
      // bc.oriinit is only read, so the stored orientation survives. clinoon and clinomat end up
      // off and identity, overriding the values just restored.
      transpose(bc.oriinit, wxgen.rotinc);
      wxgen.clinoon = 0;
      rotate();
      rdiag(wxgen.clinomat);
    }
  }
  if (bc.stereorot != 0) {
    bc.stereorot = 0;
    std::memcpy(bc.illumvec, bc.illumcopy, sizeof bc.illumvec);
    bc.shadinit = 0;
  }
}

void calcvec(int i, int j) {
  bool haveAtom = atvec && i >= 0 && i < bc.natom && i < bc.natommax;
  bool haveImage = gnatom && j >= 0 && j < bc.ngnatom;
  static const _atvec none{};
  const _atvec& vec = haveAtom ? atvec[i] : none;
  if (bc.showvec == 1) {
    std::memcpy(wxgen.wvec, vec.comp, sizeof wxgen.wvec);
  } else if (bc.showvec == 2) {
    double s = 1.0;
    const double* rot = nullptr;
    if (haveImage) {
      // The last digit of the key is the centring and inversion code; 5 and above inverted.
      double key = gnatom[j].key;
      // A key of 1237 gives 1237 - 10 * 123 = 7, so the vector is reversed.
      double lastDigit = std::trunc(key) - 10.0 * std::trunc(key / 10.0);
      if (lastDigit >= 5) s = -1.0;
      int op = gnatom[j].symop;
      if (op >= 1 && op <= MAXSYMOP) rot = smat[op - 1].rot;
    }
    // Without a valid operation rot is null and the vector becomes zero. rot[3 * m + c] takes m as
    // the row, so the components multiply from the left.
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      if (rot)
        for (int m = 0; m < 3; ++m) sum += rot[3 * m + c] * vec.comp[m];
      wxgen.wvec[c] = s * sum;
    }
  }
  for (int c = 0; c < 3; ++c)
    bc.tvec1[c] = bc.xtocart[0][c] * wxgen.wvec[0] + bc.xtocart[1][c] * wxgen.wvec[1] +
                  bc.xtocart[2][c] * wxgen.wvec[2];
  double len = std::sqrt(bc.tvec1[0] * bc.tvec1[0] + bc.tvec1[1] * bc.tvec1[1] + bc.tvec1[2] * bc.tvec1[2]);
  if (len <= 1e-5) {
    bc.tvec2[0] = bc.tvec2[1] = bc.tvec2[2] = 0;
    return;
  }
  // A negative spin reverses the arrow: length 3, spin -1 and a Cartesian length of 2 give a
  // factor of -1.5.
  double scale = vec.length * (haveImage ? gnatom[j].spin : 1) / len;
  for (int c = 0; c < 3; ++c) bc.tvec2[c] = bc.tvec1[c] * scale;
}

int testvec() {
  if (!atvec) {
    bc.hasvectors = 0;
    return 0;
  }
  bc.hasvectors = 1;
  // One component beyond 0.0001 is enough to keep the array; smaller ones count as zero.
  for (int i = 0; i < std::min(bc.natom, bc.natommax); ++i)
    for (double c : atvec[i].comp)
      if (std::fabs(c) > 0.0001) return 1;
  freeatvec();
  bc.hasvectors = 0;
  return 0;
}

namespace {

// The parts of the reciprocal metric of the cell (general triclinic formula):
// 1/d^2 = (h^2 sa^2 / a^2 + k^2 sb^2 / b^2 + l^2 sg^2 / c^2 + 2 h k (ca cb - cg) / (a b)
//          + 2 k l (cb cg - ca) / (b c) + 2 l h (cg ca - cb) / (c a)) / v2.
struct CellTerms {
  double sa, sb, sg;              // sines of alpha, beta, gamma
  double aa, bb, cc, ab, bc, ca;  // products of the edges
  double mixed[3];                // ca cb - cg, cb cg - ca, cg ca - cb
  double v2;                      // (V / abc)^2
};

CellTerms cellterms() {
  CellTerms t;
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  // ca here is the cosine of alpha, while t.ca is the product of the edges c and a.
  const double ca = std::cos(bc.cellang[0] * wxgen.degrad), cb = std::cos(bc.cellang[1] * wxgen.degrad);
  const double cg = std::cos(bc.cellang[2] * wxgen.degrad);
  t.sa = std::sin(bc.cellang[0] * wxgen.degrad);
  t.sb = std::sin(bc.cellang[1] * wxgen.degrad);
  t.sg = std::sin(bc.cellang[2] * wxgen.degrad);
  t.aa = a * a;
  t.bb = b * b;
  t.cc = c * c;
  t.ab = a * b;
  t.bc = b * c;
  t.ca = c * a;
  t.mixed[0] = ca * cb - cg;
  t.mixed[1] = cb * cg - ca;
  t.mixed[2] = cg * ca - cb;
  t.v2 = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  return t;
}

}  // namespace

void dspace(int h, int k, int l, double& d) {
  d = 0.0;
  if (h == 0 && k == 0 && l == 0) return;
  const CellTerms t = cellterms();
  // In doubles: indices typed by the user may be as large as an int holds.
  const double hd = h, kd = k, ld = l;
  // 2.0 comes first in the mixed terms so that h * k is not formed in int. Cubic a = 4 with (2 0
  // 0) gives s = 0.25 and d = 2.
  const double s = hd * hd * t.sa * t.sa / t.aa + kd * kd * t.sb * t.sb / t.bb + ld * ld * t.sg * t.sg / t.cc +
                   2.0 * h * k / t.ab * t.mixed[0] + 2.0 * k * l / t.bc * t.mixed[1] + 2.0 * l * h / t.ca * t.mixed[2];
  const double q = s / t.v2;
  if (q > 0 && std::isfinite(q)) d = 1.0 / std::sqrt(q);  // else an impossible cell: d stays 0
}

void reciprocalmetric(double g[3][3]) {
  const CellTerms t = cellterms();
  g[0][0] = t.sa * t.sa / t.aa / t.v2;
  g[1][1] = t.sb * t.sb / t.bb / t.v2;
  g[2][2] = t.sg * t.sg / t.cc / t.v2;
  // The factor 2 of the formula is left out because x g x^T counts each off-diagonal term twice.
  g[0][1] = g[1][0] = t.mixed[0] / t.ab / t.v2;
  g[1][2] = g[2][1] = t.mixed[1] / t.bc / t.v2;
  g[0][2] = g[2][0] = t.mixed[2] / t.ca / t.v2;
}
