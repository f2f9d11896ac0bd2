// Where a bond leaves its two atom spheres, in drawing coordinates: the ends of its axis and
// of its two side edges, the perpendicular of the projected bond and its cosines to the line
// of sight. The bond drawing and the cutting of atom outlines share it.
#pragma once

struct _inbo;

// The input bond of bc.curinbo, the vector slot just past the last input bond included; a
// blank line bond for a bond without one.
const _inbo& bondspec();
// The current bond is an atom vector (its record is the vector slot).
bool vectorbond();

struct BondSegment {
  double P1[2] = {0, 0}, Q1[2] = {0, 0};  // side edge 1 at the p and q ends (radius 0: the axis)
  double P2[2] = {0, 0}, Q2[2] = {0, 0};  // side edge 2 (left as they are with radius 0)
  double eP[2] = {0, 0}, eQ[2] = {0, 0};  // the axis ends
  double n[2] = {1, 0};                   // unit perpendicular of the projected bond
  double cQ = 0, cP = 0;                  // cosines to the line of sight at q (kind >= 1), p (2)
};

// The bond of input bond bc.curinbo between generated atoms p and q (from 1). len is the bond
// length, used with perspective only; kind 0 computes no cosine, 1 the one at q, 2 both; pass 1
// widens the bond by the plotter's blank border.
void boseg(int kind, int pass, int p, int q, double& len, BondSegment& out);
