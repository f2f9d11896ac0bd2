// The 2-D drawing driver.
#include "render2d/driver.h"

#include "core/alerts.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"
#include "render2d/crystalplot.h"
#include "render2d/depthsort.h"
#include "render2d/devicehooks.h"
#include "render2d/drawtarget.h"
#include "render2d/labels.h"
#include "render2d/overlays.h"
#include "render2d/primitives.h"
#include "render2d/scalefit.h"
#include "render2d/scene.h"
#include "render2d/shading.h"

void stereoturn(double angle) {
  wxgen.wvec[0] = 0;
  wxgen.wvec[1] = 0;
  wxgen.wvec[2] = 1;
  rdiag(wxgen.rotinc);
  rotmat(angle);
  bc.strotflag = 1;
  rotate();
  bc.strotflag = 0;
}

namespace {

bool shadedmode() {
  return bc.dispmode == ModelMode::standard &&
         (wxgen.drawmode == DrawMode::single2d || wxgen.drawmode == DrawMode::pair2d);
}

// The seven values of savescale, in the order xcen, ycen, disph, dispv, scrscale, devdpi,
// fixscrscale.
double saved[7];

}  // namespace

void labelsafter() {
  if (bndlet.show && bndlet.sequence == 1) laballbo();
  if ((atmlet.show && atmlet.sequence == 1) ||
      (bc.magsym && !bc.showvec && maglet.sequence != 0))
    labelall();
}

void marksandgrid() {
  if (bc.markon && !wxgen.calcerr) atomark();
  if (bc.gridon && !wxgen.calcerr) plgrid();
}

void drawatoms() {
  wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;
  wxgen.devkind = DevKind::screen;
  doplotdraw(true, 0, 0, wxgen.drawwid, wxgen.drawhgt);
  wxgen.fontref = wxgen.scrscale;
}

void doplotdraw(bool clear, int x, int y, int width, int height) {
  if (clear && wxgen.curdc) wxgen.curdc->clear(wxgen.bwout ? bc.whitecref : wxgen.backcolor);
  plotdraw();
}

namespace {
// A stereo pair drawn side by side: each image has half the width.
bool halfwidthpair(bool stereo) {
  return stereo && (wxgen.drawmode == DrawMode::pair2d || wxgen.drawmode == DrawMode::glpair);
}
}  // namespace

void measurescreen() {
  const double xcen = wxgen.xcen;
  if (halfwidthpair(getstpair())) wxgen.xcen *= 0.5;
  maxscale(wxgen.xcen, wxgen.ycen, wxgen.scrscale);
  wxgen.xcen = xcen;
}

void plotdraw() {
  wxgen.calcerr = 0;
  bool stereo = getstpair();
  wxgen.ycen2 = wxgen.ycen;
  wxgen.outdevice = OutDevice::screen;
  stpeep();

  wxgen.nviews = 1;
  double xcen = wxgen.xcen, prxcen = wxgen.prxcen, ppmaxx = wxgen.ppmaxx;
  if (stereo) {
    wxgen.nviews = 2;
    if (halfwidthpair(stereo)) {
      wxgen.xcen *= 0.5;
      wxgen.prxcen *= 0.5;
      wxgen.ppmaxx *= 0.5;
    }
  }
  // After the halving, so that both images share one scale.
  maxscale(wxgen.xcen, wxgen.ycen, wxgen.scrscale);

  for (wxgen.viewno = 1; wxgen.viewno <= wxgen.nviews; ++wxgen.viewno) {
    bc.drawpass = wxgen.viewno - 1;
    if (!stereo) {
      if (shadedmode() && bc.shadinit == 0) inishd();
    } else {
      wxgen.xcen = xcen * (wxgen.viewno == 1 ? 0.5 : 1.5);
      stereoturn(wxgen.viewno == 1 ? wxgen.stangle : -2 * wxgen.stangle);
      // Every stereo image rebuilds the shading tables for its own turn.
      if (shadedmode()) inishd();
    }
    if (bc.resort == 1 && bc.crysatoms != 2) {
      sortht(bc.nsort);
      bc.resort = 0;
    }
    plmast();
    labelsafter();
    if (!stereo) break;
  }

  if (stereo) {
    wxgen.xcen = xcen;
    wxgen.prxcen = prxcen;
    wxgen.ppmaxx = ppmaxx;
    // +a, -2a, +a: the view is back where it was.
    stereoturn(wxgen.stangle);
    bc.shadinit = 0;
  } else {
    marksandgrid();
  }
  if (wxgen.titlelet.show) plottitle(wxgen.devdpi, 2 * wxgen.ycen);
  enpeep();
}

void plmast() {
  resetpointlimit();
  fontscale();
  bc.bwpatfill = wxgen.bwout && wxgen.devkind != DevKind::printer;
  if (bc.crysatoms != 1 && bc.backedges != 0 && bc.nedge != 0) {
    psize(bc.lwedge);
    colset(bc.backedgecol, bc.backedgeshade, 0);
    setcolin();
    plot(1, 0);
  }
  if (bc.crysatoms != 2 && bc.nsort != 0) {
    draw();
    if (wxgen.calcerr) return;
  }
  if (bc.crysatoms != 1 && bc.nedge != 0) {
    psize(bc.lwedge);
    colset(bc.frontedgecol, bc.frontedgeshade, 0);
    setcolin();
    plot(0, 0);
  }
  if (bc.axcell != 0) {
    psize(bc.lwedge);
    plot(2, 0);  // sets the axes and cell colours itself
  }
}

void imout(double offx, double offy, double width, double height) {
  wxgen.outdevice = OutDevice::printer;
  int iw, ih, ix, iy;
  prsets(offx, offy, width, height, iw, ih, ix, iy);
  if (wxgen.calcerr) return;
  if (wxgen.prviaps) wxgen.outdevice = OutDevice::postscript;
  prinloop(offx, offy, width, height);
}

void prsets(double& offx, double& offy, double& width, double& height, int& iwidth,
            int& iheight, int& ioffx, int& ioffy) {
  if (wxgen.outdevice == OutDevice::postscript) devicehooks().pslcap(height, width);
  // An aspect that is not positive cannot scale anything; it counts as square pixels.
  double aspect = wxgen.aspect > 0 ? wxgen.aspect : 1.0;
  double w = width, h = height;
  if (!wxgen.stereo) {
    if (wxgen.scalemode != 2) {
      wxgen.imgcenx = wxgen.upright ? w / aspect / 2 : h / 2;
      wxgen.imgceny = wxgen.upright ? h / 2 : w / aspect / 2;
    }
    wxgen.imgshift = 0;
    wxgen.nviews = 1;
  } else {
    if (wxgen.scalemode != 2) {
      wxgen.imgcenx = wxgen.upright ? w / aspect / 4 : h / 4;
      wxgen.imgceny = wxgen.upright ? h / 2 : w / aspect / 2;
    }
    wxgen.imgshift = (wxgen.upright ? w : h) * 0.25;
    wxgen.nviews = 2;
  }
  wxgen.orgy = h / 2;
  wxgen.orgx = w / 2;
  iwidth = nint(w);
  iheight = nint(h);
  ioffx = nint(offx);
  ioffy = nint(offy);
  // The height goes to the x centre and the width to the y centre.
  wxgen.xcen = h / 2;
  wxgen.ycen = w / 2;
}

void prinloop(double offx, double offy, double width, double height) {
  bool stereo = wxgen.stereo != 0;
  for (wxgen.viewno = 1; wxgen.viewno <= wxgen.nviews; ++wxgen.viewno) {
    if (!stereo) {
      if (shadedmode() && bc.shadinit == 0) inishd();
    } else {
      bc.drawpass = wxgen.viewno - 1;
      // The origin is not moved back; the next prsets sets it again.
      double shift = wxgen.viewno == 1 ? -wxgen.imgshift : 2 * wxgen.imgshift;
      (wxgen.upright ? wxgen.orgx : wxgen.orgy) += shift;
      stereoturn(wxgen.viewno == 1 ? wxgen.stangle : -2 * wxgen.stangle);
      if (shadedmode()) inishd();
    }
    maxscale(wxgen.imgcenx, wxgen.imgceny, wxgen.prscale);
    wxgen.scrscale = wxgen.prscale;
    bool skip = false;
    if (bc.resort == 1 && bc.crysatoms != 2) {
      sortht(bc.nsort);
      if (wxgen.calcerr)
        skip = true;
      else
        bc.resort = 0;
    }
    if (!skip) {
      plmast();
      labelsafter();
    }
    if (!stereo) break;
  }
  if (stereo) {
    stereoturn(wxgen.stangle);
    // In the shaded 2-D mode the flag stays as the last image's shading set-up left it.
    if (bc.dispmode != ModelMode::standard || wxgen.drawmode > DrawMode::pair2d) bc.shadinit = 0;
  } else {
    marksandgrid();
  }
}

void savescale(int restore) {
  double* values[7] = {&wxgen.xcen,     &wxgen.ycen,   &wxgen.disph,      &wxgen.dispv,
                       &wxgen.scrscale, &wxgen.devdpi, &wxgen.fixscrscale};
  if (restore == 0) {
    for (int i = 0; i < 7; ++i) saved[i] = *values[i];
    return;
  }
  for (int i = 0; i < 7; ++i) *values[i] = saved[i];
  wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;
}

