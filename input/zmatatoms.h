// The Z-matrix's converted atoms into the input atoms: "Add" appends them, "Replace" puts them
// in place of all atoms; each takes the display properties of its type, and the structure
// becomes a molecule on unit Cartesian axes.
#pragma once

// Display properties of input atom n (from 0) by its type: type 0 from the element of its
// label, a type in the element table from that entry, any other type the plain defaults
// (which make it type 1).
void atomprop(int n);

// A molecule on unit Cartesian axes, cell 1, 1, 1, 90, 90, 90, lattice P, no inversion, one
// fragment; a structure that is already a molecule (or its own generated atoms) is kept.
void resetbase();

// The questions asked before, when input atoms exist; false after Cancel.
[[nodiscard]] bool zmataddquestion();
[[nodiscard]] bool zmatreplacequestion();
// The rows, taken in by the caller, converted and appended to the input atoms, or in place of
// them. False, with the atoms as they were, when the rows do not convert or the arrays cannot
// grow (said so).
[[nodiscard]] bool zmataddatoms();
[[nodiscard]] bool zmatreplaceatoms();
