// Integer matrix arithmetic of the space-group library and the classification of rotation
// matrices into order, axis, sense and direction code. Matrices are 3 x 3 ints by rows;
// translations are in twelfths and are kept in 0..11.
#pragma once
#include "symmetry/sginfo.h"

int deterRotMx(const int* RotMx);
int traceRotMx(const int* RotMx);
// ab = a b
void RotMxMultiply(int* ab, const int* a, const int* b);
// R = S R Sinv, in place
void RotateRotMx(int* R, const int* S, const int* Sinv);
// out = R v; with m > 0 each component is reduced into 0..m-1
void RotMx_t_Vector(int* out, const int* R, const int* v, int m);
// ab.R = a.R b.R; ab.T = a.R b.T + a.T in 0..11; the time-reversal signs multiply
void SeitzMxMultiply(T_RTMx* ab, const T_RTMx* a, const T_RTMx* b);
// The adjugate of R: the inverse for determinant 1, minus the inverse for determinant -1.
void InverseRotMx(const int* R, int* out);
// i modulo m in 0..m-1; i unchanged when m < 1
int iModPositive(int i, int m);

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
