// The fixed and computed tables of the program defaults: SHELX keywords, lattice
// translations, palettes, fill patterns, hydrogen-bond acceptors, the grey scale of the
// black-and-white shades, the bisection factors of the ellipse outlines and the arc table of
// the angle labels.
#pragma once

constexpr int NSHELXTAGS = 67;
// SHELX instructions whose lines the SHELX import does not read as atoms, in list order.
extern const char* const shelxtags[NSHELXTAGS];

// Labels of the eleven reflection classes, 4 characters each.
extern const char* const reflclasses[11];

// Fill patterns: 8 rows of an 8 x 8 cell each; 32 fine ones (sixteen grey levels from white
// to black, each twice), then 32 coarse ones from white to black.
extern const unsigned char builtinpatterns[64][8];

// Copies the built-in main and conversion palettes over bc.mainpal and bc.convpal.
void defltpal();
// Copies the built-in fill patterns over wxgen.patbits.
void defltpat();

// bc.lattrans: for the centrings P, A, B, C, F, I, R the rows are the primitive translations.
void setlattrans();
// bc.hbtab and bc.nhbtypes: the default hydrogen-bond acceptors.
void sethbtab();
// bc.greycref: the colour of each black-and-white shade, white (0) to black (15).
void buildgreytable();
// bc.bisfac[k - 1] = 1 / (2 cos(pi / 2^(k+1))), k 1 to 5, with pi = wxgen.pi.
void buildbisectfac();
// circ: cos, sin and angle for 0, s, 2s, ... below 200 degrees with s = `step`, then the end
// mark 200 in the angle of the next entry. Returns the number of angle entries; a step too
// small for the table fills it and puts the end mark in its last entry.
int buildcirc(double step);
