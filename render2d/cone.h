// Arrow cones at the tips of atom vectors: a right circular cone whose base circle is centred
// on the tip, perpendicular to the vector, with its apex beyond the tip; drawn as its outline,
// filled or shaded facet by facet, with a rim.
#pragma once

// The cone's tables are made by setcone (core/drawsetup.h).
// Draws the cone at the drawing point (y, z) for input atom v (from 0), on a vector of bond
// radius `radius`; c is the cosine between the cone's axis and the direction away from the
// viewer, (fc, fs) the across axis of its frame.
void drawcone(int v, double radius, double c, double fs, double fc, double y, double z);
// Puts the frame point (u, v) into point list 1 (list 1) or 2, or the PostScript path.
void addpoint(int list, double u, double v);
// Puts the point already turned into drawing axes, (u, v) times the cone scale from the tip,
// into point list 1 or the PostScript path.
void addpt(double u, double v);
