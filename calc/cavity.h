// The cavity grid: a grid laid over one unit cell (shifted by cav.offset) that holds at every
// point the distance to the surface of the nearest atom (centre distance minus radius), over
// the unit-cell atoms and their images in the neighbouring cells. A probe of radius r at a
// point touches no atom when the value is at least r; the surface drawn is the level surface
// at cav.radius. Also the crossing of that level along one grid edge, for the surfaces.
#pragma once
#include <cstddef>

#include "core/geom.h"
#include "core/settingrecords.h"

// Points above this are refused: the block would take gigabytes.
constexpr long long MAXCAVPOINTS = 134217728;

// Sizes the grid from cav.spacing (raised to 0.1 when smaller or not a number) and the cell,
// and allocates it (bc.cavgridcap doubles). A grid that is too large or cannot be had is
// reported, and cav.grid stays null.
void setgrid();

// Evaluates every grid point with a progress report per plane of constant i; returns 1 when
// all planes were evaluated, 0 when the user cancelled ("Cavities calculation aborted"),
// the symmetry could not be had or there is no grid. Planes not evaluated hold 1000.0.
int evalgrid();

// The symmetry matrices as the calculation has them: read from the Cartesian symmetry file,
// rebuilt from the operator texts, or kept. False after the reader's message.
bool cavitysymmetry();

// setgrid, then evalgrid; the result of evalgrid. Callers clear cav.regrid afterwards
// whatever the result.
int docavity();

// Frees the grid; cav.grid := null.
void killgrid();

// Index of grid point (i, j, k) in the block: k fastest.
inline std::size_t cavindex(int i, int j, int k) {
  return (static_cast<std::size_t>(i) * cav.npts[1] + j) * cav.npts[2] + k;
}

// Fractional position of grid point (i, j, k), not reduced into the cell.
void cavposition(int i, int j, int k, double p[3]);
// Its Cartesian position without the offset (bc.xtocart), where the surface is built.
Vec3 cavcartesian(int i, int j, int k);

// The grid edge from (i1, j1, k1) to (i2, j2, k2): where the level cav.radius crosses it,
// appends the crossing to cav.vert (Cartesian, without the offset) and the edge's direction
// towards the smaller value to cav.vnorm, unless a vertex within 0.002 is there already.
// Edges that leave the grid give nothing. `edge` (1..12) only names the cube edge.
void interp(int i1, int j1, int k1, int i2, int j2, int k2, int edge);

// |a| when b >= 0 or b is not a number, -|a| when b < 0.
double sign(double a, double b);
