// The radii of the bond search: the RADII file of the program directory and the lookups of an
// input atom's radius by its label or its type number.
//
// File: entries of four fields separated by white space (line ends included), by convention
// one a line: type number, element symbol (the first two characters count), radius in
// Angstrom, cation/anion code. Reading stops at the end of the file or at an entry whose first
// field is not an integer.
//
// The table is its own, apart from the element tables of the imports: its one-letter symbols
// are stored "C " where those hold " C".
#pragma once

inline constexpr int MNRADII = 150;  // entries read at most

struct RadiiTable {
  int type[MNRADII];
  char sym[MNRADII][2];  // upper case, no terminator; one letter as "C "
  double radius[MNRADII];
  int catan[MNRADII];    // -1 anion, +1 cation, 0 either
  int n;                 // entries in use
};
extern RadiiTable radtab;

// The code of the entry the last successful lookup found (0 at first).
extern int lcatan;

// Reads RADII. 0 after "Failed to open RADII file" or "Error reading RADII, line %d" (the
// table is then as it was); 1 otherwise, also after "No entries found in RADII file", which
// leaves the single entry 1 "XX".
[[nodiscard]] int readradii();

// The radius of input atom `atom` (from 1) by its label: the two-letter symbol of its first two
// characters, else the one-letter symbol of its first (CA1 calcium, C1 carbon, CL2 chlorine).
// Not found: "Atom label not matched in RADII file" and 0.8; lcatan is set only when found.
double matchlabel(int atom);
// The same by the atom's type number; not found: "Atom type (number) not matched in RADII
// file" and 0.8.
double matchtype(int atom);

// The entry for the label or type of input atom `atom`, or -1; sets lcatan when found and
// shows nothing.
int radiibylabel(int atom);
int radiibytype(int atom);
