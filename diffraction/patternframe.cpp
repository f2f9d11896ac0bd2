// The powder pattern's read-out.
#include "diffraction/patternframe.h"

#include <cmath>
#include <cstdio>

#include "core/records.h"
#include "core/settingrecords.h"

// Turns a pointer position into angle, spacing and intensity by undoing the drawing's scale and
// origin, then applying Bragg's law.
std::string powderreadout(int px, int py) {
  const double xs = dffrct.powxscale, ys = dffrct.powyscale;
  if (!(xs > 0) || !std::isfinite(xs) || !(ys != 0) || !std::isfinite(ys)) return "";
  double t = dffrct.tthmin + (px - dffrct.poworigin[0]) / xs;
  double d = 0.0;
  if (t < 0.1) t = 0.0;
  else d = dffrct.lambda[0] * 0.5 / std::sin(t / 2 * wxgen.degrad);
  double in = -(py - dffrct.poworigin[1]) / ys * 100;
  // With origin row 400 and powyscale 300, row 250 reads 50; positions beyond the scale read 0 or
  // 100.
  if (in > 100) in = 100;
  if (in < 0) in = 0;
  char b[96];
  std::snprintf(b, sizeof b, "2-theta:%7.2f  d-spacing:%8.4f  Intensity: %5.1f", t, std::isfinite(d) ? d : 0.0, in);
  return b;
}
