// The shading model of the 2-D renderer: spheres, bond cylinders, cones and faces are shaded
// in bands of one colour (zones), so that every device gets filled polygons. inishd builds the
// tables once per picture; the small operations turn an intensity into a colour.
#pragma once

// Index of the second bond-band table in bc.zonetab12 (cosines), added to the band number.
constexpr int ZONETAB12_COS = 31;

// Builds the shading table of the atom outlines, the zone intensities, the bond band tables
// and the derived constants from the light, zone count, darkness angle and darkest shade;
// sets bc.shadinit. A light vector shorter than the tolerance counts as (1, 0, 0) and a
// darkness angle below 1 degree as 1 degree.
void inishd();
// The light of the set-ups (inishd and the PostScript one) as a unit vector, written back into
// bc.illumvec: one shorter than the tolerance becomes (1, 0, 0), and one of unit length already
// is kept bit for bit, so that set-ups one after another (a movie makes one per frame) leave
// the stored light, and every later picture, as the first one made them.
void unitlight(double& x, double& y, double& z);
// bc.shademax := the intensity for the cosine between normal and light: 1 facing the light,
// 0 at and beyond the darkness angle, linear in the cosine between.
void angcalc(double cosine);
// f := brightness factor from b (darkest) to c for intensity a, scaled by bc.colfactor; with
// withband also the black-and-white band 0 (full) .. bc.nshadecol (dark).
void colfac(int withband, double a, double b, double c, int& band, double& f);
// Colour of sphere zone `zone` (from 1) from wxgen.curcolor: packed into `colour` (mode 0),
// else into wxgen.psrgb.
void rgbatsh(int mode, int zone, unsigned& colour);
// Fills point list 1 (list 1) or 2 with the shade of bc.shademax; on PostScript the caller's
// current path.
void fsubshad(int list);
