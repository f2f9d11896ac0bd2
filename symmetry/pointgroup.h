// The 32 crystallographic point groups and their symmetry: each is given by a representative
// primitive space group whose operations without translations are the point group's.
#pragma once

struct PointGroupRow {
  int radioid;
  const char* label;        // "2/m - C2h"
  const char* schoenflies;  // stored, five characters blank-padded
  const char* ptgroup;      // stored, "B" for the bar of a rotoinversion
  int sgno;                 // the representative space group
  int system;               // 0 triclinic .. 6 cubic: the group box of the dialog
};
inline constexpr int NPOINTGROUPS = 32;
extern const PointGroupRow PointGroups[NPOINTGROUPS];

// bc.ptgroupno brought into 1..32: a value outside (from an older file) is taken as 1.
int pointgroupnumber();

// Turns bc.ptgroupno into the symbols, the number and the operators of its representative
// group; "Point-group assignment failed" when that cannot be built (the symbols stay).
void setsympoint();
