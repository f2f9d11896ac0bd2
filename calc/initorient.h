// The initial orientation of a calculation: slice alignment, then the initial rotations, then
// the clinographic turn, composed in the working rotation.
#pragma once

// wxgen.rotinc := the initial orientation for the present bc.xtocart / bc.carttox taken as
// the standard setting. Sets bc.initroton (an angle beyond wxgen.tol) and the view's
// clinographic state (wxgen.clinoon, clinomat) from bc.clinoon. Nothing is turned; 1 when
// anything was composed.
int composeinitorient();
// wxgen.rotinc := the initial orientation composeinitorient builds for the cell of the view
// taken back to the standard setting by `present`, the view's turn from it (bc.oriinit x
// wxgen.rottot). The cell matrices and the view's clinographic state stay as they were.
void composeinitorientof(const double present[3][3]);
// Whether the initial rotations bc.initrot turn the structure: an angle beyond wxgen.tol.
unsigned initrotineffect();
