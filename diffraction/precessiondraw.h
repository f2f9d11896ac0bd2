// The marks of the precession photograph: onto a device (DrawTarget) or as PostScript lines,
// and the two drawers of the output commands. A drawing for the screen leaves the picking
// geometry in dffrct; any other output leaves dffrct as it was.
#pragma once
#include "diffraction/precession.h"

class DrawTarget;

// The width in dots at `dpi` that shows the header of the current settings whole, with the
// margins, in the lettering the picture is drawn in.
int photographwidth(DrawTarget& dc, double dpi);
// The picture onto a device: the font, pens and brushes made here. print selects the
// printer's grid (dotted black while wxgen.prcolor is 0).
void drawphotograph(DrawTarget& dc, const PrecessionPicture& picture, int print, double dpi, int yoff);
// The picture as PostScript lines; in landscape (wxgen.psportrait 0) the picture was laid
// out for the exchanged frame and a layout point (X, Y) is written at (width - Y, X).
void psphotograph(const PrecessionPicture& picture, int width, double dpi, int yoff);

// The drawers: 0 when nothing is drawn (no structure, the scattering factors unreadable),
// else 1.
int wxprspec(DrawTarget& dc, int width, int height, int print, double dpi, int yoff);
int prspec(int width, int height, int mode, double dpi, int yoff);
