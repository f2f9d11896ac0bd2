#include "render2d/viewutil.h"

#include <cmath>

#include "core/records.h"

void dspace(int h, int k, int l, double& d) {
  d = 0.0;
  if (h == 0 && k == 0 && l == 0) return;
  double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  double ca = std::cos(bc.cellang[0] * wxgen.degrad), sa = std::sin(bc.cellang[0] * wxgen.degrad);
  double cb = std::cos(bc.cellang[1] * wxgen.degrad), sb = std::sin(bc.cellang[1] * wxgen.degrad);
  double cg = std::cos(bc.cellang[2] * wxgen.degrad), sg = std::sin(bc.cellang[2] * wxgen.degrad);
  double s = h * h * sa * sa / (a * a) + k * k * sb * sb / (b * b) + l * l * sg * sg / (c * c) +
             2.0 * h * k / (a * b) * (ca * cb - cg) + 2.0 * k * l / (b * c) * (cb * cg - ca) +
             2.0 * l * h / (c * a) * (cg * ca - cb);
  double v2 = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  double q = s / v2;
  if (q > 0 && std::isfinite(q)) d = 1.0 / std::sqrt(q);  // else an impossible cell: d stays 0
}

namespace {
WatchHandler watchHandler = nullptr;
}

void setwatch(int on) {
  if (watchHandler) watchHandler(on);
}
void setwatch() { setwatch(1); }
void setarrow() { setwatch(0); }
void setwatchhandler(WatchHandler handler) { watchHandler = handler; }
