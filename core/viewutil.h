// Small view helpers on the structure records: the cell's interplanar spacing (`dspace`,
// with the cell helpers in core/matrix.h; the busy cursor is in core/busycursor.h, taniso
// and starstr in core/viewdata.h); clean-ups of the input-atom labels, the fragment of an
// atom, the display forms from the boundary forms and the lattice-letter code.
#pragma once

#include "core/busycursor.h"
#include "core/matrix.h"  // dspace

// Strips the trailing blanks of every input-atom label.
void strplab();

// Cuts input atom i's label (from 0) to six characters and removes every white space.
void editat(int i);

// fragment := the first fragment (from 1) whose last input atom is at or after `atom` (from
// 1); unchanged when there is none.
void mulnum(int atom, int& fragment);

// One fragment holding every input atom: unit matrices, no displacement, the accumulated
// rotation of the view. False when memory ran out (the allocation has said so).
[[nodiscard]] bool wholefragment();

// Display forms := boundary forms (count, face symmetry and records).
void setdcrys();

// Lattice-centring letter (upper case) to its code: P 1, A 2, B 3, C 4, F 5, I 6, R 7; any
// other 1.
int setlat(char letter);
