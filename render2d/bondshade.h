// Shaded bond cylinders and the elliptic outlines of bond ends. A shaded cylinder is filled in
// bands along the bond, each lit by the light on its strip of the surface; the ends of the
// bands follow the end ellipses on PostScript and are straight chords elsewhere. The ellipse
// table of radial and the point formula of ellpt are shared with the pen-plotter hidden-line
// code, which relies on them as they are.
#pragma once

// Shades a one-colour cylinder in bands, from the end tables bc.boendpt and bc.boendell and
// the end flags (near end elliptic, far end elliptic). a, b: the far and near generated atoms
// (from 1) at (ya, za) and (yb, zb); (nc, ns) the unit perpendicular of the projected bond;
// v the input atom (from 0) whose colours a vector takes.
void shadebo(int* flags, int& a, int& b, double& yb, double& zb, double& ya, double& za, double& nc,
             double& ns, int v);
// The same for a two-colour cylinder: each band is split at the middle of the bond into a far
// half in the far atom's colour and a near half in the near atom's; (hy, hz) is half the
// vector from the far axis end to the near one.
void shadebohalf(double hy, double hz, int* flags, int& a, int& b, double& yb, double& zb, double& ya,
                 double& za, double& nc, double& ns, int v);

// Appends to point list 1 (list below 2) or 2 the arc of the ellipse with semi-axes a >= b,
// centre (cy, cz) and major axis (ca, sa), from polar angle t2 down to t1 (radians from the
// major axis toward (-sa, ca)): its two exact end points and the table points of radial
// between them. A minor axis above the major one is taken equal to it.
void fiell(int list, double a, double b, double cy, double cz, double ca, double sa, double t1, double t2);
// The point (y, z) at polar angle t of the ellipse with centre (cy, cz), major axis (ca, sa),
// eccentricity e and q = b squared.
void ellpt(double& cy, double& cz, double& ca, double& sa, double& t, double& e, double& q, double& y,
           double& z);
// Fills bc.ellwork with the outline of the ellipse of semi-axes a and b: entries 1 .. N + 1
// (N from bc.radstep, 16 or 32) of (x along the major axis, y along the minor one, polar
// angle + pi/2), equally spaced in the parameter angle from (0, -b) round to (0, -b).
void radial(double& a, double& b);
