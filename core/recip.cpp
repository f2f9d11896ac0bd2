// The reciprocal cell.
#include "core/recip.h"

#include <cmath>

#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"

void recip() {
  mettens();
  rdiag(bc.ortident);
  // G is symmetric, so solving x G = I row by row gives G*.
  axeqb(bc.metric, bc.rmetric, bc.ortident, 3);
  for (int i = 0; i < 3; ++i) dffrct.recipabc[i] = std::sqrt(std::fabs(bc.rmetric[i][i]));
  const double* r = dffrct.recipabc;
  dffrct.recipcos[0] = bc.rmetric[1][2] / (r[1] * r[2]);
  dffrct.recipcos[1] = bc.rmetric[0][2] / (r[0] * r[2]);
  dffrct.recipcos[2] = bc.rmetric[0][1] / (r[0] * r[1]);
}

// The metric positive definite on the scale of its lengths, so that a cell of 1e-150 Angstrom
// still counts. An edge whose square is 0 to the arithmetic (1e-317 Angstrom) has a pivot that
// the inversion replaces: its reciprocal length is none.
RecipFit recipfit() {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(bc.metric[i][i])) return RecipFit::large;
  for (int i = 0; i < 3; ++i)
    if (!(bc.metric[i][i] > 0)) return RecipFit::smallorflat;
  const double(&g)[3][3] = bc.rmetric;
  double s[3];
  for (int i = 0; i < 3; ++i) {
    if (!(g[i][i] > 0) || !std::isfinite(g[i][i])) return RecipFit::smallorflat;
    s[i] = std::sqrt(g[i][i]);
  }
  double c[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      c[i][j] = g[i][j] / s[i] / s[j];
      if (!std::isfinite(c[i][j])) return RecipFit::smallorflat;
    }
  double det;
  determ(c, det);
  return det > 0 && c[0][0] * c[1][1] - c[0][1] * c[1][0] > 0 ? RecipFit::usable : RecipFit::smallorflat;
}
