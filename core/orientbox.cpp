// Axes of the orientation picture.
#include "core/orientbox.h"

#include <cmath>
#include <cstring>

#include "core/matrix.h"
#include "core/records.h"

double boxctr = 50.0;
double boxsiz = 0.7 * 50.0;
double axfac = 0.0;
double xp[3][3] = {};
double frx[3][3] = {};

void axinit() {
  if (wxgen.datastate <= DataState::none) return;
  rdiag(wxgen.rotinc);
  std::memcpy(xp, bc.xtocart, sizeof xp);
  std::memcpy(frx, xp, sizeof frx);
  double longest = 0.0;
  for (const auto& row : xp) {
    const double length = row[0] * row[0] + row[1] * row[1] + row[2] * row[2];
    if (length > longest) longest = length;
  }
  // `longest` is a squared length, so one root is enough: axes of 5, 7 and 10 give 100 and a scale
  // of 35 / 10 = 3.5.
  if (longest > 0.0) axfac = boxsiz / std::sqrt(longest);
}
