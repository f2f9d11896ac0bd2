// Integer matrix arithmetic of the space-group library and the classification of rotation
// matrices into order, axis, sense and direction code. Matrices are 3 x 3 ints by rows;
// translations are in twelfths and are kept in 0..11.
#pragma once
#include "symmetry/sginfo.h"

int deterRotMx(const int* RotMx);
int traceRotMx(const int* RotMx);
// Defined here, so that the group closure (some 18,000 products for 192 operations) has
// them inline.

// i modulo m in 0..m-1; i unchanged when m < 1
inline int iModPositive(int i, int m) {
  if (m < 1) return i;
  const int r = i % m;
  return r < 0 ? r + m : r;
}
// ab = a b
inline void RotMxMultiply(int* ab, const int* a, const int* b) {
  int out[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
  for (int k = 0; k < 9; ++k) ab[k] = out[k];
}
// R = S R Sinv, in place
void RotateRotMx(int* R, const int* S, const int* Sinv);
// out = R v; with m > 0 each component is reduced into 0..m-1
inline void RotMx_t_Vector(int* out, const int* R, const int* v, int m) {
  int r[3];
  for (int i = 0; i < 3; ++i) {
    r[i] = R[3 * i] * v[0] + R[3 * i + 1] * v[1] + R[3 * i + 2] * v[2];
    if (m > 0) r[i] = iModPositive(r[i], m);
  }
  for (int k = 0; k < 3; ++k) out[k] = r[k];
}
// ab.R = a.R b.R; ab.T = a.R b.T + a.T in 0..11; the time-reversal signs multiply
inline void SeitzMxMultiply(T_RTMx* ab, const T_RTMx* a, const T_RTMx* b) {
  T_RTMx out;
  RotMxMultiply(out.R, a->R, b->R);
  RotMx_t_Vector(out.T, a->R, b->T, 0);
  for (int i = 0; i < 3; ++i) out.T[i] = iModPositive(out.T[i] + a->T[i], STBF);
  out.TimeRev = a->TimeRev * b->TimeRev;
  *ab = out;
}
// The adjugate of R: the inverse for determinant 1, minus the inverse for determinant -1.
void InverseRotMx(const int* R, int* out);

// Order from determinant and trace (negative for rotoinversions), 0 when there is none.
int GetRotMxOrder(const int* RotMx);
// Number of basis changes to try for a direction code: 1 for '.', 3 for the codes tied to a
// basis axis, 4 for '*'; -1 with "Internal Error: Corrupt DirCode" for any other.
int nNextBasis_of_DirCode(int DirCode);
// Classifies RotMx; fills `info` (may be null) on success. Returns the order, 0 when the
// matrix is no crystallographic rotation.
int GetRotMxInfo(const int* RotMx, T_RotMxInfo* info);
// The classification of list member `iList`: the stored one, or `buf` filled by GetRotMxInfo;
// null with "Error: Illegal SeitzMx in list" when the member cannot be classified.
const T_RotMxInfo* ListOrBufRotMxInfo(const T_SgInfo* SgInfo, int iList, T_RotMxInfo* buf);
