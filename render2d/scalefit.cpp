/*
 * Measures how far the drawn crystal, cell and axes reach and turns that into the drawing scale
 * and the displacement that centres the picture. maxscale drives it: while bc.newextent is set it
 * has getstrmax take the box and its centre wxgen.wvec0, then, depending on wxgen.scalemode, it
 * fills the extremes wxgen.hmin .. vmax from an orientation-free sphere or from the projected
 * view. Centring and fitextent work from those extremes, which stay in wxgen between calls, so the
 * measuring has to come first. holdscale and releasescale bracket a stretch of drawing in which
 * the scale is frozen.
 */
#include "render2d/scalefit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/thermalaxes.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/cellgeom.h"
#include "render2d/driver.h"
#include "render2d/itemstyle.h"

namespace {

// ---- what is measured

bool cornersdrawn() { return bc.crysatoms != 1 && bc.nfacedisp != 0 && bc.ncorner > 0; }
int ncorners() { return std::min(bc.ncorner, MAXCORNER); }
bool atomsdrawn() { return bc.crysatoms != 2 && gnatom && bc.gnxyz; }
bool cellshown() { return bc.axcell == 2 || bc.axcell == 3; }
bool axesshown() { return bc.axcell == 1 || bc.axcell == 3; }

// Atoms beyond the walk's end: the secondary atoms of a vibration file when they are omitted.
int walkend() {
  int n = bc.ngnatom;
  if (bc.hasvib && bc.vibsecond == 2) n = std::min(n, std::max(bc.mdnatom, 0));
  return n;
}

// Whether generated atom i (from 0) is drawn, and its radius (0 for a point).
bool drawnatom(int i, double& r) {
  // The radius is cleared first because several paths return true early: an atom that is not drawn
  // as a sphere, or has no valid input atom, still counts as a point.
  r = 0.0;
  const _gnatom& g = gnatom[i];
  int code = g.plotcode;
  if (!(code >= PlotCode::sphere && code <= PlotCode::wireframe) && !(code == PlotCode::incomplete && bc.polyatsph))
    return false;
  if (pdbhidden(i + 1)) return false;
  const bool sized = sphereatom(i + 1);
  int ia = g.inatno - 1;
  if (!sized || ia < 0 || ia >= bc.natom || !inat) return true;
  // Ellipsoid mode is decided before the ligand case, so ligands also take their thermal size
  // there: the longest axis times bc.ellscal, or bc.ortdefrad for the default sphere.
  if (bc.dispmode == ModelMode::ellipsoids && elip)
    r = thermalshape(elip[ia]) == ThermalShape::defaultsphere ? bc.ortdefrad : elip[ia].axmax * bc.ellscal;
  else if (code == PlotCode::ligand && bc.ligandsph == 2)
    r = bc.polligrad;
  else
    r = inat[ia].radius;
  // Negative radii and NaN become a point, so they cannot shrink or spoil the extent.
  if (!(r > 0)) r = 0.0;
  return true;
}

// Every corner of the drawn cell, in view coordinates.
template <class Visit>
void eachcellcorner(Visit visit) {
  int lat = celllattice();
  for (int c = 0; c < 8; ++c) {
    // celcor leaves the corner in bc.tvec1, which the next turn overwrites; a visitor that wants
    // to keep it must copy it.
    celcor(c, lat, 0);
    visit(bc.tvec1);
  }
}

// The limits start inside out, so the first point added sets both. With nothing added the two
// starting values cancel and the centre taken by getstrmax is 0.
struct Box {
  double mx[3] = {-99999.9, -99999.9, -99999.9};
  double mn[3] = {99999.9, 99999.9, 99999.9};
  void add(const double p[3], double r) {
    for (int k = 0; k < 3; ++k) {
      mx[k] = std::max(mx[k], p[k] + r);
      mn[k] = std::min(mn[k], p[k] - r);
    }
  }
};

// ---- the projected extent

void resetextent() {
  // The reversed limits also serve as the mark for "nothing measured", which fitextent tests for.
  wxgen.hmax = wxgen.vmax = wxgen.dmax = -99999.0;
  wxgen.hmin = wxgen.vmin = 99999.0;
}

void extendview(double h, double v, double r) {
  wxgen.hmax = std::max(wxgen.hmax, h + r);
  wxgen.hmin = std::min(wxgen.hmin, h - r);
  wxgen.vmax = std::max(wxgen.vmax, v + r);
  wxgen.vmin = std::min(wxgen.vmin, v - r);
}

// Depth counts by its size on either side of the origin, since maxscale compares the largest with
// the viewing distance.
void extenddepth(double d) { wxgen.dmax = std::max(wxgen.dmax, std::fabs(d)); }

// A corner of the crystal or the cell: projected, then (crystal corners only) displaced.
void extendcorner(const double p[3], bool displace) {
  double x = p[0], y = p[1], z = p[2], r = 0.0;
  if (wxgen.perspon) perspeq(x, y, z, y, z, r);
  if (displace && !wxgen.autocentre) {
    y += wxgen.disph;
    z += wxgen.dispv;
  }
  extendview(y, z, 0.0);
  extenddepth(x);
}

void extendaxes() {
  for (int axis = 0; axis < 3; ++axis) {
    axend(axis);
    double plus[3], minus[3];
    // Both ends are copied out of the shared vectors, because they are changed below and the next
    // axis reuses those vectors.
    std::memcpy(plus, bc.tvec1, sizeof plus);
    std::memcpy(minus, wxgen.wvec, sizeof minus);
    for (double* p : {plus, minus}) {
      if (!wxgen.autocentre) {
        p[1] += wxgen.disph;
        p[2] += wxgen.dispv;
      }
      if (bc.axproj && wxgen.perspon) {
        double r = 0.0;
        perspeq(p[0], p[1], p[2], p[1], p[2], r);
      }
    }
    // A one-ended axis runs from the midpoint of its two ends: ends at 4 and -4 leave the stretch
    // 0 to 4. The midpoint is taken after displacement and projection.
    if (bc.axoneend)
      for (int k = 0; k < 3; ++k) minus[k] = (plus[k] + minus[k]) / 2.0;
    extendview(plus[1], plus[2], 0.0);
    extendview(minus[1], minus[2], 0.0);
    extenddepth(plus[0]);
  }
}

// ---- the universal sphere

// Largest squared distance from `o` of everything drawn; an atom counts by the point shifted
// by its radius along all three axes.
double universalreach(const double o[3]) {
  double d2 = 0.0;
  auto reach = [&](const double p[3], double r) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k) s += (p[k] + r - o[k]) * (p[k] + r - o[k]);
    d2 = std::max(d2, s);
  };
  if (cornersdrawn())
    for (int c = 0; c < ncorners(); ++c) reach(corn[c].xyz, 0.0);
  if (atomsdrawn()) {
    int n = walkend();
    double r;
    for (int i = 0; i < n; ++i)
      if (drawnatom(i, r)) reach(bc.gnxyz[i], r);
  }
  if (cellshown() && bc.axinscale) eachcellcorner([&](const double p[3]) { reach(p, 0.0); });
  return d2;
}

void universalextent() {
  const double zero[3] = {0.0, 0.0, 0.0};
  // With automatic centring the distance is taken from the box centre, otherwise from the drawing
  // origin.
  double rr = std::sqrt(universalreach(wxgen.autocentre ? wxgen.wvec0 : zero));
  wxgen.hmax = wxgen.vmax = wxgen.dmax = rr;
  wxgen.hmin = wxgen.vmin = -rr;
  if (axesshown() && bc.axinscale && bc.axpos == 0) {
    // The reach of an axis is based on the longest cell edge plus a margin of 0.5, so edges 5, 6
    // and 10 with bc.axscale 0.5 give 5.5.
    double l = bc.axscale * std::max({bc.cellabc[0], bc.cellabc[1], bc.cellabc[2]}) + 0.5;
    wxgen.hmax = std::max(wxgen.hmax, wxgen.axorgx + l);
    wxgen.vmax = std::max(wxgen.vmax, wxgen.axorgy + l);
    if (!bc.axoneend) {
      wxgen.hmin = std::min(wxgen.hmin, wxgen.axorgx - l);
      wxgen.vmin = std::min(wxgen.vmin, wxgen.axorgy - l);
    }
    wxgen.dmax = std::max(wxgen.dmax, std::fabs(bc.axdisp) + l);
  }
}

}  // namespace

void centreview() {
  wxgen.disph = centring(wxgen.hmin, wxgen.hmax);
  wxgen.dispv = centring(wxgen.vmin, wxgen.vmax);
}

// The shift that brings the middle of lo .. hi to -mid: -2 and 6 with mid 0 give -2. What is left
// by rounding, judged against the size of the operands, becomes exactly 0, so a symmetric picture
// is not moved by a tiny amount.
double centring(double lo, double hi, double mid) {
  const double d = -(hi + lo) / 2.0 - mid;
  return std::fabs(d) <= 1e-7 * (std::fabs(lo) + std::fabs(hi) + std::fabs(mid)) ? 0.0 : d;
}

// The tighter direction decides. With a half area of 300 by 300, half extents 10 and 20 and a fit
// factor of 0.9, the width allows 27 and the height 13.5, so 13.5 is used before wxgen.rescale.
// When it returns false `scale` keeps the caller's value.
bool fitextent(double halfwidth, double halfheight, double& scale) {
  double hh, hv;
  if (wxgen.autocentre) {
    hh = (wxgen.hmax - wxgen.hmin) / 2.0;
    hv = (wxgen.vmax - wxgen.vmin) / 2.0;
  } else {
    // The drawing origin stays at the middle of the area.
    hh = std::max(std::fabs(wxgen.hmax), std::fabs(wxgen.hmin));
    hv = std::max(std::fabs(wxgen.vmax), std::fabs(wxgen.vmin));
  }
  if (wxgen.hmax < wxgen.hmin || wxgen.vmax < wxgen.vmin) return false;  // nothing measured
  double f = wxgen.fitfac;
  if (wxgen.stereo) f *= 0.92;
  double s = 0.0;
  bool found = false;
  // A direction without extent sets no limit, so a flat or straight model is fitted by the other
  // one; a single point has neither and gives false.
  if (hh > 0) {
    s = f * halfwidth / hh;
    found = true;
  }
  if (hv > 0) {
    double sv = f * halfheight / hv;
    s = found ? std::min(s, sv) : sv;
    found = true;
  }
  s *= wxgen.rescale;
  if (!found || !std::isfinite(s)) return false;
  scale = s;
  return true;
}

// Works on unprojected view coordinates, so neither perspective nor the displacement affects the
// box or its centre.
void getstrmax() {
  Box box;
  if (cornersdrawn())
    for (int c = 0; c < ncorners(); ++c) box.add(corn[c].xyz, 0.0);
  if (atomsdrawn()) {
    double r;
    for (int i = 0; i < bc.ngnatom; ++i)
      if (drawnatom(i, r)) box.add(bc.gnxyz[i], r);
  }
  if (cellshown() && bc.axinscale && bc.axpos == 0)
    eachcellcorner([&](const double p[3]) { box.add(p, 0.0); });
  for (int k = 0; k < 3; ++k) {
    bc.boxmax[k] = box.mx[k];
    bc.boxmin[k] = box.mn[k];
    wxgen.wvec0[k] = (box.mx[k] + box.mn[k]) / 2.0;
  }
}

void newxymax() {
  resetextent();
  if (cornersdrawn())
    for (int c = 0; c < ncorners(); ++c) extendcorner(corn[c].xyz, true);
  if (atomsdrawn()) {
    int n = walkend();
    double r;
    for (int i = 0; i < n; ++i) {
      if (!drawnatom(i, r)) continue;
      double x = bc.gnxyz[i][0], y = bc.gnxyz[i][1], z = bc.gnxyz[i][2];
      if (!wxgen.autocentre) {
        y += wxgen.disph;
        z += wxgen.dispv;
      }
      if (wxgen.perspon) perspeq(x, y, z, y, z, r);
      extendview(y, z, r);
      extenddepth(x + r);
    }
  }
  // Unlike the crystal corners, the cell corners are passed without the displacement.
  if (cellshown() && bc.axinscale) eachcellcorner([](const double p[3]) { extendcorner(p, false); });
  if (axesshown() && bc.axinscale && bc.axpos == 0) extendaxes();
}

void maxscale(double halfwidth, double halfheight, double& scale) {
  const bool recompute = bc.newextent != 0;
  if (recompute) getstrmax();
  const double* centre = wxgen.wvec0;
  wxgen.perspx = wxgen.perspon ? centre[1] : 0.0;
  wxgen.perspy = wxgen.perspon ? centre[2] : 0.0;
  wxgen.perspd = centre[0];

  switch (wxgen.scalemode) {
    case 0:  // one sphere for every orientation
      if (recompute) universalextent();
      // The sphere was measured about the box centre, so that centre is passed as `mid` for the
      // displacement to cancel it.
      if (wxgen.autocentre) {
        wxgen.disph = centring(wxgen.hmin, wxgen.hmax, centre[1]);
        wxgen.dispv = centring(wxgen.vmin, wxgen.vmax, centre[2]);
      } else if (recompute) {
        // Done only on a fresh measurement: the extremes are kept between calls, and adding the
        // displacement again would move them further each time.
        wxgen.hmax += wxgen.disph;
        wxgen.hmin += wxgen.disph;
        wxgen.vmax += wxgen.dispv;
        wxgen.vmin += wxgen.dispv;
      }
      fitextent(halfwidth, halfheight, scale);
      break;
    case 1:  // the projected extent of this view
      newxymax();
      if (wxgen.autocentre) centreview();
      fitextent(halfwidth, halfheight, scale);
      break;
    case 2:  // fixed inches per Angstrom
      if (wxgen.autocentre || wxgen.drawmode >= DrawMode::glsingle) {
        newxymax();
        if (wxgen.autocentre) centreview();
      }
      // `scale` is not used in this mode; the device scales are set directly. For example 0.5 inch
      // per Angstrom at 96 dots per inch gives 48 dots per Angstrom.
      wxgen.scrscale = wxgen.fixscrscale * wxgen.devdpi;
      wxgen.prscale = wxgen.fixprscale * wxgen.scaledpi;
      wxgen.penscale = wxgen.fixpenscale * wxgen.ppunits;
      break;
    default:  // the extremes of the last call
      fitextent(halfwidth, halfheight, scale);
      break;
  }

  // A dmax of 12 with a viewing distance of 10 raises the distance to 14.5. This precedes
  // bc.projfac, which is computed from the distance.
  if (wxgen.perspon && wxgen.dmax > wxgen.viewdist) {
    painterr("Perspective distance too small - corrected");
    wxgen.viewdist = wxgen.dmax + 2.5;
  }
  bc.projfac =
      bc.dispmode == ModelMode::ellipsoids && wxgen.perspon ? wxgen.viewdist / (wxgen.viewdist + wxgen.perspd) : 1.0;
  // Later calls reuse the box, and in mode 0 the extremes, until this flag is set again.
  bc.newextent = 0;
}

HeldScale holdscale(double halfw, double halfh, double drawscale, int printer) {
  // The values are listed in the order of the members of HeldScale and must follow it if that
  // changes.
  const HeldScale held{wxgen.disph, wxgen.dispv, wxgen.fixscrscale, wxgen.scalemode, wxgen.autocentre};
  wxgen.scalemode = 0;
  // Forces maxscale to measure afresh instead of using the kept extremes. A scale that was already
  // fixed (mode 2) is not fitted again below.
  bc.newextent = 1;
  if (held.scalemode != 2) {
    maxscale(halfw, halfh, wxgen.scrscale);
    wxgen.scrscale *= drawscale;
    // Turned back into inches per Angstrom, the unit mode 2 expects; the division by wxgen.rescale
    // takes out the factor fitextent multiplied in.
    if (wxgen.devdpi != 0 && wxgen.rescale != 0) wxgen.fixscrscale = wxgen.scrscale / wxgen.devdpi / wxgen.rescale;
    if (printer >= 2) wxgen.prscale = wxgen.scrscale;
    if (printer >= 1) wxgen.fixprscale = wxgen.fixscrscale;
  }
  // From here on maxscale takes the fixed scale and leaves the displacement alone, so successive
  // pictures stay in register until releasescale.
  wxgen.scalemode = 2;
  wxgen.autocentre = 0;
  return held;
}

void releasescale(const HeldScale& held) {
  wxgen.disph = held.disph;
  wxgen.dispv = held.dispv;
  wxgen.fixscrscale = held.fixscrscale;
  wxgen.scalemode = held.scalemode;
  wxgen.autocentre = held.autocentre;
}
