// Routines outside the calculation that it calls on its way: the Cartesian symmetry file and
// the thermal ellipsoids. Each entry names its routine and says what it does here.
#pragma once
#include <cstdio>

// ---- Cartesian symmetry file: readcart
#include "symmetry/cartsym.h"

// ---- thermal ellipsoids
// Built with the renderer's ellipsoid drawing (render2d/thermalaxes.cpp), which the calculation
// cannot include. ortprep: principal axes of every input atom's thermal ellipsoid.
void ortprep();
// Principal axes of the ellipsoid of generated atom `genatom` (from 1) in `frame` into
// bc.ellaxes and bc.elleigval.
void paxes(int genatom, int frame);
