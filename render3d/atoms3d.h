// Atoms and bonds of the generated structure in the current OpenGL frame: spheres or thermal
// ellipsoids, whole, two-colour and dashed bonds, their labels, angle arcs and polyhedra.
#pragma once
#include <vector>

// 1 when the back faces of polyhedra are drawn translucent ("Back faces opaque" off).
extern int itransp;

// Draws the atoms, bonds, labels, angles and polyhedra; inside a frame only.
void drawat3d();
// The polyhedron centres (generated atoms from 1) from the farthest to the nearest, their
// depths in gnatom[].depth; the list is sort3d's own.
void sort3d();
const std::vector<int>& sort3dlist();
