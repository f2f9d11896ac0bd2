// Device primitives and colour selection of the 2-D renderer.
#include "render2d/primitives.h"

#include <algorithm>
#include <cmath>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "render2d/devicehooks.h"
#include "render2d/devmap.h"
#include "render2d/drawtarget.h"
#include "render2d/driver.h"
#include "render2d/itemstyle.h"
#include "render2d/psprim.h"

namespace {

constexpr unsigned kWhite = 0xffffff;  // the GUI library's stock white pen and brush
constexpr int kNoStipple = -1;
// More dash periods than this in one line are not cut by hand: the line is drawn solid.
constexpr double kMaxDashes = 1e5;

// Cuts the line (X1, Y1)-(X2, Y2), in scaled device units, into dashes of `period` units of
// which the fraction wxgen.dashratio is drawn, and hands each dash to `emit`. The last
// dash is cut at the end point when it would overshoot. A line shorter than the tolerance
// gives nothing.
template <class Emit>
void dashwalk(double X1, double Y1, double X2, double Y2, double period, Emit emit) {
  double dx = X2 - X1, dy = Y2 - Y1;
  double l2 = dx * dx + dy * dy;
  if (l2 < wxgen.tol) return;
  double length = std::sqrt(l2);
  if (!(period > 0) || length / period > kMaxDashes) {
    emit(X1, Y1, X2, Y2);
    return;
  }
  double step = period / length, r = wxgen.dashratio, t = 0;
  double sx = X1, sy = Y1, ax, ay, bx, by;
  for (;;) {
    ax = sx;
    ay = sy;
    bx = sx + r * step * dx;
    by = sy + r * step * dy;
    t += step;
    if (t > 0.999) break;
    emit(ax, ay, bx, by);
    sx += step * dx;
    sy += step * dy;
  }
  if (t - (1 - r) * step > 0.999)
    emit(ax, ay, X2, Y2);
  else
    emit(ax, ay, bx, by);
}

// The line between two drawing points on a device context, cut into dashes of `period`
// scaled device units when `dash` is set: the dashes are cut before the ends are placed.
void devline(DevMap map, double x1, double y1, double x2, double y2, bool dash, double period) {
  double X1, Y1, X2, Y2;
  devscaled(map, x1, y1, X1, Y1);
  devscaled(map, x2, y2, X2, Y2);
  auto piece = [map](double ax, double ay, double bx, double by) {
    _point a = devplacept(map, ax, ay), b = devplacept(map, bx, by);
    mydrawline(a.x, a.y, b.x, b.y);
  };
  if (dash)
    dashwalk(X1, Y1, X2, Y2, period, piece);
  else
    piece(X1, Y1, X2, Y2);
}

// The current colour lit with intensity f as the PostScript colour.
void pscolour(double f) {
  unsigned unused = 0;  // for PostScript rgbsurf fills wxgen.psrgb only
  rgbsurf(1, f, unused);
  pssetrgb();
}

void selectpen() { wxgen.curdc->setPen(DrawPen::solid(bc.pen.colour, bc.pen.width)); }

void selectbrush() {
  const _brush& b = bc.brush;
  wxgen.curdc->setBrush(b.stipple >= 0 ? DrawBrush::stippled(b.colour, b.stipple)
                                       : DrawBrush::solid(b.colour));
}

// The outline fsubnosh fills: the ellipse bc.ovalrect or a point list.
void drawoutline(int ellipse, int list) {
  DrawTarget* t = wxgen.curdc;
  if (ellipse) {
    t->ellipse(bc.ovalrect.x, bc.ovalrect.y, bc.ovalrect.width, bc.ovalrect.height);
  } else if (list == 1) {
    t->polygon(wxgen.pts1, std::clamp(bc.npolout, 0, NPOLYPTS));
  } else if (list == 2) {
    t->polygon(wxgen.pts2, std::clamp(bc.npolpts, 0, NPOLYPTS));
  } else {
    t->polygon(wxgen.pts3, std::clamp(bc.linestyle, 0, NPOLYPTS));
  }
}

// Rim pen of generated atom `atom` (from 1) before its ellipse is filled.
void atomrimpen(int atom) {
  if (atom < 1 || atom > bc.ngnatom || !gnatom || !inat) return;
  int in = gnatom[atom - 1].inatno;
  if (in < 1 || in > bc.natom) return;
  const _inat& a = inat[in - 1];
  psize(bc.lwatomon ? a.linewidth : bc.lwatom);
  colset(a.rimcol, a.rimpat, 0);
  if (bc.dimresult) dimcol();
  setcolin();
}

bool pointsreported = false;

}  // namespace

void resetpointlimit() { pointsreported = false; }

void mydrawline(int x1, int y1, int x2, int y2) {
  if (wxgen.curdc) wxgen.curdc->line(x1, y1, x2, y2);
}

void scrplt(double x1, double y1, double x2, double y2, int dashed) {
  devline(DevMap::Screen, x1, y1, x2, y2, dashed && bc.backedges == 1, wxgen.scrdash);
}

void dotplt(double x1, double y1, double x2, double y2, int dashed) {
  bool dash = dashed && bc.backedges == 1;
  if (wxgen.outdevice == OutDevice::postscript) {
    if (dash) psdash();
    psxmov(x1, y1);
    psxlin(x2, y2);
    psstroke();
    if (dash) psdoff();
    return;
  }
  devline(DevMap::Page, x1, y1, x2, y2, dash, wxgen.devdash);
}

void linegen(double x1, double y1, double x2, double y2, int dashed) {
  switch (wxgen.outdevice) {
    case OutDevice::screen: scrplt(x1, y1, x2, y2, dashed); break;
    case OutDevice::printer:
    case OutDevice::postscript: dotplt(x1, y1, x2, y2, dashed); break;
    case OutDevice::plotter: devicehooks().cmxplt(x1, y1, x2, y2, dashed); break;
    default: break;
  }
}

int addsfl(int list, int i, double x, double y) {
  _point p = devpoint(x, y, bc.labelscale);
  if (i < 1 || i > NPOLYPTS) {
    if (!pointsreported) painterr("Limit reached for polygon points: " + std::to_string(NPOLYPTS));
    pointsreported = true;
    return p.y;
  }
  (list <= 1 ? wxgen.pts1 : wxgen.pts2)[i - 1] = p;
  return p.y;
}

void psize(double width) {
  bc.penwidth = width;
  bc.polyfill = 0;
  auto pixels = [](double dpi, double w) {
    bc.penpix = std::max(1, static_cast<int>(dpi * w + 0.4999));
    bc.polyfill = bc.penpix >= 2;
  };
  switch (wxgen.outdevice) {
    case OutDevice::postscript: {
      double w = std::max(wxgen.psdpi * width + 0.4999, 2.0);
      pssetlw(w);
      bc.polyfill = 1;
      break;
    }
    case OutDevice::screen: pixels(wxgen.devdpi, width); break;
    case OutDevice::printer: pixels(wxgen.scaledpi, width); break;
    default: break;
  }
}

void colset(unsigned colour, int shade, int surface) {
  shade = std::clamp(shade, 0, 15);
  if (wxgen.bwout && (wxgen.outdevice == OutDevice::screen || wxgen.outdevice == OutDevice::printer))
    wxgen.curcolor = bc.greycref[shade];
  else
    wxgen.curcolor = colour;
  bc.curcolor = static_cast<unsigned>(shade);
}

void colsetinit(unsigned colour, int shade, bool useshade) {
  shade = std::clamp(shade, 0, 15);
  bc.curcolor = static_cast<unsigned>(shade);
  if (wxgen.bwout && wxgen.outdevice <= OutDevice::postscript) {
    if (useshade) {
      wxgen.curcolor = bc.greycref[shade];
    } else {
      wxgen.curcolor = bc.whitecref;
      bc.curcolor = 0;
    }
  } else {
    wxgen.curcolor = colour;
  }
}

void setcolin() {
  double f = bc.colfactor;
  if (wxgen.outdevice == OutDevice::postscript) {
    if (!wxgen.psbw)
      pscolour(f);
    else
      pssetgray(bc.polyfill ? 1 - bc.curcolor / bc.shadeang : 0);
    return;
  }
  if (wxgen.outdevice != OutDevice::screen && wxgen.outdevice != OutDevice::printer) return;
  if (!wxgen.curdc) return;
  if (wxgen.bwout && (wxgen.devkind == DevKind::printer || wxgen.devkind == DevKind::raster)) {
    if (bc.polyfill) {
      bc.pen.colour = bc.blackcref;
      bc.pen.width = bc.penpix;
      selectpen();
      return;
    }
    wxgen.curcolor = bc.blackcref;
  } else if (bc.fading) {
    rgbsurf(0, f, wxgen.curcolor);
  }
  bc.pen.colour = wxgen.curcolor;
  bc.pen.width = bc.penpix;
  selectpen();
}

void fsubnosh(int ellipse, int list, int atom, int pattern) {
  double f = bc.colfactor;
  if (wxgen.outdevice == OutDevice::postscript) {
    if (!wxgen.psbw) {
      pscolour(f);
    } else if (!bc.fading) {
      pssetgray(1 - bc.curcolor / bc.shadeang);
    } else {
      pssetgray(1 - (1 - f) * (1 - bc.darkest));
    }
    psfill();
    return;
  }
  DrawTarget* t = wxgen.curdc;
  if (!t) return;
  if (bc.bwpatfill || pattern) {
    t->setBrush(DrawBrush::solid(kWhite));
    t->setPen(DrawPen::solid(kWhite, 1));
    drawoutline(ellipse, list);
    int k = bc.curcolor < 15 ? 2 * static_cast<int>(bc.curcolor) : 31;
    if (bc.fading) k += static_cast<int>((1 - f) * (bc.nshadecol - k));
    bc.brush.colour = bc.blackcref;
    bc.brush.stipple = std::clamp(wxgen.stipbase + k, 0, 63);
  } else {
    if (bc.fading) rgbsurf(0, f, wxgen.curcolor);
    if (bc.dimresult) dimcol();
    bc.brush.colour = wxgen.curcolor;
    bc.brush.stipple = kNoStipple;
  }
  selectbrush();
  if (wxgen.devkind == DevKind::screen) {
    bc.pen.colour = wxgen.curcolor;
    selectpen();
  } else {
    t->setPen(DrawPen::transparent());
  }
  if (ellipse && bc.atomrims) atomrimpen(atom);
  drawoutline(ellipse, list);
  if (bc.bwpatfill) bc.brush.stipple = kNoStipple;
}

void frpoly(int list) {
  DrawTarget* t = wxgen.curdc;
  if (!t) return;
  const _point* p = list == 1 ? wxgen.pts1 : wxgen.pts2;
  int n = std::clamp(list == 1 ? bc.npolout : bc.npolpts, 0, NPOLYPTS);
  if (bc.polyfill && wxgen.bwout && (wxgen.devkind == DevKind::printer || wxgen.devkind == DevKind::raster) &&
      static_cast<int>(bc.curcolor) != bc.maxshadeno) {
    // wdline overwrites list 3 only, so the points stay valid.
    for (int i = 0; i + 1 < n; ++i) wdline(0, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
  } else {
    t->polyline(p, n);
  }
}

void wdline(int kind, int x1, int y1, int x2, int y2) {
  double dx = x2 - x1, dy = y2 - y1;
  // A zero-length line has no direction; nothing is drawn whatever the kind.
  if (dx * dx + dy * dy < wxgen.tol) return;
  double h = kind == 0 ? bc.penwidth * 0.5 * wxgen.scaledpi : 0;
  double len = std::sqrt(dx * dx + dy * dy);
  double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  // Each corner: its end (1 P1, 2 P2) and its offset along n and along u in half widths;
  // the round ends are stepped every 30 degrees.
  struct Corner {
    int end;
    double a, b;
  };
  static const Corner corners[14] = {
      {1, 1, 0},          {2, 1, 0},         {2, 0.866, 0.5},     {2, 0.5, 0.866},
      {2, 0, 1},          {2, -0.5, 0.866},  {2, -0.866, 0.5},    {2, -1, 0},
      {1, -1, 0},         {1, -0.866, -0.5}, {1, -0.5, -0.866},   {1, 0, -1},
      {1, 0.5, -0.866},   {1, 0.866, -0.5},
  };
  for (int i = 0; i < 14; ++i) {
    const Corner& c = corners[i];
    double px = c.end == 1 ? x1 : x2, py = c.end == 1 ? y1 : y2;
    wxgen.pts3[i] = {nint(px + h * (c.a * nx + c.b * ux)), nint(py + h * (c.a * ny + c.b * uy))};
  }
  wxgen.pts3[14] = wxgen.pts3[0];
  bc.linestyle = 15;
  unsigned char saved = bc.bwpatfill;
  bc.bwpatfill = 1;
  fsubnosh(0, 3, 0, 1);
  bc.bwpatfill = saved;
}
