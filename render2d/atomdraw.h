// One atom of the depth-ordered scene: its outline, cut where a bonded neighbour or a thick
// bond shows in front of its surface, then its fill or shading, rim and hatching.
#pragma once
#include <functional>

// Draws generated atom `atom` (from 1). Clears wxgen.calcerr on entry.
void soverat(int& atom);

// Cuts the outline of the current atom c (drawing centre y, z, radius r) by its neighbour o
// across bond b (all from 1); dx = xcur - xother is their depth difference. Returns 0 or 1 to
// go on with the next bond, 2 when the caller is to cut an ellipse centred on the atom with
// semi-axes u (across) and v (along the direction (-sA, cA) toward the neighbour).
int insover(int bond, int other, int current, double y, double z, double r, double dx, double xcur,
            double xother, double& u, double& v, double& sA, double& cA);

// bc.ovalrect := the device rectangle of the circle of radius r about (y, z).
void rectoval(double& r, double& y, double& z);
// The drawing centre and radius of generated atom n (from 1), projected with perspective.
void drawnat(int n, double& y, double& z, double& r);
// Generated atom n (from 1) has a position: its coordinates are finite numbers. A file writer
// leaves out the atoms without one, and their bonds and labels, rather than write "nan".
[[nodiscard]] bool placedatom(int n);

// The overlap scan of soverat visits each atom's bonds in the order of the sort list. The
// scene walk builds per-atom lists of them from the sort list once per picture (build) and
// drops them at its end; without lists every atom walks the whole sort list.
void overlaplists(bool build);
// Calls visit(b) for the bonds b (from 1) of the sort list in its order until it returns false:
// those of `atom` (from 1) from its list while the lists are built, else every bond.
void eachsortedbond(int atom, const std::function<bool(int)>& visit);
// False makes the walk use the whole sort list for every atom (the same pictures, slower).
void useoverlaplists(bool on);
