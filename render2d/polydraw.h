// A coordination polyhedron as the scene walk reaches its central atom: its faces, the
// skeletal lines used while the structure turns, or its filled silhouette with the visible
// (and optionally the dashed back) edges.
#pragma once

// The polyhedron about central atom n (from 1); ref is the depth the walk fades from. A
// centre without a polyhedron, or whose record has more edges than the edge tables hold,
// draws nothing.
void drawpolyhedron(int n, double ref);
