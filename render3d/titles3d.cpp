// The title lines of the OpenGL view.
#include "render3d/titles3d.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/overlays.h"
#include "render3d/glfonts.h"
#include "render3d/labels3d.h"

namespace {

// Collects the title lines and writes them from the lower left corner of the view upward. The
// titles sit in fixed-size character fields, so reading stops at the field size even without a
// terminator. setuptitle3d must run first in a frame, since it resets the title offset that
// drawtitle3d uses for its starting height.
std::string text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

std::vector<std::string> titlelines() {
  if (therm.animkind == 2) {
    char t[32];
    std::snprintf(t, sizeof t, "%d K", nint(therm.curtemp));
    return {t};
  }
  std::vector<std::string> lines{text(wxgen.title, sizeof wxgen.title)};
  if (wxgen.mdstate) {
    lines.push_back(text(bc.mdtitle, sizeof bc.mdtitle));
    lines.push_back(modelegend());
  }
  return lines;
}

}  // namespace

bool setuptitle3d(double hh, double, double height) {
  wxgen.title3dy = 0;
  wxgen.ycen2 = wxgen.ycen;
  // Only a view about as high as the drawing area gets a title: with hh 300, a height of 610
  // differs by 10 and passes, while 700 differs by 100 and does not.
  return wxgen.titlelet.show && std::fabs(height - 2 * hh) < 20 + wxgen.title3dy;
}

void drawtitle3d(double res, double top, double height, double hw, double hh, int x0) {
  const double s = wxgen.scrscale;
  // Written as a negation so that a NaN scale is refused along with zero and negative ones; every
  // position below is divided by it.
  if (!(s > 0) || !std::isfinite(s)) return;
  _letter& let = wxgen.titlelet;
  // Line spacing is 1.3 times the letter size, rounded to whole points, then converted to scene
  // units: size 12 gives 16 points, or 21.3 device units at 96 per inch, before the division by s.
  const double step = std::abs(nint(let.size * 1.3)) * res / 72 / s;
  glViewport(x0, 0, static_cast<int>(std::floor(2 * hw)), static_cast<int>(std::floor(height - top + 1.51)));
  const double h = -hw / s - wxgen.disph;
  double v = -(wxgen.title3dy + hh) / s - wxgen.dispv;
  const double dh = let.xoff * res / s, dv = let.yoff * res / s;
  if (!setglfontbase(&let)) return;
  for (const std::string& line : titlelines()) {
    labelgl(0, h, v, 0, line.c_str(), let.bgcolor, let.color, dh, dv, let.opaque, static_cast<int>(line.size()), 0);
    v += step;
  }
}
