// The built-in pictures, drawn on a small raster of letters.
#include "core/pictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct Point {
  double x, y;
};

// A canvas that starts all 'b'. The shapes test each pixel at its centre, (x + 0.5, y + 0.5), and
// only turn pixels to 'a', so overlapping shapes merge and their order does not matter.
class Raster {
 public:
  Raster(int w, int h) : w_(w), h_(h), rows_(static_cast<size_t>(h), std::string(static_cast<size_t>(w), 'b')) {}

  void set(int x, int y) {
    if (x >= 0 && x < w_ && y >= 0 && y < h_) rows_[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'a';
  }

  // Every pixel whose centre lies within `half` of the segment a-b.
  void stroke(Point a, Point b, double half) {
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
        // t is the place of the nearest point on the segment, 0 at a and 1 at b; the clamp gives
        // round ends. A segment of no length keeps t = 0 and draws a dot instead of dividing by
        // zero.
        double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
        double ex = px - t * dx, ey = py - t * dy;
        if (ex * ex + ey * ey <= half * half) set(x, y);
      }
  }

  void triangle(Point a, Point b, Point c) {
    auto edge = [](Point p, Point q, double x, double y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        double px = x + 0.5, py = y + 0.5;
        double e0 = edge(a, b, px, py), e1 = edge(b, c, px, py), e2 = edge(c, a, px, py);
        // The edge values share one sign inside the triangle; which sign depends on the corner
        // order, so both are accepted and callers may give the corners either way round.
        if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) set(x, y);
      }
  }

  void disc(Point c, double r) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
        if (dx * dx + dy * dy <= r * r) set(x, y);
      }
  }

  // A filled arrowhead with its tip at `tip`, pointing along `dir`.
  void head(Point tip, Point dir, double length, double halfWidth) {
    // `dir` may have any length but zero, since it is divided by n. Tip (15, 3), direction (0,
    // -1), length 10 and half-width 7 give the base corners (22, 13) and (8, 13).
    double n = std::hypot(dir.x, dir.y);
    double ux = dir.x / n, uy = dir.y / n;
    Point base{tip.x - length * ux, tip.y - length * uy};
    triangle(tip, {base.x - halfWidth * uy, base.y + halfWidth * ux}, {base.x + halfWidth * uy, base.y - halfWidth * ux});
  }

  std::vector<std::string> rows() const { return rows_; }

 private:
  int w_, h_;
  std::vector<std::string> rows_;
};

// A point of a circle; the angle runs clockwise from the top (screen y points down).
Point onCircle(Point c, double r, double degrees) {
  return {c.x + r * std::sin(degrees * kDeg), c.y - r * std::cos(degrees * kDeg)};
}

// An arc from angle `from` to `to` (clockwise), drawn as short segments.
void arc(Raster& r, Point c, double radius, double from, double to, double half) {
  // About 6 degrees a segment and at least 8 segments: 60 to 330 degrees gives 45.
  int steps = std::max(8, static_cast<int>(std::abs(to - from) / 6));
  for (int i = 0; i < steps; ++i) {
    double a = from + (to - from) * i / steps, b = from + (to - from) * (i + 1) / steps;
    r.stroke(onCircle(c, radius, a), onCircle(c, radius, b), half);
  }
}

// An arrowhead on the end of an arc at angle `end`, pointing onwards along the arc.
void arcHead(Raster& r, Point c, double radius, double from, double end, double length, double halfWidth) {
  // The chord from a point 10 degrees before the end stands in for the tangent. `from` only tells
  // the sense of travel: from 38 to -46 the earlier point is at -36.
  double back = end > from ? end - 10 : end + 10;
  Point tip = onCircle(c, radius, end), before = onCircle(c, radius, back);
  r.head(tip, {tip.x - before.x, tip.y - before.y}, length, halfWidth);
}

std::vector<std::string> pattern(bool (*on)(int x, int y)) {
  std::vector<std::string> rows(32, std::string(32, 'b'));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (on(x, y)) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'a';
  return rows;
}

// Hatching samples, 32 x 32, in the order of the bitmap numbers.
bool dashes(int x, int y) { return y % 4 == 1 && (x + (y / 4 % 2) * 3) % 6 < 3; }
bool grid(int x, int y) { return x % 8 == 3 || y % 8 == 3; }
// Courses are 8 pixels high, and the upright joints move by 8 in every second course.
bool bricks(int x, int y) { return (y % 8 == 0 && x % 4 < 3) || (y % 8 >= 2 && y % 8 <= 6 && x % 16 == (y / 8 % 2) * 8); }
// Here the joints move by 4 a course, so the pattern repeats after four courses.
bool offsetBricks(int x, int y) { return (y % 8 == 0 && x % 4 < 3) || (y % 8 >= 2 && y % 8 <= 6 && x % 16 == ((y / 8) % 4) * 4); }
bool cornerMarks(int x, int y) { return (x % 8 == 2 && y % 8 >= 2 && y % 8 <= 4) || (y % 8 == 2 && x % 8 >= 2 && x % 8 <= 4); }
bool verticals(int x, int y) { return x % 4 == 1; }
// Adding 64 keeps the dividend positive (33 to 95) and sets the phase: the lines lie where y - x
// is -4, 2, 8 and so on.
bool falling(int x, int y) { return (y - x + 64) % 6 == 0; }
bool rising(int x, int y) { return (x + y) % 6 == 0; }
bool crossed(int x, int y) { return falling(x, y) || rising(x, y); }
bool blank(int, int) { return false; }
bool horizontals(int, int y) { return y % 4 == 1; }

// Button pictures, 30 x 30.
std::vector<std::string> curvedArrow(bool clockwise) {
  Raster r(30, 30);
  Point c{15, 15};
  // The arc stops 15 degrees before the tip at 345, so that its thick end stays under the
  // arrowhead and does not blunt the point.
  arc(r, c, 9, 60, 330, 1.3);
  arcHead(r, c, 9, 60, 345, 7, 4.5);
  auto rows = r.rows();
  // Mirroring left to right reverses the sense of rotation.
  if (!clockwise)
    for (auto& row : rows) std::reverse(row.begin(), row.end());
  return rows;
}

std::vector<std::string> straightArrow(int direction) {  // 0 up, 1 down, 2 left, 3 right
  Raster r(30, 30);
  r.stroke({15, 26}, {15, 11}, 1.8);
  r.head({15, 3}, {0, -1}, 10, 7);
  // Only the up arrow is drawn; the others are read out of it, so all four match pixel for pixel.
  // Its tip near column 15, row 3 lands near column 3, row 15 for left, where rows and columns
  // swap, and near column 26 for right.
  auto up = r.rows();
  std::vector<std::string> out = up;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      char v = 'b';
      switch (direction) {
        case 0: v = up[static_cast<size_t>(y)][static_cast<size_t>(x)]; break;
        case 1: v = up[static_cast<size_t>(29 - y)][static_cast<size_t>(x)]; break;
        case 2: v = up[static_cast<size_t>(x)][static_cast<size_t>(y)]; break;
        default: v = up[static_cast<size_t>(29 - x)][static_cast<size_t>(y)]; break;
      }
      out[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
    }
  return out;
}

std::vector<std::string> cornerArrows(bool outwards) {
  Raster r(30, 30);
  for (int sx : {-1, 1})
    for (int sy : {-1, 1}) {
      Point inner{15 + sx * 3.5, 15 + sy * 3.5}, outer{15 + sx * 13.5, 15 + sy * 13.5};
      Point from = outwards ? inner : outer, to = outwards ? outer : inner;
      double ux = (to.x - from.x), uy = (to.y - from.y);
      // (ux, uy) is the whole vector, not a unit one, so 0.35 is a share of the span. For the
      // lower right arrow outwards the line ends at 25, inside the head whose tip is at 28.5.
      r.stroke(from, {to.x - ux * 0.35, to.y - uy * 0.35}, 1.2);
      r.head(to, {ux, uy}, 5.5, 3.5);
    }
  return r.rows();
}

std::vector<std::string> invert(std::vector<std::string> rows) {
  for (auto& row : rows)
    for (char& c : row) c = c == 'a' ? 'b' : 'a';
  return rows;
}

}  // namespace

std::vector<std::string> cursorPicture(int which) {
  Raster r(32, 32);
  Point c{16, 16};
  if (which == 1) {
    arc(r, c, 11, 40, 335, 1.1);
    arcHead(r, c, 11, 40, 358, 6, 4);
    r.disc(c, 2.2);
  } else {
    // A curved double arrow bulging upwards and one bulging to the right, crossing at the centre.
    Point below{16, 34}, left{-2, 16};
    // Both circles have radius 18 and pass through (16, 16), which makes the arcs cross there.
    // Each arc gets two heads, 8 degrees beyond its ends; giving the opposite end as `from` turns
    // each head outwards.
    arc(r, below, 18, -38, 38, 1.0);
    arcHead(r, below, 18, 38, -46, 6, 3.5);
    arcHead(r, below, 18, -38, 46, 6, 3.5);
    arc(r, left, 18, 52, 128, 1.0);
    arcHead(r, left, 18, 128, 44, 6, 3.5);
    arcHead(r, left, 18, 52, 136, 6, 3.5);
  }
  return r.rows();
}

Picture orvexPicture(unsigned k) {
  static bool (*const patterns[])(int, int) = {dashes,  grid,    bricks,  offsetBricks, cornerMarks, verticals,
                                               falling, rising,  crossed, blank,        horizontals};
  Picture p;
  // Must come before patterns[k]; the default Picture has no rows and so counts as empty.
  if (k >= kPictureCount) return p;
  if (k <= 10) {
    p.width = p.height = 32;
    p.light = "#FFFFFF";
    p.rows = pattern(patterns[k]);
    // Picture 9 is the blank pattern without any 'a', and pictureXpm then declares one colour.
    p.blackUsed = k != 9;
  } else if (k <= 18) {
    p.width = p.height = 30;
    p.light = "#C0C0C0";
    // 11 is clockwise and 12 its mirror image; 13 to 16 become directions 0 to 3; 17 points
    // outwards and 18 inwards.
    if (k <= 12)
      p.rows = curvedArrow(k == 11);
    else if (k <= 16)
      p.rows = straightArrow(static_cast<int>(k) - 13);
    else
      p.rows = cornerArrows(k == 17);
  } else {
    p.width = p.height = 32;
    p.light = "#FFFFFF";
    // 19 and 20 share the first cursor picture, 21 and 22 the second; the even number of each pair
    // is the inverse.
    p.rows = cursorPicture(k <= 20 ? 1 : 2);
    if (k == 20 || k == 22) p.rows = invert(p.rows);
  }
  return p;
}

std::vector<std::string> pictureXpm(const Picture& picture) {
  if (picture.empty()) return {};
  std::vector<std::string> xpm;
  // The XPM header holds width, height, number of colours and characters per pixel, as in "32 32 2
  // 1". The colour count must match the colour lines that follow.
  xpm.push_back(std::to_string(picture.width) + " " + std::to_string(picture.height) + " " +
                (picture.blackUsed ? "2" : "1") + " 1");
  if (picture.blackUsed) xpm.push_back("a c #000000");
  xpm.push_back("b c " + picture.light);
  for (const auto& row : picture.rows) xpm.push_back(row);
  return xpm;
}

// Each row takes 4 bytes: the pixel at x = 10, y = 2 is bit 2 of byte 9. Short or missing rows
// leave their bits 0, and anything beyond 32 is ignored.
std::array<unsigned char, 128> packCursorBits(const std::vector<std::string>& rows) {
  std::array<unsigned char, 128> bits{};
  for (size_t y = 0; y < 32 && y < rows.size(); ++y)
    for (size_t x = 0; x < 32 && x < rows[y].size(); ++x)
      if (rows[y][x] == 'a') bits[y * 4 + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
  return bits;
}
