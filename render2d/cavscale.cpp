// Scale fitting of the cavity drawing.
#include "render2d/cavscale.h"

#include <algorithm>
#include <cmath>

#include "calc/cavfields.h"
#include "core/alerts.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/cellgeom.h"
#include "render2d/driver.h"
#include "render2d/scalefit.h"

namespace {

// bc.axcell 3 satisfies both this test and the axes test below, so cell and axes can size the
// drawing together. Neither counts while bc.axinscale is off.
bool cellcounts() { return (bc.axcell == 2 || bc.axcell == 3) && bc.axinscale; }
bool axescount() { return (bc.axcell == 1 || bc.axcell == 3) && bc.axinscale && bc.axpos == 0; }

// Every corner that sizes the drawing: the block's, and the unit cell's when it counts.
template <class Visit>
void eachcorner(Visit visit) {
  // celcor returns its point in the shared bc.tvec1, so each corner is copied out before the next
  // call overwrites it. With the cell counted, visit runs 16 times, otherwise 8.
  for (int c = 0; c < 8; ++c) {
    celcor(c, 1, 1);
    visit(Vec3::from(bc.tvec1));
    if (cellcounts()) {
      celcor(c, 1, 0);
      visit(Vec3::from(bc.tvec1));
    }
  }
}

void widen(double h, double v) {
  wxgen.hmax = std::max(wxgen.hmax, h);
  wxgen.hmin = std::min(wxgen.hmin, h);
  wxgen.vmax = std::max(wxgen.vmax, v);
  wxgen.vmin = std::min(wxgen.vmin, v);
}

}  // namespace

void scalecav(double width, double height, double& scale) {
  cavitylimits();
  Vec3 hi{-99999.9, -99999.9, -99999.9}, lo{99999.9, 99999.9, 99999.9};
  eachcorner([&](const Vec3& p) {
    for (int k = 0; k < 3; ++k) {
      hi[k] = std::max(hi[k], p[k]);
      lo[k] = std::min(lo[k], p[k]);
    }
  });
  hi.to(bc.boxmax);
  lo.to(bc.boxmin);
  const Vec3 mid = (lo + hi) / 2.0;
  // axend adds wxgen.wvec0 to the axis ends under automatic centring, so the middle has to be
  // stored before cavxymax runs.
  mid.to(wxgen.wvec0);
  wxgen.perspx = wxgen.perspon ? mid.y : 0.0;
  wxgen.perspy = wxgen.perspon ? mid.z : 0.0;
  wxgen.perspd = mid.x;

  switch (wxgen.scalemode) {
    case 0: {  // one sphere for every orientation
      // The radius is measured from the point the drawing turns about. For a block from (0, 0, 0)
      // to (2, 4, 4) it is 3 from the middle, but 6 from the origin when centring is off.
      const Vec3 from = wxgen.autocentre ? mid : Vec3{};
      double reach = 0.0;
      eachcorner([&](const Vec3& p) { reach = std::max(reach, norm(p - from)); });
      wxgen.hmax = wxgen.vmax = wxgen.dmax = reach;
      wxgen.hmin = wxgen.vmin = -reach;
      if (axescount()) {
        // An axis reaches bc.axscale cell edges to either side of its origin, so the longest edge
        // bounds it in every orientation. With a scale of 0.5 and a longest edge of 10, m is 5 +
        // 0.5 = 5.5.
        const double m = bc.axscale * std::max({bc.cellabc[0], bc.cellabc[1], bc.cellabc[2]}) + 0.5;
        wxgen.hmax = std::max(wxgen.hmax, wxgen.axorgx + m);
        wxgen.vmax = std::max(wxgen.vmax, wxgen.axorgy + m);
        wxgen.hmin = std::min(wxgen.hmin, wxgen.axorgx - m);
        wxgen.vmin = std::min(wxgen.vmin, wxgen.axorgy - m);
        wxgen.dmax = std::max(wxgen.dmax, std::fabs(bc.axdisp) + m);
      }
      if (!wxgen.autocentre) {
        if (bc.newextent) {
          wxgen.hmax += wxgen.disph;
          wxgen.hmin += wxgen.disph;
          wxgen.vmax += wxgen.dispv;
          wxgen.vmin += wxgen.dispv;
        }
      } else {
        wxgen.disph = centring(wxgen.hmin, wxgen.hmax, mid.y);
        wxgen.dispv = centring(wxgen.vmin, wxgen.vmax, mid.z);
      }
      fitextent(width, height, scale);
      break;
    }
    case 1:  // the projected extent of this view
      cavxymax();
      fitextent(width, height, scale);
      break;
    case 2:  // fixed factors
      // The scales below come from the fixed factors alone and `scale` is left untouched; the
      // extent is measured only for centring or for the drawing modes above pair2d.
      if (wxgen.autocentre || wxgen.drawmode > DrawMode::pair2d) cavxymax();
      wxgen.scrscale = wxgen.devdpi * wxgen.fixscrscale;
      wxgen.prscale = wxgen.scaledpi * wxgen.fixprscale;
      wxgen.penscale = wxgen.ppunits * wxgen.fixpenscale;
      break;
    default:
      fitextent(width, height, scale);
      break;
  }
  // A viewer nearer than the deepest point would stand inside the drawing. With dmax 12 a distance
  // of 10 becomes 14.5.
  if (wxgen.perspon && wxgen.viewdist < wxgen.dmax) {
    painterr("Perspective distance too small - corrected");
    wxgen.viewdist = wxgen.dmax + 2.5;
  }
  bc.newextent = 0;
}

void cavxymax() {
  // The limits start inverted, so the first point visited sets both ends of each range.
  wxgen.hmax = wxgen.vmax = wxgen.dmax = -99999.0;
  wxgen.hmin = wxgen.vmin = 99999.0;
  eachcorner([](Vec3 p) {
    if (wxgen.perspon) {
      double r = 0.0;
      perspeq(p.x, p.y, p.z, p.y, p.z, r);
    }
    widen(p.y, p.z);
    wxgen.dmax = std::max(wxgen.dmax, std::fabs(p.x));
  });
  if (axescount()) {
    for (int axis = 0; axis < 3; ++axis) {
      axend(axis);
      // axend leaves the plus end in bc.tvec1 and the minus end in wxgen.wvec; both are copied
      // before anything else uses these vectors.
      Vec3 ends[2] = {Vec3::from(bc.tvec1), Vec3::from(wxgen.wvec)};
      for (Vec3& e : ends) {
        if (!wxgen.autocentre) {
          e.y += wxgen.disph;
          e.z += wxgen.dispv;
        }
        if (bc.axproj && wxgen.perspon) {
          double r = 0.0;
          perspeq(e.x, e.y, e.z, e.y, e.z, r);
        }
        widen(e.y, e.z);
      }
      wxgen.dmax = std::max(wxgen.dmax, std::fabs(ends[0].x));
    }
  }
  // Centring needs the finished extent, so it comes after the corners and the axes.
  if (wxgen.autocentre) centreview();
}
