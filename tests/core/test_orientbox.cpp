// The axes of the orientation picture, which the calculation prepares after every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/matrix.h"
#include "core/orientbox.h"
#include "core/records.h"

namespace {

class OrientBox : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = wxgen.datastate;
    std::memcpy(savedcell_, bc.xtocart, sizeof savedcell_);
  }
  void TearDown() override {
    wxgen.datastate = saved_;
    std::memcpy(bc.xtocart, savedcell_, sizeof savedcell_);
  }
  int saved_ = 0;
  double savedcell_[3][3] = {};
};

}  // namespace

TEST_F(OrientBox, AxesOfTheCellAtTheScaleOfTheLongest) {
  // A monoclinic cell seen turned: the rows are a, b, c in view coordinates.
  const double cell[3][3] = {{4.0, 0.0, 0.0}, {0.0, 0.0, 6.0}, {-3.0, 4.0, 0.0}};
  std::memcpy(bc.xtocart, cell, sizeof cell);
  wxgen.datastate = 2;
  wxgen.rotinc[0][1] = 0.5;
  axinit();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(xp[i][j], cell[i][j]);
      EXPECT_EQ(frx[i][j], cell[i][j]);
      EXPECT_EQ(wxgen.rotinc[i][j], i == j ? 1.0 : 0.0);
    }
  EXPECT_DOUBLE_EQ(axfac, 35.0 / 6.0);  // b, 6 A; c is 5 A long
}

TEST_F(OrientBox, NothingWithoutDataOrWithoutAxes) {
  const double cell[3][3] = {{2.0, 0.0, 0.0}, {0.0, 2.0, 0.0}, {0.0, 0.0, 2.0}};
  std::memcpy(bc.xtocart, cell, sizeof cell);
  wxgen.datastate = 1;
  axinit();
  ASSERT_DOUBLE_EQ(axfac, 17.5);

  wxgen.datastate = 0;
  bc.xtocart[0][0] = 7.0;
  wxgen.rotinc[2][0] = 0.25;
  axinit();
  EXPECT_EQ(xp[0][0], 2.0);
  EXPECT_EQ(wxgen.rotinc[2][0], 0.25);
  rdiag(wxgen.rotinc);

  // A cell of no length leaves the scale as it was rather than dividing by zero.
  wxgen.datastate = 1;
  std::memset(bc.xtocart, 0, sizeof bc.xtocart);
  axinit();
  EXPECT_EQ(frx[1][1], 0.0);
  EXPECT_DOUBLE_EQ(axfac, 17.5);
}
