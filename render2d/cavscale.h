// Scale fitting of the cavity drawing: the box of the block of cells drawn (and the unit
// cell and axes where they count), the scale that fits it into the drawing area by the scale
// mode, the automatic centring and the correction of a viewer distance that is too short.
// The counterpart of maxscale for the cavity mode.
#pragma once

// Fits the block of cav.ncells cells from cav.offset into a drawing area of the given half
// width and half height (device units) and writes the device units per Angstrom into
// `scale` in scale modes 0 and 1 (only when there is something to fit); the fixed mode sets
// wxgen.scrscale, prscale and penscale instead.
void scalecav(double width, double height, double& scale);

// Extent of the projected cavity drawing: wxgen.hmax, hmin, vmax, vmin and dmax, with the
// automatic centring displacements.
void cavxymax();
