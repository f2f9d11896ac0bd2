// The global records: their start state and the small behaviour they carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "core/records.h"

// Other code clears and copies these records as plain bytes (newcrys clears mlabel, the
// lettering records are copied whole, the tables are zeroed), so they must stay plain.
static_assert(std::is_trivially_copyable_v<ct_bc>);
static_assert(std::is_trivially_copyable_v<_letter>);
static_assert(std::is_trivially_copyable_v<_mlabel>);
static_assert(std::is_trivially_copyable_v<_smat>);
static_assert(std::is_trivially_copyable_v<_movelist>);
static_assert(std::is_trivially_copyable_v<_pdb>);

TEST(Records, StructureRecordStartsZero) {
  // The start-up defaults assign only what is not zero, so a fresh record must be all zero
  // except the brush, whose "no stipple" is -1.
  auto fresh = std::make_unique<ct_bc>();
  EXPECT_EQ(fresh->brush.stipple, -1);
  fresh->brush.stipple = 0;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(fresh.get());
  size_t nonzero = 0;
  for (size_t i = 0; i < sizeof(ct_bc); ++i) nonzero += b[i] != 0;
  EXPECT_EQ(nonzero, 0u);
}

TEST(Records, FileHistoryKeepsNineNewestOnce) {
  _filehistory h;
  for (int i = 1; i <= 12; ++i) h.add("/d/f" + std::to_string(i) + ".str");
  ASSERT_EQ(h.files.size(), 9u);
  EXPECT_EQ(h.files.front(), "/d/f12.str");
  EXPECT_EQ(h.files.back(), "/d/f4.str");
  h.add("/d/f7.str");  // reopened: moves to the front, not twice
  ASSERT_EQ(h.files.size(), 9u);
  EXPECT_EQ(h.files[0], "/d/f7.str");
  EXPECT_EQ(h.files[1], "/d/f12.str");
  EXPECT_EQ(std::count(h.files.begin(), h.files.end(), "/d/f7.str"), 1);
  EXPECT_EQ(h.baseid, 5051);
}
