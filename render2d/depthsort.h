// The painter's order of the 2-D picture: every generated atom, bond and angle label as an
// item code in bc.sortlist, from the farthest to the nearest.
//
// Item codes: an atom is its number (from 1), a bond bc.nsortat + its number, an angle label
// bc.itembase + its number. A bond is keyed slightly in front of its two atoms and an angle
// label slightly behind its three, so that at equal depth the order is angle, atoms, bond.
#pragma once

// Writes the depth key of every generated atom (gnatom[].depth, larger is nearer; with
// perspective the viewer distance less the distance from the eye), fills bc.sortlist and
// sorts it; n := the number of items. When the list cannot be made or the counts do not fit
// the item codes, the failure is reported, n is 0 and wxgen.calcerr is set.
void sortht(int& n);

// Order of two item codes (pointers to int) as sortht sorts them: negative when a is drawn
// first. A strict weak order: by the depth key, then angle labels before atoms before bonds,
// then by code.
int compare(const void* a, const void* b);
