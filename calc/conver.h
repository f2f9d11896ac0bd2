// The crystal-to-Cartesian matrix of the cell and its inverse.
#pragma once

// bc.xtocart (rows: Cartesian a, b, c; c along z, b in the y-z plane) and bc.carttox from
// bc.cellabc and bc.cellang; with rhombohedral axes the cell is turned so that its threefold
// axis stands along z (the turned matrix also stays in wxgen.rotinc). Returns 1; a degenerate
// cell (an edge of zero length, an angle of 0 or 180 degrees, or angles that span no volume)
// gets identity matrices and 0.
int conver();
