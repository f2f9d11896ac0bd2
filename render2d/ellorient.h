// The five lines of the ellipsoid orientation dialog: the atom, the column heading, and per
// principal axis its amplitude, its direction in view and in crystal components, its angle
// with the bond to the previously picked atom and its angles with the cell edges.
#pragma once
#include <string>

struct EllipsoidLines {
  std::string header;
  std::string heading;
  std::string axis[3];
};

// For generated atom `atom` (from 0); `bond` is the vector from it to the previously picked
// atom (view components), of length bc.pickdist[0]; with no earlier pick (length 0) the
// bond-angle column is blank. False, with blank axis lines, when the atom has no ellipsoid
// (paxes has said why).
[[nodiscard]] bool ellipsoidlines(int atom, const double bond[3], EllipsoidLines& out);
