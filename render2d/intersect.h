// Plane geometry under the hidden-line drawing of atoms: circle-circle and circle-line
// intersections with their rim angles, line-line intersection, and reduction of an angle into
// one turn. Rim angle of a point P on a circle about C: measured from the direction of +y
// toward +x, acos((Py - Cy) / r), or 2 pi minus that when Px < Cx; in [0, 2 pi).
#pragma once

// mode 0: circle 1 (x1, y1, r1) against circle 2 (x2, y2, r2). Other modes: circle 1
// against the line through (lx1, ly1) and (lx2, ly2).
// count: -1 circle 1 inside circle 2 (mode 0); 0 no points (circle 2 inside circle 1, or the
// line misses or is degenerate); 1 the circles lie apart (no points written) or the line
// touches (the point in both P1 and P2); 2 two points.
// With points: P1, P2 and their rim angles a1, a2 about circle 1; ac (mode 0) the rim angle
// toward circle 2's centre, else 0; t1, t2 (line mode) the parameters along the line (0 at
// its first point, 1 at its second), else 0. In line mode P1 is the point nearer (lx1, ly1).
// On the early results (-1, 0, circles apart) nothing but count is written.
void circles(int mode, double& x1, double& y1, double& r1, double& x2, double& y2, double& r2,
             int& count, double& a1, double& a2, double& ac, double& lx1, double& ly1,
             double& lx2, double& ly2, double& p1x, double& p1y, double& p2x, double& p2y,
             double& t1, double& t2);

// Line 1 through (x1, y1), (x2, y2) and line 2 through (x3, y3), (x4, y4). status 0: they
// meet at (xi, yi), at parameter t1 along line 1 and t2 along line 2; 1: parallel; -1: a line
// is degenerate. On status 1 and -1 the outputs must not be used.
void inter(int& status, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3,
           double& x4, double& y4, double& xi, double& yi, double& t1, double& t2);

// Brings the angle into [0, 2 pi) by whole turns of wxgen.twopi.
void inpi(double& angle);
