// The reciprocal cell of the current cell, for the diffraction patterns and the equivalent
// isotropic temperature factors.
#pragma once

// bc.metric (G), bc.ortident (unit matrix), bc.rmetric (G inverse), dffrct.recipabc
// (a*, b*, c*) and dffrct.recipcos (cos alpha*, cos beta*, cos gamma*) from bc.cellabc and
// bc.cellang.
void recip();
