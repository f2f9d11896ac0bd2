// Atom vectors (magnetic moments, displacements) as drawing objects: a pseudo-atom at the
// end of each vector of a generated atom (two for double-ended vectors) and a generated bond
// to it, drawn with an extra input atom and bond record placed just past the real ones.
#pragma once

// Appends the vector end points (bc.nvecatoms) and their bonds (bc.ngenvec).
void vecloop();

struct _inbo;
// The look of the vectors (vect): radius, patterns, pen and colours into the record `b`.
void vectorbondlook(_inbo& b);
