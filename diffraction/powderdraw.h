// The powder pattern drawing: 2-theta axis with ticks, bars or a summed line profile, hkl
// labels and three header lines, onto a device (DrawTarget) or as PostScript lines. A screen
// drawing leaves its plot geometry in dffrct for the window's read-out; any other output
// leaves dffrct as it was.
#pragma once

#include <vector>

class DrawTarget;

// The working quantities of one drawing, device units unless stated.
struct PowderLayout {
  int s;         // font size used
  double ps;     // PostScript lettering size
  int L, S, E, G, T, B, X0, Ytop, Y0;
  int yoff;      // added to every vertical position
  double delta;  // profile step, degrees
};
PowderLayout powderlayout(bool postscript, int width, int height, double dpi, int yoff);

// The width in dots at `dpi` that shows the header of the current pattern whole, with the
// margins, in the lettering the pattern is drawn in.
int powderwidth(DrawTarget& dc, double dpi);
// On a device: 0 when there is no structure (nothing drawn), else 1. print selects the
// printer's colours (wxgen.prcolor).
int wxdmspec(DrawTarget& dc, int width, int height, int print, double dpi, int yoff);
// The same picture as PostScript lines through psopt (portrait or landscape by
// wxgen.psportrait).
int dmspec(int width, int height, int mode, double dpi, int yoff);
// The profile of the pattern's curve on npts + 1 points from tthmin, delta apart, summed by
// bins of lines (as for a list of millions) or line by line.
std::vector<double> powderprofile(int npts, double tthmin, double delta, bool binned);
