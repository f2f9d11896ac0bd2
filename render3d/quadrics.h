// GLU's sphere and cylinder, the same vertices and normals in the same quad strips, drawn
// from vertex arrays with only the faces that can face the viewer: the faces left out are
// those OpenGL would cull, so the picture is gluSphere's and gluCylinder's.
#pragma once

// The viewer as a homogeneous point of a frame (w 0: a direction, the orthographic viewer):
// a face is seen from its front when (e - w p) . n > 0 for a point p of the face and its
// outward normal n.
struct Viewer {
  double e[3] = {0, 0, 0};
  double w = 0;
};

// The viewer of the frame that the projection and model-view matrices (OpenGL's order,
// column by column) put on the window: the point that projects to no window position.
Viewer viewerof(const double projection[16], const double modelview[16]);

// The viewer of the current OpenGL frame; false when back faces are not culled the way the
// frame culls them (counter-clockwise fronts, backs culled) or a display list is being
// compiled, where every face must be drawn.
[[nodiscard]] bool currentviewer(Viewer& v);

// True only when the plane of normal n through the point at distance `offset` from the
// origin along n (n . p = offset) is seen from behind by v, with a margin for rounding.
bool seenfrombehind(const Viewer& v, const double n[3], double offset);

// The stacks of a sphere of `stacks` stacks (0 at +z) that v can see from the front: the
// half-open range [first, last). v is the viewer of the unit sphere's frame.
void spherestacks(const Viewer& v, int slices, int stacks, int& first, int& last);

// gluSphere of radius r at the origin of the current frame, normals smooth.
void quadricsphere(double r, int slices, int stacks);
// gluCylinder of radii r along +z from 0 to len, open at both ends, normals smooth.
void quadriccylinder(double r, double len, int slices, int stacks);

// On: the two above call gluSphere and gluCylinder themselves, the picture the arrays are
// checked and timed against.
void quadricsfromglu(bool on);
