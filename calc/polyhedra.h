// Coordination polyhedra: for every generated atom of an input polyhedron's central type, the
// ligands within its distance, the convex hull of the ligands (faces with their outward
// normals in polycor, corners and edges in the packed list gnpoly), the volume in the
// calculation output, and the display codes of centres, ligands and incomplete polyhedra.
#pragma once

// Rebuilds gnpoly, polycor and bc.ngnpoly from the input polyhedra; in the
// ellipsoid display mode also appends the polyhedra's bonds (gnbond.spec -99) to gnbond.
void polyh();
