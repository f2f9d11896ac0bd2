// The built-in two-colour pictures of the program, drawn in code: the pattern samples and
// button pictures handed out as bitmaps, and the pictures of the program's own cursors.
// A picture is rows of letters, 'a' for black and 'b' for the light colour.
#pragma once
#include <array>
#include <string>
#include <vector>

struct Picture {
  int width = 0, height = 0;
  std::string light;              // colour of 'b': "#FFFFFF" or "#C0C0C0"
  bool blackUsed = true;          // false for the blank picture, which has one colour only
  std::vector<std::string> rows;  // `height` rows of `width` letters, top row first
  bool empty() const { return rows.empty(); }
};

inline constexpr unsigned kPictureCount = 23;

// Picture k of the bitmaps (0-10 hatching samples, 11-18 button arrows, 19-22 the cursor
// pictures and their inverses); an empty picture for k of 23 and above.
Picture orvexPicture(unsigned k);

// The picture as the lines of an XPM image (values, colours, rows); empty for an empty picture.
std::vector<std::string> pictureXpm(const Picture& picture);

// The two drawn cursors: 1 the circular arrow around a dot (arrowhead at the top, pointing to
// the right), 2 the two crossed curved double arrows. 32 rows of 32 letters.
std::vector<std::string> cursorPicture(int which);

// A 32 x 32 picture packed for a cursor from bit data: 8 pixels a byte, leftmost pixel in the
// lowest bit, rows from the top; 'a' sets a bit.
std::array<unsigned char, 128> packCursorBits(const std::vector<std::string>& rows);
