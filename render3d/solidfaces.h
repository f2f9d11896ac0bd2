// Crystal faces and unit-cell faces as solids, optionally translucent, for any target: the
// faces turned away from the viewer first, then those turned toward it.
#pragma once
#include <vector>

#include "render3d/facepoly.h"

// The faces of the display forms' crystal shape.
void polyface(int target);
// Crystal face `face` (from 1): its edges from the edge table, then sortcorsolid. `pass` is
// not used.
void plotoneface(int face, int target, int pass);
// The face whose edges are given, ordered into a loop and wound outward by its normal.
void sortcorsolid(const std::vector<FaceEdge>& edges, int face, int target);
// The six faces of the displayed unit cell.
void solidunit(int target);
