// The generated atoms against a plain transcription of the rules: unit-cell atoms by
// comparing every candidate with every stored atom, boundaries by testing every translated
// atom against every face. The program's grids and cell classification must give the same
// atoms in the same order, to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/atomin.h"
#include "calc/genkey.h"
#include "calc/unitcell.h"
#include "core/view.h"
#include "tests/calc/calcfixture.h"

using namespace calctest;

namespace {

struct CellAtom {
  double xyz[3];
  int inatno, symop, code, spin, opcount, antitrans;
  double key;
};

std::vector<CellAtom> referenceunitcell() {
  std::vector<CellAtom> cell;
  const std::vector<_inat> input(inat, inat + bc.natom);
  for (const _uc& u : pairwisecell().atoms)
    cell.push_back({{u.xyz[0], u.xyz[1], u.xyz[2]}, u.inatno, u.symop, u.code, 1, u.opcount, 0, 0});
  std::copy(input.begin(), input.end(), inat);  // the flags it may have cleared
  for (CellAtom& a : cell) {
    double c[3];
    for (int r = 0; r < 3; ++r)
      c[r] = bc.xtocart[0][r] * a.xyz[0] + bc.xtocart[1][r] * a.xyz[1] + bc.xtocart[2][r] * a.xyz[2];
    for (int r = 0; r < 3; ++r) a.xyz[r] = c[r];
  }
  return cell;
}

CellAtom translatedatom(const CellAtom& u, int ta, int tb, int tc) {
  CellAtom g = u;
  for (int r = 0; r < 3; ++r)
    g.xyz[r] = u.xyz[r] + ta * bc.xtocart[0][r] + tb * bc.xtocart[1][r] + tc * bc.xtocart[2][r];
  g.key = gnkey(u.inatno, u.symop, ta, tb, tc, u.code, 0);
  return g;
}

std::vector<CellAtom> referencelimits(const std::vector<CellAtom>& cell) {
  std::vector<CellAtom> out;
  for (int i = bc.celllim[0][0]; i <= bc.celllim[1][0]; ++i)
    for (int j = bc.celllim[0][1]; j <= bc.celllim[1][1]; ++j)
      for (int k = bc.celllim[0][2]; k <= bc.celllim[1][2]; ++k)
        for (const CellAtom& u : cell) out.push_back(translatedatom(u, i, j, k));
  return out;
}

// `margin` more translations on every side of the shape's range (when the corners are only
// close to their values).
std::vector<CellAtom> referenceforms(const std::vector<CellAtom>& cell, int margin = 0) {
  double lo[3] = {1000, 1000, 1000}, hi[3] = {-1000, -1000, -1000};
  for (int c = 0; c < bc.ncorner; ++c)
    for (int j = 0; j < 3; ++j) {
      double f = 0;
      for (int i = 0; i < 3; ++i) f += corn[c].xyz[i] * bc.carttox[i][j];
      lo[j] = std::min(lo[j], f);
      hi[j] = std::max(hi[j], f);
    }
  int tlo[3], thi[3];
  for (int j = 0; j < 3; ++j) {
    tlo[j] = static_cast<int>(lo[j]) - (lo[j] < 0) - margin;
    thi[j] = static_cast<int>(hi[j]) - (hi[j] < 0) + margin;
  }
  std::vector<CellAtom> out;
  for (int tc = tlo[2]; tc <= thi[2]; ++tc)
    for (int tb = tlo[1]; tb <= thi[1]; ++tb)
      for (int ta = tlo[0]; ta <= thi[0]; ++ta)
        for (const CellAtom& u : cell) {
          CellAtom g = translatedatom(u, ta, tb, tc);
          bool inside = true;
          for (int f = 0; f < bc.nfacebnd && inside; ++f) {
            const double* n = gnfc[1][f].normal;
            const double e = (f == 0 && bc.slicemode) ? -wxgen.tol : wxgen.tol;
            inside = n[0] * g.xyz[0] + n[1] * g.xyz[1] + n[2] * g.xyz[2] - infm[1][gnfc[1][f].form - 1].dist <= e;
          }
          if (inside) out.push_back(g);
        }
  return out;
}

// Coordinates to the last bit, or within `tol`.
void expectgenerated(const std::vector<CellAtom>& expected, double tol = 0) {
  ASSERT_EQ(bc.ngnatom, static_cast<int>(expected.size()));
  for (int i = 0; i < bc.ngnatom; ++i) {
    const CellAtom& e = expected[i];
    ASSERT_EQ(gnatom[i].key, e.key) << i;
    EXPECT_EQ(gnatom[i].inatno, e.inatno) << i;
    EXPECT_EQ(gnatom[i].symop, e.symop) << i;
    EXPECT_EQ(gnatom[i].opcount, e.opcount) << i;
    for (int r = 0; r < 3; ++r) {
      if (tol == 0)
        ASSERT_EQ(bc.gnxyz[i][r], e.xyz[r]) << i << " " << r;
      else
        ASSERT_NEAR(bc.gnxyz[i][r], e.xyz[r], tol) << i << " " << r;
    }
  }
}

}  // namespace

TEST(Reference, TranslationLimitsOnNaCl) {
  nacl();
  bc.bndoption = 5;
  for (int j = 0; j < 3; ++j) {
    bc.celllim[0][j] = 0;
    bc.celllim[1][j] = 2;
  }
  const std::vector<CellAtom> expected = referencelimits(referenceunitcell());
  atomin();
  EXPECT_EQ(expected.size(), 27u * 8u);
  expectgenerated(expected);
}

TEST(Reference, FormsAndCellsOnLowSymmetry) {
  // Forms boundary on rock salt; the unit cell (atoms on its faces within the tolerance)
  // and a slice of a triclinic structure.
  nacl();
  bc.bndoption = 2;
  bc.dispformmode = 2;
  bc.facesymbnd = 0;
  bc.nformbnd = 2;
  infm[1][0] = {10.0, {1, 0, 0}};
  infm[1][1] = {12.0, {1, 1, 1}};
  std::vector<CellAtom> cell = referenceunitcell();
  atomin();
  EXPECT_EQ(bc.ngnatom, 311);  // 6956.5 cubic Angstrom at 8 atoms per 179.4
  expectgenerated(referenceforms(cell));

  freshstructure();
  setcell(5.1, 6.2, 7.3, 81, 86, 97);
  setsymmetry(1, 0, {"x,y,z"});
  addatom("A", 1, 0, 0.5, 0.25);
  addatom("B", 1, 0.99995, 0.3, 0.7);
  addatom("C", 1, 0.123, 0.456, 0.789);
  unitcellboundary();
  bc.dispformmode = 2;
  cell = referenceunitcell();
  atomin();
  expectgenerated(referenceforms(cell));

  bc.bndoption = 3;
  bc.slicemode = 1;
  bc.slicehkl[0] = 1;
  bc.slicehkl[1] = 1;
  bc.slicehkl[2] = 0;
  bc.sliceuvw[0] = 0;
  bc.sliceuvw[1] = 0;
  bc.sliceuvw[2] = 1;
  bc.slicethick = 3.0;
  bc.sliceoffset = 1.0;
  bc.sliceheight = 20.0;
  bc.slicewidth = 20.0;
  setfopt(1);
  atomin();
  EXPECT_GT(bc.ngnatom, 20);
  // The calculation ends by turning the slice plane toward the viewer; turn the scene back
  // into the frame its boundary was tested in (as far as the turn is orthogonal).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) wxgen.rotinc[i][j] = bc.oriinit[j][i];
  rotate();
  expectgenerated(referenceforms(cell, 1), 1e-6);
}
