// Start-up set-up of the 2-D drawing: outline step table and dash lengths.
#include <gtest/gtest.h>

#include <vector>

#include "core/drawsetup.h"
#include "core/records.h"

// 14.999 and 15.0 pin the switch: an increment below 15 takes the fine table, 15 itself already
// the coarse one. The twelve entries are compared in order.
TEST(DrawSetup, OutlineStepsFollowTheCircleIncrement) {
  const std::vector<int> fine = {3, 32, 16, 24, 8, 17, 25, 9, 33, 34, 18, 4};
  const std::vector<int> coarse = {2, 16, 8, 12, 4, 9, 13, 5, 17, 18, 10, 3};
  const struct {
    double increment;
    const std::vector<int>& table;
  } rows[] = {{8.0, fine}, {12.0, fine}, {14.999, fine}, {15.0, coarse}, {20.0, coarse}};
  for (const auto& r : rows) {
    bc.circincr = r.increment;
    setrad();
    EXPECT_EQ(std::vector<int>(bc.radstep, bc.radstep + 12), r.table) << r.increment;
  }
}

// A length and ratio of 0 are replaced by 0.2 and 0.5, while a negative length is kept with its
// sign. The three products use the length after that replacement: for 0 they are 204.2, 60 and
// 19.2.
TEST(DrawSetup, DashLengthsPerDevice) {
  const struct {
    double len, ratio;
    double wantlen, wantratio;
  } rows[] = {{0.0, 0.0, 0.2, 0.5}, {0.1, 0.3, 0.1, 0.3}, {-0.1, 0.45, -0.1, 0.45}};
  for (const auto& r : rows) {
    wxgen.dashlen = r.len;
    wxgen.dashratio = r.ratio;
    wxgen.ppunits = 1021.0;
    wxgen.scaledpi = 300.0;
    wxgen.devdpi = 96.0;
    setscpr();
    EXPECT_EQ(wxgen.dashlen, r.wantlen);
    EXPECT_EQ(wxgen.dashratio, r.wantratio);
    EXPECT_DOUBLE_EQ(bc.plotscale, 1021.0 * r.wantlen);
    EXPECT_DOUBLE_EQ(wxgen.devdash, 300.0 * r.wantlen);
    EXPECT_DOUBLE_EQ(wxgen.scrdash, 96.0 * r.wantlen);
  }
}
