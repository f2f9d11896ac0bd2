// The cell's reciprocal metric as the reflection walk uses it, with its inverse and Cholesky
// factor, and how far the rotations of a Laue group move 1/d^2 in the cell.
#pragma once

#include "symmetry/lauegroup.h"

// 4 pi / 3, the volume of the unit sphere, as the reflection counts have always taken it.
inline constexpr double UNITSPHERE = 4.18879;

// The cell's reciprocal metric (core's, as dspace computes 1/d^2 = x G x^T), its determinant,
// its inverse (the direct metric) and its Cholesky factor; usable when finite and positive
// definite.
struct WalkMetric {
  double g[3][3] = {}, inv[3][3] = {}, chol[3][3] = {}, det = 0;
  bool usable = false;
};
WalkMetric walkmetric();

// How far the group moves 1/d^2 in this cell: q(x g) <= (1 + result) q(x) for every x and g.
// 0 but for rounding in a cell that has the group's shape.
double metricspread(const WalkMetric& M, const LaueGroup& L);
