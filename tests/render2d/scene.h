// Test support for the 2-D renderer: records at their start-up defaults, and scenes built by
// hand (generated atoms, bonds, angle labels, cell matrices) without a calculation.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/reset.h"
#include "settings/defaults.h"
#include "tests/settings/startup.h"

namespace scene {

// The fixed tables of the crystal shape and forms, empty.
inline void clearshape() {
  for (auto& set : gnfc)
    for (auto& f : set) f = _gnfc{};
  for (auto& set : infm)
    for (auto& f : set) f = _infm{};
  for (auto& c : corn) c = _corn{};
}

// Every array freed and every record at its start-up default (no stored settings).
inline void reset() {
  delallpt();
  startup::resetrecords();
  clearshape();
  initatoms();
}

// n generated atoms at the given view coordinates, all drawn as spheres of input atom 1.
inline void atoms(std::initializer_list<std::array<double, 3>> xyz) {
  int n = static_cast<int>(xyz.size());
  ASSERT_EQ(nalgnatom(n), 1);
  std::memset(gnatom, 0, sizeof(_gnatom) * n);
  int i = 0;
  for (const auto& p : xyz) {
    for (int k = 0; k < 3; ++k) bc.gnxyz[i][k] = p[k];
    gnatom[i].plotcode = 1;
    gnatom[i].inatno = 1;
    ++i;
  }
  bc.ngnatom = n;
}

// One input atom of the given radius (the atom the generated atoms above belong to).
inline void inputatom(double radius) {
  ASSERT_EQ(nalinat(1), 1);
  inat[0] = _inat{};
  inat[0].radius = radius;
  std::strcpy(inat[0].label, "X1");
  bc.natom = 1;
}

// Bonds between generated atoms (numbers from 1).
inline void bonds(std::initializer_list<std::array<int, 2>> ends) {
  int n = static_cast<int>(ends.size());
  ASSERT_EQ(nalgnbond(n), 1);
  int i = 0;
  for (const auto& e : ends) {
    gnbond[i] = _gnbond{};
    gnbond[i].at1 = e[0];
    gnbond[i].at2 = e[1];
    ++i;
  }
  bc.ngnbond = n;
}

// Angle labels over generated atoms (from 0: centre, then the two ends).
inline void angles(std::initializer_list<std::array<int, 3>> triples) {
  int n = static_cast<int>(triples.size());
  int cap = 0;
  gnang = static_cast<_gnang*>(malgen(nullptr, sizeof(_gnang), cap, n));
  ASSERT_NE(gnang, nullptr);
  bc.gnangcap = cap;
  int i = 0;
  for (const auto& t : triples) {
    gnang[i] = _gnang{};
    for (int k = 0; k < 3; ++k) gnang[i].atoms[k] = t[k];
    ++i;
  }
  bc.ngnang = n;
}

// Cell matrices from the rows a, b, c (view frame) and their inverse.
inline void cellrows(const double rows[3][3]) {
  std::memcpy(bc.xtocart, rows, sizeof bc.xtocart);
  std::memcpy(bc.carttox, rows, sizeof bc.carttox);
  invertmx(bc.carttox);
}

}  // namespace scene
