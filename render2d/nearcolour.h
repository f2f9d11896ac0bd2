// Nearest-palette colours: an object's colour matched to the reference copy of the main
// palette, drawn in the main palette's entry of the same index, so that an edited entry
// recolours everything that matched it before the edit.
#pragma once

// The packed colour of bc.mainpal at the entry of bc.refpal nearest to `colour` (smallest sum
// of squared component differences, the lower entry on a tie); the index is kept in
// bc.nearcolour. With more than 16 shading zones the index is taken modulo 8.
unsigned gorcecol(unsigned colour);
