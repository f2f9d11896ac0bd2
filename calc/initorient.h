// The initial orientation of a calculation: slice alignment, then the initial rotations, then
// the clinographic turn, composed in the working rotation.
#pragma once

// wxgen.rotinc := the initial orientation for the present bc.xtocart / bc.carttox taken as
// the standard setting. Sets bc.initroton (an angle beyond wxgen.tol) and the view's
// clinographic state (wxgen.clinoon, clinomat) from bc.clinoon. Nothing is turned; 1 when
// anything was composed.
int composeinitorient();
// Whether the initial rotations bc.initrot turn the structure: an angle beyond wxgen.tol.
unsigned initrotineffect();
