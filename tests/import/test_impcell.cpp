// Crystal system from the cell, completing a cell from its system, the space group from a
// symbol or number, and the standard boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/atomin.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "import/cifread.h"
#include "import/impcell.h"
#include "import/imprecords.h"
#include "import/pdbread.h"
#include "import/shelx.h"
#include "tests/import/importfixture.h"
#include "tests/import/oracletable.h"
#include "tests/import/readerfixture.h"
#include "tests/support/bcguard.h"

namespace {

using imptest::ImportTest;

TEST(setisyst, CrystalSystemFromTheCell) {
  BcGuard guard;
  struct Case {
    double cell[6];
    int axtype;
    unsigned rhomb;
    int monoaxis;  // -1 not looked at
  } cases[] = {
      {{5, 5, 5, 90, 90, 90}, 7, 0, -1},       {{1, 1, 1, 90, 90, 90}, 8, 0, -1},
      {{5, 5, 7, 90, 90, 90}, 5, 0, -1},       {{5, 7, 7, 90, 90, 90}, 3, 0, -1},
      {{5, 5, 5, 80, 80, 80}, 4, 1, -1},       {{5, 5, 6, 80, 80, 80}, 1, 0, -1},
      {{5, 5, 7, 90, 90, 120}, 6, 0, -1},      {{5, 6, 7, 90, 90, 120}, 2, 0, 2},
      {{5, 6, 7, 90.005, 100, 90}, 2, 0, 0},   {{5, 6, 7, 100, 90, 90}, 2, 0, 1},
      {{5, 6, 7, 80, 85, 95}, 1, 0, -1},       {{5.00005, 5, 5, 90, 90, 90}, 7, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cell));
    for (int k = 0; k < 3; ++k) {
      bc.cellabc[k] = c.cell[k];
      bc.cellang[k] = c.cell[k + 3];
    }
    bc.monoaxis = -1;
    setisyst();
    EXPECT_EQ(bc.axtype, c.axtype);
    EXPECT_EQ(bc.rhombaxes, c.rhomb);
    if (c.monoaxis >= 0) {
      EXPECT_EQ(bc.monoaxis, c.monoaxis);
    }
  }
}

// The decimals of a matrix: not known (nothing is made exact), six for each element.
constexpr double unknown[3][3] = {};
constexpr double sixdecimals[3][3] = {{1e-6, 1e-6, 1e-6}, {1e-6, 1e-6, 1e-6}, {1e-6, 1e-6, 1e-6}};

// The cell vectors as columns: a along x, b in the xy plane, then the whole turned by `turn`.
Mat33 cellvectors(const double cell[6], const Mat33& turn) {
  const double d = M_PI / 180;
  const double ca = std::cos(cell[3] * d), cb = std::cos(cell[4] * d), cg = std::cos(cell[5] * d);
  const double sg = std::sin(cell[5] * d);
  const double cy = (ca - cb * cg) / sg;
  const Vec3 a{cell[0], 0, 0};
  const Vec3 b{cell[1] * cg, cell[1] * sg, 0};
  const Vec3 c{cell[2] * cb, cell[2] * cy, cell[2] * std::sqrt(1 - cb * cb - cy * cy)};
  return turn * transpose(Mat33::fromRows(a, b, c));
}

TEST(cellfromfractional, TheCellOfItsMatrixInAnyFrame) {
  const double d = M_PI / 180;
  const Mat33 aboutz = Mat33::fromRows({std::cos(30 * d), -std::sin(30 * d), 0}, {std::sin(30 * d), std::cos(30 * d), 0},
                                       {0, 0, 1});
  const Mat33 aboutx = Mat33::fromRows({1, 0, 0}, {0, std::cos(50 * d), -std::sin(50 * d)},
                                       {0, std::sin(50 * d), std::cos(50 * d)});
  const double cells[][6] = {
      {5, 5, 5, 90, 90, 90},
      {41.4, 4.785, 18.594, 90, 115.88, 90},  // 3dg1, monoclinic
      {4.9019, 4.9019, 5.3988, 90, 90, 120},  // quartz
      {5, 6, 7, 80, 85, 95},
      {3, 3, 3, 20, 20, 20},  // an acute rhombohedron
      {2, 3, 4, 120, 110, 100},
  };
  for (const Mat33& turn : {Mat33::identity(), aboutx * aboutz}) {
    for (const auto& cell : cells) {
      SCOPED_TRACE(testing::PrintToString(cell));
      Mat33 tofrac;
      ASSERT_TRUE(inverse(cellvectors(cell, turn), tofrac));
      double abc[3], angles[3];
      ASSERT_TRUE(cellfromfractional(tofrac, unknown, abc, angles));
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(abc[k], cell[k], 1e-9) << k;
        EXPECT_NEAR(angles[k], cell[k + 3], 1e-9) << k;
      }
    }
  }
}

// A matrix written with six decimals, as a PDB SCALE record holds it, gives the cell the file
// meant: edges that the rounding alone moved apart are equal again, angles it moved off 90 or
// 120 degrees are those; edges further apart than the rounding can move them stay apart.
TEST(cellfromfractional, TheRoundingOfSixDecimalsLeft) {
  struct Case {
    double cell[6];
    double meant[6];
  } cases[] = {
      {{81.234, 81.234, 50.5, 90, 90, 120}, {81.234, 81.234, 50.5, 90, 90, 120}},
      {{312.7, 312.7, 98.1, 90, 90, 120}, {312.7, 312.7, 98.1, 90, 90, 120}},
      {{9.6, 9.6, 19.0, 90, 90, 90}, {9.6, 9.6, 19.0, 90, 90, 90}},
      {{227.3, 227.3, 227.3, 90, 90, 90}, {227.3, 227.3, 227.3, 90, 90, 90}},
      {{61.7, 74.2, 88.9, 90, 104.3, 90}, {61.7, 74.2, 88.9, 90, 104.3, 90}},
      {{100.0, 100.02, 50.0, 90, 90, 90}, {100.0, 100.02, 50.0, 90, 90, 90}},  // orthorhombic, a near b
      // elements of few decimals (0.1, 0.2, 0.05), written with trailing zeros
      {{10.0, 5.0, 20.0, 90, 90, 90}, {10.0, 5.0, 20.0, 90, 90, 90}},
      {{10.0, 10.0, 10.0, 90, 90, 90}, {10.0, 10.0, 10.0, 90, 90, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.cell));
    Mat33 tofrac;
    ASSERT_TRUE(inverse(cellvectors(c.cell, Mat33::identity()), tofrac));
    for (auto& row : tofrac.m)
      for (double& v : row) v = std::round(v * 1e6) / 1e6;
    double abc[3], angles[3];
    ASSERT_TRUE(cellfromfractional(tofrac, sixdecimals, abc, angles));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(abc[k], c.meant[k], 2.5e-6 * c.meant[k] * c.meant[k]) << k;
      if (c.meant[k + 3] == 90 || c.meant[k + 3] == 120) {
        EXPECT_EQ(angles[k], c.meant[k + 3]) << k;
      }
    }
    for (int p = 0; p < 3; ++p)
      for (int q = p + 1; q < 3; ++q)
        if (c.meant[p] == c.meant[q]) {
          EXPECT_EQ(abc[p], abc[q]) << p << q;
        } else {
          EXPECT_NE(abc[p], abc[q]) << p << q;
        }
  }
}

// The Cartesian-to-fractional matrix of a cell: upper triangular (a along x, the PDB's frame),
// or lower (c along z).
Mat33 matrixof(const double cell[6], bool lower) {
  Mat33 m;
  if (lower) {
    const double back[6] = {cell[2], cell[1], cell[0], cell[5], cell[4], cell[3]};
    Mat33 reversed;
    EXPECT_TRUE(inverse(cellvectors(back, Mat33::identity()), reversed));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m.m[i][j] = reversed.m[2 - i][2 - j];
  } else {
    EXPECT_TRUE(inverse(cellvectors(cell, Mat33::identity()), m));
  }
  return m;
}

// A matrix as a file writes it, row by row: its numbers and the unit of each one's last decimal.
struct WrittenMatrix {
  Mat33 value;
  double unit[3][3] = {};
};
WrittenMatrix written(const char* const rows[3]) {
  WrittenMatrix w;
  for (int i = 0; i < 3; ++i) {
    std::istringstream in(rows[i]);
    for (int j = 0; j < 3; ++j) {
      std::string number;
      in >> number;
      w.value.m[i][j] = std::stod(number);
      w.unit[i][j] = lastdecimal(number);
    }
  }
  return w;
}

// Edges and angles are made exact only where the file's numbers cannot tell the difference:
// the cell's own matrix, rounded as the file rounds, is the file's. Cells of 100 to 600 A whose
// edges or angles the matrix does resolve keep them; the hexagonal cells of real entries, in
// either frame of the matrix, are made hexagonal.
TEST(cellfromfractional, ExactOnlyWhereTheWrittenNumbersCannotTell) {
  struct Case {
    const char* what;
    const char* rows[3];
    double cell[6];     // as derived, or as made exact
    bool equal;         // a = b
  } cases[] = {
      {"100.00 / 100.01", {"0.010000 0.000000 0.000000", "0.000000 0.009999 0.000000", "0.000000 0.000000 0.020000"},
       {100.0, 100.010001, 50.0, 90, 90, 90}, false},
      {"300.0 / 300.1", {"0.003333 0.000000 0.000000", "0.000000 0.003332 0.000000", "0.000000 0.000000 0.010000"},
       {300.030003, 300.120048, 100.0, 90, 90, 90}, false},
      {"211.20 / 211.25", {"0.004735 0.000000 0.000000", "0.000000 0.004734 0.000000", "0.000000 0.000000 0.012500"},
       {211.193242, 211.237854, 80.0, 90, 90, 90}, false},
      {"beta 90.01, c 300", {"0.020000 0.000000 0.000003", "0.000000 0.016667 0.000000", "0.000000 0.000000 0.003333"},
       {50.0, 59.998800, 300.030006, 90, 90.008594, 90}, false},
      {"alpha 89.99, c 600", {"0.020000 0.000000 0.000000", "0.000000 0.016667 -0.000003", "0.000000 0.000000 0.001667"},
       {50.0, 59.998800, 599.880034, 89.989687, 90, 90}, false},
      {"1gdr-like", {"0.025397 0.014663 0.000000", "0.000000 0.029326 0.000000", "0.000000 0.000000 0.006242"},
       {39.3747, 39.3747, 160.205062, 90, 90, 120}, true},
      {"a = 147.9", {"0.006761 0.003904 0.000000", "0.000000 0.007807 0.000000", "0.000000 0.000000 0.019802"},
       {147.9, 147.9, 50.499950, 90, 90, 120}, true},
      // c along z and b in the y-z plane, as this program writes its PDB files
      {"a = 147.9, the lower triangle", {"0.007807 0.000000 0.000000", "0.003904 0.006761 0.000000", "0.000000 0.000000 0.019802"},
       {147.9, 147.9, 50.499950, 90, 90, 120}, true},
      // hexagonal cells whose a = b is given by a band of edges narrower than 0.005 A
      {"a = 421.50, c = 9.77", {"0.002372 0.001370 0.000000", "0.000000 0.002740 0.000000", "0.000000 0.000000 0.102354"},
       {421.5, 421.5, 9.770014, 90, 90, 120}, true},
      {"a = 374.60, c = 100.78", {"0.002670 0.001541 0.000000", "0.000000 0.003082 0.000000", "0.000000 0.000000 0.009923"},
       {374.6, 374.6, 100.775975, 90, 90, 120}, true},
      // c as near to b as the decimals tell: b = c also gives the file, but only a = b goes with
      // the 120 degrees between a and b
      {"a = 455.44, c = 455.66", {"0.002196 0.001268 0.000000", "0.000000 0.002535 0.000000", "0.000000 0.000000 0.002195"},
       {455.44, 455.44, 455.580866, 90, 90, 120}, true},
      // b = c alone gives the file too: a = b with gamma says more
      {"a = 397.70, c = 397.97", {"0.002514 0.001452 0.000000", "0.000000 0.002903 0.000000", "0.000000 0.000000 0.002513"},
       {397.7, 397.7, 397.930760, 90, 90, 120}, true},
      // five decimals: a = b is beyond what six decimals could move (0.0129 A at 65.4 A), and
      // gamma 120 goes only with it
      {"five decimals, a = 65.4", {"0.01529 0.00883 0.00000", "0.00000 0.01766 0.00000", "0.00000 0.00000 0.01000"},
       {65.402224, 65.389367, 100.0, 90, 90, 120.006504}, false},
      {"1gdr-like, an mmCIF of more decimals",
       {"0.02539702 0.01466298 0.0", "0.0 0.02932596 0.0", "0.0 0.0 0.00624200"},
       {39.3747, 39.3747, 160.205062, 90, 90, 120}, true},
      // two decimals: whatever the written numbers allow, the cell is not moved further than six
      // decimals could
      {"two decimals, diagonal", {"0.01 0.00 0.00", "0.00 0.01 0.00", "0.00 0.00 0.02"}, {100, 100, 50, 90, 90, 90}, true},
      {"two decimals, gamma 123.69", {"0.03 0.02 0.00", "0.00 0.03 0.00", "0.00 0.00 0.02"},
       {33.333333, 40.061681, 50, 90, 90, 123.690068}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WrittenMatrix w = written(c.rows);
    double abc[3], angles[3];
    ASSERT_TRUE(cellfromfractional(w.value, w.unit, abc, angles));
    for (int k = 0; k < 3; ++k) {
      // an edge made equal to another lies within the rounding of the one written
      EXPECT_NEAR(abc[k], c.cell[k], c.equal && k < 2 ? 2.5e-6 * c.cell[k] * c.cell[k] : 2e-6) << k;
      if (c.cell[k + 3] == 90 || c.cell[k + 3] == 120)
        EXPECT_EQ(angles[k], c.cell[k + 3]) << k;
      else
        EXPECT_NEAR(angles[k], c.cell[k + 3], 2e-6) << k;
    }
    EXPECT_EQ(abc[0] == abc[1], c.equal);
    // The cell given, written in the frame of the matrix with its decimals, is the file's.
    const double cell[6] = {abc[0], abc[1], abc[2], angles[0], angles[1], angles[2]};
    const Mat33 tofrac = matrixof(cell, w.value.m[0][1] == 0 && w.value.m[1][0] != 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(std::round(tofrac.m[i][j] / w.unit[i][j]), std::round(w.value.m[i][j] / w.unit[i][j])) << i << j;
  }
}

// The matrix of a cell with six decimals, as this program's and the PDB's SCALE records write
// it.
Mat33 sixdecimalmatrix(const double cell[6], bool lower) {
  Mat33 m = matrixof(cell, lower);
  for (auto& row : m.m)
    for (double& v : row) v = std::round(v * 1e6) / 1e6 + 0.0;
  return m;
}

// Cells of every size from 2 to 700 A written with six decimals: those of a lattice system
// come back with its equal edges and angles, and whatever comes back, written again, is the
// file. Orthorhombic cells 0.01 A off tetragonal come back merged only where the file cannot
// tell them apart.
TEST(cellfromfractional, RandomCellsComeBackAsTheirSystem) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> edge(2, 700), beta(90.5, 120.5);
  enum Kind { hexagonal, tetragonal, cubic, orthorhombic, monoclinic, nearlytetragonal, kinds };
  for (int n = 0; n < 12000; ++n) {
    const Kind kind = static_cast<Kind>(n % kinds);
    const bool lower = n % (2 * kinds) >= kinds;
    const double a = std::round(edge(random) * 100) / 100, b = std::round(edge(random) * 100) / 100,
                 c = std::round(edge(random) * 100) / 100;
    double cell[6] = {a, b, c, 90, 90, 90};
    if (kind == hexagonal) cell[1] = a, cell[5] = 120;
    if (kind == tetragonal) cell[1] = a;
    if (kind == cubic) cell[1] = cell[2] = a;
    if (kind == monoclinic) cell[4] = beta(random);
    if (kind == nearlytetragonal) cell[1] = a + 0.01;
    SCOPED_TRACE(testing::PrintToString(cell) + (lower ? " lower" : " upper"));
    const Mat33 file = sixdecimalmatrix(cell, lower);
    double abc[3], angles[3];
    ASSERT_TRUE(cellfromfractional(file, sixdecimals, abc, angles));
    if (kind == hexagonal || kind == tetragonal || kind == cubic) {
      EXPECT_EQ(abc[0], abc[1]);
    }
    if (kind == cubic) {
      EXPECT_EQ(abc[1], abc[2]);
    }
    EXPECT_EQ(angles[0], 90.0);
    EXPECT_EQ(angles[2], kind == hexagonal ? 120.0 : 90.0);
    if (kind != monoclinic) {
      EXPECT_EQ(angles[1], 90.0);
    }
    const double given[6] = {abc[0], abc[1], abc[2], angles[0], angles[1], angles[2]};
    const Mat33 again = sixdecimalmatrix(given, lower);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) ASSERT_EQ(again.m[i][j], file.m[i][j]) << i << j;
  }
}

// Rhombohedral cells of 2 to 700 A written with six decimals, in a file that names a group of
// the R lattice, come back with three equal edges and three equal angles, and written again
// they are the file; cells whose edges or angles the file resolves apart (an angle 0.05
// degrees off at up to 100 A) stay apart. For any other group the angles stay as the matrix
// gives them.
TEST(cellfromfractional, RhombohedralCellsComeBackOnRhombohedralAxes) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> edge(2, 700), angle(30, 115);
  for (int n = 0; n < 300; ++n) {
    const bool lower = n % 2 == 1, apart = n % 3 == 2;
    const double a = std::round(edge(random) * (apart ? 1.0 / 7 : 1.0) * 100) / 100,
                 alpha = std::round(angle(random) * 100) / 100;
    if (std::fabs(alpha - 90) < 0.5) continue;
    const double cell[6] = {a, a, a, alpha, alpha + (apart ? 0.05 : 0.0), alpha};
    SCOPED_TRACE(testing::PrintToString(cell) + (lower ? " lower" : " upper"));
    const Mat33 file = sixdecimalmatrix(cell, lower);
    double abc[3], angles[3];
    ASSERT_TRUE(cellfromfractional(file, sixdecimals, abc, angles, false));
    double derived[3], derivedangles[3];
    ASSERT_TRUE(cellfromfractional(file, unknown, derived, derivedangles, false));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(angles[k], derivedangles[k]) << k;
    ASSERT_TRUE(cellfromfractional(file, sixdecimals, abc, angles, true));
    if (apart) {
      EXPECT_NE(angles[0], angles[1]);
      EXPECT_NEAR(angles[1] - angles[0], 0.05, 0.02);
      continue;
    }
    EXPECT_EQ(abc[0], abc[1]);
    EXPECT_EQ(abc[1], abc[2]);
    EXPECT_EQ(angles[0], angles[1]);
    EXPECT_EQ(angles[1], angles[2]);
    EXPECT_NEAR(abc[0], a, 2.5e-6 * a * a);
    const double given[6] = {abc[0], abc[1], abc[2], angles[0], angles[1], angles[2]};
    const Mat33 again = sixdecimalmatrix(given, lower);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) ASSERT_EQ(again.m[i][j], file.m[i][j]) << i << j;
  }
}

TEST(cellfromfractional, TheDecimalsAsWritten) {
  struct Case {
    const char* text;
    double unit;
  } cases[] = {{"4.785", 1e-3},  {"0.000000", 1e-6}, {"-0.000003", 1e-6}, {"6.761e-03", 1e-6}, {"6.761E+1", 1e-2},
               {"0", 1},         {"12.", 1},         {".5", 0.1},        {"0.00676(2)", 1e-5}, {"+1.5", 0.1},
               {"", 0},          {"?", 0},           {"1.5x", 0},        {"0.1-0.2", 0},       {"1e", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(lastdecimal(c.text), c.unit) << c.text;
}

TEST(cellfromfractional, ASingularMatrixLeavesTheCell) {
  Mat33 flat = Mat33::identity();
  flat.m[2][2] = 0;
  double abc[3] = {1, 2, 3}, angles[3] = {70, 80, 90};
  EXPECT_FALSE(cellfromfractional(flat, sixdecimals, abc, angles));
  EXPECT_EQ(abc[2], 3.0);
  EXPECT_EQ(angles[0], 70.0);
}

TEST(completecell, FillsTheCellFromItsSystem) {
  struct Case {
    int axtype, rhombaxes;
    double in[6], out[6];
    int monoaxis;
  } cases[] = {
      {2, 0, {5, 6, 7, 100, 90, 90}, {5, 6, 7, 90, 100, 90}, 1},
      {2, 0, {5, 6, 7, 90, 90, 110}, {5, 6, 7, 90, 110, 90}, 2},
      {2, 0, {5, 6, 7, 90, 95, 90}, {5, 6, 7, 90, 95, 90}, 0},
      {4, 2, {5, 0, 0, 80, 0, 0}, {5, 5, 5, 80, 80, 80}, 0},
      {4, 0, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},
      {4, 1, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},  // hexagonal axes named as such
      {5, 0, {5, 0, 7, 90, 90, 90}, {5, 5, 7, 90, 90, 90}, 0},
      {6, 0, {5, 0, 7, 90, 90, 0}, {5, 5, 7, 90, 90, 120}, 0},
      {7, 0, {5, 0, 0, 0, 0, 0}, {5, 5, 5, 0, 0, 0}, 0},  // angles are the filter's to enter
      {1, 0, {5, 6, 7, 80, 85, 95}, {5, 6, 7, 80, 85, 95}, 0},
  };
  for (const Case& c : cases) {
    _lsymm s{};
    s.axtype = c.axtype;
    s.rhombaxes = c.rhombaxes;
    std::memcpy(s.cell, c.in, sizeof s.cell);
    completecell(s);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(s.cell[k], c.out[k]) << c.axtype << " " << k;
    EXPECT_EQ(s.monoaxis, c.monoaxis) << c.axtype;
  }
}

TEST_F(ImportTest, GroupByNumberKeepsTheNumberKind) {
  calctest::setcell(5, 6, 7, 90, 100, 90);
  bc.axtype = 2;
  std::strcpy(bc.sgnumber, "14");
  ASSERT_TRUE(assignsym(2));
  EXPECT_EQ(bc.symkind, 2);
  EXPECT_EQ(bc.symopt, 1);
  EXPECT_EQ(bc.sgno, 14);
  EXPECT_STREQ(bc.sgnumber, "14:b1");
  EXPECT_EQ(bc.nsymop, 2);
}

TEST_F(ImportTest, GroupTakesTheLatticeOfItsHallSymbol) {
  struct Case {
    int kind;
    const char* text;
    int lattice;
    char letter;
  } cases[] = {{2, "225", 5, 'F'}, {1, "-I 4 2 3", 6, 'I'}, {0, "C 1 2/c 1", 4, 'C'}, {0, "P 21/c", 1, 'P'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bc.lattice = 1;
    bc.latletter = 'P';
    char* field = c.kind == 0 ? bc.sghm : c.kind == 1 ? bc.sghall : bc.sgnumber;
    std::strcpy(field, c.text);
    ASSERT_TRUE(assignsym(c.kind));
    EXPECT_EQ(bc.lattice, c.lattice);
    EXPECT_EQ(bc.latletter, c.letter);
  }
}

TEST_F(ImportTest, AFailedAssignmentKeepsTheSymmetryOption) {
  bc.symopt = 4;
  std::strcpy(bc.sghm, "Q 99");
  EXPECT_FALSE(assignsym(0));
  EXPECT_TRUE(ui.sawText("Space-group assignment failed"));
  EXPECT_EQ(bc.symopt, 4);
  EXPECT_STREQ(bc.sghall, "Q 99");
}

TEST_F(ImportTest, StandardBoundaryIsTheUnitCellOrMoleculesInTheCrystal) {
  imptest::BondDialogs dialogs;
  calctest::setcell(5, 5, 5);
  bc.lattice = 0;
  bc.transoff[0] = 1;
  bc.impmolec = 0;
  bc.impgenbonds = 0;
  bc.bnddefopt = 1;
  stdbound(0);
  EXPECT_EQ(bc.bndoption, 1);
  EXPECT_EQ(bc.lattice, 1);
  EXPECT_EQ(bc.facesymbnd, 2);
  EXPECT_EQ(bc.nformbnd, 6);
  EXPECT_EQ(bc.nformdisp, 6);
  EXPECT_EQ(bc.transoff[0], 0);
  EXPECT_EQ(dialogs.opened, 0);

  // Bonds that exist: the question, and Yes deletes them.
  ASSERT_EQ(ialinbo(2), 1);
  bc.nbond = 2;
  stdbound(0);
  EXPECT_TRUE(ui.sawText("Delete existing bonds ?"));
  EXPECT_EQ(bc.nbond, 0);
  EXPECT_EQ(inbo, nullptr);

  // A molecule, or "Generate bonds": the dialog; CCDC FDAT molecules have their own bonds.
  struct Case {
    int impmolec, impgenbonds, impno, dialogs, bndoption;
  } cases[] = {{1, 0, IMPCIF, 1, 8}, {0, 1, IMPCIF, 1, 1}, {1, 0, IMPFDAT, 0, 8}, {2, 1, IMPFDAT, 1, 8}};
  for (const Case& c : cases) {
    dialogs.opened = 0;
    bc.impmolec = c.impmolec;
    bc.impgenbonds = c.impgenbonds;
    wxgen.impno = c.impno;
    stdbound(0);
    EXPECT_EQ(dialogs.opened, c.dialogs) << c.impmolec << c.impgenbonds << c.impno;
    EXPECT_EQ(bc.bndoption, c.bndoption);
  }
}

}  // namespace

namespace {

using imptest::ReaderTest;
using CellOfAMatrix = ReaderTest;

// A PDB file and an mmCIF file of five atoms whose matrix rows are `rows` (three numbers
// each, as written), in the group `symbol`.
std::string pdbwith(const char* symbol, const char* const rows[3]) {
  char cryst[96];
  std::snprintf(cryst, sizeof cryst, "CRYST1  100.000  100.000  100.000  90.00  90.00  90.00 %-11s  4          \n",
                symbol);
  std::string text = cryst;
  for (int k = 0; k < 3; ++k) {
    std::istringstream in(rows[k]);
    std::string n[3];
    in >> n[0] >> n[1] >> n[2];
    char line[96];
    std::snprintf(line, sizeof line, "SCALE%d    %10s%10s%10s        0.00000                         \n", k + 1,
                  n[0].c_str(), n[1].c_str(), n[2].c_str());
    text += line;
  }
  return text +
         "ATOM      1  N   ALA A   1      11.104  13.207   2.100  1.00 20.00           N  \n"
         "ATOM      2  CA  ALA A   1      12.560  13.317   2.339  1.00 20.00           C  \n"
         "ATOM      3  C   ALA A   1      13.021  14.701   1.892  1.00 20.00           C  \n"
         "ATOM      4  O   ALA A   1      14.210  15.340   3.910  1.00 20.00           O  \n"
         "ATOM      5  CB  ALA A   1      10.420  16.950   5.630  1.00 20.00           C  \n"
         "END\n";
}
std::string mmcifwith(const char* symbol, const char* const rows[3]) {
  std::string text = "data_x\n_cell.length_a 100.0\n_cell.length_b 100.0\n_cell.length_c 100.0\n"
                     "_cell.angle_alpha 90.00\n_cell.angle_beta 90.00\n_cell.angle_gamma 90.00\n"
                     "_symmetry.space_group_name_H-M '" + std::string(symbol) + "'\n";
  for (int r = 0; r < 3; ++r) {
    std::istringstream in(rows[r]);
    for (int c = 0; c < 3; ++c) {
      std::string n;
      in >> n;
      text += "_atom_sites.fract_transf_matrix[" + std::to_string(r + 1) + "][" + std::to_string(c + 1) + "] " + n + "\n";
    }
  }
  for (int k = 1; k <= 3; ++k) text += "_atom_sites.fract_transf_vector[" + std::to_string(k) + "] 0.00000\n";
  return text +
         "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
         "_atom_site.label_comp_id\n_atom_site.label_asym_id\n_atom_site.label_seq_id\n"
         "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
         "ATOM 1 N N ALA A 1 11.104 13.207 2.100\nATOM 2 C CA ALA A 1 12.560 13.317 2.339\n"
         "ATOM 3 C C ALA A 1 13.021 14.701 1.892\nATOM 4 O O ALA A 1 14.210 15.340 3.910\n"
         "ATOM 5 C CB ALA A 1 10.420 16.950 5.630\n";
}

// Crystals imported from PDB SCALE records and from the mmCIF matrix, converted back: the cell
// as the matrix gives it where its numbers resolve it (no word about the axes of P 21 21 21
// with a and b 0.01 A apart, nor of P 1 on the axes of a cell that has a right angle), the
// hexagonal cell of a real entry made exact (a = 147.9 A, whose six decimals give gamma
// 120.0034 and a, b 0.004 A apart; the 1gdr-like one), without a word either.
TEST_F(CellOfAMatrix, TheCellAsTheWrittenNumbersGiveIt) {
  struct Case {
    const char* what;
    const char* symbol;
    const char* rows[3];
    double cell[6];
    int axtype, sgno;
  } cases[] = {
      {"100.00 / 100.01", "P 21 21 21",
       {"0.010000 0.000000 0.000000", "0.000000 0.009999 0.000000", "0.000000 0.000000 0.020000"},
       {100.0, 100.010001, 50.0, 90, 90, 90}, AxesType::orthorhombic, 19},
      {"211.20 / 211.25", "P 21 21 2",
       {"0.004735 0.000000 0.000000", "0.000000 0.004734 0.000000", "0.000000 0.000000 0.012500"},
       {211.193242, 211.237854, 80.0, 90, 90, 90}, AxesType::orthorhombic, 18},
      {"300.0 / 300.1", "P 21 21 2",
       {"0.003333 0.000000 0.000000", "0.000000 0.003332 0.000000", "0.000000 0.000000 0.010000"},
       {300.030003, 300.120048, 100.0, 90, 90, 90}, AxesType::orthorhombic, 18},
      {"alpha 89.9897", "P 1",
       {"0.020000 0.000000 0.000000", "0.000000 0.016667 -0.000003", "0.000000 0.000000 0.001667"},
       {50.0, 59.998800, 599.880034, 89.989687, 90, 90}, AxesType::monoclinic, 1},
      {"beta 90.0086", "P 1",
       {"0.020000 0.000000 0.000003", "0.000000 0.016667 0.000000", "0.000000 0.000000 0.003333"},
       // within 0.01 degrees of 90 the axes count as orthorhombic
       {50.0, 59.998800, 300.030006, 90, 90.008594, 90}, AxesType::orthorhombic, 1},
      {"a = 147.9", "P 61 2 2",
       {"0.006761 0.003904 0.000000", "0.000000 0.007807 0.000000", "0.000000 0.000000 0.019802"},
       {147.9, 147.9, 50.499950, 90, 90, 120}, AxesType::hexagonal, 178},
      {"1gdr-like", "P 65 2 2",
       {"0.025397 0.014663 0.000000", "0.000000 0.029326 0.000000", "0.000000 0.000000 0.006242"},
       {39.3747, 39.3747, 160.205062, 90, 90, 120}, AxesType::hexagonal, 179},
  };
  for (const Case& c : cases) {
    for (const bool pdbfile : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (pdbfile ? " PDB" : " mmCIF"));
      calctest::freshstructure();
      ui.clear();
      ASSERT_TRUE(readtext(pdbfile ? qpdb : readcif, pdbfile ? pdbwith(c.symbol, c.rows) : mmcifwith(c.symbol, c.rows)));
      EXPECT_FALSE(ui.sawText("Warning: space group does not match axis type"));
      EXPECT_EQ(bc.axtype, c.axtype);
      EXPECT_EQ(bc.sgno, c.sgno);
      const bool equal = c.cell[0] == c.cell[1];
      EXPECT_EQ(bc.cellabc[0] == bc.cellabc[1], equal);
      for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(bc.cellabc[k], c.cell[k], equal && k < 2 ? 2.5e-6 * c.cell[k] * c.cell[k] : 2e-6) << k;
        if (c.cell[k + 3] == 90 || c.cell[k + 3] == 120)
          EXPECT_EQ(bc.cellang[k], c.cell[k + 3]) << k;
        else
          EXPECT_NEAR(bc.cellang[k], c.cell[k + 3], 2e-6) << k;
      }
    }
  }
}

// The PDB's own names of the rhombohedral groups on hexagonal axes and the groups' own symbols,
// on the hexagonal and the rhombohedral cells of six-decimal matrices (the rows gemmi gives for
// 104.2, 104.2, 245.7, 90, 90, 120 and for 236.617 x 3, 75.66 x 3), and trigonal groups on a
// hexagonal cell: the group gemmi and cctbx take ("H 3" is R 3:H), the unit-cell sites of the
// five atoms its operations give (9, 18, 3 and 6 of them in R 3:H, R 3 2:H, R 3:R, R 3 2:R),
// and no message; a leading H that names no group gets the messages of any unknown symbol.
TEST_F(CellOfAMatrix, RhombohedralAndTrigonalGroupsOfThePdb) {
  const char* hexagonal[3] = {"0.009597 0.005541 0.000000", "0.000000 0.011082 0.000000", "0.000000 0.000000 0.004070"};
  const char* rhombohedral[3] = {"0.004226 -0.001080 -0.000884", "0.000000 0.004362 -0.000884",
                                 "0.000000 0.000000 0.004451"};
  const char* trigonal[3] = {"0.013065 0.007543 0.000000", "0.000000 0.015086 0.000000", "0.000000 0.000000 0.010000"};
  struct Case {
    const char* symbol;
    const char* const* rows;
    const char* sgnumber;  // empty: not assigned
    int axtype, sites;
  } cases[] = {
      {"H 3", hexagonal, "146:H", AxesType::hexagonal, 45},
      {"H 3 2", hexagonal, "155:H", AxesType::hexagonal, 90},
      {"R 3", hexagonal, "146:H", AxesType::hexagonal, 45},
      {"R 3", rhombohedral, "146:R", AxesType::trigonal, 15},
      {"R 3 2", hexagonal, "155:H", AxesType::hexagonal, 90},
      {"R 3 2", rhombohedral, "155:R", AxesType::trigonal, 30},
      // a = b = 76.54, c = 100
      {"P 31 2 1", trigonal, "152", AxesType::hexagonal, 30},
      {"P 32 2 1", trigonal, "154", AxesType::hexagonal, 30},
      {"P 3 2 1", trigonal, "150", AxesType::hexagonal, 30},
      {"P 31 1 2", trigonal, "151", AxesType::hexagonal, 30},
      {"H 4", hexagonal, "", AxesType::hexagonal, 5},
      {"H 1", hexagonal, "", AxesType::hexagonal, 5},
      // no R group: the angles stay as the matrix gives them
      {"H 4", rhombohedral, "", AxesType::triclinic, 5},
      // as the mmCIF reader, which maps the symbol as it reads it: R 3 on the axes of the cell
      {"H 3", rhombohedral, "146:R", AxesType::trigonal, 15},
  };
  for (const Case& c : cases) {
    for (const bool pdbfile : {true, false}) {
      SCOPED_TRACE(std::string(c.symbol) + " on " + c.rows[0] + (pdbfile ? " PDB" : " mmCIF"));
      calctest::freshstructure();
      ui.clear();
      ASSERT_TRUE(readtext(pdbfile ? qpdb : readcif, pdbfile ? pdbwith(c.symbol, c.rows) : mmcifwith(c.symbol, c.rows)));
      std::vector<std::string> told;
      for (const auto& m : ui.shown)
        if (m.text != "Convert back to crystal (fractional) coordinates?" &&
            m.text.rfind("This file appears to be an mmCIF file", 0) != 0)
          told.push_back(m.text);
      if (c.sgnumber[0]) {
        EXPECT_STREQ(bc.sgnumber, c.sgnumber);
        EXPECT_TRUE(told.empty()) << told.front();
      } else {
        const std::vector<std::string> unknown = {"Space-group symbol not found in Int. Tables list",
                                                  "Space-group assignment failed"};
        EXPECT_EQ(told, unknown);
      }
      EXPECT_EQ(bc.axtype, c.axtype);
      EXPECT_EQ(bc.rhombaxes, c.axtype == AxesType::trigonal ? 1u : 0u);
      EXPECT_EQ(bc.cellabc[0], bc.cellabc[1]);
      atomin();
      EXPECT_EQ(bc.nucellat, c.sites);
    }
  }
}

// Groups through the PDB's SCALE records and the mmCIF matrix, of cells written with 6, 5 and 4
// decimals (tools/gen_axis_fixture.py): the group gemmi takes for the symbol on that cell (R 3
// and R -3 on rhombohedral angles in their rhombohedral setting, at 100 to 1000 A), the unit-cell
// sites of the five atoms by its operations, and the axis warning only for the group that does
// not fit the axes (P 43 21 2 on an orthorhombic cell); trigonal groups on hexagonal axes and
// P 1, P -1 on a triclinic cell of three equal edges fit.
TEST_F(CellOfAMatrix, TheGroupOnTheAxesOfItsCell) {
  const std::vector<imptest::OracleRow> rows = imptest::oraclerows(ORVEX_TESTDATA_DIR "/import/axis_gemmi.tsv");
  ASSERT_FALSE(rows.empty());
  const char* const misfits[] = {"P 43 21 2"};
  for (const imptest::OracleRow& row : rows) {
    ASSERT_EQ(row.rest.size(), 14u) << row.file;
    std::string symbol = row.rest[0];
    std::replace(symbol.begin(), symbol.end(), '_', ' ');
    std::string matrix[3];
    for (int r = 0; r < 3; ++r)
      matrix[r] = row.rest[2 + 3 * r] + " " + row.rest[3 + 3 * r] + " " + row.rest[4 + 3 * r];
    const char* const written[3] = {matrix[0].c_str(), matrix[1].c_str(), matrix[2].c_str()};
    const bool misfit = std::find(std::begin(misfits), std::end(misfits), symbol) != std::end(misfits);
    for (const bool pdbfile : {true, false}) {
      SCOPED_TRACE(row.file + " " + symbol + (pdbfile ? " PDB" : " mmCIF"));
      calctest::freshstructure();
      ui.clear();
      ASSERT_TRUE(readtext(pdbfile ? qpdb : readcif,
                           pdbfile ? pdbwith(symbol.c_str(), written) : mmcifwith(symbol.c_str(), written)));
      std::vector<std::string> told;
      for (const auto& m : ui.shown)
        if (m.text != "Convert back to crystal (fractional) coordinates?" &&
            m.text.rfind("This file appears to be an mmCIF file", 0) != 0)
          told.push_back(m.text);
      const std::vector<std::string> warning = {"Warning: space group does not match axis type"};
      EXPECT_EQ(told, misfit ? warning : std::vector<std::string>{});
      EXPECT_EQ(bc.sgno, row.count(11));
      EXPECT_EQ(bc.rhombaxes, row.rest[12] == "R" ? 1u : 0u);
      if (row.rest[12] == "R") {
        EXPECT_EQ(bc.cellabc[0], bc.cellabc[1]);
        EXPECT_EQ(bc.cellabc[1], bc.cellabc[2]);
        EXPECT_EQ(bc.cellang[0], bc.cellang[1]);
        EXPECT_EQ(bc.cellang[1], bc.cellang[2]);
      }
      atomin();
      EXPECT_EQ(bc.nucellat, row.count(13));
    }
  }
}

// A small-molecule CIF of a cell, a symbol, operators (none: no loop) and atoms "label type x y z".
std::string smallcif(const char* cell, const char* symbol, const std::vector<const char*>& ops,
                     const std::vector<const char*>& atoms) {
  std::istringstream numbers(cell);
  std::string text = "data_x\n";
  for (const char* item : {"length_a", "length_b", "length_c", "angle_alpha", "angle_beta", "angle_gamma"}) {
    std::string v;
    numbers >> v;
    text += std::string("_cell_") + item + " " + v + "\n";
  }
  text += "_symmetry_space_group_name_H-M '" + std::string(symbol) + "'\n";
  if (!ops.empty()) {
    text += "loop_\n_symmetry_equiv_pos_as_xyz\n";
    for (const char* op : ops) text += "'" + std::string(op) + "'\n";
  }
  text += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
          "_atom_site_fract_z\n";
  for (const char* a : atoms) text += std::string(a) + "\n";
  return text;
}

// A SHELX file of a cell and atoms, with its LATT and no SYMM (P 1 or P -1).
std::string shelxwith(const char* cell, int latt, const std::vector<const char*>& atoms) {
  std::string text = "TITL axes\nCELL 0.71073 " + std::string(cell) + "\nZERR 2 0.001 0.001 0.001 0 0.01 0\nLATT " +
                     std::to_string(latt) + "\nSFAC C O\n";
  for (const char* a : atoms) text += std::string(a) + "\n";
  return text + "END\n";
}

// Groups on the cells that files write out: the axis warning for a group that does not fit
// the axes, on every path; P 1 and P -1 on any cell, the primitive cell of an fcc crystal
// (three edges of 2.8877 A at 60 degrees) among them, found as they stand; R 3 and R -3 on
// rhombohedral and hexagonal axes in the setting of the cell. The group and unit-cell sites
// are gemmi's (make_small_structure_from_block, get_all_unit_cell_sites) for the CIF files.
TEST_F(CellOfAMatrix, TheGroupOnTheAxesOfAWrittenCell) {
  const std::vector<const char*> five = {"N1 N 0.1110 0.2201 0.0300", "C1 C 0.2512 0.2220 0.0334",
                                         "C2 C 0.2604 0.2450 0.0270", "O1 O 0.2842 0.2557 0.0559",
                                         "C3 C 0.2084 0.2825 0.0804"};
  const std::vector<const char*> fcc = {"Ag1 Ag 0 0 0", "O1 O 0.25 0.25 0.25"};
  const std::vector<const char*> two = {"Fe1 Fe 0 0 0", "O1 O 0.1 0.2 0.3"};
  const std::vector<const char*> shelxatoms = {"C1 1 0.1 0.2 0.3 11.0 0.05", "O1 2 0.3 0.1 0.2 11.0 0.05"};
  const char* const fccprimitive = "2.8877 2.8877 2.8877 60 60 60";
  const std::string warning = "Warning: space group does not match axis type";
  struct Case {
    const char* what;
    std::string text;
    bool shelx;
    const char* sgnumber;
    int sites;
    std::vector<std::string> told;
  } cases[] = {
      {"P 43 21 2 on an orthorhombic cell", smallcif("50 60 70 90 90 90", "P 43 21 2", {}, five), false, "96", 40,
       {warning}},
      {"fcc primitive cell, P 1 with its operator", smallcif(fccprimitive, "P 1", {"x,y,z"}, fcc), false, "1", 2, {}},
      {"fcc primitive cell, P -1", smallcif(fccprimitive, "P -1", {}, fcc), false, "2", 3, {}},
      {"R 3 on rhombohedral axes", smallcif("5 5 5 80 80 80", "R 3", {}, two), false, "146:R", 4, {}},
      {"R -3 on rhombohedral axes", smallcif("5 5 5 80 80 80", "R -3", {}, two), false, "148:R", 7, {}},
      {"R 3 on hexagonal axes", smallcif("5 5 12 90 90 120", "R 3", {}, two), false, "146:H", 12, {}},
      {"R -3 on hexagonal axes", smallcif("5 5 12 90 90 120", "R -3", {}, two), false, "148:H", 21, {}},
      {"SHELX P 1 on a monoclinic cell", shelxwith("5.0 6.0 7.0 90 100 90", -1, shelxatoms), true, "1", 2, {}},
      {"SHELX P -1 on a monoclinic cell", shelxwith("5.0 6.0 7.0 90 100 90", 1, shelxatoms), true, "2", 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(c.shelx ? qshelx : readcif, c.text, c.shelx ? "in.res" : "in.cif"));
    std::vector<std::string> told;
    for (const auto& m : ui.shown) told.push_back(m.text);
    EXPECT_EQ(told, c.told);
    EXPECT_STREQ(bc.sgnumber, c.sgnumber);
    atomin();
    EXPECT_EQ(bc.nucellat, c.sites);
  }
}

// A matrix of two decimals gives the cell it derives, not moved to a system its numbers only
// allow; one with a zero row gives no cell, and the file is refused.
TEST_F(CellOfAMatrix, CoarseOrSingularMatrices) {
  const char* coarse[3] = {"0.03 0.02 0.00", "0.00 0.03 0.00", "0.00 0.00 0.02"};
  const char* flat[3] = {"0.010000 0.000000 0.000000", "0.000000 0.010000 0.000000", "0.000000 0.000000 0.000000"};
  for (const bool pdbfile : {true, false}) {
    SCOPED_TRACE(pdbfile ? "PDB" : "mmCIF");
    calctest::freshstructure();
    ui.clear();
    ASSERT_TRUE(readtext(pdbfile ? qpdb : readcif, pdbfile ? pdbwith("P 1", coarse) : mmcifwith("P 1", coarse)));
    EXPECT_NEAR(bc.cellabc[0], 33.333333, 1e-6);
    EXPECT_NEAR(bc.cellabc[1], 40.061681, 1e-6);
    EXPECT_NEAR(bc.cellang[2], 123.690068, 1e-6);
    EXPECT_EQ(bc.axtype, AxesType::monoclinic);

    calctest::freshstructure();
    const int natom = bc.natom;
    ui.clear();
    const std::string name = pdbfile ? "flat.pdb" : "flat.cif";
    EXPECT_FALSE(readtext(pdbfile ? qpdb : readcif, pdbfile ? pdbwith("P 1", flat) : mmcifwith("P 1", flat), name));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, std::string(badcellmessage) + "\n" + dir.file(name));
    EXPECT_EQ(bc.natom, natom) << "the structure before the import stays";
  }
}

}  // namespace
