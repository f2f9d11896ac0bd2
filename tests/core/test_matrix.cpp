// Rounding, 3 x 3 and n x n matrix helpers, the solver, and the helpers on the records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"

namespace {

void expectNear(const double a[3][3], const double b[3][3], double tol, const char* what) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tol) << what << " [" << i << "][" << j << "]";
}

}  // namespace

TEST(Nint, HalvesAwayFromZero) {
  struct {
    double x;
    int n;
  } rows[] = {{0.5, 1}, {-0.5, -1}, {1.4999, 1}, {2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.0, 0}};
  for (auto r : rows) EXPECT_EQ(nint(r.x), r.n) << r.x;
  EXPECT_EQ(nint(1e300), 2147483647);  // out of range is clamped, not undefined
  EXPECT_EQ(nint(NAN), 0);
}

TEST(Matrix, ProductsAndIdentity) {
  double a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}};
  double b[3][3] = {{2, 0, 1}, {1, 3, 0}, {0, 1, 4}};
  double ba[3][3];  // b x a by hand
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ba[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j];
  double m[3][3];
  std::memcpy(m, b, sizeof m);
  mmul(a, m);
  expectNear(m, ba, 0, "mmul");

  double c[3][3];
  tmm(a, b, c);
  EXPECT_DOUBLE_EQ(c[1][2], a[1][0] * b[2][0] + a[1][1] * b[2][1] + a[1][2] * b[2][2]);
  tmm(a, b, a);  // the result may overwrite an argument
  expectNear(a, c, 0, "tmm in place");

  double id[3][3];
  rdiag(id);
  double keep[3][3];
  std::memcpy(keep, b, sizeof keep);
  mmul(id, b);
  expectNear(b, keep, 0, "identity");

  // A cubic metric of edge 2: the scalar product of (1,0,0) and (1,1,0) is 4.
  double g[3][3] = {{4, 0, 0}, {0, 4, 0}, {0, 0, 4}};
  double u[3] = {1, 0, 0}, v[3] = {1, 1, 0};
  EXPECT_DOUBLE_EQ(vmv(u, g, v), 4.0);
  double gm[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}};  // vmv takes m[k][i] with u[i], v[k]
  double e0[3] = {1, 0, 0}, e1[3] = {0, 1, 0};
  EXPECT_DOUBLE_EQ(vmv(e1, gm, e0), 2.0);
  EXPECT_DOUBLE_EQ(vmv(e0, gm, e1), 0.0);
}

TEST(Matrix, DiagonalInverseBothForms) {
  const double a[3][3] = {{2, 0, 0}, {0, 4, 0}, {0, 0, 8}};
  const double inv[3][3] = {{0.5, 0, 0}, {0, 0.25, 0}, {0, 0, 0.125}};
  double det = 0;
  determ(a, det);
  EXPECT_DOUBLE_EQ(det, 64.0);
  double r[3][3];
  minv(a, r, det);
  expectNear(r, inv, 1e-15, "adjugate");

  double flat[9];
  std::memcpy(flat, a, sizeof flat);
  int l[3], m[3];
  det = 0;
  minv(flat, 3, det, l, m);
  EXPECT_DOUBLE_EQ(det, 64.0);
  expectNear(reinterpret_cast<double(*)[3]>(flat), inv, 1e-15, "Gauss-Jordan");
}

TEST(Matrix, SingularMatrices) {
  const double zero[3][3] = {};
  double det = 1;
  determ(zero, det);
  EXPECT_EQ(det, 0.0);
  double flat[9] = {};
  int l[3], m[3];
  det = 1;
  minv(flat, 3, det, l, m);
  EXPECT_EQ(det, 0.0);
  double rank2[9] = {1, 2, 3, 2, 4, 6, 1, 0, 1};
  minv(rank2, 3, det, l, m);
  EXPECT_EQ(det, 0.0);
}

// Expected values from scitbx (/usr/bin/python3):
//   from scitbx import matrix
//   m = matrix.sqr([2.5,-1.0,0.3, 0.7,3.1,-2.2, -1.4,0.9,1.8]); m.determinant(); m.inverse()
//   m4 = matrix.sqr([4,1,0,2, 1,-3,2,0, 0,2,5,1, 3,0,1,-2]); m4.determinant(); m4.inverse()
TEST(Matrix, GeneralInversesAgreeWithScitbx) {
  const double a[3][3] = {{2.5, -1.0, 0.3}, {0.7, 3.1, -2.2}, {-1.4, 0.9, 1.8}};
  const double inv[3][3] = {{0.4070863173765548, 0.11146411071024717, 0.06838619352754295},
                            {0.09800226159065209, 0.2649291906736309, 0.3074686338915513},
                            {0.2676215604975499, -0.04577028700662323, 0.4550105002423132}};
  double det;
  determ(a, det);
  EXPECT_NEAR(det, 18.571, 1e-12);
  double r[3][3];
  minv(a, r, det);
  expectNear(r, inv, 1e-14, "adjugate");
  double m[3][3];
  std::memcpy(m, a, sizeof m);
  invertmx(m);
  expectNear(m, inv, 1e-14, "invertmx");

  double a4[16] = {4, 1, 0, 2, 1, -3, 2, 0, 0, 2, 5, 1, 3, 0, 1, -2};
  const double inv4[16] = {0.14695340501792115, 0.02508960573476704, -0.03584229390681004,
                           0.1290322580645161, 0.017921146953405027, -0.26523297491039427,
                           0.0931899641577061, 0.06451612903225806, -0.04659498207885304,
                           0.0896057347670251, 0.15770609318996415, 0.032258064516129024,
                           0.19713261648745517, 0.08243727598566307, 0.025089605734767026,
                           -0.29032258064516125};
  int l[4], mw[4];
  minv(a4, 4, det, l, mw);
  EXPECT_NEAR(det, 279.0, 1e-11);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a4[i], inv4[i], 1e-14) << i;
}

TEST(Axeqb, SolvesRowSystems) {
  const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double b[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  double x[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  EXPECT_EQ(axeqb(id, x, b, 2), 1);
  for (int j = 0; j < 3; ++j) {
    EXPECT_DOUBLE_EQ(x[0][j], b[0][j]);
    EXPECT_DOUBLE_EQ(x[1][j], b[1][j]);
    EXPECT_EQ(x[2][j], -1);  // rows beyond n untouched
  }

  // x a = b for a non-symmetric a: check by multiplying back.
  const double a[3][3] = {{2.5, -1.0, 0.3}, {0.7, 3.1, -2.2}, {-1.4, 0.9, 1.8}};
  EXPECT_EQ(axeqb(a, x, b, 3), 1);
  for (int l = 0; l < 3; ++l)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(x[l][0] * a[0][i] + x[l][1] * a[1][i] + x[l][2] * a[2][i], b[l][i], 1e-12);
}

TEST(Axeqb, ReportsASingularSystemButStillWritesAResult) {
  const double a[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  const double b[3][3] = {{1, 2, 0}};
  double x[3][3] = {};
  EXPECT_EQ(axeqb(a, x, b, 1), 0);
  EXPECT_DOUBLE_EQ(x[0][0], 1.0);
  EXPECT_DOUBLE_EQ(x[0][1], 2.0);
  EXPECT_TRUE(std::isfinite(x[0][2]));
  const double zero[3][3] = {};
  EXPECT_EQ(axeqb(zero, x, b, 1), 0);
}

// ---- helpers on the records

// Expected tensors from cctbx (/usr/bin/python3):
//   from cctbx import uctbx
//   uctbx.unit_cell(cell).metrical_matrix()   # (aa, bb, cc, ab, ac, bc)
TEST(Mettens, AgreesWithCctbx) {
  struct Case {
    double cell[6];
    double g[6];  // aa, bb, cc, ab, ac, bc
  } cases[] = {
      {{5.1, 6.2, 7.3, 81.5, 95.2, 103.7},
       {26.009999999999998, 38.440000000000005, 53.29, -7.4888221785948605, -3.374250960763357,
        6.689853947726173}},
      {{9.8, 5.6, 7.2, 90, 100, 90},
       {96.04000000000002, 31.359999999999996, 51.84, 3.3604308168603375e-15, -12.252615416178603,
        2.468887947081064e-15}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 3; ++i) {
      bc.cellabc[i] = c.cell[i];
      bc.cellang[i] = c.cell[i + 3];
    }
    mettens();
    const double expect[3][3] = {{c.g[0], c.g[3], c.g[4]}, {c.g[3], c.g[1], c.g[5]}, {c.g[4], c.g[5], c.g[2]}};
    // The cell conversion factor 0.01745329252 differs from pi/180 by 2e-12 relative.
    expectNear(bc.metric, expect, 1e-7, "metric");
  }
}

// The matrices turn row vectors (p' = p M), so they are the transposes of scitbx's (the
// program's degrad is 3.1415927 / 180, hence the tolerance of 1e-7):
//   from scitbx import matrix
//   matrix.col(axis).axis_and_angle_as_r3_rotation_matrix(angle, deg=True)
TEST(Rotmat, AgreesWithScitbxTransposed) {
  struct Case {
    double axis[3], angle;
    double scitbx[9];
  } cases[] = {
      {{0, 0, 1}, 90, {2.220446049250313e-16, -1.0, 0.0, 1.0, 2.220446049250313e-16, 0.0, 0.0, 0.0, 1.0}},
      {{1, 2, 2}, 37,
       {0.8210093422642604, -0.3564623510007639, 0.4459576798686337, 0.4459576798686337,
        0.8881308389151628, -0.11110967884947957, -0.3564623510007639, 0.2901003365852192,
        0.8881308389151628}},
  };
  for (const auto& c : cases) {
    rdiag(wxgen.rotinc);
    for (int i = 0; i < 3; ++i) wxgen.wvec[i] = c.axis[i];
    rotmat(c.angle);
    double t[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t[i][j] = c.scitbx[3 * j + i];
    expectNear(wxgen.wmat2, t, 1e-7, "wmat2");
    expectNear(wxgen.rotinc, t, 1e-7, "rotinc");
  }
  // A second rotation is multiplied on the right: two quarter turns about z make a half turn.
  rdiag(wxgen.rotinc);
  wxgen.wvec[0] = wxgen.wvec[1] = 0;
  wxgen.wvec[2] = 5;  // any length
  rotmat(90);
  rotmat(90);
  const double half[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
  expectNear(wxgen.rotinc, half, 1e-7, "half turn");
}

TEST(Throt, RotatesAboutTheAxesInOrder) {
  rdiag(wxgen.rotinc);
  int changed = 7;
  const double none[3] = {0, 0, 0};
  throt(none, changed);
  EXPECT_EQ(changed, 7);
  // throt(0, 0, a) and rotmat(a) about z build the same matrix.
  const double z30[3] = {0, 0, 30};
  throt(z30, changed);
  EXPECT_EQ(changed, 1);
  double byThrot[3][3];
  std::memcpy(byThrot, wxgen.rotinc, sizeof byThrot);
  rdiag(wxgen.rotinc);
  wxgen.wvec[0] = wxgen.wvec[1] = 0;
  wxgen.wvec[2] = 1;
  rotmat(30);
  double byRotmat[3][3];
  std::memcpy(byRotmat, wxgen.rotinc, sizeof byRotmat);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(byThrot[i][j], byRotmat[i][j], 1e-7);
  // x first, then y: rotinc = Rx Ry (Ry Rx would give a first row (0, 1, 0)).
  rdiag(wxgen.rotinc);
  const double xy[3] = {90, 90, 0};
  throt(xy, changed);
  const double expect[3][3] = {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}};
  expectNear(wxgen.rotinc, expect, 1e-7, "x then y");
}

TEST(Settran, IdentityOrCustom) {
  for (int i = 0; i < 11; ++i) wxgen.pstransfer[i] = i / 10.0;
  wxgen.pscustomtf = 1;
  EXPECT_EQ(settran(), 0);
  EXPECT_EQ(wxgen.pscustomtf, 0);
  wxgen.pstransfer[4] += 0.001;
  EXPECT_EQ(settran(), 1);
  EXPECT_EQ(wxgen.pscustomtf, 1);
  wxgen.pstransfer[4] = 0.4;
}

namespace {

// Input atom 0 with vector comp and length, generated atom 0 its image under operation op
// with the key's last digit and spin given; a cubic cell of edge 3.
void oneVectorAtom(const double comp[3], double length, int op, int lastDigit, int spin) {
  freeatvec();
  freegnatom();
  ASSERT_EQ(nalinat(1), 1);
  ASSERT_EQ(nalatvec(1), 1);
  bc.natom = 1;
  std::memcpy(atvec[0].comp, comp, sizeof atvec[0].comp);
  atvec[0].length = length;
  bc.bndoption = 0;
  ASSERT_EQ(nalgnatom(1), 1);
  std::memset(gnatom, 0, sizeof(_gnatom));
  gnatom[0].key = 1e9 + op * 1e7 + 5050500 + lastDigit;
  gnatom[0].symop = op;
  gnatom[0].spin = spin;
  bc.ngnatom = 1;
  double x[3][3] = {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}};
  std::memcpy(bc.xtocart, x, sizeof x);
}

}  // namespace

TEST(Calcvec, VectorsFollowTheSymmetryAndTheSpin) {
  // Operation 2 is "-y,x,z": x' = -y, y' = x. Stored transposed: rot[3 j + i] = R[i][j].
  const double R[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) smat[1].rot[3 * j + i] = R[i][j];
  const double comp[3] = {1, 0, 0};
  struct Case {
    unsigned mode;
    int lastDigit, spin;
    double wvec[3], tvec2[3];
  } cases[] = {
      {1, 0, 1, {1, 0, 0}, {2, 0, 0}},     // as input
      {1, 0, -1, {1, 0, 0}, {-2, 0, 0}},   // reversed by the spin
      {2, 0, 1, {0, 1, 0}, {0, 2, 0}},     // turned by the operation
      {2, 5, 1, {0, -1, 0}, {0, -2, 0}},   // an inverted image
      {2, 7, -1, {0, -1, 0}, {0, 2, 0}},
  };
  for (const auto& c : cases) {
    oneVectorAtom(comp, 2.0, 2, c.lastDigit, c.spin);
    bc.showvec = c.mode;
    calcvec(0, 0);
    for (int k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(wxgen.wvec[k], c.wvec[k]) << c.mode << c.lastDigit << " " << k;
      EXPECT_DOUBLE_EQ(bc.tvec1[k], 3 * c.wvec[k]);
      EXPECT_DOUBLE_EQ(bc.tvec2[k], c.tvec2[k]) << c.mode << c.lastDigit << " " << k;
    }
  }
  const double zero[3] = {0, 0, 0};
  oneVectorAtom(zero, 2.0, 2, 0, 1);
  bc.showvec = 2;
  calcvec(0, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(bc.tvec2[k], 0.0);
  bc.showvec = 0;
  freeinat();
  freeatvec();
  freegnatom();
  bc.natom = bc.ngnatom = bc.natommax = 0;
}

TEST(Testvec, FreesVectorsThatAreAllZero) {
  ASSERT_EQ(nalinat(3), 1);
  ASSERT_EQ(nalatvec(3), 1);
  bc.natom = 3;
  atvec[2].comp[1] = 0.001;
  EXPECT_EQ(testvec(), 1);
  EXPECT_EQ(bc.hasvectors, 1u);
  atvec[2].comp[1] = 0.00005;
  EXPECT_EQ(testvec(), 0);
  EXPECT_EQ(atvec, nullptr);
  EXPECT_EQ(bc.hasvectors, 0u);
  EXPECT_EQ(testvec(), 0);
  freeinat();
  bc.natom = bc.natommax = 0;
}

// The rotations remorot applies show in the cell matrix, which rotate turns with the scene.
TEST(Remorot, TakesBackTheInteractiveRotations) {
  const double r[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  const double ori[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
  std::memcpy(wxgen.rottot, r, sizeof r);
  std::memcpy(bc.oriinit, ori, sizeof ori);
  bc.fragonly = 0;
  bc.clinoon = 1;
  const double clino[3][3] = {{1, 0, 0}, {0, 1, 0.2}, {0, 0, 1}};
  std::memcpy(bc.clinomat, clino, sizeof clino);
  bc.stereorot = 5;
  bc.illumcopy[0] = 0.3;
  bc.shadinit = 1;
  rdiag(bc.xtocart);

  remorot(1);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(bc.xtocart[i][j], r[j][i]);
  double id[3][3];
  rdiag(id);
  expectNear(wxgen.rottot, id, 0, "rottot");
  EXPECT_EQ(wxgen.clinoon, 1);
  expectNear(wxgen.clinomat, clino, 0, "clinomat");
  EXPECT_EQ(bc.stereorot, 0.0);
  EXPECT_EQ(bc.illumvec[0], 0.3);
  EXPECT_EQ(bc.shadinit, 0);

  rdiag(bc.xtocart);
  remorot(0);  // also the stored initial orientation
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(bc.xtocart[i][j], ori[j][i]);
  EXPECT_EQ(wxgen.clinoon, 0);
  expectNear(wxgen.clinomat, id, 0, "clinomat off");

  // Fragment only: the fragment's own rotation is taken back.
  ASSERT_TRUE((frag = static_cast<_frag*>(malgen(nullptr, sizeof(_frag), bc.fragcap, 1))));
  bc.nfrag = bc.curfrag = 1;
  std::memcpy(frag[0].xrac, r, sizeof r);
  rdiag(frag[0].mat1);
  rdiag(frag[0].mat2);
  bc.fragonly = 1;
  remorot(1);
  EXPECT_EQ(frag[0].mat1[0][1], -1.0);  // r transposed
  expectNear(frag[0].xrac, id, 0, "xrac");
  freelist(frag, bc.fragcap);
  bc.fragonly = 0;
}
