// The page geometry of a printout and its device state.
#include "output/printpage.h"

#include <climits>
#include <cmath>

#include "core/alerts.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/records.h"

namespace {

// Truncated toward zero, held to the int range (frame fields take any number).
int whole(double v) {
  // NaN and values beyond the int range are caught first, because casting them to int is
  // undefined.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

PageLayout pagelayout(int pw, int ph, int ppi) {
  PageLayout p{};
  const double D = wxgen.prdpi;
  // At 600 pixels per inch and prdpi 300 the scale is 2, so a page 4800 pixels wide has 2400 dots.
  p.scale = ppi > 0 && D > 0 ? ppi / D : 1.0;
  p.pagewidth = whole(pw / p.scale);
  p.pageheight = whole(ph / p.scale);
  if (wxgen.prframe) {
    p.W = wxgen.prsizex * D;
    p.H = wxgen.prsizey * D;
    p.X = wxgen.proffx * D;
    p.Y = wxgen.proffy * D;
  } else {
    p.W = p.pagewidth - D * (wxgen.marginleft + wxgen.marginright);
    p.H = p.pageheight - D * (wxgen.margintop + wxgen.marginbottom);
    p.X = p.Y = 0;
  }
  p.iX = nint(p.X);
  p.iY = nint(p.Y);
  p.iW = nint(p.W);
  p.iH = nint(p.H);
  // Offsets are added in dots and scaled last: a 0.5 inch margin at prdpi 300 is 150, a frame 1
  // inch further in makes 450, and scale 2 puts the origin at pixel 900.
  double ox = whole(wxgen.marginleft * D), oy = whole(wxgen.margintop * D);
  if (wxgen.prframe) {
    ox += p.iX;
    oy += p.iY;
  }
  p.originx = whole(ox * p.scale);
  p.originy = whole(oy * p.scale);
  return p;
}

PageScreenState printerdevice(DrawTarget* dc) {
  // The two switches are copied before the lines below overwrite them; the result must reach
  // afterprintpage. scaledpi is likewise set before devdpi and devdash, which are derived from it.
  const PageScreenState screen{wxgen.bwscreen, wxgen.patshade};
  wxgen.scaledpi = wxgen.prdpi;
  wxgen.aspect = 1.0;
  wxgen.curdc = dc;
  wxgen.bwscreen = wxgen.prcolor ? 0 : 1;
  wxgen.bwout = wxgen.bwscreen;
  wxgen.devdpi = wxgen.scaledpi;
  wxgen.patshade = 0;
  wxgen.outdevice = OutDevice::printer;
  wxgen.devkind = DevKind::printer;
  wxgen.upright = wxgen.prupright;
  wxgen.devdash = wxgen.scaledpi * wxgen.dashlen;
  return screen;
}

void afterprintpage(const PageScreenState& screen) {
  wxgen.bwscreen = screen.bwscreen;
  wxgen.patshade = screen.patshade;
  // The printer's context ends with the page; nothing may draw on it afterwards.
  wxgen.curdc = nullptr;
  setwatch(0);
  enpeep();
}
