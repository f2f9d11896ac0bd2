// Whole molecules: the boundaries that keep molecules whole instead of cutting the structure
// at a face. Molecules grow from the unit-cell atoms (Cartesian uc) by following bonds and
// polyhedron contacts across lattice translations; then they are repeated over a block of
// cells, or placed wherever their centres lie inside the boundary forms or the sphere.
#pragma once

// Builds the molecules of the unit cell as generated atoms (and, with makebonds, their bonds),
// repeated over bc.molcells; bc.nmolec := their number. 0 when the search was abandoned
// (a molecule with more atoms than the unit cell, arrays that cannot grow): what was built
// stays.
int molbound(bool makebonds);

// Copies of the unit cell's molecules whose centres lie inside the boundary forms (form set
// 2; forms or slice) or inside the sphere bc.sphradius around bc.sphxyz; they replace the
// generated atoms and bonds. Both set bc.molcells to (1, 1, 1) and bc.molwhich to 1.
void limvecmol();
void spheremol();
