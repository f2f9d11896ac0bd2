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
