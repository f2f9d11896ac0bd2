// The wx draw target against the recording one: the same picture drawn into a memory bitmap
// puts its pixels where the recording says.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../support/tempdir.h"
#include "core/colour.h"
#include "core/records.h"
#include "render2d/drawtarget.h"
#include "render2d/driver.h"
#include "render2d/primitives.h"
#include "render2d/wx/wxdctarget.h"

namespace {

constexpr int W = 200, H = 150;
constexpr unsigned kBack = 0x30c0f0;  // r f0, g c0, b 30

// Draws one picture on `target`: the driver's cleared background, then lines, dashes, a
// colour fill, a stippled fill, an ellipse and a polyline through the device primitives.
void drawpicture(DrawTarget& target) {
  bc = ct_bc{};
  wxgen = _wxgen{};
  for (int i = 0; i < 16; ++i) {
    int g = (15 - i) * 17;
    bc.greycref[i] = static_cast<unsigned>(rgb2cref(g, g, g));
  }
  bc.whitecref = 0xffffff;
  bc.colfactor = 1;
  bc.labelscale = 1;
  bc.backedges = 1;
  wxgen.devdpi = 72;
  wxgen.dashlen = 0.2;
  wxgen.dashratio = 0.45;
  wxgen.drawwid = W;
  wxgen.drawhgt = H;
  wxgen.xcen = W / 2;
  wxgen.ycen = H / 2;
  wxgen.scrscale = 10;
  wxgen.backcolor = kBack;
  // Row r sets its r + 1 leftmost pixels: shows the bit order and the alignment with the
  // device.
  for (int r = 0; r < 8; ++r) wxgen.patbits[10][r] = static_cast<unsigned char>((2 << r) - 1);
  wxgen.curdc = &target;
  drawatoms();

  psize(0.01);  // one pixel
  colset(0x0000ff, 0, 0);
  setcolin();
  scrplt(-9, 6, 9, 6, 0);   // solid, red
  scrplt(-9, 4, 9, 4, 1);   // dashed
  colset(0x00ff00, 0, 1);  // green fill
  addsfl(1, 1, -8, -1);
  addsfl(1, 2, -2, -1);
  addsfl(1, 3, -2, -6);
  addsfl(1, 4, -8, -6);
  addsfl(1, 5, -8, -1);
  bc.npolout = 5;
  fsubnosh(0, 1, 0, 0);
  colset(0x000000, 5, 1);  // shade 5 with the pattern forced: stipple 10
  addsfl(2, 1, 1, -1);
  addsfl(2, 2, 8, -1);
  addsfl(2, 3, 8, -6);
  addsfl(2, 4, 1, -6);
  addsfl(2, 5, 1, -1);
  bc.npolpts = 5;
  fsubnosh(0, 2, 0, 1);
  colset(0xff00ff, 0, 1);
  bc.ovalrect = {150, 45, 30, 20};
  fsubnosh(1, 0, 0, 0);
  colset(0x00ffff, 0, 0);
  setcolin();
  addsfl(1, 1, -9, 2);
  addsfl(1, 2, 0, 1);
  addsfl(1, 3, 3, 2);
  bc.npolout = 3;
  frpoly(1);
  wxgen.curdc = nullptr;
}

unsigned pixel(const wxImage& img, int x, int y) {
  return static_cast<unsigned>(rgb2cref(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)));
}

// True when a pixel within one pixel of (x, y) has the colour.
bool near(const wxImage& img, int x, int y, unsigned colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < W && py < H && pixel(img, px, py) == colour) return true;
    }
  return false;
}

struct Box {
  int x0, y0, x1, y1;
};

Box bounds(const RecordTarget::Call& c) {
  const auto& a = c.args;
  if (c.op == RecordTarget::Ellipse || c.op == RecordTarget::Rectangle)
    return {a[0], a[1], a[0] + a[2], a[1] + a[3]};
  Box b{a[0], a[1], a[0], a[1]};
  for (size_t i = 0; i + 1 < a.size(); i += 2) {
    b.x0 = std::min(b.x0, a[i]);
    b.x1 = std::max(b.x1, a[i]);
    b.y0 = std::min(b.y0, a[i + 1]);
    b.y1 = std::max(b.y1, a[i + 1]);
  }
  return b;
}

TEST(DrawTarget, MemoryBitmapPixelsLieWhereTheRecordingSays) {
  RecordTarget rec;
  drawpicture(rec);

  wxBitmap bitmap(W, H, 24);
  {
    wxMemoryDC dc(bitmap);
    WxDcTarget wx(dc);
    drawpicture(wx);
  }
  // The program registers the handler at start-up; the test application does not.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  TempDir dir;
  std::string png = dir.file("picture.png");
  ASSERT_TRUE(bitmap.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG));
  wxImage img;
  ASSERT_TRUE(img.LoadFile(png, wxBITMAP_TYPE_PNG));
  ASSERT_EQ(img.GetWidth(), W);
  ASSERT_EQ(img.GetHeight(), H);
  if (const char* keep = std::getenv("ORVEX_KEEP_PNG")) img.SaveFile(keep, wxBITMAP_TYPE_PNG);

  auto calls = rec.drawings();
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls[0].op, RecordTarget::Clear);
  EXPECT_EQ(static_cast<unsigned>(calls[0].args[0]), kBack);
  EXPECT_EQ(pixel(img, 2, H - 2), kBack);

  int lines = 0, polygons = 0;
  for (const auto& c : calls) {
    SCOPED_TRACE(c.str());
    if (c.op == RecordTarget::Line) {
      // Both ends and the middle carry the pen colour.
      const auto& a = c.args;
      unsigned pen = c.pen.colour;
      EXPECT_TRUE(near(img, a[0], a[1], pen));
      EXPECT_TRUE(near(img, a[2], a[3], pen));
      EXPECT_TRUE(near(img, (a[0] + a[2]) / 2, (a[1] + a[3]) / 2, pen));
      ++lines;
    } else if (c.op == RecordTarget::Polygon && c.brush.kind == DrawBrush::Solid &&
               c.brush.colour != 0xffffff) {
      Box b = bounds(c);
      EXPECT_EQ(pixel(img, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), c.brush.colour);
      ++polygons;
    } else if (c.op == RecordTarget::Polygon && c.brush.kind == DrawBrush::Stipple) {
      // Inside, black where the pattern's bit is set, the white ground elsewhere.
      EXPECT_EQ(c.brush.stipple, 10);
      Box b = bounds(c);
      for (int y = b.y0 + 2; y < b.y1 - 2; ++y)
        for (int x = b.x0 + 2; x < b.x1 - 2; ++x) {
          bool set = wxgen.patbits[10][y % 8] >> (x % 8) & 1;
          ASSERT_EQ(pixel(img, x, y), set ? 0u : 0xffffffu) << x << " " << y;
        }
      ++polygons;
    } else if (c.op == RecordTarget::Ellipse) {
      Box b = bounds(c);
      EXPECT_EQ(pixel(img, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), c.brush.colour);
      EXPECT_EQ(pixel(img, b.x0 + 1, b.y0 + 1), kBack);  // the corner stays outside
    } else if (c.op == RecordTarget::Polyline) {
      const auto& a = c.args;
      for (size_t i = 0; i + 1 < a.size(); i += 2)
        EXPECT_TRUE(near(img, a[i], a[i + 1], c.pen.colour));
    }
  }
  EXPECT_EQ(lines, 1 + 13);  // the solid line and the dashes of 12.5 periods
  EXPECT_EQ(polygons, 2);

  // Nothing is drawn where the recording put nothing.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (pixel(img, x, y) == kBack) continue;
      bool covered = false;
      for (size_t i = 1; i < calls.size() && !covered; ++i) {
        Box b = bounds(calls[i]);
        covered = x >= b.x0 - 1 && x <= b.x1 + 1 && y >= b.y0 - 1 && y <= b.y1 + 1;
      }
      ASSERT_TRUE(covered) << "stray pixel at " << x << " " << y;
    }
}

TEST(DrawTarget, TextIsMeasuredAndDrawnWithTheChosenFont) {
  wxBitmap bitmap(W, H, 24);
  wxMemoryDC dc(bitmap);
  WxDcTarget wx(dc);
  wx.clear(0xffffff);
  wx.setFont(DrawFont{"DejaVu Sans", 0, 12, true, false});
  wx.setTextColour(0x0000ff);
  int w = 0, h = 0;
  wx.textExtent("Cl(123", w, h);
  EXPECT_GT(w, 20);
  EXPECT_GT(h, 8);
  wx.text("Cl(123", 10, 10);
  dc.SelectObject(wxNullBitmap);
  wxImage img = bitmap.ConvertToImage();
  int red = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (img.GetRed(x, y) > 200 && img.GetGreen(x, y) < 80 && img.GetBlue(x, y) < 80) {
        ++red;
        EXPECT_TRUE(x >= 10 && x < 10 + w && y >= 10 && y < 10 + h) << x << " " << y;
      }
  EXPECT_GT(red, 10);
}

TEST(DrawTarget, Cref2wxUnpacksRedFirst) {
  EXPECT_EQ(cref2wx(255), wxColour(255, 0, 0));
  EXPECT_EQ(cref2wx(0x804020), wxColour(0x20, 0x40, 0x80));
}

}  // namespace
