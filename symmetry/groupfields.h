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

// The fields of the group that a structure file held: the older layouts lack some of them,
// and any file may lack a record.
struct GroupFieldsHeld {
  bool number = false;       // bc.sgno
  bool numbertext = false;   // bc.sgnumber
  bool hall = false;         // bc.sghall
  bool kind = false;         // bc.symkind
  bool ptgroup = false;      // bc.ptgroup
  bool schoenflies = false;  // bc.schoenflies
};

// The fields that `held` says the file lacked, from the group its symbol names (the Hall text
// or number where the file chose the group by one it holds, else the Hermann-Mauguin symbol),
// as the space-group dialog would give them; nothing is said. For a symbol the library does
// not know they say no group: number 0 (or the number of a number text held), empty texts,
// no crystal class. A kind it lacked stays the Hermann-Mauguin symbol's of the defaults.
void fieldsofnamedgroup(const GroupFieldsHeld& held);

// The crystal class of space group `number` (1..230), Hermann-Mauguin and Schoenflies; false
// for any other number.
[[nodiscard]] bool crystalclass(int number, const char*& hm, const char*& schoenflies);
