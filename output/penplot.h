// The pen-plot run: the current 2-D view, one image or a stereo pair, as a file of plotter
// commands, with hidden lines removed and pens changed between the parts of the drawing.
#pragma once

// The run; all four in plotter units: `xoff` is the frame's distance from the page's x origin,
// `yoff` its distance from the page top (2 x wxgen.ppmaxy) with wxgen.upright 0 (portrait) or
// from y = 0 with 1 (landscape), `ylen` and `xlen` its extents along the plotter's y and x
// axes. Asks for the file first (nothing happens when that is cancelled). The file is
// replaced only by a complete plot: after a failed write the file that was there stays.
void ppout(double xoff, double yoff, double ylen, double xlen);
