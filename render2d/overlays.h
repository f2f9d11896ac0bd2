// The overlays the drawing drivers add after the structure: the scale grid fixed to the
// frame, the title block at the lower left of the picture, and square marks about chosen
// atoms.
#pragma once
#include <string>

// The scale grid: lines every bc.gridstep Angstrom across the drawing area about its centre,
// with crosses at the centre and where the structure's view origin lies. An interval of 0 or
// less, or one too fine to draw, gives the two centre lines only.
void plgrid();
// The title block on the current device context, `dpi` device units per inch, its lower
// edge at `height`: the title (and the modes file's title and mode while one is open), or
// the temperature while the thermal motion runs.
void plottitle(double dpi, double height);
// The title line of the selected vibration mode; empty without its record.
std::string modelegend();
// Squares of bc.marksize inches about the atoms bc.marktype chooses.
void atomark();
