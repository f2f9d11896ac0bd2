// Scale grid, title block and atom marks of the 2-D renderer.
#include "render2d/overlays.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/devicehooks.h"
#include "render2d/drawtarget.h"
#include "render2d/labels.h"
#include "render2d/primitives.h"

namespace {

// More interval lines than this across the area are a solid field, not a grid.
constexpr double MAXGRIDLINES = 4000;

// The pen or colour of an overlay's lines.
void overlaycolour(unsigned colour, int shade, int pen) {
  // The colour is set on every device. A plotter then takes its pen only while pen changes are on,
  // and the other devices go on to setcolin.
  colset(colour, shade, 0);
  if (wxgen.outdevice == OutDevice::plotter) {
    if (wxgen.penchange) devicehooks().chpen(pen);
  } else {
    setcolin();
  }
}

// Relies on the order of the OutDevice values: screen, plotter and what stands between them can
// take lines. On other devices plgrid and atomark return before they touch any state.
bool lined() { return wxgen.outdevice >= OutDevice::screen && wxgen.outdevice <= OutDevice::plotter; }

}  // namespace

void plgrid() {
  if (!lined()) return;
  const double dh = wxgen.disph, dv = wxgen.dispv;
  // The view offset is zeroed while the grid is drawn, which holds the grid to the frame, and is
  // put back at the end. A return added in between would lose the structure's offset. The saved
  // pair places the second cross.
  wxgen.disph = wxgen.dispv = 0;
  psize(bc.lwedge);
  overlaycolour(bc.gridcolor, bc.gridshade, bc.gridpen);
  // Half the width and height of the drawing area in drawing units, device units divided by the
  // scale: xcen 400 at scrscale 50 gives W = 8. A scale of 0 leaves both at 0 instead of dividing
  // by it.
  double W = 0, H = 0;
  switch (wxgen.outdevice) {
    case OutDevice::screen:
      if (wxgen.scrscale > 0) {
        W = wxgen.xcen / wxgen.scrscale;
        H = wxgen.ycen / wxgen.scrscale;
      }
      break;
    case OutDevice::plotter:
      if (wxgen.penscale > 0) {
        W = wxgen.ppmaxx / wxgen.penscale;
        H = wxgen.ppmaxy / wxgen.penscale;
      }
      if (wxgen.ppland) std::swap(W, H);
      break;
    default:
      // The page the drawing is placed on, as its origin lies in its middle.
      if (wxgen.prscale > 0 && wxgen.aspect > 0) {
        W = wxgen.orgx / (wxgen.aspect * wxgen.prscale);
        H = wxgen.orgy / wxgen.prscale;
      }
      if (!wxgen.upright) std::swap(W, H);
      break;
  }
  W = std::fabs(W);
  H = std::fabs(H);
  linegen(-W, 0, W, 0, 0);
  linegen(0, -H, 0, H, 0);
  const double g = bc.gridstep;
  // The sum counts pairs of lines, one on each side of the centre: W 10, H 8 and a step of 0.5
  // give 20 + 16 = 36 pairs, 72 lines. A step of 0 or less must not reach the loops, as x and y
  // would never pass their limits.
  if (g > 0 && W / g + H / g <= MAXGRIDLINES) {
    double x = g;
    do {
      linegen(-x, -H, -x, H, 0);
      linegen(x, -H, x, H, 0);
      x += g;
    } while (x <= W);
    double y = g;
    do {
      linegen(-W, -y, W, -y, 0);
      linegen(-W, y, W, y, 0);
      y += g;
    } while (y <= H);
    // The crosses scale with the interval. The diagonal arms reach 0.07 g each way, a length of
    // about 0.1 g, which matches the upright arms of the second cross.
    const double d = 0.07 * g, e = 0.1 * g;
    linegen(-d, -d, d, d, 0);
    linegen(-d, d, d, -d, 0);
    linegen(dh - d, dv - d, dh + d, dv + d, 0);
    linegen(dh - d, dv + d, dh + d, dv - d, 0);
    linegen(dh, dv - e, dh, dv + e, 0);
    linegen(dh - e, dv, dh + e, dv, 0);
  }
  wxgen.disph = dh;
  wxgen.dispv = dv;
}

void plottitle(double dpi, double height) {
  DrawTarget* t = wxgen.curdc;
  if (!t) return;
  const bool thermal = therm.animkind == 2;
  // The title is printed with a precision equal to its array size, so it needs no terminating
  // null; text beyond 159 characters is cut.
  char text[160];
  if (thermal)
    std::snprintf(text, sizeof text, "%d K", nint(therm.curtemp));
  else
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof wxgen.title), wxgen.title);
  const int px = static_cast<int>(wxgen.titlelet.xoff * dpi);
  // The offset counts up from the lower edge while y grows downward. With height 1000, yoff 0.5
  // and 100 dpi, py is 950; a text height of 20 then puts the title at 930, the modes title at 910
  // and the mode line at 890.
  int py = static_cast<int>(height - wxgen.titlelet.yoff * dpi);
  // The font has to be selected before textExtent, since the measured height spaces all the lines.
  selectafont(&wxgen.titlelet);
  t->setTextColour(0x000000);
  int w = 0, h = 0;
  t->textExtent(text, w, h);
  py -= h;
  if (thermal) {
    t->text(text, px + 10, py);
    return;
  }
  t->text(text, px, py);
  if (!wxgen.mdstate) return;
  py -= h;
  t->text(std::string(bc.mdtitle, strnlen(bc.mdtitle, sizeof bc.mdtitle)), px, py);
  const std::string line = modelegend();
  if (line.empty()) return;
  py -= h;
  t->text(line, px, py);
}

std::string modelegend() {
  // The line needs the record of the selected mode.
  if (!mode || bc.mdmode < 1 || bc.mdmode > bc.mdnmode) return "";
  const _mode& m = mode[bc.mdmode - 1];
  char species[sizeof m.species + 1] = {};
  // The copy is one character longer than the field and zeroed, so a species that fills its field
  // is still terminated for the format.
  std::memcpy(species, m.species, sizeof m.species);
  char line[200];
  std::snprintf(line, sizeof line, "Mode No. %d, Species %4s, freq: %6.1f, IR: %7.1E, Raman: %1.1E, Depol: %4.2f",
                bc.mdmode, species, static_cast<double>(static_cast<float>(m.freq)), m.ir, m.raman,
                static_cast<double>(static_cast<float>(m.depol)));
  return line;
}

void atomark() {
  if (!lined() || !gnatom) return;
  psize(bc.lwedge);
  overlaycolour(bc.markcolor, bc.markshade, bc.markpen);
  double hw = 0, hh = 0;
  switch (wxgen.outdevice) {
    case OutDevice::screen:
      // Half the side in drawing units: 0.25 inch at 96 dpi and scrscale 24 gives 0.25 * 96 / 2 /
      // 24 = 0.5. Without a positive scale the half sides stay 0.
      if (wxgen.scrscale > 0) hw = hh = bc.marksize * wxgen.devdpi / 2 / wxgen.scrscale;
      break;
    case OutDevice::plotter:
      if (wxgen.penscale > 0) hw = hh = bc.marksize * wxgen.ppunits / 2 / wxgen.penscale;
      break;
    default:
      if (wxgen.prscale > 0) hh = bc.marksize * wxgen.scaledpi / 2 / wxgen.prscale;
      // Device dots may be wider than high: the square stays square on the page.
      hw = wxgen.aspect > 0 ? hh / wxgen.aspect : hh;
      break;
  }
  for (int i = 1; i <= bc.ngnatom; ++i) {
    const _gnatom& g = gnatom[i - 1];
    const int code = std::abs(g.plotcode);
    bool chosen;
    switch (bc.marktype) {
      case 1: {
        // The input atom number is checked before it indexes inat; an atom without a valid one is
        // not marked by type.
        const bool known = inat && g.inatno >= 1 && g.inatno <= bc.natom;
        chosen = known && inat[g.inatno - 1].type == bc.markopt[0];
        break;
      }
      case 2: chosen = g.inatno == bc.markopt[1]; break;
      case 3: chosen = i == bc.markopt[2]; break;
      // Cases 5 to 8 compare the absolute plotcode, so its sign does not matter there. A marktype
      // outside 1 to 8 marks every atom.
      case 4: chosen = g.plotcode == 0; break;
      case 5: chosen = code == 2; break;
      case 6: chosen = code == 3; break;
      case 7: chosen = code == 4; break;
      case 8: chosen = code == 5; break;
      default: chosen = true; break;
    }
    if (!chosen) continue;
    double x = xyzgen(i - 1, 0), y = xyzgen(i - 1, 1), z = xyzgen(i - 1, 2), r = 0;
    // y and z go in as the view position and come back as the drawing position, so the square is
    // built about the projected point and keeps its size at any depth.
    if (wxgen.perspon) perspeq(x, y, z, y, z, r);
    linegen(y - hw, z - hh, y + hw, z - hh, 0);
    linegen(y + hw, z - hh, y + hw, z + hh, 0);
    linegen(y + hw, z + hh, y - hw, z + hh, 0);
    linegen(y - hw, z + hh, y - hw, z - hh, 0);
  }
}
