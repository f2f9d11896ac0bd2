// Atom shading, hatching and skeletal atoms.
#include "render2d/atomfill.h"

#include <algorithm>
#include <cmath>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/depthsort.h"
#include "render2d/devmap.h"
#include "render2d/drawtarget.h"
#include "render2d/driver.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"
#include "render2d/zonecut.h"

// Paints the inside of an atom: shading as nested polygons, hatching as clipped lines, and the
// skeletal form as a few strokes. atshad lays down the whole outline, then smaller zones over it,
// each through fsubatsh, which picks the brush or the PostScript fill. hachcir computes its lines
// from the circle, while hachat intersects them with the outline in xstr and ystr, so soverat must
// have stored that outline for the same atom first. Both hatchers draw through linegen.
double xstr[128], ystr[128];

namespace {

constexpr unsigned kWhite = 0xffffff;
_point penat{0, 0};  // where gmoveto left the pen
constexpr int kMaxHatch = 6;
constexpr double kDefaultSpacing = 0.3;

// Takes the input atom counted from 0, so callers subtract 1 from inatno; null means no such
// record.
const _inat* inputatom(int inatom) {
  if (!inat || inatom < 0 || inatom >= bc.natom) return nullptr;
  return &inat[inatom];
}

// Hatch spacing: one below 0.001 (or not a number) is used as 0.3; the record keeps its value.
double spacing(const _inat& a) { return a.hachspace >= 0.001 ? a.hachspace : kDefaultSpacing; }

void hatchline(double y1, double z1, double y2, double z2) { linegen(y1, z1, y2, z2, 0); }

// Offsets 0, sp, 2 sp, ... below r.
template <class Each>
void offsets(double sp, double r, Each each) {
  for (int k = 0;; ++k) {
    // Multiplied rather than added up, so rounding does not build up. For sp = 0.3 and r = 1 the
    // offsets are 0, 0.3, 0.6 and 0.9.
    double u = k * sp;
    if (!(u < r)) break;
    each(u);
  }
}

// At most 127, because the scans read point k + 1 and the arrays end at index 127.
int rimpoints() { return std::clamp(bc.nshadtab, 0, std::min(MAXRIMPTS, 127)); }

// The outline of xstr/ystr crossed by scan lines: the first two distinct crossings of each.
struct Crossings {
  double c[2];
  int n = 0;
  // Adds a crossing; true when the second distinct one is in.
  bool add(double v) {
    // A line through a corner meets both of its edges at the same place; counting that twice would
    // give a hatch line of no length.
    if (n == 1 && std::fabs(v - c[0]) < wxgen.tol) return false;
    // c has room for two, so a caller must stop once add returns true.
    c[n++] = v;
    return n == 2;
  }
};

// Horizontal (vertical = false) or vertical scan line at `level` across the outline; returns
// the two crossings in c1, c2.
bool scan(bool vertical, double level, double& c1, double& c2) {
  const int n = rimpoints();
  Crossings cr;
  for (int k = 0; k < n; ++k) {
    double a0 = vertical ? xstr[k] : ystr[k], a1 = vertical ? xstr[k + 1] : ystr[k + 1];
    double b0 = vertical ? ystr[k] : xstr[k], b1 = vertical ? ystr[k + 1] : xstr[k + 1];
    // An edge nearly parallel to the scan line has no single crossing and would divide by almost
    // zero; its neighbours supply the crossings.
    if (std::fabs(a1 - a0) < 0.001) continue;
    double lo = std::min(a0, a1), hi = std::max(a0, a1);
    double widen = vertical ? 0 : wxgen.tol;
    if (level < lo - widen || level > hi + widen) continue;
    // Linear interpolation along the edge: from level 0 at b = 1 to level 4 at b = 3, level 1 is
    // crossed at 1.5.
    if (cr.add(b0 + (level - a0) * (b1 - b0) / (a1 - a0))) {
      c1 = cr.c[0];
      c2 = cr.c[1];
      return true;
    }
  }
  return false;
}

// The rising line y' = z' + c across the outline.
bool scandiagonal(double c, double& y1, double& z1, double& y2, double& z2) {
  const int n = rimpoints();
  const double slack = 1e-9;
  Crossings cr;
  double zc[2];
  for (int k = 0; k < n; ++k) {
    double ya = xstr[k], za = ystr[k], yb = xstr[k + 1], zb = ystr[k + 1];
    double yp, zp;
    if (std::fabs(zb - za) < wxgen.tol) {
      zp = zb;
      yp = c + zb;
    } else {
      double m = (yb - ya) / (zb - za);
      if (std::fabs(1 - m) < 1e-12) continue;  // the edge runs along the line
      // Solves y = z + c together with the edge's line y = ya + m (z - za). For an edge from (0,
      // 0) to (1, 2), m is 0.5, and c = -0.5 gives yp = 0.5 and zp = 1.
      yp = (ya - (c + za) * m) / (1 - m);
      zp = yp - c;
    }
    if (yp < std::min(ya, yb) - slack || yp > std::max(ya, yb) + slack) continue;
    if (zp < std::min(za, zb) - slack || zp > std::max(za, zb) + slack) continue;
    int before = cr.n;
    bool done = cr.add(yp);
    // Stored only when add kept the crossing, so that each z stays paired with its y.
    if (cr.n > before) zc[cr.n - 1] = zp;
    if (done) {
      y1 = cr.c[0];
      z1 = zc[0];
      y2 = cr.c[1];
      z2 = zc[1];
      return true;
    }
  }
  return false;
}

// List 1 is a shading zone in pts1 with npolout points, any other the atom's outline in pts2 with
// npolpts.
void fillpolygon(int list) {
  DrawTarget* t = wxgen.curdc;
  if (list == 1)
    t->polygon(wxgen.pts1, std::clamp(bc.npolout, 0, NPOLYPTS));
  else
    t->polygon(wxgen.pts2, std::clamp(bc.npolpts, 0, NPOLYPTS));
}

}  // namespace

void atomwidth(int atom) {
  const _inat* a = nullptr;
  if (gnatom && atom >= 1 && atom <= bc.ngnatom) a = inputatom(gnatom[atom - 1].inatno - 1);
  // Without per-atom widths, or without an input record, the common atom width applies.
  psize(bc.lwatomon && a ? a->linewidth : bc.lwatom);
}

bool behindeye(int atom) {
  if (!wxgen.perspon) return false;
  // An atom nearer than 0.5 to the eye plane, or behind it, is left out: viewdist 100 and x = 99.6
  // leave 0.4. This comes before projection in both callers.
  if (wxgen.viewdist - xyzgen(atom - 1, 0) > 0.5) return false;
  // The flag holds the warning to one, however many atoms are left out while it stays set.
  if (!bc.skelover) {
    stpeep();
    bc.skelover = 1;
    painterr("Atom(s) behind observer - increase perspective distance");
  }
  return true;
}

void fsubatsh(int list, int band, unsigned colour, int flag) {
  (void)flag;
  if (wxgen.outdevice == OutDevice::postscript) {
    if (!wxgen.psbw)
      pssetrgb();
    else
      pssetgray(bc.atshadeval);
    psfill();
    return;
  }
  DrawTarget* t = wxgen.curdc;
  if (!t) return;
  const bool pattern = bc.bwpatfill;
  if (pattern) {
    // Painted white first, so that what lies beneath does not show between the dots of the
    // stipple.
    t->setBrush(DrawBrush::solid(kWhite));
    t->setPen(DrawPen::transparent());
    fillpolygon(list);
    t->setBrush(DrawBrush::stippled(bc.blackcref, std::clamp(wxgen.stipbase + band, 0, 63)));
  } else {
    t->setBrush(DrawBrush::solid(colour));
  }
  if (wxgen.devkind != DevKind::screen || pattern) {
    t->setPen(DrawPen::transparent());
  } else {
    // A plain fill on the screen also draws its edge in the fill colour, at least one pixel wide.
    bc.pen.colour = colour;
    t->setPen(DrawPen::solid(colour, std::max(bc.pen.width, 1)));
  }
  fillpolygon(list);
}

void atshad(double& r, double& y, double& z, int& flag) {
  (void)flag;
  const bool ps = wxgen.outdevice == OutDevice::postscript;
  const int n = rimpoints();
  const int last = std::clamp(bc.curzone, 1, MAXZONES);
  // The highlight, from which the rays of all zones start; it is shifted from the atom centre by
  // the light direction.
  const double hy = y + r * bc.shadlight[0], hz = z + r * bc.shadlight[1];
  int band = 0;
  double f;
  // The base: the whole outline in the darkest shade, or in the final zone's when the zones
  // stopped short of the rim.
  if (bc.bwpatfill) {
    if (bc.shadeidx == 1)
      band = bc.shadecur;
    else
      colfac(1, bc.zonetab0[last], bc.darkest, bc.shadefrac, band, bc.atshadeval);
    fsubatsh(2, band, bc.atshademode, 0);
  } else {
    if (bc.shadeidx == 1) {
      rgbsurf(0, bc.darkest, bc.atshademode);
      if (ps) rgbsurf(1, bc.darkest, bc.atshademode);
      bc.atshadeval = bc.darkest;
    } else {
      rgbatsh(0, last, bc.atshademode);
      if (ps) rgbatsh(1, last, bc.atshademode);
      colfac(0, bc.zonetab0[last], bc.darkest, 1.0, band, bc.atshadeval);
    }
    // List 2 is the outline soverat has already built, so the base needs no points of its own.
    fsubatsh(2, 0, bc.atshademode, 0);
  }
  // From the outside in, since each zone covers the middle of the one before. With curzone 4 the
  // base is followed by zones 3, 2 and 1; with curzone 1 the base is all there is.
  for (int k = last - 1; k >= 1; --k) {
    if (ps) psnewpath();
    for (int j = 1; j <= n; ++j) {
      double t = zonereach(j, k);
      addsfl(1, j, hy + r * bc.shadrow[3][j - 1] * t, hz + r * bc.shadrow[4][j - 1] * t);
    }
    wxgen.pts1[n] = wxgen.pts1[0];
    bc.npolout = n + 1;
    if (ps) polyps(n + 1, 1);
    if (bc.bwpatfill) {
      colfac(1, bc.zonetab0[k], bc.darkest, bc.shadefrac, band, bc.atshadeval);
      fsubatsh(1, band, bc.atshademode, 0);
    } else {
      rgbatsh(0, k, bc.atshademode);
      if (ps) rgbatsh(1, k, bc.atshademode);
      colfac(0, bc.zonetab0[k], bc.darkest, 1.0, band, f);
      bc.atshadeval = f;
      fsubatsh(1, 0, bc.atshademode, 0);
    }
  }
}

void hachcir(double y, double z, double r, int inatom) {
  const _inat* a = inputatom(inatom);
  if (!a || !(r > 0)) return;
  const int pat = a->hachpat;
  if (pat < 1 || pat > kMaxHatch) return;
  const double sp = spacing(*a);
  if (pat == 1 || pat == 3)
    offsets(sp, r, [&](double u) {
      // Half the chord at distance u from the centre: r = 5 and u = 3 give 4.
      double h = std::sqrt(r * r - u * u);
      hatchline(y - h, z + u, y + h, z + u);
      // The line through the centre is its own mirror image and is drawn once.
      if (u > 0.0001) hatchline(y - h, z - u, y + h, z - u);
    });
  if (pat == 2 || pat == 3)
    offsets(sp, r, [&](double v) {
      double h = std::sqrt(r * r - v * v);
      hatchline(y + v, z - h, y + v, z + h);
      if (v > 0.0001) hatchline(y - v, z - h, y - v, z + h);
    });
  if (pat > 3)
    offsets(sp, r, [&](double w) {
      double c = -wxgen.sqrt2 * w;
      // Puts b = a + c into a * a + b * b = r * r and solves for a. With r = 5 and c = -1, disc is
      // 49, a is 4 or -3 and b is 3 or -4. The factor sqrt2 in c makes w the distance of the line
      // from the centre.
      double disc = c * c - 2 * (c * c - r * r);
      if (disc < wxgen.tol) return;
      double a1 = (std::sqrt(disc) - c) / 2, a2 = (-c - std::sqrt(disc)) / 2;
      double b1 = a1 + c, b2 = a2 + c;
      if (pat == 4 || pat == 6) {
        hatchline(y + b1, z + a1, y + b2, z + a2);
        if (w > 0.0001) hatchline(y - b1, z - a1, y - b2, z - a2);
      }
      if (pat == 5 || pat == 6) {
        hatchline(y - b1, z + a1, y - b2, z + a2);
        if (w > 0.0001) hatchline(y + b1, z - a1, y + b2, z - a2);
      }
    });
}

void hachat(double y, double z, double r, int inatom) {
  const _inat* a = inputatom(inatom);
  if (!a || !(r > 0)) return;
  const int pat = a->hachpat;
  if (pat < 1 || pat > kMaxHatch) return;
  const double sp = spacing(*a);
  // Two passes from the centre line outward: down (or left) first, then up.
  auto passes = [&](auto each) {
    offsets(sp, r, [&](double u) { each(-u); });
    offsets(sp, r, [&](double u) {
      // Offset 0 was drawn by the first pass.
      if (u > 0) each(u);
    });
  };
  double c1, c2;
  if (pat == 1 || pat == 3)
    passes([&](double level) {
      if (scan(false, level, c1, c2)) hatchline(y + c1, z + level, y + c2, z + level);
    });
  if (pat == 2 || pat == 3)
    passes([&](double level) {
      if (scan(true, level, c1, c2)) hatchline(y + level, z + c1, y + level, z + c2);
    });
  if (pat > 3)
    passes([&](double off) {
      // The first pass (off = -w) takes the lines above the centre diagonal.
      double c = -off * wxgen.sqrt2;
      double y1, z1, y2, z2;
      if (!scandiagonal(c, y1, z1, y2, z2)) return;
      if (pat == 4 || pat == 6) hatchline(y + y1, z + z1, y + y2, z + z2);
      if (pat == 5 || pat == 6) hatchline(y - y1, z + z1, y - y2, z + z2);
    });
}

void gmoveto(int x, int y) { penat = {x, y}; }

void glineto(int x, int y) {
  mydrawline(penat.x, penat.y, x, y);
  // The pen moves on, so that successive calls draw a connected line.
  penat = {x, y};
}

void skelat(int& sortpos) {
  const std::vector<int>& list = sortlist();
  // sortpos is a place in the sort list, counted from 1, and not an atom number.
  if (sortpos < 1 || sortpos > static_cast<int>(list.size())) return;
  int a = list[sortpos - 1];
  if (!gnatom || a < 1 || a > bc.ngnatom) return;
  atomwidth(a);
  if (behindeye(a)) return;
  double x = xyzgen(a - 1, 0), y = xyzgen(a - 1, 1), z = xyzgen(a - 1, 2), r = 0;
  if (wxgen.perspon) perspeq(x, y, z, y, z, r);
  const _inat* in = inputatom(gnatom[a - 1].inatno - 1);
  if (in) colset(in->fillcol, in->fillpat, 0);
  setcolin();
  const bool screen = wxgen.outdevice == OutDevice::screen;
  _point c = devpoint(screen ? DevMap::Screen : DevMap::Page, y, z);
  const int s = screen ? bc.widthscr[1] : bc.widthdot[1];
  bc.edgenf1 = c.x;
  // Offset across, then the half length of each stroke, in units of s.
  static const int strokes[5][2] = {{-2, 1}, {-1, 2}, {0, 2}, {1, 2}, {2, 1}};
  const bool ps = wxgen.outdevice == OutDevice::postscript;
  for (const auto& k : strokes) {
    // Five upright strokes, longest in the middle, make a small blob. With s = 3 and the centre at
    // (100, 50), the first runs at X = 94 from 47 to 53.
    int X = c.x + k[0] * s, y1 = c.y - k[1] * s, y2 = c.y + k[1] * s;
    if (ps) {
      psmoveto(X, y1);
      pslineto(X, y2);
    } else {
      gmoveto(X, y1);
      glineto(X, y2);
    }
  }
  // The PostScript strokes are gathered in one path and drawn together here.
  if (ps) psstroke();
}
