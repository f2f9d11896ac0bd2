// The painter's order of the 2-D picture: every generated atom, bond and angle label as an
// item code in the sort list, from the farthest to the nearest.
//
// Item codes: an atom is its number (from 1), a bond bc.nsortat + its number, an angle label
// bc.itembase + its number. A bond is keyed slightly in front of its two atoms and an angle
// label slightly behind its three, so that at equal depth the order is angle, atoms, bond.
#pragma once
#include <vector>

// Writes the depth key of every generated atom (gnatom[].depth, larger is nearer; with
// perspective the viewer distance less the distance from the eye), fills the sort list and
// sorts it; n := the number of items, the size of the list. When the list cannot be made or
// the counts do not fit the item codes, the failure is reported, n is 0 and wxgen.calcerr is
// set.
void sortht(int& n);

// The item codes of the last sort, bc.nsort of them. The list is the depth sort's own: made
// anew by every sort, and freed with the generated structure (bc.nsort then 0).
std::vector<int>& sortlist();

// Order of two item codes (pointers to int) as sortht sorts them: negative when a is drawn
// first. A strict weak order: by the depth key, then angle labels before atoms before bonds,
// then by code.
int compare(const void* a, const void* b);
