// The built-in pictures: sizes, colours, and the cursor bit packing.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/pictures.h"

namespace {
// Counts the pixels marked 'a', the ones packCursorBits turns into set bits, so a test can tell a
// drawn picture from a blank one.
int countSet(const std::vector<std::string>& rows) {
  int n = 0;
  for (const auto& r : rows) n += static_cast<int>(std::count(r.begin(), r.end(), 'a'));
  return n;
}
}  // namespace

TEST(Pictures, HaveTheirSizesAndColours) {
  for (unsigned k = 0; k < kPictureCount; ++k) {
    Picture p = orvexPicture(k);
    // Pictures 11 to 18 are 30 pixels square on grey, the others 32 on white; the light colour
    // below follows the same split.
    int size = (k >= 11 && k <= 18) ? 30 : 32;
    ASSERT_EQ(p.width, size) << k;
    ASSERT_EQ(p.height, size) << k;
    ASSERT_EQ(p.rows.size(), static_cast<size_t>(size)) << k;
    for (const auto& r : p.rows) {
      ASSERT_EQ(r.size(), static_cast<size_t>(size)) << k;
      ASSERT_EQ(r.find_first_not_of("ab"), std::string::npos) << k;
    }
    EXPECT_EQ(p.light, (k >= 11 && k <= 18) ? "#C0C0C0" : "#FFFFFF") << k;
    if (k == 9)
      EXPECT_EQ(countSet(p.rows), 0);
    else
      EXPECT_GT(countSet(p.rows), 20) << k;
    // The XPM list is a header, one line for each colour, then the rows. Blank picture 9 has a
    // single colour, so 32 + 2 = 34 lines; a 30-pixel picture has 30 + 3 = 33.
    auto xpm = pictureXpm(p);
    ASSERT_EQ(xpm.size(), static_cast<size_t>(size) + (k == 9 ? 2 : 3)) << k;
    EXPECT_EQ(xpm[0], std::to_string(size) + " " + std::to_string(size) + (k == 9 ? " 1 1" : " 2 1"));
  }
  EXPECT_TRUE(orvexPicture(23).empty());
  EXPECT_TRUE(pictureXpm(orvexPicture(23)).empty());
}

TEST(Pictures, PairsAreMirrorsOrInversesOfEachOther) {
  auto mirrored = orvexPicture(11).rows;
  for (auto& r : mirrored) std::reverse(r.begin(), r.end());
  EXPECT_EQ(mirrored, orvexPicture(12).rows);
  auto up = orvexPicture(13).rows, down = orvexPicture(14).rows;
  std::reverse(down.begin(), down.end());
  EXPECT_EQ(up, down);
  EXPECT_EQ(orvexPicture(19).rows, cursorPicture(1));
  EXPECT_EQ(orvexPicture(21).rows, cursorPicture(2));
  auto a = orvexPicture(19).rows, b = orvexPicture(20).rows;
  // The rows hold just 'a' and 'b', so differing at each pixel makes picture 20 the exact inverse
  // of 19.
  for (size_t y = 0; y < 32; ++y)
    for (size_t x = 0; x < 32; ++x) ASSERT_NE(a[y][x], b[y][x]);
}

TEST(CursorBits, LeftmostPixelGoesIntoTheLowestBit) {
  std::vector<std::string> rows(32, std::string(32, 'b'));
  // Pixel x of row y lands in byte 4 * y + x / 8, bit x % 8: row 31, x = 8 gives 124 + 1 = 125,
  // bit 0.
  rows[0][0] = 'a';   // byte 0, bit 0
  rows[0][9] = 'a';   // byte 1, bit 1
  rows[1][31] = 'a';  // byte 7, bit 7
  rows[31][8] = 'a';  // byte 125, bit 0
  auto bits = packCursorBits(rows);
  EXPECT_EQ(bits[0], 0x01);
  EXPECT_EQ(bits[1], 0x02);
  EXPECT_EQ(bits[7], 0x80);
  EXPECT_EQ(bits[125], 0x01);
  // 32 rows of 4 bytes make 128, and four of them hold a pixel, which leaves 124 zeros.
  EXPECT_EQ(std::count(bits.begin(), bits.end(), 0), 124);
  // The drawn cursors mark their centre, where the hot spot is.
  EXPECT_EQ(cursorPicture(1)[16][16], 'a');
  EXPECT_EQ(cursorPicture(2)[16][16], 'a');
}
