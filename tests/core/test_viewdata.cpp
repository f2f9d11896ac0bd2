// taniso and starstr, the two small view routines the file writers use.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/arrays.h"
#include "core/records.h"
#include "core/viewdata.h"

namespace {

TEST(Starstr, BlankTextsBecomeAStar) {
  struct Case {
    const char* src;
    const char* dst;
  };
  const Case cases[] = {{"", "*"}, {"   \n", "*"}, {" A ", " A "}, {"Na1", "Na1"}, {"\t", "\t"}};
  for (const Case& c : cases) {
    char out[16];
    EXPECT_STREQ(starstr(out, c.src), c.dst) << '"' << c.src << '"';
  }
  char small[4];
  EXPECT_STREQ(starstr(small, "abcdef"), "abc");  // cut to the buffer
}

class Taniso : public ::testing::Test {
 protected:
  void SetUp() override {
    bc.natom = 2;
    ASSERT_EQ(nalinat(12), 1);
    ASSERT_EQ(nalelip(12), 1);
  }
  void TearDown() override {
    freeinat();
    freeelip();
    bc.natommax = bc.natom = 0;
    bc.hastfac = 0;
    bc.bndoption = 0;
    bc.tfacton = 0;
  }
};

TEST_F(Taniso, ThermalDataExist) {
  struct Case {
    unsigned hastfac;
    int bndoption;
    int tfacton;   // ellipsoids held by principal axes
    double coef;   // first coefficient of atom 2
    double eigen;  // its first three principal-axis values
    int expected;
  };
  const Case cases[] = {
      {0, 1, 0, 0.01, 1.0, 0},   // temperature factors off
      {1, 1, 0, 0.0, 1.0, 0},    // no first coefficient
      {1, 1, 0, 0.01, 0.0, 1},
      {1, 1, 0, NAN, 0.0, 1},    // a NaN counts
      {1, 6, 0, 0.01, 0.0, 1},   // generated atoms = input atoms: still the form tfacton says
      {1, 6, 0, 0.0, 0.5, 0},
      {1, 6, 1, 0.0, 0.5, 1},
      {1, 6, 1, 0.01, 0.0, 0},
      {1, 1, 1, 0.0, 0.5, 1},    // principal axes under another boundary are kept
      {1, 1, 1, 0.01, 0.0, 0},
  };
  for (const Case& c : cases) {
    bc.hastfac = c.hastfac;
    bc.bndoption = c.bndoption;
    bc.tfacton = c.tfacton;
    elip[1].coef[0] = c.coef;
    for (int k = 0; k < 3; ++k) elip[1].eigen[k] = c.eigen;
    EXPECT_EQ(taniso(), c.expected) << c.hastfac << " " << c.bndoption << " " << c.tfacton << " " << c.coef << " " << c.eigen;
  }
}

}  // namespace
