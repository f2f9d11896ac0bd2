// A hand-computed ellipsoid for the tests: input atom 3 "Mg1" of a cubic cell with a = 10
// (xtocart = 10 I), U = diag(0.01, 0.04, 0.09) along a, b, c, and one generated atom of it
// under the identity; the records point at the arrays of the object while it lives.
#pragma once
#include <cstring>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/records.h"

struct CubicEllipsoid {
  _inat atoms[3] = {};
  _elip tf[3] = {};
  _gnatom gen[1] = {};
  double xyz[1][3] = {};

  CubicEllipsoid() {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        bc.xtocart[i][j] = i == j ? 10 : 0;
        bc.carttox[i][j] = i == j ? 0.1 : 0;
        bc.metric[i][j] = i == j ? 100 : 0;
      }
    for (double& e : bc.cellabc) e = 10;
    bc.nsymmat = 1;
    smat[0] = _smat{};
    for (int i = 0; i < 3; ++i) smat[0].rot[4 * i] = 1;
    std::strcpy(atoms[2].label, "Mg1");
    const double u[6] = {0.01, 0.04, 0.09, 0, 0, 0};
    for (auto& t : tf) {
      std::memcpy(t.coef, u, sizeof u);
      t.tftype = 8;
    }
    inat = atoms;
    elip = tf;
    bc.natom = 3;
    bc.hastfac = 1;
    gen[0].inatno = 3;
    gen[0].symop = 1;
    gen[0].plotcode = 1;
    gnatom = gen;
    bc.gnxyz = xyz;
    bc.ngnatom = 1;
    ortprep();
  }
  ~CubicEllipsoid() {
    inat = nullptr;
    elip = nullptr;
    gnatom = nullptr;
    bc.gnxyz = nullptr;
    bc.natom = bc.ngnatom = 0;
  }
  CubicEllipsoid(const CubicEllipsoid&) = delete;
  CubicEllipsoid& operator=(const CubicEllipsoid&) = delete;
};
