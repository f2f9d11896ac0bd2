// Routines outside the calculation that it calls on its way: the Cartesian symmetry file and
// the thermal ellipsoids. Each entry names its routine and says what it does here.
#pragma once
#include <cstdio>

// ---- Cartesian symmetry file: readcart
#include "symmetry/cartsym.h"

// ---- thermal ellipsoids
// Principal axes of the thermal ellipsoids. Does nothing here.
void ortprep();
// Principal axes of the ellipsoid of generated atom `genatom` (from 1) in `frame` into
// bc.ellaxes and bc.elleigval. Leaves them as they are here.
void paxes(int genatom, int frame);
