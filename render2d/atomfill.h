// Finishing an atom's disc once its outline is known: the nested zone polygons of a shaded
// atom, the hatch patterns of black-and-white pictures (on a circle or on a cut outline), and
// the small symbol of an atom in the skeletal mode used while the structure is turned.
#pragma once

// The outline of a hatched atom relative to its centre, N + 1 points (closed), written by the
// atom outline drawing and read by hachat.
extern double xstr[128], ystr[128];

// Line width of generated atom `atom` (from 1): its own or the common atom width.
void atomwidth(int atom);
// With perspective, an atom at most 0.5 Angstrom in front of the eye is not drawn: true for
// such an atom. The first of a picture rings the bell and reports it (bc.skelover).
[[nodiscard]] bool behindeye(int atom);

// Shades the atom of radius r about (y, z) whose outline is in point list 2: the base in the
// darkest (or the final zone's) shade, then zones bc.curzone - 1 down to 1.
void atshad(double& r, double& y, double& z, int& flag);
// Fills point list 1 (list 1) or 2 with `colour`, or on black-and-white pattern fill with the
// stipple of `band` over a white ground; on PostScript the current path.
void fsubatsh(int list, int band, unsigned colour, int flag);
// Hatches the outline in xstr/ystr of the atom at (y, z), radius r, with the pattern and
// spacing of input atom `inatom` (from 0).
void hachat(double y, double z, double r, int inatom);
// Hatches the circle of radius r about (y, z) with the pattern of input atom `inatom` (from 0).
void hachcir(double y, double z, double r, int inatom);
// The skeletal symbol (five short vertical strokes) of the atom at position `sortpos` (from 1)
// of the depth-sort list.
void skelat(int& sortpos);
// Device move and line of the skeletal symbol on the device contexts.
void gmoveto(int x, int y);
void glineto(int x, int y);
