// Atoms and bonds of the generated structure in the current OpenGL frame: spheres or thermal
// ellipsoids, whole, two-colour and dashed bonds, their labels, angle arcs and polyhedra.
#pragma once
#include <vector>

#include "core/geom.h"
#include "core/records.h"

// 1 when the back faces of polyhedra are drawn translucent ("Back faces opaque" off).
extern int itransp;

// Draws the atoms, bonds, labels, angles and polyhedra; inside a frame only.
void drawat3d();
// The polyhedron centres (generated atoms from 1) from the farthest to the nearest, their
// depths in gnatom[].depth; the list is sort3d's own.
void sort3d();
const std::vector<int>& sort3dlist();

// The length label of generated bond b (from 0) at the middle of p1 and p2 (OpenGL points).
void bondlabel(int b, const Vec3& p1, const Vec3& p2, double bx, double by);
// Label offsets in Angstrom from a lettering's offsets in inches.
void labeloffsets(const _letter& let, double& x, double& y);
