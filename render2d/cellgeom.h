// Geometry of the unit cell and the crystal axes in the view frame: the end points of cell
// edges, cell corners and axes. Used by the drawing of edges, cell and axes, the scale
// fitting, the pen plotter and the scene files. (Which side an edge faces: core/view.h.)
//
// The cell vectors are the rows of bc.xtocart, or of fragment 1's mat1 when the generated
// atoms are the input atoms (bc.bndoption 6).
#pragma once

// Ends of unit-cell edge `edge` (1..12) of the cell of lattice index `lat` (1 the
// conventional cell, 2..7 the primitive cell of that centring): in cell fractions into
// wxgen.wvec and bc.tvec1, in view coordinates into bc.tvec2 and bc.tvec3.
void celedg(int edge, int lat);

// Corner `corner` (0..7) of that cell in view coordinates into bc.tvec1 (fractions into
// wxgen.wvec); with `cavity` set, the corner of the cavity grid box instead.
void celcor(int corner, int lat, int cavity);

// Ends of the drawn crystal axis `axis` (0 a, 1 b, 2 c): plus end into bc.tvec1, minus end
// into wxgen.wvec, bc.axscale cell edges from the axes origin on either side.
void axend(int axis);

// The cell vectors as rows: bc.xtocart, or fragment 1's mat1 under boundary option 6 (for the
// axes only when bc.axesgenmode is set).
const double (*cellvectors(bool axes))[3];

// The lattice index of the drawn cell: 1, or the centring of the primitive cell when
// bc.primdisp is set.
int celllattice();
