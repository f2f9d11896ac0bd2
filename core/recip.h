// The reciprocal cell of the current cell, for the diffraction patterns and the equivalent
// isotropic temperature factors.
#pragma once

// bc.metric (G), bc.ortident (unit matrix), bc.rmetric (G inverse), dffrct.recipabc
// (a*, b*, c*) and dffrct.recipcos (cos alpha*, cos beta*, cos gamma*) from bc.cellabc and
// bc.cellang.
void recip();

// What recip made of the cell: a reciprocal lattice to work with; none, the cell being too
// small or too flat for the arithmetic (an edge of 1e-300 Angstrom, an angle of 180 degrees);
// or none, the cell being too large for it (its metric overflows: an edge of 1e160 Angstrom).
enum class RecipFit { usable, smallorflat, large };
[[nodiscard]] RecipFit recipfit();
