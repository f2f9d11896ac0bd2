// The coordination listing BONDS.ORD: for chosen input atoms every neighbour within the
// central-ligand limit among all symmetry images in the surrounding cells, optionally with
// the ligand-ligand distances and angles; the list that collects the neighbours (also used
// by the hydrogen builder); and the switching of one polyhedron's ligands on or off.
#pragma once

// Room of the coordination list; bc.coordmax is used up to this.
inline constexpr int MAXCOORD = 32;

// The neighbours of the current centre.
struct CoordinationList {
  int natbo = 0;
  double bxyz[MAXCOORD][3];  // fractional
  double bdist[MAXCOORD];    // from the centre, Angstrom
  int input[MAXCOORD];       // input atom, from 1
  // The limit messages were shown during the current operation: a full list is reported
  // once per listing, not once per centre.
  bool limitshown = false;
};
extern CoordinationList coordlist;

// Writes BONDS.ORD: mode -1 all input atoms as centres, n >= 1 input atom n only. Nothing is
// written when the Cartesian symmetry file cannot be read. True when the listing was written
// whole, so that only a written listing is shown.
[[nodiscard]] bool bondl(int mode);

// Adds a neighbour at distance `dist` and fractional `xyz` of input atom `inputatom` unless
// the list holds one within 0.0002 in every coordinate. 1 when added or already there; 0 when
// the list is full (reported with the two limit messages unless already shown).
[[nodiscard]] int batlist(double dist, const double xyz[3], int inputatom);

// Shows (code >= 0) or hides (code < 0) the ligands of the polyhedron whose central atom is
// generated atom i (from 1), giving them display code `code`; a ligand shared with another
// shown polyhedron keeps its code until the last of them hides it.
void pollig(int i, int code);
