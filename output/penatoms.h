// Atom outlines of the pen plot with their hidden arcs removed. An atom's circle is cut by
// what lies in front of it: nearer atoms and polyhedra (enlarged by the blank border), the
// bands of nearer bonds and front crystal edges, its own bonds where they come toward the
// viewer, and bonded atoms whose spheres overlap it. Each cut is a hidden arc in the circle
// events; the arcs no cut covers are written as polylines.
//
// Angles on a circle about (cy, cz) of radius r: the point at t is (cy + r sin t, cz + r cos t).
#pragma once

// Plots the outline of generated atom `atom` (from 1) at depth-list position `sortpos`.
void overat(int sortpos, int atom);

// For d = s - e: bc.hlmode and k (0 or -1) so that the shorter arc between s and e is hidden.
void smlseg(double d, int& k);
// Hides the arc between a1 and a2 that holds a3.
void thcircs(double& a1, double& a2, double a3);
// One hidden arc of a band against the circle (cy, cz, r): kind 1 the shorter arc from s to
// e; 2 the shorter arc from s to where end line P crosses; 3 between the crossings of end
// lines Q (start) and P (end); 4 the arc from s to e on the side of the centre relative to the
// side lines P and Q.
void thpair(int kind, double s, double e, double& px1, double& py1, double& px2, double& py2, double& qx1,
            double& qy1, double& qx2, double& qy2, double& cy, double& cz, double& r);
// Signed distance of (px, py) from the line through (x1, y1), (x2, y2).
void dislin(double px, double py, double x1, double y1, double x2, double y2, double& d);
// inside := 1 when (py, pz) lies inside the outline of polyhedron `poly` (edge classes in
// hlwork().drawwork; the enlarged outline while bc.hlflag is 1).
void within(int& poly, int nedge, double py, double pz, int& inside);
// Writes the arc t0..t1 of the circle (cy, cz, r) in chords of bc.cirstep, then raises the pen.
void cirseg(double& t0, double t1, double cy, double cz, double r);
// The rim where a cylinder of half-width a (axis along the unit normal (ux, uy) of its
// projection, cosine c to the line of sight, rim plane h from the centre) or a second sphere
// meets the circle (cy, cz, R). Mode 0 draws the visible part of the rim; 1 hides the arc of
// the circle on the rim's side; 2 both. Outputs: d the projected distance of the rim's centre
// (ex, ey), b its minor semi-axis, k the distance of its meeting line from the centre, w half
// that line's length; res 0, 1 (the rim does not meet the circle, or is seen face-on in mode
// 2) or 2.
void cirell(int mode, int& res, double cy, double cz, double R, double& c, double h, double& d, double& w,
            double& ex, double& ey, double& k, double& ux, double& uy, double& a, double& b, int& sortpos);
