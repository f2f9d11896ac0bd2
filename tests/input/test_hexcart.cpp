// Hexagonal fractions to Cartesian coordinates and back: a hand-computed cell, the question
// for a cell that is not hexagonal, vectors, the refused zero edge, and alpha quartz read
// from its CIF against gemmi's distances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/cifread.h"
#include "input/hexcart.h"
#include "tests/import/readerfixture.h"

using namespace calctest;

namespace {

class HexCart : public ::testing::Test {
 protected:
  void SetUp() override { freshstructure(); }
  void TearDown() override { freshstructure(); }
  static Vec3 at(int i) { return Vec3::from(inat[i].xyz); }
};

void expectnear(const Vec3& got, const Vec3& want, double tol) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tol) << k;
}

TEST_F(HexCart, HexagonalCellThereAndBack) {
  setcell(3, 3, 5, 90, 90, 120);
  addatom("A", 1, 1.0 / 3, 2.0 / 3, 0.5);
  ScopedScriptedUi ui;
  ASSERT_TRUE(dohexcart(0));
  // X = 0.8660254 a x, Y = -0.5 a x + b y, Z = c z.
  expectnear(at(0), {0.8660254, 1.5, 2.5}, 1e-12);
  ASSERT_TRUE(dohexcart(1));
  expectnear(at(0), {1.0 / 3, 2.0 / 3, 0.5}, 1e-12);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HexCart, VectorsGoWithTheCoordinates) {
  setcell(3, 3, 5, 90, 90, 120);
  addatom("A", 1, 0, 0, 0);
  ASSERT_EQ(nalatvec(bc.natommax), 1);
  atvec[0] = _atvec{{1, 0, 0}, 7.0};
  ASSERT_TRUE(dohexcart(0));
  expectnear(Vec3::from(atvec[0].comp), {2.5980762, -1.5, 0}, 1e-12);
  EXPECT_EQ(atvec[0].length, 7.0);  // the length is not the conversion's
  bc.hasvectors = 0;                // without vector records only the coordinates change
  atvec[0] = _atvec{{1, 0, 0}, 7.0};
  ASSERT_TRUE(dohexcart(0));
  EXPECT_EQ(atvec[0].comp[0], 1.0);
}

TEST_F(HexCart, CellsThatAreNotHexagonalAreQuestioned) {
  struct Case {
    double a, b, alpha, gamma;
    bool asked;
  };
  const Case cases[] = {
      {3, 3.0005, 90, 120, false},  // within 0.001
      {3, 3.002, 90, 120, true},
      {3, 3, 90, 90, true},  // cubic
      {3, 3, 90.01, 120, true},
  };
  for (const Case& c : cases) {
    freshstructure();
    setcell(c.a, c.b, 5, c.alpha, 90, c.gamma);
    addatom("A", 1, 1, 0, 0);
    ScopedScriptedUi ui;
    ui.answers = {MB_CANCEL};
    EXPECT_EQ(dohexcart(0), !c.asked) << c.b << " " << c.gamma;
    if (c.asked) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, "Warning - current axes are not hexagonal");
      EXPECT_EQ(ui.shown[0].caption, "");
      EXPECT_EQ(ui.shown[0].style, MB_OK | MB_CANCEL);
      EXPECT_EQ(at(0), (Vec3{1, 0, 0}));  // Cancel: no change
    }
  }
  // OK goes on with the matrix of a, b and c.
  freshstructure();
  setcell(3, 3, 5);
  addatom("A", 1, 1, 1, 0);
  ScopedScriptedUi ui;
  ASSERT_TRUE(dohexcart(0));
  expectnear(at(0), {0.8660254 * 3, 1.5, 0}, 1e-12);
}

TEST_F(HexCart, AZeroEdgeIsRefused) {
  for (int inverse : {0, 1}) {
    freshstructure();
    setcell(3, 3, 5, 90, 90, 120);
    bc.cellabc[2] = 0;
    addatom("A", 1, 0.25, 0.5, 2);
    ScopedScriptedUi ui;
    EXPECT_FALSE(dohexcart(inverse));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "A cell edge is zero - the coordinates cannot be transformed");
    EXPECT_EQ(at(0), (Vec3{0.25, 0.5, 2}));
  }
}

class QuartzHexCart : public imptest::ReaderTest {};

TEST_F(QuartzHexCart, DistancesAsGemmiFindsThem) {
  ASSERT_TRUE(readfile(readcif, std::string(ORVEX_TESTDATA_DIR) + "/cif/cod_1526860_alpha_quartz_P3121.cif"));
  ASSERT_EQ(bc.natom, 2);
  ASSERT_STREQ(inat[0].label, "O1");
  ASSERT_STREQ(inat[1].label, "Si1");
  ScopedScriptedUi questions;
  ASSERT_TRUE(dohexcart(0));
  EXPECT_TRUE(questions.shown.empty());
  // gemmi: UnitCell(4.9019, 4.9019, 5.3988, 90, 90, 120).orthogonalize of both sites.
  EXPECT_NEAR(norm(Vec3::from(inat[0].xyz) - Vec3::from(inat[1].xyz)), 1.6073067, 1e-6);
  // The frame differs from gemmi's (b along y here), the lengths do not: |O1| from the origin.
  EXPECT_NEAR(norm(Vec3::from(inat[0].xyz)), 2.1328889, 1e-6);
}

}  // namespace
