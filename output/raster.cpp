// Raster pictures: the file types, the bitmap size and the drawing of one picture.
#include "output/raster.h"

#include "core/matrix.h"
#include "core/records.h"
#include "output/psout.h"
#include "render2d/depthsort.h"
#include "render2d/driver.h"
#include "render2d/drawtarget.h"
#include "render2d/overlays.h"
#include "render2d/scalefit.h"
#include "render2d/shading.h"

namespace {

// By wxgen.rasttype - 1; the descriptions and extensions are those of the file chooser.
const RasterType rastertypes[] = {
    {"Windows bitmap file", "bmp", RasterKind::bmp},
    {"PC Paintbrush file", "pcx", RasterKind::pcx},
    {"TIFF File", "tif", RasterKind::tif},
    {"PNG File", "png", RasterKind::png},
};

bool shaded2d() {
  return bc.dispmode == ModelMode::standard && wxgen.drawmode <= DrawMode::pair2d;
}

// A frame side in dots that makes a bitmap side: its nint within 1..maxrasterpixels.
bool bitmapside(double dots, int& pixels) {
  if (!(dots >= 0.5 && dots < maxrasterpixels + 0.5)) return false;
  pixels = nint(dots);
  return true;
}

}  // namespace

const RasterType& rastertype(int rasttype) {
  if (rasttype < 1 || rasttype > 4) return rastertypes[3];
  return rastertypes[rasttype - 1];
}

bool rasterbitmapsize(double across, double down, int& width, int& height) {
  int w = 0, h = 0;
  if (!bitmapside(across, w) || !bitmapside(down, h)) return false;
  width = w;
  height = h;
  return true;
}

void rasterorigin(double across, double down) {
  wxgen.orgx = across / 2;
  wxgen.orgy = down / 2;
  wxgen.aspect = 1.0;
  titlerecenter();
}

void titlerecenter() {
  // No layout exists for the switch; with it off, as always, the picture stays centred.
  if (!wxgen.titlecentre || !wxgen.titlelet.show) return;
}

unsigned presegloop(int source, bool& stereo, double across) {
  if (source == 1 || source == 2) return bc.whitecref;
  stereo = wxgen.stereo != 0;
  if (!stereo) {
    if (bc.crysatoms != 2) {
      if (bc.resort == 1) sortht(bc.nsort);
      bc.resort = 0;
    }
    wxgen.imgcenx = wxgen.orgx;
    wxgen.imgceny = wxgen.orgy;
    wxgen.imgshift = 0;
    wxgen.nviews = 1;
  } else {
    // Each view of the pair gets half the width; drawforraster sorts after each turn.
    wxgen.imgcenx = wxgen.orgx / 2;
    wxgen.imgceny = wxgen.orgy;
    wxgen.imgshift = across * 0.25;
    wxgen.nviews = 2;
  }
  wxgen.orgx0 = wxgen.orgx;
  wxgen.orgy0 = wxgen.orgy;
  maxscale(wxgen.imgcenx, wxgen.imgceny, wxgen.prscale);
  return wxgen.rastbits == 1 ? bc.whitecref : wxgen.backcolor;
}

void rasterdevice() {
  wxgen.outdevice = OutDevice::printer;
  wxgen.devkind = DevKind::raster;
  wxgen.orgx0 = wxgen.orgx;
}

void drawforraster(unsigned background, int source, int width, int height, bool stereo, double down, double across) {
  DrawTarget* dc = wxgen.curdc;
  if (!dc) return;
  dc->clear(source == 0 && !wxgen.bwout ? background : bc.whitecref);
  if (source == 1) {
    (void)patterndrawings().wxdmspec(*dc, width, height, 0, wxgen.devdpi, 0);
    return;
  }
  if (source == 2) {
    (void)patterndrawings().wxprspec(*dc, width, height, 0, wxgen.devdpi, 0);
    return;
  }
  if (source != 0) return;
  // A cancelled chooser of an earlier output leaves the flag that stops the drawing.
  wxgen.calcerr = 0;
  const int views = stereo ? 2 : 1;
  for (int view = 1; view <= views; ++view) {
    wxgen.viewno = view;
    bc.drawpass = view - 1;
    if (!stereo) {
      if (shaded2d() && bc.shadinit == 0) inishd();
    } else {
      wxgen.orgx = view == 1 ? wxgen.orgx0 - wxgen.imgshift : wxgen.orgx0 + wxgen.imgshift;
      stereoturn(view == 1 ? wxgen.stangle : -2 * wxgen.stangle);
      if (shaded2d()) inishd();
    }
    if (bc.resort == 1 && bc.crysatoms != 2) {
      sortht(bc.nsort);
      bc.resort = 0;
    }
    plmast();
    labelsafter();
  }
  if (stereo) {
    // +a, -2a, +a: the orientation after the picture is the one before it.
    stereoturn(wxgen.stangle);
    bc.shadinit = 0;
    wxgen.orgx = wxgen.orgx0;
  } else {
    marksandgrid();
  }
  if (wxgen.titlelet.show) plottitle(wxgen.scaledpi, down);
}
