// The Laue group of a space group: its rotations and their negatives, each once, laid out so
// that a loop over the group streams.
#pragma once

#include "symmetry/sginfo.h"

// The rotations of the list and their negatives, each once: the Laue group, acting on a row
// vector as (x g)_j = sum_i x_i g[3 i + j]. Entry e of rotation g lies at e[e][g], so that a
// loop over the group streams.
constexpr int MAXLAUE = 48;
struct LaueGroup {
  int n = 0;
  int e[9][MAXLAUE];
};

// False when the rotations and their negatives are no group of at most 48 members.
bool lauegroup(const T_SgInfo* SgInfo, LaueGroup& L);
