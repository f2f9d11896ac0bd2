// The recording draw target.
#include "render2d/drawtarget.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* opName(RecordTarget::Op op) {
  switch (op) {
    case RecordTarget::Pen: return "pen";
    case RecordTarget::Brush: return "brush";
    case RecordTarget::Line: return "line";
    case RecordTarget::Polyline: return "polyline";
    case RecordTarget::Polygon: return "polygon";
    case RecordTarget::Ellipse: return "ellipse";
    case RecordTarget::Rectangle: return "rectangle";
    case RecordTarget::Font: return "font";
    case RecordTarget::TextColour: return "textcolour";
    case RecordTarget::Text: return "text";
    case RecordTarget::UpwardText: return "uptext";
    case RecordTarget::Clear: return "clear";
  }
  return "?";
}

// Red is the lowest byte, so pure red prints as 0x0000ff. The buffer has room for eight digits,
// should the top byte be set.
std::string hex(unsigned c) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%06x", c);
  return b;
}

std::string penText(const DrawPen& p) {
  if (p.kind == DrawPen::Transparent) return "transparent";
  return (p.kind == DrawPen::Dotted ? "dotted " : "solid ") + hex(p.colour) + " " + std::to_string(p.width);
}

std::string brushText(const DrawBrush& b) {
  switch (b.kind) {
    case DrawBrush::Solid: return "solid " + hex(b.colour);
    case DrawBrush::Stipple: return "stipple " + hex(b.colour) + " " + std::to_string(b.stipple);
    case DrawBrush::Transparent: return "transparent";
  }
  return "?";
}

// Tells marks on the device from changes of state. A new operation falls to the default and stays
// out of drawings() until it is listed here.
bool isDrawing(RecordTarget::Op op) {
  switch (op) {
    case RecordTarget::Line:
    case RecordTarget::Polyline:
    case RecordTarget::Polygon:
    case RecordTarget::Ellipse:
    case RecordTarget::Rectangle:
    case RecordTarget::Text:
    case RecordTarget::UpwardText:
    case RecordTarget::Clear:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only the operation's own data is printed. The pen and brush a drawing call was made with are
// kept in the record but do not show, so a dump gives them through the earlier pen and brush
// lines.
std::string RecordTarget::Call::str() const {
  std::string s = opName(op);
  switch (op) {
    case Pen: return s + " " + penText(pen);
    case Brush: return s + " " + brushText(brush);
    case Font:
      return s + " \"" + font.face + "\" " + std::to_string(font.family) + " " +
             std::to_string(font.size) + (font.bold ? " bold" : "") + (font.italic ? " italic" : "");
    case TextColour: return s + " " + hex(textColour);
    // The colour was stored as an int in args; the cast back to unsigned restores its bits.
    case Clear: return s + " " + hex(static_cast<unsigned>(args.at(0)));
    case Polyline:
    case Polygon: {
      s += ' ';
      // args holds x and y in turn, so half its size is the number of points.
      s += std::to_string(args.size() / 2);
      s += ':';
      // Testing i + 1 keeps the loop from running on an empty list, where size() - 1 would wrap
      // round; no points give "polygon 0:".
      for (size_t i = 0; i + 1 < args.size(); i += 2) {
        s += i ? ", " : " ";
        s += std::to_string(args[i]);
        s += ' ';
        s += std::to_string(args[i + 1]);
      }
      return s;
    }
    case Text:
    case UpwardText: return s + " " + std::to_string(args.at(0)) + " " + std::to_string(args.at(1)) +
                      " \"" + text + "\"";
    // Line, ellipse and rectangle print their four integers in the order they were passed.
    default:
      for (int a : args) {
        s += ' ';
        s += std::to_string(a);
      }
      return s;
  }
}

// Copies the present state into the record, so later changes of pen or font don't alter calls
// already kept.
RecordTarget::Call RecordTarget::make(Op op) const {
  Call c;
  c.op = op;
  c.pen = pen_;
  c.brush = brush_;
  c.font = font_;
  c.textColour = textColour_;
  return c;
}

void RecordTarget::setPen(const DrawPen& pen) {
  // The state is set before make copies it, so the recorded call carries the new pen and not the
  // one it replaces. The other setters keep the same order.
  pen_ = pen;
  calls.push_back(make(Pen));
}

void RecordTarget::setBrush(const DrawBrush& brush) {
  brush_ = brush;
  calls.push_back(make(Brush));
}

void RecordTarget::line(int x1, int y1, int x2, int y2) {
  Call c = make(Line);
  c.args = {x1, y1, x2, y2};
  calls.push_back(std::move(c));
}

void RecordTarget::polyline(const _point* pts, int n) {
  Call c = make(Polyline);
  // The points are copied, so the caller may reuse its array afterwards. With n at 0 or below the
  // call is still recorded, with no coordinates.
  for (int i = 0; i < n; ++i) c.args.insert(c.args.end(), {pts[i].x, pts[i].y});
  calls.push_back(std::move(c));
}

void RecordTarget::polygon(const _point* pts, int n) {
  Call c = make(Polygon);
  for (int i = 0; i < n; ++i) c.args.insert(c.args.end(), {pts[i].x, pts[i].y});
  calls.push_back(std::move(c));
}

void RecordTarget::ellipse(int x, int y, int width, int height) {
  Call c = make(Ellipse);
  c.args = {x, y, width, height};
  calls.push_back(std::move(c));
}

void RecordTarget::rectangle(int x, int y, int width, int height) {
  Call c = make(Rectangle);
  c.args = {x, y, width, height};
  calls.push_back(std::move(c));
}

void RecordTarget::setFont(const DrawFont& font) {
  font_ = font;
  calls.push_back(make(Font));
}

void RecordTarget::setTextColour(unsigned colour) {
  textColour_ = colour;
  calls.push_back(make(TextColour));
}

// Measuring is not recorded, so it leaves no line in the dump. Size 9 gives (54 + 5) / 10 = 5
// pixels a character and a height of 11, so "Na" measures 10 by 11. Bytes are counted, so a
// character of several bytes is wider.
void RecordTarget::textExtent(const std::string& text, int& width, int& height) {
  int size = std::abs(font_.size);
  width = static_cast<int>(text.size()) * ((6 * size + 5) / 10);
  height = (12 * size + 5) / 10;
}

void RecordTarget::text(const std::string& text, int x, int y) {
  Call c = make(Text);
  c.args = {x, y};
  c.text = text;
  calls.push_back(std::move(c));
}

void RecordTarget::upwardText(const std::string& text, int x, int y) {
  Call c = make(UpwardText);
  c.args = {x, y};
  c.text = text;
  calls.push_back(std::move(c));
}

void RecordTarget::clear(unsigned colour) {
  Call c = make(Clear);
  c.args = {static_cast<int>(colour)};
  calls.push_back(std::move(c));
}

// Returns copies, which stay valid after reset() or further drawing.
std::vector<RecordTarget::Call> RecordTarget::drawings() const {
  std::vector<Call> out;
  for (const auto& c : calls)
    if (isDrawing(c.op)) out.push_back(c);
  return out;
}

// A newline ends each line, the last one included; with no calls the result is empty.
std::string RecordTarget::dump() const {
  std::string s;
  for (const auto& c : calls) s += c.str() + "\n";
  return s;
}
