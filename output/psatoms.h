// The atoms and labels of a PostScript page: an atom is one path (its circle, or circle arcs
// joined by elliptic arcs where bonds and bonded spheres hide it) that PostScript fills, clips
// to for the shading zones, and strokes for the rim; labels use the prolog's "lab" and "blab".
#pragma once
#include <vector>

#include "core/records.h"

// Draws generated atom n (from 1).
void psover(int& n);
// Appends one cut of the current atom's outline (angles in radians): mode 1 for a bond's two
// side lines (a3 unused), mode 0 for a cut whose middle angle is a3. `ellipse` is the elliptic
// arc (from 1) that joins the outline there, 0 for none.
void subarc(int mode, int ellipse, double& a1, double& a2, double& a3);
// Fills the shading zones of the circle of radius r about (y, z) inside the current clip: the
// zones psini made when the picture started.
void psatsh(double& r, double& y, double& z);
// The shading zones for the light bc.illumvec, and the bond band tables.
void psini();
// A label at the page point (x, y) in PostScript font `font` of |size| points, placed in
// double precision and held within the reach of an int. False, with nothing written, when the
// font would be written as 0 points (PostScript cannot measure text in it) or is no number.
bool pslabel(double x, double y, const char* text, const char* font, int size);

// The work tables of the atom being drawn and of the zones, for tests. Cuts and arcs are
// numbered from 1 (entry 0 unused); they grow with the atom's bonds.
struct PsAtomWork {
  std::vector<_pscut> cuts{1};
  std::vector<int> order;  // cut numbers by increasing middle angle
  std::vector<_psellrec> arcs{1};
  std::vector<_pszone> zones{1};  // from 1, bc.curzone of them
};
PsAtomWork& psatomwork();
