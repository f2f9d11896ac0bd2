// Crystal shape: the convex polyhedron of a set of crystal forms {hkl} with central
// distances, its faces (indices and outward Cartesian unit normals), its corners (where three
// or more faces meet inside all others) and its edges. Set 1 holds the display forms, set 2
// the boundary forms; one corner and one edge table hold the polyhedron computed last.
#pragma once

// Faces, corners and edges of form set 1 or 2; errors through wxgen.calcerr. A set without
// forms leaves every table as it was.
void shape(int set);

// The steps of shape, callable on their own.
void seg2(int& set);  // faces of the forms (indices and form numbers)
void seg3(int& set);  // unit normals, coinciding normals under Cartesian symmetry, listing
void seg4(int& set);  // corners: iloop for every triple of faces
// One triple of faces i < j < k (from 1): wxgen.wmat1 holds their normals as columns and
// wxgen.wvec their distances; the intersection point is left in bc.tvec2.
void iloop(int& set, int i, int j, int k);
void edges();  // edges of the corners in corn

// Distance of face `face` (from 0) of form set 1 or 2: that of its form, 0 when it has none.
double formdistance(int set, int face);

// Reports the failed calculation output file and switches the output off.
void offout();
