// Small numeric helpers: rounding, 3 x 3 matrices (stored by rows, m[i][j] is row i,
// column j), inverses, a 3 x 3 solver, and the helpers that work on the cell, the view
// rotation and the atom vectors of the records.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>

// Nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3). Inline: drawings
// round every point with it.
inline int nint(double x) {
  double r = x >= 0 ? x + 0.5 : x - 0.5;
  if (std::isnan(r)) return 0;
  r = std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  return static_cast<int>(r);
}

void rdiag(double m[3][3]);                                        // m := identity
void mmul(const double a[3][3], double b[3][3]);                   // b := b x a
void tmm(const double a[3][3], const double b[3][3], double c[3][3]);  // c := a x bT
// Sum over i and k of u[i] m[k][i] v[k]; with the metric tensor, the scalar product of two
// crystal vectors.
double vmv(const double u[3], const double m[3][3], const double v[3]);

void determ(const double m[3][3], double& det);
// ainv := adjugate of a / det; det comes from determ and must not be 0.
void minv(const double a[3][3], double ainv[3][3], double det);
// Inverts the n x n matrix a (by rows) in place by Gauss-Jordan elimination with full
// pivoting; det := its determinant, or 0 when it is (nearly) singular, in which case a is
// left partly reduced. lwork and mwork hold n ints each.
void minv(double* a, int n, double& det, int* lwork, int* mwork);
// Inverts m in place with the n x n minv.
void invertmx(double m[3][3]);

// Solves x[l] a = b[l] (that is aT x[l] = b[l]) for the first n rows l of b, n 1 to 3; rows
// of x beyond n are not touched. A zero pivot is replaced by a tiny value so that a result is
// always written (inverse iteration relies on that); the return is 0 when that happened
// (the system is singular), else 1.
int axeqb(const double a[3][3], double x[3][3], const double b[3][3], int n);

// ---- helpers on the records

// bc.metric := metric tensor of the cell bc.cellabc / bc.cellang.
void mettens();

// Whether a, b, c and alpha, beta, gamma (degrees) make a cell: finite positive edges and
// angles strictly between 0 and 180 that close (a positive volume). A length or angle of 0 is
// the calculation's to repair and counts as usable here.
[[nodiscard]] bool cellusable(const double abc[3], const double ang[3]);
// The calculation's repair of a length or angle of 0: 1 A and 90 degrees.
void settlezerocell(double abc[3], double ang[3]);
// The message for a cell that is not usable.
extern const char* const badcellmessage;
// Rotation by `angle` degrees about wxgen.wvec (not the zero vector) into wxgen.wmat2,
// multiplied into wxgen.rotinc (rotinc := rotinc x wmat2).
void rotmat(double angle);
// Multiplies rotations by angles[0..2] degrees about the Cartesian x, y and z axes into
// wxgen.rotinc; changed := 1 unless all three are 0 (then nothing is written). The caller
// applies rotinc with `rotate`.
void throt(const double angles[3], int& changed);
// Takes back the interactive rotations (k 0 also the stored initial orientation).
void remorot(int k);
// Drawn vector of generated atom j for input atom i (both from 0): wxgen.wvec the crystal
// components, bc.tvec1 Cartesian, bc.tvec2 scaled to the vector's length and spin.
void calcvec(int i, int j);
// 1 when atom vectors exist and one is not zero; frees them (and clears hasvectors) when
// all are zero.
int testvec();
// 1 when the PostScript transfer function wxgen.pstransfer is not the identity; sets
// wxgen.pscustomtf to match.
int settran();

// Interplanar spacing of (h k l) for the cell of `bc`, in Angstrom (triclinic formula).
// All-zero indices (no plane) and an impossible cell give 0.
void dspace(int h, int k, int l, double& d);
// The reciprocal metric g of the cell of `bc` by the rule of dspace: 1/d^2 of (h k l) is
// x g x^T for x = (h k l). Not finite, or not positive definite, for an impossible cell.
void reciprocalmetric(double g[3][3]);
