// The crystal class of every space group against spglib's space-group types (fixture written
// by tools/gen_crystalclass_fixture.py), and the record fields it sets.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/records.h"
#include "symmetry/groupfields.h"
#include "tests/support/bcguard.h"
#include "tests/symmetry/fixture.h"

// Looks up the crystal class of each number in the fixture and compares both of its symbols, then
// checks how the class reaches the shared record: pointgroupofgroup takes bc.sgno and fills
// bc.ptgroup and bc.schoenflies, or leaves them alone for a number outside 1 to 230.
TEST(CrystalClass, EveryGroupHasSpglibsClass) {
  const auto fixture = readSymmetryFixture("crystalclasses.tsv");
  ASSERT_FALSE(fixture.empty());
  int rows = 0;
  for (const auto& row : fixture) {
    if (row.empty() || row[0].empty() || row[0][0] == '#') continue;
    ASSERT_EQ(row.size(), 3u) << rows;
    const int number = std::stoi(row[0]);
    const std::string& hm = row[1];
    const std::string& schoenflies = row[2];
    const char* gotHm = nullptr;
    const char* gotSchoenflies = nullptr;
    ASSERT_TRUE(crystalclass(number, gotHm, gotSchoenflies)) << number;
    EXPECT_EQ(gotHm, hm) << number;
    EXPECT_EQ(gotSchoenflies, schoenflies) << number;
    ++rows;
  }
  // Counts only rows that were compared, so a shortened fixture cannot pass unnoticed.
  EXPECT_EQ(rows, 230);
}

TEST(CrystalClass, NoNumberOfAGroupKeepsTheFields) {
  BcGuard guard;
  const char* hm = nullptr;
  const char* schoenflies = nullptr;
  for (int number : {0, -1, 231, 232}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(crystalclass(number, hm, schoenflies));
    // Planted again for each number, so every pass checks the fields afresh.
    std::snprintf(bc.ptgroup, sizeof bc.ptgroup, "mmm");
    std::snprintf(bc.schoenflies, sizeof bc.schoenflies, "D2h");
    bc.sgno = number;
    pointgroupofgroup();
    EXPECT_STREQ(bc.ptgroup, "mmm");
    EXPECT_STREQ(bc.schoenflies, "D2h");
  }
  // A valid number must overwrite the same fields, which shows that they stayed above because of
  // the number.
  bc.sgno = 230;
  pointgroupofgroup();
  EXPECT_STREQ(bc.ptgroup, "m-3m");
  EXPECT_STREQ(bc.schoenflies, "Oh");
}
