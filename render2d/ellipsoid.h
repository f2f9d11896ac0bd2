// Thermal ellipsoids drawn in the 2-D picture: silhouette, principal ellipses with their
// hidden halves, axes and octant lines, and an outline thickened with depth. Points are
// computed in view components around the atom centre and handed to the device primitives.
#pragma once

// The working copies of the ellipsoid options and the viewer position, once per picture;
// also starts the picture's error reports (calc/thermalaxes.h).
void ortdraw();
// Generated atom `atom` (from 1) as its ellipsoid, then its bonds over it (bondover).
void ortat(int atom);
// bc.ortpts3 for the semi-diameters in rows 0 and 1 of bc.ortbg, refined to `level` (0-5)
// bisections: positions 1 + m 2^(5 - level) are valid afterwards.
void oradial(int level);
// Projects positions first, first + step, ... up to last (from 1) of p3 into p2 for the atom
// centre c (relative to the perspective centre), origin org and viewing distance vd (0 none).
void proj(const double (*p3)[3], double (*p2)[2], const double c[3], const double org[2], double vd, int first,
          int last, int step);
// Pen 3 moves to p + (dx, dy); any other pen draws a line there from the pen position.
void odraw(const double p[2], double dx, double dy, int pen);
