// The renderer's draw target over any wx device context: a window's paint DC, a memory DC on
// a bitmap (the canvas cache and the raster road) or a printer DC.
#pragma once
#include <wx/colour.h>
#include <wx/dc.h>

#include "render2d/drawtarget.h"

// The wx colour of a packed r | g << 8 | b << 16 colour.
wxColour cref2wx(unsigned colour);

class WxDcTarget : public DrawTarget {
 public:
  // Lines and fills are drawn without antialiasing, so that the pixels are the ones the
  // integer coordinates name.
  explicit WxDcTarget(wxDC& dc);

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

  wxDC& dc() { return dc_; }

 private:
  // Runs `shape` so that a stipple fill is laid down without the pen.
  template <class Shape>
  void fill(Shape shape);
  wxDC& dc_;
  DrawPen pen_;
  DrawBrush brush_;
};
