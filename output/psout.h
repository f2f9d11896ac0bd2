// The PostScript document of a 2-D picture (the structure, the powder pattern or the
// precession photograph): header, prolog with the one-letter procedures, page transform, page
// set-up, the drawing and the trailer, to an EPS file or through a temporary file to "lpr".
#pragma once
#include <string>

class DrawTarget;

// Writes the whole document of `source` (0 structure, 1 powder, 2 precession) for the frame
// at (x0, y0), w x h dots (x0 across, from the left margin in portrait, from the right one in
// landscape; y0 down from the top margin). Failures are reported to the user.
void psout(double x0, double y0, double w, double h, int source);

// The prolog lines (dictionary "ordict" and the font of the atom labels).
void ordict();
// The PostScript font names of the lettering records in use, into their psfont fields.
void psfont();
// "/<font> findfont <size> scalefont setfont" of the atom labels.
void psdictfonts();
// Page set-up of the frame h dots down and w across: caps and joins, the clip, the title
// band (shortening h in portrait, w in landscape) and the background.
void pslcap(double& h, double& w);
// Depth of the title band for a title font of s dots.
double getdeltyp(double s);
// The title (and the two lines of the vibration mode) after the structure drawing.
void pstitle();
// The drawing of `source` into the frame.
void drawforpostsc(int source, double x0, double y0, double w, double h);

// A font name PostScript takes as one name: letters, digits and ".-_" kept, every other byte
// "-"; "Helvetica" for an empty name.
std::string psfontname(const std::string& name);
// A text for a header comment: control characters as blanks.
std::string pscommenttext(const std::string& text);

// The pattern drawings of the powder and precession windows in w x h dots (mode 1 for
// PostScript at `dpi`), and the same onto a device (raster files: print 0, yoff 0); the
// program installs the diffraction's (installprogram), and until then each reports its call
// ("dmspec(2400,3000,1,300,0)", "wxdmspec(288,288,0,96,0)").
struct PatternDrawings {
  void (*dmspec)(int w, int h, int mode, double dpi, int flag) = nullptr;
  void (*prspec)(int w, int h, int mode, double dpi, int flag) = nullptr;
  int (*wxdmspec)(DrawTarget& dc, int width, int height, int print, double dpi, int yoff) = nullptr;
  int (*wxprspec)(DrawTarget& dc, int width, int height, int print, double dpi, int yoff) = nullptr;
};
void installpatterndrawings(const PatternDrawings& drawings);
// The drawings in use, every entry set.
const PatternDrawings& patterndrawings();
