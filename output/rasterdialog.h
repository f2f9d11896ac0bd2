// What the raster output dialog computes: its fields from the stored settings, the frame
// shown again in another unit, the settings OK stores with the frame in dots, the device
// state of the raster run, and its line of the screen resolution.
#pragma once
#include <string>

#include "output/psdialog.h"  // FrameUnits

struct RasterFields {
  int filetype = 3;                      // "File type": wxgen.rasttype - 1
  int pixelsize = 3;                     // "Pixel size": 0..3 for 1, 8, 16, 24 bits
  double across = 0, down = 0;           // the frame as shown
  double perunit = 1;                    // "Nominal dots per unit:" as shown (1 in dots)
  int units = 1;                         // "Units for frame": 0 dots, 1 inches, 2 centimetres
  int pattern = 1;                       // "Patterns (b/w only)": 0 fine, 1 coarse
  bool compress = true;
  int shownunits = FrameUnits::inches;   // the unit the fields are shown in
  double resolution = 96;                // dots per inch of the conversion
  double acrossdots = 0, downdots = 0;   // work values of a conversion
  double acrossinches = 0, downinches = 0;
};

// The frame of the raster and movie dialogs as shown in `units` (FrameUnits), from a frame in
// inches at `dpi`: in dots the sides in dots and 1 dot per unit, in inches the sides and the
// resolution, in centimetres both converted.
struct ShownFrame {
  double across, down, perunit;
};
ShownFrame showframe(int units, double acrossinches, double downinches, double dpi);
// The frame in dots of a frame shown in `shown` and the resolution it gives: in dots the sides
// as they stand and `dpi` unchanged; in inches or centimetres the dots-per-unit field gives
// both (dpi the field, or the field x 2.54).
void shownframedots(const ShownFrame& shownframe, int shown, double& acrossdots, double& downdots, double& dpi);

// The fields at the dialog's start. A stored file type outside 1..4 shows as PNG (the type
// the writer uses for it), a frame unit outside 1..3 as inches.
RasterFields rasterfields();
// A selection in "Units for frame" (f.units the new choice): the shown frame turned into the
// new unit. The resolution typed so far goes into wxgen.rastdpi at once (unless the fields
// were shown in dots).
void rasterconvert(RasterFields& f);

struct RasterFrameDots {
  double across, down;
};
// OK: the settings stored in wxgen and the frame in dots (by the unit choice; in dots the
// dots-per-unit field is not read).
RasterFrameDots rasterok(const RasterFields& f);

// The screen's resolution and scale resolution, kept for the end of the run.
struct RasterScreen {
  double devdpi, scaledpi;
};
// The device of a raster run at wxgen.rastdpi: upright, dashes, resolutions, black and white
// for the 1-bit size, painting held.
RasterScreen beginrasterrun();
void endrasterrun(const RasterScreen& screen);

// "Current screen resolution (dots per in.): 72", in the display unit of the preferences.
std::string screenresolutiontext();
