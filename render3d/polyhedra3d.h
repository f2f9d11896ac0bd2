// Coordination polyhedra in 3-D: one polyhedron drawn whole in OpenGL (edges, corner spheres,
// the back and front faces of a translucent one, its central atom with label and bonds), and
// the faces of a polyhedron for any target, a planar one as a thin slab.
#pragma once
#include <string>
#include <vector>

#include "render3d/facepoly.h"

// The polyhedron whose central atom is generated atom `centre` (from 1), in OpenGL; nothing
// when it has none. The four offsets go to the atom labels. Every colour of it is dimmed as
// its central atom is.
void polydraw3d(int centre, double xoff, double yoff, double mxoff, double myoff);

// The faces of polyhedron `poly` (from 1, nedges edges, central generated atom `centre` from
// 0) for `target`; each face once, in the order its edges reach it. For targets 1 and 2 the
// caller has made the face colour current. `reverse` turns the fourth back end's winding.
void poly3d(int poly, int nedges, int centre, int target, int reverse);

// One face of polyhedron faces: its edges ordered into a loop, turned outward by the stored
// normal of face `face` (from 1, in bc.polycor) and emitted, or a slab of the polyhedron
// thickness when bc.polnofill is set. A face that does not close is left out.
void sortcor3d(const std::vector<FaceEdge>& edges, int face, int target, const std::string& pigment, int reverse);
