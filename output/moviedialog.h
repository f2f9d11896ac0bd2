// What the movie dialog computes: its fields from the stored movie settings, the frame shown
// again in another unit, the resolution its fields give (refused below 1 dot per inch), the
// settings OK stores with the frame in dots, and the device state of the movie run.
#pragma once
#include <string>

#include "output/psdialog.h"  // FrameUnits

struct MovieFields {
  int kind = 0;                          // 0 rotation, 1 vibration, 2 thermal motion
  int axis = 2;                          // "Axis": 0 x, 1 y, 2 z
  int pixelsize = 3;                     // "Pixel size": 0..3 for 1, 8, 16, 32 bits
  int units = 1;                         // "Units for frame": 0 dots, 1 inches, 2 centimetres
  int shownunits = FrameUnits::inches;   // the unit the fields are shown in
  double across = 0, down = 0;           // the frame as shown
  double perunit = 1;                    // "Nominal dots per unit:" as shown (1 in dots)
  double resolution = 72;                // dots per inch of the conversions
  double acrossdots = 0, downdots = 0;   // work values of a conversion
  double acrossinches = 0, downinches = 0;
  double increment = 0;  // rotation: degrees per frame; otherwise seconds per cycle
  double maxrotation = 0;
  int fps = 15;
  bool addsound = false;
  std::string soundfile;
};

// The title of the dialog of `kind` as it opens, and as it is set again after Browse.
const char* movietitle(int kind);
const char* moviebrowsetitle(int kind);

// The fields at the dialog's start. A frame unit outside 1..3 shows as inches.
MovieFields moviefields(int kind);

// The whole dots per inch that fields shown in `shown` give (in dots, wxgen.moviedpi), or ""
// and `dpi` set; otherwise the range message of the dots-per-unit field: its value against
// 1 dot per inch in the shown unit (the resolution must leave a frame size).
std::string movieresolution(const MovieFields& f, int shown, int& dpi);

// What OK refuses: the range message of the resolution in the selected unit, or "".
std::string moviecheck(const MovieFields& f);

// A selection in "Units for frame" (f.units the new choice): the shown frame turned into the
// new unit; the resolution typed so far goes into wxgen.moviedpi at once (unless the fields
// were shown in dots). A resolution below 1 dot per inch turns nothing: its message is given
// back and the fields stay in their unit.
std::string movieconvert(MovieFields& f);

struct MovieFrameDots {
  double across, down;
};
// OK (the resolution checked): the settings stored in wxgen and the frame in dots.
MovieFrameDots movieok(const MovieFields& f);

// The screen's resolution and scale resolution, kept for the end of the run.
struct MovieScreen {
  double devdpi, scaledpi;
};
// The device of a movie run of `kind` at wxgen.moviedpi: upright, dashes, resolutions, pixel
// size and black and white for the 1-bit size, painting held, in motion for the thermal kind.
MovieScreen beginmovierun(int kind);
void endmovierun(int kind, const MovieScreen& screen);
