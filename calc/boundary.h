// Boundaries by forms, unit cell and slice: the generated atoms inside the polyhedron of the
// boundary forms, the volumes that size the generated arrays, and the appending of one
// generated atom that every boundary shares.
#pragma once
#include <vector>

#include "core/arrays.h"

struct _uc;

// Every lattice-translated image of a unit-cell atom (Cartesian uc) inside the boundary
// polyhedron (form set 2), appended to the generated atoms in the order tc, tb, ta, atom.
void limvec();

// Distances of the boundary faces (form set 2) and how far outside each face a point still
// counts as inside: the tolerance, and on the first face of a slice less than nothing, so that
// atoms on that face are left out.
void boundaryfaces(std::vector<double>& dist, std::vector<double>& allowance);

// Translation range of the boundary polyhedron (its corners in corn) along a, b, c; 0 to 0
// along an axis without translation. `cells`, when given, gets the number of cells the
// range holds before it is clamped to a million cells along an axis.
void limvecrange(int lo[3], int hi[3], double* cells = nullptr);

// Translation range of the sphere boundary (bc.sphradius) along a, b, c, 0 to 0 along an
// axis without translation; brings the centre bc.sphxyz into [0, 1) along the others and
// leaves it in Cartesian coordinates in wxgen.wvec. `cells` as for limvecrange.
void sphererange(int lo[3], int hi[3], double* cells = nullptr);

// The most generated atoms the arrays take.
inline constexpr int GENERATEDLIMIT = GROWTHLIMIT;

// Whether a walk over `cells` translations of the unit cell can make its atoms within
// GENERATEDLIMIT. When not, says "Limit reached for generated atoms: <limit>" and stops the
// calculation (wxgen.calcerr), before anything is walked or allocated.
[[nodiscard]] bool withingeneratedlimit(double cells);

// Volume of the boundary polyhedron from its faces and edges, cubic Angstrom.
double volcal();

// Volume of the unit cell, stretched along axes without translation by the largest input
// coordinate along them, cubic Angstrom.
double ucvol();

// Allocates the generated atoms, bonds and polyhedra for the atoms the boundary option is
// expected to hold.
void volatoms();

// ---- shared by the boundaries

// Display code of an image of input atom `inatno` (from 1): 1, 0 for radius 0, 4 for a
// negative radius.
int plotcodeof(int inatno);

// Lowers bc.xyzmin and raises wxgen.wvec0 to take in p.
void extendbox(const double p[3]);

// Appends a generated atom at Cartesian p made from unit-cell atom u, with its key and spin
// (the other fields from u, display code by its input atom). 0 when the generated arrays
// cannot grow; nothing is stored then.
[[nodiscard]] int addgenatom(const double p[3], const _uc& u, double key, int spin);
