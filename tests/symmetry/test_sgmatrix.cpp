// Integer matrix arithmetic and rotation classification; the classification is checked
// against cctbx for every rotation of the 530 settings (fixture by tools/gen_symop_fixture.py).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "symmetry/sginfo.h"
#include "symmetry/sgmatrix.h"
#include "tests/symmetry/fixture.h"

namespace {

// Checks integer rotation and Seitz matrix helpers by exact comparison, so no tolerance is
// involved. A table of hand-written matrices drives one classification test, and a fixture file
// drives another that runs each distinct rotation part once. The remaining tests cover products,
// inverses, reduction modulo 12, and the choice between stored and computed rotation records.
// Error texts arrive through the shared SgError, so tests that provoke one clear it first.
struct RotCase {
  const char* what;
  int R[9];
  int order;
  int axis[3];
  int sense;
  int letter;
  int dir;
};

// The sign of the order follows the determinant. Axis and sense describe the proper part: the -4
// row negated is the plain fourfold z matrix, so both rows expect sense 0, while the inverse
// fourfold expects 1. The shear row has determinant 1 and trace 3, exactly like the identity, so
// those two numbers alone cannot reject it.
const RotCase kRotations[] = {
    {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1, {0, 0, 0}, 0, 'o', '.'},
    {"inversion", {-1, 0, 0, 0, -1, 0, 0, 0, -1}, -1, {0, 0, 0}, 0, 'o', '.'},
    {"mirror normal to z", {1, 0, 0, 0, 1, 0, 0, 0, -1}, -2, {0, 0, 1}, 0, 'z', '='},
    {"twofold along y", {-1, 0, 0, 0, 1, 0, 0, 0, -1}, 2, {0, 1, 0}, 0, 'y', '='},
    {"twofold along x", {1, 0, 0, 0, -1, 0, 0, 0, -1}, 2, {1, 0, 0}, 0, 'x', '='},
    {"threefold [111]", {0, 0, 1, 1, 0, 0, 0, 1, 0}, 3, {1, 1, 1}, 0, 'o', '*'},
    {"its inverse", {0, 1, 0, 0, 0, 1, 1, 0, 0}, 3, {1, 1, 1}, 1, 'o', '*'},
    {"fourfold z", {0, -1, 0, 1, 0, 0, 0, 0, 1}, 4, {0, 0, 1}, 0, 'z', '='},
    {"fourfold z inverse", {0, 1, 0, -1, 0, 0, 0, 0, 1}, 4, {0, 0, 1}, 1, 'z', '='},
    {"-4 along z", {0, 1, 0, -1, 0, 0, 0, 0, -1}, -4, {0, 0, 1}, 0, 'z', '='},
    {"hexagonal sixfold", {1, -1, 0, 1, 0, 0, 0, 0, 1}, 6, {0, 0, 1}, 0, 'z', '='},
    {"twofold [110]", {0, 1, 0, 1, 0, 0, 0, 0, -1}, 2, {1, 1, 0}, 0, 'z', '"'},
    {"twofold [1-10]", {0, -1, 0, -1, 0, 0, 0, 0, -1}, 2, {1, -1, 0}, 0, 'z', '\''},
    {"determinant 2", {2, 0, 0, 0, 1, 0, 0, 0, 1}, 0, {0, 0, 0}, 0, 0, 0},
    {"unit determinant, no rotation", {1, 1, 0, 0, 1, 0, 0, 0, 1}, 0, {0, 0, 0}, 0, 0, 0},
    {"trace 5 is no rotation", {3, 1, 0, -1, 0, 0, 0, 0, 1}, 0, {0, 0, 0}, 0, 0, 0},
};

}  // namespace

TEST(GetRotMxInfo, ClassifiesTheKnownRotations) {
  for (const RotCase& c : kRotations) {
    T_RotMxInfo info{};
    EXPECT_EQ(GetRotMxInfo(c.R, &info), c.order) << c.what;
    // Order 0 means the matrix was rejected; the remaining columns of such a row are only fillers
    // and must not be compared.
    if (c.order == 0) continue;
    EXPECT_EQ(info.Order, c.order) << c.what;
    EXPECT_EQ(std::vector<int>(info.AxisVector, info.AxisVector + 3),
              std::vector<int>(c.axis, c.axis + 3))
        << c.what;
    EXPECT_EQ(info.Sense, c.sense) << c.what;
    EXPECT_EQ(info.AxisLetter, c.letter) << c.what;
    EXPECT_EQ(info.DirCode, c.dir) << c.what;
    // The info pointer is optional: with null the order alone comes back.
    EXPECT_EQ(GetRotMxInfo(c.R, nullptr), c.order) << c.what;
  }
}

TEST(GetRotMxInfo, AgreesWithCctbxOnEveryRotationOfTheTable) {
  auto rows = readSymmetryFixture("cctbx_symops.tsv");
  // Without a lower bound, an empty or truncated fixture would skip the loop below and its
  // comparisons.
  ASSERT_GT(rows.size(), 800u);
  std::set<std::vector<int>> seen;
  for (const auto& f : rows) {
    std::vector<int> r = fixtureInts(f[2]);
    // Many settings share rotation parts, so only the first row with a given matrix is classified.
    if (!seen.insert(r).second) continue;
    T_RotMxInfo info{};
    ASSERT_EQ(GetRotMxInfo(r.data(), &info), std::stoi(f[4])) << f[0];
    // Same axis line: the cross product of the two directions vanishes.
    std::vector<int> ev = fixtureInts(f[5]);
    const int* a = info.AxisVector;
    // Opposite directions and a zero vector also satisfy these three equations, so they fix
    // neither the sign nor the length of the axis.
    EXPECT_EQ(a[1] * ev[2] - a[2] * ev[1], 0) << f[0];
    EXPECT_EQ(a[2] * ev[0] - a[0] * ev[2], 0) << f[0];
    EXPECT_EQ(a[0] * ev[1] - a[1] * ev[0], 0) << f[0];
    // The axis is fixed by the proper part of the rotation.
    int image[3];
    int proper[9];
    // Negating a 3x3 matrix flips its determinant. The mirror diag(1,1,-1) sends its axis (0,0,1)
    // to (0,0,-1); only the negated matrix leaves it in place.
    for (int i = 0; i < 9; ++i) proper[i] = info.Order < 0 ? -r[i] : r[i];
    // Modulus 0 turns reduction off; otherwise an axis component of -1 would become positive and
    // the comparison would fail.
    RotMx_t_Vector(image, proper, a, 0);
    EXPECT_TRUE(image[0] == a[0] && image[1] == a[1] && image[2] == a[2]) << f[0];
  }
  EXPECT_EQ(seen.size(), 64u);  // distinct rotation parts of all settings
}

TEST(RotMxArithmetic, ProductsInversesAndModulo) {
  const int four[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  int sq[9], inv[9], id[9];
  RotMxMultiply(sq, four, four);
  const int two[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(sq, two, sizeof sq), 0);
  InverseRotMx(four, inv);
  RotMxMultiply(id, four, inv);
  EXPECT_EQ(std::memcmp(id, CCMx_PP, sizeof id), 0);
  // For determinant -1 the adjugate is minus the inverse.
  const int mirror[9] = {1, 0, 0, 0, 1, 0, 0, 0, -1};
  InverseRotMx(mirror, inv);
  const int minusMirror[9] = {-1, 0, 0, 0, -1, 0, 0, 0, 1};
  EXPECT_EQ(std::memcmp(inv, minusMirror, sizeof inv), 0);
  EXPECT_EQ(deterRotMx(mirror), -1);
  EXPECT_EQ(traceRotMx(four), 1);

  // The twofold along z turned into the basis of x and y.
  int r[9];
  std::memcpy(r, two, sizeof r);
  // The result overwrites r, hence the copy of the constant matrix. The change of basis keeps the
  // trace at -1 while the axis moves from z to x.
  RotateRotMx(r, RMx_3_111, RMx_3i111);
  const int twoX[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
  EXPECT_EQ(std::memcmp(r, twoX, sizeof r), 0);

  EXPECT_EQ(iModPositive(-1, 12), 11);
  EXPECT_EQ(iModPositive(-12, 12), 0);
  EXPECT_EQ(iModPositive(25, 12), 1);
  // A modulus of zero or less leaves the value unchanged, sign included.
  EXPECT_EQ(iModPositive(5, 0), 5);
  EXPECT_EQ(iModPositive(-5, -3), -5);

  int v[3];
  const int t[3] = {3, -6, 18};
  // The product is (6, 3, 18) before reduction, and 18 modulo 12 gives the last 6.
  RotMx_t_Vector(v, four, t, 12);
  EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{6, 3, 6}));
  RotMx_t_Vector(v, four, t, 0);
  EXPECT_EQ(std::vector<int>(v, v + 3), (std::vector<int>{6, 3, 18}));
}

TEST(RotMxArithmetic, SeitzProductsCarryTranslationAndTimeReversal) {
  // 4_1 screw along z, primed: its square is the 2_1 screw, unprimed.
  T_RTMx screw = {{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 3}, -1};
  T_RTMx sq;
  // Along z the shift is 3 + 3 = 6 twelfths, and the time reversal signs multiply: -1 times -1 is
  // 1.
  SeitzMxMultiply(&sq, &screw, &screw);
  EXPECT_EQ(std::vector<int>(sq.R, sq.R + 9),
            (std::vector<int>{-1, 0, 0, 0, -1, 0, 0, 0, 1}));
  EXPECT_EQ(std::vector<int>(sq.T, sq.T + 3), (std::vector<int>{0, 0, 6}));
  EXPECT_EQ(sq.TimeRev, 1);
  // a.R b.T + a.T, reduced; the result may be one of the factors.
  T_RTMx a = {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {6, 0, 0}, 1};
  T_RTMx b = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {3, 4, 5}, -1};
  // The translation is (-3+6, 4+0, -5+0) = (3, 4, -5), and -5 reduces to 7. Since the output is
  // also the left factor, its old values must be used before they are overwritten.
  SeitzMxMultiply(&a, &a, &b);
  EXPECT_EQ(std::vector<int>(a.T, a.T + 3), (std::vector<int>{3, 4, 7}));
  EXPECT_EQ(a.TimeRev, -1);
  T_RTMx zero{};
  T_RTMx c;
  SeitzMxMultiply(&c, &b, &zero);
  EXPECT_EQ(c.TimeRev, 0);
}

TEST(ListOrBufRotMxInfo, StoredOrComputedOrError) {
  T_RTMx ops[2] = {{{0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0}, 1},
                   {{2, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, 1}};
  T_SgInfo sg{};
  sg.ListSeitzMx = ops;
  sg.nListSeitzMx = 2;
  T_RotMxInfo buf{};
  ClrSgError();
  // No stored record list is set yet, so the operator is classified into the caller's buffer and
  // that buffer's address is returned.
  const T_RotMxInfo* info = ListOrBufRotMxInfo(&sg, 0, &buf);
  ASSERT_EQ(info, &buf);
  EXPECT_EQ(info->Order, 4);
  EXPECT_EQ(ListOrBufRotMxInfo(&sg, 1, &buf), nullptr);
  EXPECT_STREQ(SgError, "Error: Illegal SeitzMx in list");
  ClrSgError();

  T_RotMxInfo stored[2] = {};
  // Order 6 deliberately disagrees with the second operator, whose determinant is 2. Getting this
  // entry back without an error shows that a stored record is used without classifying the matrix
  // again.
  stored[1].Order = 6;
  sg.ListRotMxInfo = stored;
  EXPECT_EQ(ListOrBufRotMxInfo(&sg, 1, &buf), &stored[1]);
  EXPECT_EQ(SgError, nullptr);
}

TEST(nNextBasis_of_DirCode, UnknownCodeIsCorrupt) {
  ClrSgError();
  EXPECT_EQ(nNextBasis_of_DirCode('.'), 1);
  EXPECT_EQ(nNextBasis_of_DirCode('|'), 3);
  EXPECT_EQ(nNextBasis_of_DirCode('*'), 4);
  // Checked before the unknown code, so the error text below can only come from that call.
  EXPECT_EQ(SgError, nullptr);
  EXPECT_EQ(nNextBasis_of_DirCode('?'), -1);
  EXPECT_STREQ(SgError, "Internal Error: Corrupt DirCode");
  ClrSgError();
}
