// Remove Crystal Symmetry: the contents of the unit cell become the input atoms of the same
// crystal in P1, the cell kept (as triclinic), anisotropic temperature factors replaced by the
// equivalent isotropic B.
#pragma once

// a*^2, b*^2, c*^2, a*b*, a*c*, b*c* of the present cell, in the order of the coefficients
// 11, 22, 33, 12, 13, 23; nosym fills it before beq reads it.
extern double b2u[6];

// Fills b2u from dffrct.recipabc (recip must have run for the present cell).
void fillb2u();

// The equivalent isotropic B (Angstrom^2) of input atom `atom` (from 0) from its temperature
// factors: B itself, 8 pi^2 U, or the mean of the diagonal terms and of each cross term
// divided by its reciprocal-angle cosine where that is not too small. b2u and
// dffrct.recipcos must describe the present cell.
double beq(int atom);

// The command with its two message boxes; refused in Input=generated mode. Nothing changes
// unless it runs to its end.
void nosym();
