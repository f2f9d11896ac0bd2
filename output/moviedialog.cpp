// The arithmetic of the movie dialog.
#include "output/moviedialog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/fieldtext.h"
#include "core/records.h"
#include "output/moviestep.h"
#include "output/rasterdialog.h"

namespace {

// By "Pixel size": the 32-bit entry draws 24-bit pictures.
const int pixelbits[4] = {1, 8, 16, 24};

// By kind: as the dialog opens, and as Browse sets it again.
const char* const titles[3] = {"Rotation Movie File (Flash)", "Vibration Movie File (Flash)",
                               "Thermal Motion Flash File (Flash)"};
const char* const browsetitles[3] = {"Rotation Movie File (Flash)", "Vibration Movie File (Flash)",
                                     "Thermal Motion Movie File (Flash)"};

// An unknown kind takes the titles of kind 0, so the index stays within the arrays.
int kindindex(int kind) { return kind >= 0 && kind <= 2 ? kind : 0; }

// List positions start at 0 and units at 1; a selection outside the list, such as -1, means
// inches.
int unitof(int selection) { return selection >= 0 && selection <= 2 ? selection + 1 : FrameUnits::inches; }

void show(MovieFields& f, int units, double acrossin, double downin, double dpi) {
  const ShownFrame shown = showframe(units, acrossin, downin, dpi);
  f.across = shown.across;
  f.down = shown.down;
  f.perunit = shown.perunit;
}

// Whole dots of a size, within the int range (what is no number is no dot).
int wholedots(double v) {
  // The negated test also catches NaN, which then fails v >= INT_MAX and gives 0. Too large a
  // value gives INT_MAX, too low a one 0. The cast below would be undefined for any of them.
  if (!(v > INT_MIN && v < INT_MAX)) return v >= INT_MAX ? INT_MAX : 0;
  return static_cast<int>(v);
}

}  // namespace

const char* movietitle(int kind) { return titles[kindindex(kind)]; }

const char* moviebrowsetitle(int kind) { return browsetitles[kindindex(kind)]; }

MovieFields moviefields(int kind) {
  MovieFields f;
  f.kind = kind;
  f.soundfile.assign(wxgen.soundfile, strnlen(wxgen.soundfile, sizeof wxgen.soundfile));
  f.addsound = wxgen.addsound != 0;
  f.shownunits = wxgen.frameunits >= FrameUnits::dots && wxgen.frameunits <= FrameUnits::cm ? wxgen.frameunits
                                                                                            : FrameUnits::inches;
  f.units = f.shownunits - 1;
  f.resolution = wxgen.moviedpi;
  // The size in inches is kept beside the shown values.
  f.acrossinches = wxgen.moviesizex;
  f.downinches = wxgen.moviesizey;
  show(f, f.shownunits, wxgen.moviesizex, wxgen.moviesizey, wxgen.moviedpi);
  f.axis = wxgen.movieaxis;
  f.pixelsize = wxgen.moviedepth;
  f.maxrotation = wxgen.moviemax;
  f.fps = wxgen.moviefps;
  // One field serves two settings: the step for a rotation, the cycle for the other kinds. movieok
  // splits them the same way.
  f.increment = kind == MovieKind::rotation ? wxgen.moviestep : wxgen.moviecycle;
  return f;
}

// Returns an empty string and sets dpi on success, or the message with dpi untouched. In dots,
// perunit is not consulted and the stored resolution counts.
std::string movieresolution(const MovieFields& f, int shown, int& dpi) {
  if (shown == FrameUnits::dots) {
    if (wxgen.moviedpi < 1) return intRangeMessage(wxgen.moviedpi, 1, INT_MAX);
    dpi = wxgen.moviedpi;
    return "";
  }
  const double factor = shown == FrameUnits::cm ? wxgen.cmfac : 1.0;
  // With cmfac 2.54, 100 dots per centimetre become 254 per inch.
  const double perinch = f.perunit * factor;
  // The negation refuses NaN as well. The limit in the message is turned back into the shown unit:
  // 1 / 2.54, about 0.39 per centimetre.
  if (!(perinch >= 1))
    return "Value of " + formatG(f.perunit) + " is lower than limit of " + formatG(1.0 / factor);
  if (!(perinch < 2147483648.0))
    return "Value of " + formatG(f.perunit) + " is higher than limit of " + formatG(INT_MAX / factor);
  // The fraction is cut off, so 254.9 gives 254; the two tests above keep the cast within the int
  // range.
  dpi = static_cast<int>(perinch);
  return "";
}

std::string moviecheck(const MovieFields& f) {
  int dpi = 0;
  // Tests against the unit selected, where movieconvert tests against the unit the values are
  // still shown in.
  return movieresolution(f, unitof(f.units), dpi);
}

std::string movieconvert(MovieFields& f) {
  int dpi = 0;
  std::string refused = movieresolution(f, f.shownunits, dpi);
  // Refusal comes before any change, so the fields and wxgen stay as they were.
  if (!refused.empty()) return refused;
  double resolution = f.resolution;
  shownframedots({f.across, f.down, f.perunit}, f.shownunits, f.acrossdots, f.downdots, resolution);
  if (f.shownunits != FrameUnits::dots) {
    f.resolution = resolution;
    wxgen.moviedpi = dpi;
  }
  // Cannot divide by zero: movieresolution has just passed, so moviedpi is at least 1 in either
  // branch.
  f.acrossinches = f.acrossdots / wxgen.moviedpi;
  f.downinches = f.downdots / wxgen.moviedpi;
  const int to = unitof(f.units);
  show(f, to, f.acrossinches, f.downinches, f.resolution);
  // Follows the conversion, which needs the old unit to read the values.
  f.shownunits = to;
  return "";
}

// Reads the values in the unit of f.units, not shownunits, so a change of unit must have gone
// through movieconvert first.
MovieFrameDots movieok(const MovieFields& f) {
  const int units = unitof(f.units);
  wxgen.frameunits = units;
  storeFieldText(wxgen.soundfile, f.soundfile);
  wxgen.addsound = f.addsound ? 1 : 0;
  MovieFrameDots frame{0, 0};
  int dpi = wxgen.moviedpi;
  double resolution = f.resolution;
  shownframedots({f.across, f.down, f.perunit}, units, frame.across, frame.down, resolution);
  // A refused resolution leaves the stored one. This must precede the sizes below, which are
  // divided by moviedpi.
  if (units != FrameUnits::dots && movieresolution(f, units, dpi).empty()) wxgen.moviedpi = dpi;
  if (wxgen.moviedpi >= 1) {
    wxgen.moviesizex = frame.across / wxgen.moviedpi;
    wxgen.moviesizey = frame.down / wxgen.moviedpi;
  }
  wxgen.moviedepth = std::clamp(f.pixelsize, 0, 3);
  wxgen.movieaxis = f.axis;
  wxgen.moviemax = f.maxrotation;
  wxgen.moviefps = f.fps;
  wxgen.moview = wholedots(wxgen.moviesizex * wxgen.moviedpi);
  wxgen.movieh = wholedots(wxgen.moviesizey * wxgen.moviedpi);
  if (f.kind == MovieKind::rotation)
    wxgen.moviestep = f.increment;
  else
    wxgen.moviecycle = f.increment;
  return frame;
}

// Switches wxgen to movie output and returns the screen resolutions it replaces; the caller hands
// them to endmovierun when the run is over.
MovieScreen beginmovierun(int kind) {
  wxgen.upright = 1;
  wxgen.devdash = wxgen.moviedpi * wxgen.dashlen;
  // Taken before devdpi and scaledpi are overwritten below. A second call before endmovierun would
  // save the movie's resolution instead.
  const MovieScreen screen{wxgen.devdpi, wxgen.scaledpi};
  wxgen.rastbits = pixelbits[std::clamp(wxgen.moviedepth, 0, 3)];
  wxgen.bwout = wxgen.rastbits == 1 ? 1 : 0;
  wxgen.devdpi = wxgen.scaledpi = wxgen.moviedpi;
  if (kind == MovieKind::thermal) wxgen.inmotion = 1;
  wxgen.printing = 1;
  return screen;
}

// Needs the same kind as beginmovierun: with another one, inmotion would stay set after a thermal
// run.
void endmovierun(int kind, const MovieScreen& screen) {
  wxgen.printing = 0;
  if (kind == MovieKind::thermal) wxgen.inmotion = 0;
  wxgen.devdpi = screen.devdpi;
  wxgen.scaledpi = screen.scaledpi;
}
