// Hidden-line cutting of straight segments and elliptic arcs of the pen plot: bond side lines
// and ends, polyhedron edges, the common chord of two overlapping atoms, back crystal edges.
// A segment is cut by the items after its own in the depth list: the bands of nearer bonds, of
// front crystal edges (with a blank border), the circles of nearer atoms and the outlines of
// nearer polyhedra, each enlarged by the blank border; the visible stretches are plotted.
//
// A band is the quadrilateral of a bond or crystal edge: side line 1 from A+ to B+, side line
// 2 from A- to B-, end line E1 from A+ to A-, end line E2 from B+ to B-.
#pragma once

#include "output/penwork.h"

// Cuts the segment (x0, y0)-(x1, y1) by the items after depth-list position `sortpos` (0: all
// items) and plots what is left: mode 1 plots nothing and leaves the visible stretches in the
// segment events, mode 2 (a back crystal edge, its corners in bc.polycentre and
// bc.polycentre2) plots them dashed and leaves out the crystal edges at its corners, other
// modes plot them solid. drawn := 0 when nothing of the segment is visible. t0 and t1 are the
// parameters of its ends (0 and 1).
void overbond(int mode, int& drawn, int sortpos, double& x0, double& y0, double& x1, double& y1, double t0,
              double t1);

// The outline of generated polyhedron `poly` enlarged by the blank border, from the edge
// classes in hlwork().drawwork, into hlwork().exp. A corner whose two outline edges fold back
// or run on in line has no bisector: it moves by the border along the outward normal of its
// first edge, and "DFAC out of range" is kept for the end of the plot.
void expand(int& poly, int nedge);
// The same into `out` from `classes`, reporting nothing; dfac tells that a corner had no
// bisector.
void expandoutline(int poly, int nedge, const std::vector<int>& classes, HlOutline& out, bool& dfac);
// The drawing ends of edge k (from 1) of `poly`, projected: between its corners, or with
// `enlarged` between its corners in `outline`.
void outlineends(int poly, int k, bool enlarged, const HlOutline& outline, double& y1, double& z1, double& y2,
                 double& z2);

// Crystal edge `edge` (from 1): front := 1 and its band of half-width wxgen.ppborder (A+, B+,
// A-, B-, y and z of each) when it is a front edge, else front := 0.
void frtedg(int& edge, int& front, double& apx, double& apy, double& bpx, double& bpy, double& amx, double& amy,
            double& bmx, double& bmy);

// Plots the visible parts of the arc from polar angle t0 to t1 (t0 <= t1, t0 >= -pi/2, at most
// a turn) of the ellipse about (cx, cy) with semi-axes a along the unit direction (ux, uy)
// and b, cut by the items after `sortpos`: its quarters' chords are cut and the visible
// stretches written as elliptic arcs.
void overell(int& sortpos, double& a, double& b, double& cx, double& cy, double& ux, double& uy, double t0,
             double t1);
// Writes the arc t0..t1 of that ellipse; pen 1: the pen already stands at its start.
void ellseg(int pen, double& a, double& b, double& cx, double& cy, double& ux, double& uy, double& t0, double& t1);
// Polar angle in [0, 2 pi] of the point (px, py) about (cx, cy), from the direction (ux, uy).
void ptell(double px, double py, double cx, double cy, double& ux, double uy, double& ang);
