// Vector and matrix value types and symmetry operations on fractional positions.
#include <gtest/gtest.h>

#include "core/geom.h"
#include "core/records.h"

TEST(Geom, VectorArithmetic) {
  Vec3 a{1, 2, 3}, b{-2, 0.5, 4};
  EXPECT_EQ(a + b, Vec3(-1, 2.5, 7));
  EXPECT_EQ(a - b, Vec3(3, 1.5, -1));
  EXPECT_DOUBLE_EQ(dot(a, b), 11.0);
  EXPECT_EQ(cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), Vec3(0, 0, 1));
  EXPECT_DOUBLE_EQ(dot(cross(a, b), a), 0.0);
  EXPECT_DOUBLE_EQ(norm(Vec3(3, 4, 12)), 13.0);
  // A zero vector has no direction; it must come back as zero and not as the NaN of a division by
  // its norm.
  EXPECT_EQ(normalized(Vec3{}), Vec3{});
  double raw[3];
  (2.0 * a).to(raw);
  EXPECT_EQ(Vec3::from(raw), Vec3(2, 4, 6));
}

TEST(Geom, MatrixProductTransposeInverse) {
  // A monoclinic-like matrix with a known inverse (checked by hand: det = 6).
  const double raw[3][3] = {{2, 0, 1}, {0, 3, 0}, {0, 0, 1}};
  Mat33 a = Mat33::from(raw);
  EXPECT_DOUBLE_EQ(determinant(a), 6.0);
  Mat33 inv;
  ASSERT_TRUE(inverse(a, inv));
  Mat33 p = a * inv;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(p(i, j), i == j ? 1.0 : 0.0, 1e-15);
  // Row 0 of the matrix is 2, 0, 1, so the inverse holds -1/2 at (0, 2). A transposed inverse
  // would have it at (2, 0).
  EXPECT_DOUBLE_EQ(inv(0, 2), -0.5);
  EXPECT_EQ(transpose(a)(2, 0), 1.0);
  EXPECT_EQ(a * Vec3(1, 1, 1), Vec3(3, 3, 1));
  Mat33 singular;
  singular.m[0][0] = 1;
  // The result argument starts as the identity, so the 1 read after the refused inversion shows
  // that inverse wrote nothing into it.
  Mat33 untouched = Mat33::identity();
  EXPECT_FALSE(inverse(singular, untouched));
  EXPECT_EQ(untouched(1, 1), 1.0);
}

TEST(Geom, SymmetryOperationOnFractions) {
  // -y, x-y, z+1/3 of P3(1)21, stored transposed as the records keep it.
  _smat op{};
  const double r[3][3] = {{0, -1, 0}, {1, -1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) op.rot[3 * j + i] = r[i][j];
  op.trans[2] = 1.0 / 3;
  op.spin = 1;
  // With y = 0, x-y gives 0.4697. Had the rotation been read untransposed, the second coordinate
  // would come out as -0.4697.
  Vec3 p = applyop(op, Vec3(0.4697, 0, 0));
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 0.4697, 1e-15);
  EXPECT_NEAR(p.z, 1.0 / 3, 1e-15);
  // -1e-17 + 1 rounds to exactly 1.0 in a double, so adding a cell is not enough: the result must
  // still lie below 1.
  Vec3 w = wrapcell(Vec3(-0.25, 1.0, -1e-17));
  EXPECT_DOUBLE_EQ(w.x, 0.75);
  EXPECT_EQ(w.y, 0.0);
  EXPECT_GE(w.z, 0.0);
  EXPECT_LT(w.z, 1.0);
}
