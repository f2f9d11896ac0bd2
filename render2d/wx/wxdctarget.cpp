// Draw target over a wx device context.
#include "render2d/wx/wxdctarget.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/colour.h"
#include "core/records.h"

namespace {

// One 8 x 8 stipple as a bitmap: the brush colour where a pattern bit is set, transparent
// elsewhere, so that the stipple paints over what lies beneath it.
wxBitmap stipplebitmap(int pattern, unsigned colour) {
  wxImage img(8, 8);
  img.InitAlpha();
  const unsigned char* rows = wxgen.patbits[pattern];
  const wxColour c = cref2wx(colour);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      img.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
      img.SetAlpha(x, y, (rows[y] >> x & 1) ? 255 : 0);
    }
  return wxBitmap(img);
}

// Made bitmaps are kept: a picture asks for the same few patterns over and over.
const wxBitmap& cachedstipple(int pattern, unsigned colour) {
  struct Entry {
    unsigned char bits[8];
    unsigned colour;
    wxBitmap bitmap;
  };
  // Never destroyed: bitmaps must not outlive the toolkit, which is gone by static teardown.
  static auto* cache = new std::vector<Entry>(64);
  Entry& e = (*cache)[pattern];
  if (!e.bitmap.IsOk() || e.colour != colour ||
      std::memcmp(e.bits, wxgen.patbits[pattern], 8) != 0) {
    std::memcpy(e.bits, wxgen.patbits[pattern], 8);
    e.colour = colour;
    e.bitmap = stipplebitmap(pattern, colour);
  }
  return e.bitmap;
}

// Labels come from files in any 8-bit encoding; what is not UTF-8 is taken as Latin-1.
wxString wxtext(const std::string& text) {
  wxString s = wxString::FromUTF8(text.c_str());
  if (s.empty() && !text.empty()) s = wxString(text.c_str(), wxConvISO8859_1);
  return s;
}

std::vector<wxPoint> wxpoints(const _point* pts, int n) {
  std::vector<wxPoint> v;
  v.reserve(n > 0 ? n : 0);
  for (int i = 0; i < n; ++i) v.emplace_back(pts[i].x, pts[i].y);
  return v;
}

}  // namespace

wxColour cref2wx(unsigned colour) {
  return wxColour(cref2rgb(colour, 0), cref2rgb(colour, 1), cref2rgb(colour, 2));
}

WxDcTarget::WxDcTarget(wxDC& dc) : dc_(dc) {
  if (wxGraphicsContext* gc = dc_.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

void WxDcTarget::setPen(const DrawPen& pen) {
  pen_ = pen;
  if (pen.kind == DrawPen::Transparent)
    dc_.SetPen(*wxTRANSPARENT_PEN);
  else
    dc_.SetPen(wxPen(cref2wx(pen.colour), pen.width, pen.kind == DrawPen::Dotted ? wxPENSTYLE_DOT : wxPENSTYLE_SOLID));
}

void WxDcTarget::setBrush(const DrawBrush& brush) {
  brush_ = brush;
  switch (brush.kind) {
    case DrawBrush::Solid: dc_.SetBrush(wxBrush(cref2wx(brush.colour))); break;
    case DrawBrush::Transparent: dc_.SetBrush(*wxTRANSPARENT_BRUSH); break;
    case DrawBrush::Stipple:
      if (brush.stipple >= 0 && brush.stipple < 64)
        dc_.SetBrush(wxBrush(cachedstipple(brush.stipple, brush.colour)));
      else
        dc_.SetBrush(*wxTRANSPARENT_BRUSH);
      break;
  }
}

// With an odd pen width the cairo context draws everything half a pixel off, to centre the
// line on the pixels; a stipple sampled there blurs into grey. So a stippled shape is filled
// with no pen first and then outlined with no brush.
template <class Shape>
void WxDcTarget::fill(Shape shape) {
  if (brush_.kind != DrawBrush::Stipple || pen_.kind == DrawPen::Transparent) {
    shape();
    return;
  }
  DrawPen pen = pen_;
  DrawBrush brush = brush_;
  setPen(DrawPen::transparent());
  shape();
  setPen(pen);
  setBrush(DrawBrush::transparent());
  shape();
  setBrush(brush);
}

void WxDcTarget::line(int x1, int y1, int x2, int y2) { dc_.DrawLine(x1, y1, x2, y2); }

void WxDcTarget::polyline(const _point* pts, int n) {
  if (n < 2) return;
  auto v = wxpoints(pts, n);
  dc_.DrawLines(n, v.data());
}

void WxDcTarget::polygon(const _point* pts, int n) {
  if (n < 2) return;
  auto v = wxpoints(pts, n);
  fill([&] { dc_.DrawPolygon(n, v.data(), 0, 0, wxODDEVEN_RULE); });
}

void WxDcTarget::ellipse(int x, int y, int width, int height) {
  fill([&] { dc_.DrawEllipse(x, y, width, height); });
}

void WxDcTarget::rectangle(int x, int y, int width, int height) {
  fill([&] { dc_.DrawRectangle(x, y, width, height); });
}

void WxDcTarget::setFont(const DrawFont& font) {
  wxFontInfo info(std::abs(font.size) > 0 ? std::abs(font.size) : 1);
  if (!font.face.empty())
    info.FaceName(font.face);
  else
    info.Family(static_cast<wxFontFamily>(font.family ? font.family : wxFONTFAMILY_DEFAULT));
  info.Bold(font.bold).Italic(font.italic);
  dc_.SetFont(wxFont(info));
}

void WxDcTarget::setTextColour(unsigned colour) { dc_.SetTextForeground(cref2wx(colour)); }

void WxDcTarget::textExtent(const std::string& text, int& width, int& height) {
  wxCoord w = 0, h = 0;
  dc_.GetTextExtent(wxtext(text), &w, &h);
  width = w;
  height = h;
}

void WxDcTarget::text(const std::string& text, int x, int y) {
  dc_.DrawText(wxtext(text), x, y);
}

void WxDcTarget::upwardText(const std::string& text, int x, int y) {
  dc_.DrawRotatedText(wxtext(text), x, y, 90);
}

void WxDcTarget::clear(unsigned colour) {
  dc_.SetBackground(wxBrush(cref2wx(colour)));
  dc_.Clear();
}
