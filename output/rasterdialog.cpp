// The arithmetic of the raster output dialog.
#include "output/rasterdialog.h"

#include <cstdio>
#include <cstring>

#include "core/matrix.h"
#include "core/records.h"

namespace {

// Keeps the frame of the raster dialog consistent between dots, inches and centimetres, and moves
// the settings between its fields and wxgen. Inches become shown values through showframe, and
// shown values become dots through shownframedots, with the resolution linking the two. The fields
// are filled first, converted at a change of unit and stored by rasterok; beginrasterrun then
// works from the stored resolution and pixel size, and endrasterrun needs the record it returned.
const int pixelbits[4] = {1, 8, 16, 24};

// The frame as the dialog shows it, into its fields.
void show(RasterFields& f, int units, double acrossin, double downin, double dpi) {
  const ShownFrame shown = showframe(units, acrossin, downin, dpi);
  f.across = shown.across;
  f.down = shown.down;
  f.perunit = shown.perunit;
}

void todots(const RasterFields& f, int shown, double& acrossdots, double& downdots, double& dpi) {
  shownframedots({f.across, f.down, f.perunit}, shown, acrossdots, downdots, dpi);
}

}  // namespace

ShownFrame showframe(int units, double acrossinches, double downinches, double dpi) {
  switch (units) {
    case FrameUnits::dots: return {acrossinches * dpi, downinches * dpi, 1};
    case FrameUnits::cm: return {acrossinches * wxgen.cmfac, downinches * wxgen.cmfac, dpi / wxgen.cmfac};
    default: return {acrossinches, downinches, dpi};
  }
}

// dpi is written only for inches and centimetres; for dots the caller must have set it beforehand.
void shownframedots(const ShownFrame& frame, int shown, double& acrossdots, double& downdots, double& dpi) {
  switch (shown) {
    case FrameUnits::dots:
      acrossdots = frame.across;
      downdots = frame.down;
      return;
    case FrameUnits::cm: dpi = frame.perunit * wxgen.cmfac; break;
    default: dpi = frame.perunit; break;
  }
  acrossdots = frame.across * frame.perunit;
  downdots = frame.down * frame.perunit;
}

RasterFields rasterfields() {
  RasterFields f;
  f.filetype = wxgen.rasttype >= 1 && wxgen.rasttype <= 4 ? wxgen.rasttype - 1 : 3;
  switch (wxgen.rastbits) {
    case 1: f.pixelsize = 0; break;
    case 8: f.pixelsize = 1; break;
    case 16: f.pixelsize = 2; break;
    default: f.pixelsize = 3; break;
  }
  f.pattern = wxgen.stipbase != 0 ? 1 : 0;
  f.compress = wxgen.rastpack != 0;
  f.shownunits = wxgen.frameunits >= FrameUnits::dots && wxgen.frameunits <= FrameUnits::cm ? wxgen.frameunits
                                                                                            : FrameUnits::inches;
  f.units = f.shownunits - 1;
  f.resolution = wxgen.rastdpi;
  f.acrossinches = wxgen.rastsizex;
  f.downinches = wxgen.rastsizey;
  show(f, f.shownunits, wxgen.rastsizex, wxgen.rastsizey, wxgen.rastdpi);
  return f;
}

// With cmfac 2.54, 5 inches at 300 per unit turned into centimetres pass through 1500 dots and
// come out as 12.7 at about 118.11 per unit.
void rasterconvert(RasterFields& f) {
  double dpi = f.resolution;
  todots(f, f.shownunits, f.acrossdots, f.downdots, dpi);
  // Fields shown in dots carry no resolution, so the earlier one stays and serves the divisions
  // below.
  if (f.shownunits != FrameUnits::dots) {
    f.resolution = dpi;
    wxgen.rastdpi = dpi;
  }
  f.acrossinches = f.acrossdots / wxgen.rastdpi;
  f.downinches = f.downdots / wxgen.rastdpi;
  const int to = f.units >= 0 && f.units <= 2 ? f.units + 1 : FrameUnits::inches;
  show(f, to, f.acrossinches, f.downinches, f.resolution);
  f.shownunits = to;
}

// The sides are read in f.units, not f.shownunits, so rasterconvert must have run since the last
// change of unit.
RasterFrameDots rasterok(const RasterFields& f) {
  wxgen.rastpack = f.compress ? 1 : 0;
  wxgen.rasttype = f.filetype >= 0 && f.filetype <= 3 ? f.filetype + 1 : 4;
  wxgen.rastbits = pixelbits[f.pixelsize >= 0 && f.pixelsize <= 3 ? f.pixelsize : 3];
  const int units = f.units >= 0 && f.units <= 2 ? f.units + 1 : FrameUnits::inches;
  wxgen.frameunits = units;
  wxgen.stipbase = f.pattern ? 32 : 0;
  RasterFrameDots frame{0, 0};
  double dpi = wxgen.rastdpi;
  todots(f, units, frame.across, frame.down, dpi);
  wxgen.rastdpi = dpi;
  wxgen.rastsizex = frame.across / wxgen.rastdpi;
  wxgen.rastsizey = frame.down / wxgen.rastdpi;
  return frame;
}

RasterScreen beginrasterrun() {
  wxgen.upright = 1;
  wxgen.devdash = wxgen.rastdpi * wxgen.dashlen;
  // Copied before the next line overwrites both values, or endrasterrun could not bring the
  // screen's back.
  const RasterScreen screen{wxgen.devdpi, wxgen.scaledpi};
  wxgen.devdpi = wxgen.scaledpi = wxgen.rastdpi;
  wxgen.scrdash = wxgen.devdpi * wxgen.dashlen;
  wxgen.bwout = wxgen.rastbits == 1 ? 1 : 0;
  wxgen.printing = 1;
  return screen;
}

void endrasterrun(const RasterScreen& screen) {
  wxgen.printing = 0;
  wxgen.devdpi = screen.devdpi;
  wxgen.scaledpi = screen.scaledpi;
}

std::string screenresolutiontext() {
  const int unit = wxgen.unitcm == 1 ? 1 : 0;
  const double factor = wxgen.unitfac > 0 ? wxgen.unitfac : 1;
  // One byte longer than the stored name and zero-filled, so the text ends even when the name
  // fills its field.
  char name[sizeof wxgen.unitname[0] + 1] = {};
  std::memcpy(name, wxgen.unitname[unit], sizeof wxgen.unitname[0]);
  char text[96];
  std::snprintf(text, sizeof text, "Current screen resolution (dots per %s): %d", name, nint(wxgen.devdpi / factor));
  return text;
}
