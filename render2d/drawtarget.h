// The device seam of the 2-D renderer: the few device-context operations the drawing code
// uses, so that the screen, printer and raster roads share one renderer, and a recording
// target can stand in for a window in tests.
#pragma once
#include <string>
#include <vector>

#include "core/records.h"

// Colours are packed r | g << 8 | b << 16 throughout.
struct DrawPen {
  enum Kind { Solid, Transparent, Dotted };
  Kind kind = Solid;
  unsigned colour = 0;
  int width = 1;  // device pixels

  static DrawPen solid(unsigned colour, int width) { return {Solid, colour, width}; }
  static DrawPen dotted(unsigned colour, int width) { return {Dotted, colour, width}; }
  static DrawPen transparent() { return {Transparent, 0, 1}; }
  bool operator==(const DrawPen&) const = default;
};

// A stipple brush paints `colour` where the bit of the 8 x 8 pattern wxgen.patbits[stipple]
// is set (X bitmap order: row bytes top first, lowest bit leftmost) and leaves the other
// pixels as they are; the pattern is aligned with the device origin.
struct DrawBrush {
  enum Kind { Solid, Stipple, Transparent };
  Kind kind = Solid;
  unsigned colour = 0;
  int stipple = -1;  // 0..63 for Stipple

  static DrawBrush solid(unsigned colour) { return {Solid, colour, -1}; }
  static DrawBrush stippled(unsigned colour, int pattern) { return {Stipple, colour, pattern}; }
  static DrawBrush transparent() { return {Transparent, 0, -1}; }
  bool operator==(const DrawBrush&) const = default;
};

// A face name wins over the family; an empty face asks for the family (the GUI library's
// family code, as the lettering records store it). Sizes are points, used as their absolute
// value.
struct DrawFont {
  std::string face;
  int family = 0;
  int size = 10;
  bool bold = false;
  bool italic = false;
  bool operator==(const DrawFont&) const = default;
};

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  virtual void setPen(const DrawPen& pen) = 0;
  virtual void setBrush(const DrawBrush& brush) = 0;
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  // Open polyline through n points.
  virtual void polyline(const _point* pts, int n) = 0;
  // Closed polygon, filled with the brush by the odd-even rule and outlined with the pen.
  virtual void polygon(const _point* pts, int n) = 0;
  // Ellipse inside the rectangle (x, y, width, height).
  virtual void ellipse(int x, int y, int width, int height) = 0;
  virtual void rectangle(int x, int y, int width, int height) = 0;
  virtual void setFont(const DrawFont& font) = 0;
  virtual void setTextColour(unsigned colour) = 0;
  virtual void textExtent(const std::string& text, int& width, int& height) = 0;
  // Text with its top-left corner at (x, y), on a transparent background.
  virtual void text(const std::string& text, int x, int y) = 0;
  // Text turned 90 degrees counter-clockwise (reading upwards) about its top-left corner,
  // which is at (x, y).
  virtual void upwardText(const std::string& text, int x, int y) = 0;
  // Fills the whole device with `colour`.
  virtual void clear(unsigned colour) = 0;
};

// Keeps every call with its integer arguments; drawing calls also keep the pen and brush
// they were made with. Needs no display. Text metrics are fixed so that layouts can be
// checked: a character is (6 |size| + 5) / 10 pixels wide and a line (12 |size| + 5) / 10
// pixels high.
class RecordTarget : public DrawTarget {
 public:
  enum Op { Pen, Brush, Line, Polyline, Polygon, Ellipse, Rectangle, Font, TextColour, Text, UpwardText, Clear };
  struct Call {
    Op op;
    std::vector<int> args;  // coordinates (point lists as x, y pairs) or the colour of Clear
    DrawPen pen;            // state at the time of the call
    DrawBrush brush;
    DrawFont font;
    unsigned textColour = 0;
    std::string text;
    std::string str() const;  // one line, as in dump()
  };
  std::vector<Call> calls;

  void setPen(const DrawPen& pen) override;
  void setBrush(const DrawBrush& brush) override;
  void line(int x1, int y1, int x2, int y2) override;
  void polyline(const _point* pts, int n) override;
  void polygon(const _point* pts, int n) override;
  void ellipse(int x, int y, int width, int height) override;
  void rectangle(int x, int y, int width, int height) override;
  void setFont(const DrawFont& font) override;
  void setTextColour(unsigned colour) override;
  void textExtent(const std::string& text, int& width, int& height) override;
  void text(const std::string& text, int x, int y) override;
  void upwardText(const std::string& text, int x, int y) override;
  void clear(unsigned colour) override;

  // The drawing calls only (lines, polygons, ellipses, rectangles, text, clear), in order.
  std::vector<Call> drawings() const;
  // Every call, one line each: "line 100 100 106 100", "pen solid 0x0000ff 1",
  // "brush stipple 0x000000 6", "polygon 3: 1 2, 3 4, 5 6", "text 10 20 \"Na\"".
  std::string dump() const;
  void reset() { *this = RecordTarget(); }

  const DrawPen& pen() const { return pen_; }
  const DrawBrush& brush() const { return brush_; }

 private:
  Call make(Op op) const;
  DrawPen pen_;
  DrawBrush brush_;
  DrawFont font_;
  unsigned textColour_ = 0;
};
