// The symmetry fields of the structure record set from one group, so that no field keeps the
// group of the structure before: the structure made P1 whole, and the crystal class of a group
// that a reader found.
#pragma once

// P1 in every field the group sets: the Hermann-Mauguin, Hall and number texts, the number,
// the Hermann-Mauguin symbol as the current one, the point group 1 (C1) with its number, the
// primitive lattice, no inversion, and the one operator "X,Y,Z;" built from its text (no kept
// or Cartesian matrices). The symmetry option, the point-group flag and the axes stay the
// caller's.
void makep1();

// bc.ptgroup and bc.schoenflies: the crystal class of space group bc.sgno ("m-3m", "Oh"), as
// the structure file writes it for a crystal. A number outside 1..230 leaves them as they are.
void pointgroupofgroup();

// The same after the group was derived from the operator texts (xyz2space) where the table
// names it: the P1 symbols that stand in for a group it does not name (more than the one
// operator, a centring or an inversion) say nothing of its class, which stays as it was.
void pointgroupofderived();

// The crystal class of space group `number` (1..230), Hermann-Mauguin and Schoenflies; false
// for any other number.
[[nodiscard]] bool crystalclass(int number, const char*& hm, const char*& schoenflies);
