// One flat face of the 3-D scene for every target: the loop of its corners from loose edges,
// and the polygon as OpenGL draws it, as a VRML face set, as POV-Ray triangles and as the
// fourth back end's buffers. Points are OpenGL scene axes (horizontal, vertical, depth) in
// Angstrom, not centred.
#pragma once
#include <string>
#include <vector>

#include "core/geom.h"

// The generated atom i (from 0) in scene axes.
Vec3 scenepoint(int i);
// A view-frame point (depth, horizontal, vertical) in scene axes.
Vec3 sceneaxes(const double view[3]);
Vec3 sceneaxes(const Vec3& view);
bool finitepoint(const Vec3& p);

// An edge of a face, its two ends.
struct FaceEdge {
  Vec3 a, b;
};

// The corners of a face in loop order: the first edge gives two, and each pass over the other
// edges appends the far end of an edge whose near end (A tested before B) is the last corner,
// exactly equal. Complete when the loop has as many corners as there are edges; empty when
// there are fewer than three edges, a corner is not a number, or 13 passes do not close it.
std::vector<Vec3> faceloop(const std::vector<FaceEdge>& edges);

// The winding of a loop: (corner 2 - corner 1) x (corner 0 - corner 1).
Vec3 loopwinding(const std::vector<Vec3>& loop);

// glBegin(GL_POLYGON) after glNormal3d(normal), the points in the order given.
void glface(const Vec3& normal, const std::vector<Vec3>& points);
// "Coordinate3{point[" with the points centred, then the face set with `indices` as its
// index text, or " 0,  1, ..." written with " %d, " when it is null.
void vrface(const std::vector<Vec3>& points, const char* indices = nullptr);
// The points centred and depth negated into povpt, then povpolygon with PolyMaterial.
void povface(const std::vector<Vec3>& points, const std::string& pigment);
// The fourth back end: norms and as many points as verts holds, then D3Drenderpoly.
void d3dface(const Vec3& normal, const std::vector<Vec3>& points);

// The points in reverse order.
std::vector<Vec3> reversed(const std::vector<Vec3>& points);
