// The reciprocal metric of the reflection walk.
#include "symmetry/hklmetric.h"

#include <algorithm>
#include <cmath>

#include "core/matrix.h"

// Factors the metric as G = L L^T, column by column; the entries of L above the diagonal stay 0.
WalkMetric walkmetric() {
  WalkMetric M;
  reciprocalmetric(M.g);
  const double(&g)[3][3] = M.g;
  double (&L)[3][3] = M.chol;
  L[0][0] = std::sqrt(g[0][0]);
  L[1][0] = g[1][0] / L[0][0];
  L[2][0] = g[2][0] / L[0][0];
  L[1][1] = std::sqrt(g[1][1] - L[1][0] * L[1][0]);
  L[2][1] = (g[2][1] - L[2][0] * L[1][0]) / L[1][1];
  L[2][2] = std::sqrt(g[2][2] - L[2][0] * L[2][0] - L[2][1] * L[2][1]);
  determ(g, M.det);
  minv(g, M.inv, M.det);
  // The root of a negative pivot is NaN, which fails these comparisons, so a metric that is not
  // positive definite is unusable.
  M.usable = L[0][0] > 0 && L[1][1] > 0 && L[2][2] > 0 && M.det > 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      M.usable = M.usable && std::isfinite(g[i][j]) && std::isfinite(M.inv[i][j]) && std::isfinite(L[i][j]);
  return M;
}

// Needs M.usable, since it divides by the factor's diagonal. With D = R G R^T - G for a rotation
// R, the Frobenius norm of C^-1 D C^-T is at least its largest eigenvalue, so it bounds the
// relative change of 1/d^2. For G = diag(1, 1.21, 1), a fourfold about the third axis gives 0.27,
// above the true 0.21.
double metricspread(const WalkMetric& M, const LaueGroup& L) {
  // The inverse of the Cholesky factor.
  const double(&C)[3][3] = M.chol;
  double Ci[3][3] = {};
  Ci[0][0] = 1 / C[0][0];
  Ci[1][1] = 1 / C[1][1];
  Ci[2][2] = 1 / C[2][2];
  Ci[1][0] = -C[1][0] * Ci[0][0] / C[1][1];
  Ci[2][1] = -C[2][1] * Ci[1][1] / C[2][2];
  // Uses Ci[1][0], so it must follow that entry.
  Ci[2][0] = -(C[2][0] * Ci[0][0] + C[2][1] * Ci[1][0]) / C[2][2];
  double spread = 0;
  for (int n = 0; n < L.n; ++n) {
    double D[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) v += L.e[3 * i + a][n] * M.g[a][b] * L.e[3 * j + b][n];
        D[i][j] = v - M.g[i][j];
      }
    double F = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) v += Ci[i][a] * D[a][b] * Ci[j][b];
        F += v * v;
      }
    spread = std::max(spread, std::sqrt(F));
  }
  return spread;
}
