// Nearest-palette colours: matched in the reference copy, drawn in the main palette.
#include <gtest/gtest.h>

#include <cstring>

#include "core/colour.h"
#include "core/records.h"
#include "render2d/nearcolour.h"
#include "settings/deftables.h"
#include "tests/support/bcguard.h"

namespace {

class NearColour : public ::testing::Test {
 protected:
  void SetUp() override {
    defltpal();
    std::memcpy(bc.refpal, bc.mainpal, sizeof bc.refpal);
    bc.nshadezones = 16;
  }
  BcGuard guard;
};

}  // namespace

TEST_F(NearColour, NearestEntryOfTheDefaults) {
  const struct {
    int r, g, b;
    int entry;
  } cases[] = {
      {0, 0, 0, 0},       {255, 255, 255, 1}, {255, 0, 0, 2},     {250, 10, 5, 2},
      {100, 90, 80, 8},   {160, 170, 180, 9}, {230, 110, 0, 13},   {0, 200, 140, 15},
      {42, 42, 42, 0},    // 3 * 42^2 = 5292 to black, 3 * 43^2 = 5547 to entry 8
      {128, 0, 0, 2},     // 127^2 = 16129 to red, 128^2 to black
  };
  for (const auto& c : cases) {
    const unsigned got = gorcecol(static_cast<unsigned>(rgb2cref(c.r, c.g, c.b)));
    EXPECT_EQ(bc.nearcolour, c.entry) << c.r << " " << c.g << " " << c.b;
    const int* e = bc.mainpal[c.entry];
    EXPECT_EQ(got, static_cast<unsigned>(rgb2cref(e[0], e[1], e[2])));
  }
}

TEST_F(NearColour, TiesGoToTheLowerEntry) {
  // Two copies of red: the first is taken.
  for (int k = 0; k < 3; ++k) bc.refpal[5][k] = bc.refpal[2][k];
  (void)gorcecol(static_cast<unsigned>(rgb2cref(255, 0, 0)));
  EXPECT_EQ(bc.nearcolour, 2);
  // Entries 3 and 12 both at distance 1 + 1 from (129, 0, 1).
  const int three[3] = {128, 0, 2}, twelve[3] = {130, 0, 0};
  for (int k = 0; k < 3; ++k) {
    bc.refpal[3][k] = three[k];
    bc.refpal[12][k] = twelve[k];
  }
  (void)gorcecol(static_cast<unsigned>(rgb2cref(129, 0, 1)));
  EXPECT_EQ(bc.nearcolour, 3);
}

TEST_F(NearColour, AnEditedEntryRecoloursWhatMatchedIt) {
  bc.mainpal[2][0] = 128;  // OK of the palette dialog: the reference keeps pure red
  EXPECT_EQ(gorcecol(255), 128u);
  EXPECT_EQ(bc.nearcolour, 2);
}

TEST_F(NearColour, ManyZonesFoldTheIndex) {
  bc.nshadezones = 32;
  EXPECT_EQ(gorcecol(static_cast<unsigned>(rgb2cref(0, 255, 128))), static_cast<unsigned>(rgb2cref(0, 255, 255)));
  EXPECT_EQ(bc.nearcolour, 15 % 8);
  bc.nshadezones = 16;
  (void)gorcecol(static_cast<unsigned>(rgb2cref(0, 255, 128)));
  EXPECT_EQ(bc.nearcolour, 15);
}

TEST_F(NearColour, ReferenceEntriesFarOutsideTheRange) {
  // Every entry farther than the start distance: entry 1 stays; huge values do not wrap.
  for (auto& e : bc.refpal) e[0] = e[1] = e[2] = 2000000000;
  EXPECT_EQ(gorcecol(0), static_cast<unsigned>(rgb2cref(255, 255, 255)));
  EXPECT_EQ(bc.nearcolour, 1);
  bc.refpal[6][0] = bc.refpal[6][1] = bc.refpal[6][2] = 0;
  (void)gorcecol(0);
  EXPECT_EQ(bc.nearcolour, 6);
}
