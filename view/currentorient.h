// Current Orientation: the screen's depth axis (x) and vertical (z) as a lattice vector
// [uvw] and as the lattice plane (hkl) perpendicular to it, each scaled to unit length.
#pragma once
#include <string>

// The four value rows, "%6.3f %6.3f %6.3f" each: view direction as vector and face, vertical
// as vector and face. In Input=generated mode with `system` 0 ("Original crystal") the first
// fragment's view-frame cell matrices are the axes, else bc.xtocart and bc.carttox.
struct OrientRows {
  std::string viewvector, viewface, vertvector, vertface;
};
OrientRows currentorientation(int system);
