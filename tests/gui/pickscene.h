// Generated atoms placed by hand for the picking tests: each from its own input atom "Xn" of
// type 6, at view coordinates (depth, horizontal, vertical); the crystal axes are the
// Cartesian ones.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/records.h"

struct PickAtom {
  double x, y, z;
  double radius = 0.5;
  int plotcode = PlotCode::sphere;
  int molec = 0;
};

inline void pickscene(const std::vector<PickAtom>& atoms) {
  const int n = static_cast<int>(atoms.size());
  bc.bndoption = Boundary::unitcell;  // first: it decides whether coordinates come with the atoms
  ASSERT_EQ(nalinat(n), 1);
  ASSERT_EQ(nalgnatom(n), 1);
  bc.natom = bc.ngnatom = n;
  bc.nvecatoms = 0;
  for (int i = 0; i < n; ++i) {
    inat[i] = _inat{};
    const std::string label = "X" + std::to_string(i + 1);
    std::snprintf(inat[i].label, sizeof inat[i].label, "%s", label.c_str());
    inat[i].type = 6;
    inat[i].radius = atoms[i].radius;
    gnatom[i] = _gnatom{};
    gnatom[i].inatno = i + 1;
    gnatom[i].plotcode = atoms[i].plotcode;
    gnatom[i].molec = atoms[i].molec;
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = (&atoms[i].x)[k];
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) bc.carttox[i][j] = bc.xtocart[i][j] = i == j;
  bc.movelistmax = MOVELISTMAX;
  wxgen.perspon = 0;
}
