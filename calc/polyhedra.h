// Coordination polyhedra: for every generated atom of an input polyhedron's central type, the
// ligands within its distance, the convex hull of the ligands (faces with their outward
// normals in polycor, corners and edges in the packed list gnpoly), the volume in the
// calculation output, and the display codes of centres, ligands and incomplete polyhedra.
#pragma once

// Rebuilds gnpoly, polycor and bc.ngnpoly from the input polyhedra; in the
// ellipsoid display mode also appends the polyhedra's bonds (gnbond.spec -99) to gnbond.
void polyh();

// One value of the packed polyhedron list: item 0 to 3 of record `poly` (1 to bc.ngnpoly: 0
// the start of the next record, 1 the number of edges, 2 the central atom, 3 the input
// polyhedron), or item 4 to 7 of its edge group `group` (from 1: the two corner atoms, the two
// faces). Atoms and faces count from 1. value := 0 for a record or item outside the list.
// Each call costs the same for every record: see pacpolindex.
void pacpol(int poly, int item, int group, int& value);
// Rebuilds the index behind pacpol and polyofcentre from gnpoly; polyh does so, and so must
// any other writer of gnpoly or bc.ngnpoly (a stale index is also noticed and rebuilt).
void pacpolindex();
// The first record (from 1) whose central atom is generated atom `atom` (from 1), 0 none.
int polyofcentre(int atom);
