// Small numeric helpers: rounding, 3 x 3 matrices (stored by rows, m[i][j] is row i,
// column j), inverses, a 3 x 3 solver, and the helpers that work on the cell, the view
// rotation and the atom vectors of the records.
#pragma once

// Nearest integer, halves away from zero (2.5 gives 3, -2.5 gives -3).
int nint(double x);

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
