// The shading table of the atom outlines and its cuts: each rim point of the unit disc has
// a reach from the highlight per zone; an elliptic or straight boundary lowers the reaches
// toward it. Angles are rim angles: the point (sin t, cos t), 0 straight up, growing toward +y.
#pragma once

constexpr int MAXRIMPTS = 45;  // rim points of the table
constexpr int MAXZONES = 33;   // 32 shading zones and the final one

// Working reach (saved = false) or saved reach of rim point j and zone k, both from 1.
double& zonereach(int j, int k, bool saved = false);
// Every working reach of zones 1 .. bc.curzone put back to its saved reach.
void restorereaches();

// Lowers the working reaches of zone `zone` (0: zones 1 .. bc.curzone) to the ellipse about
// (cy, cz) with semi-axis w along (-sA, cA) and s across it (s2, w2 their squares). Rim points
// on the arc from angA to angB through mid keep their reach.
void esgcut(int zone, double angA, double angB, double mid, double s, double w, double s2,
            double w2, double& sA, double& cA, double& cy, double& cz);

// Lowers the working reaches to the straight line through (y1, z1) and (y2, z2); rim points on
// the arc from angA to angB through mid (ends included) keep their reach. angA and angB may be
// exchanged and a mid of 2 pi becomes 0.
void linecut(int& zone, double& y1, double& z1, double& y2, double& z2, double& angA, double& angB,
             double& mid);
