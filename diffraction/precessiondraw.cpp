// The precession photograph on a device and in PostScript.
#include "diffraction/precessiondraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/records.h"
#include "core/settingrecords.h"
#include "output/psout.h"
#include "render2d/drawtarget.h"
#include "render2d/psprim.h"

namespace {

constexpr unsigned BLACK = 0x000000, WHITE = 0xffffff, RED = 0x0000ff;
constexpr int ROMAN = 72;  // the GUI library's roman family

// At least one dot; a width beyond reason is held, so that no conversion overflows.
int linewidthdots(double dpi) {
  const double w = dffrct.linewid * dpi + 0.5;
  // Written as a negation so that a NaN width also gives one dot instead of reaching the
  // conversion.
  if (!(w >= 1)) return 1;
  return static_cast<int>(std::min(w, 1000.0));
}

// ---- PostScript

void psgrid(bool bw) {
  if (bw) {
    pssetgray(0.0);
  } else {
    wxgen.psrgb[0] = 1.0;
    wxgen.psrgb[1] = wxgen.psrgb[2] = 0.0;
    pssetrgb();
  }
}

void psblack(bool bw) {
  if (bw) {
    pssetgray(0.0);
  } else {
    wxgen.psrgb[0] = wxgen.psrgb[1] = wxgen.psrgb[2] = 0.0;
    pssetrgb();
  }
}

// Only adds the full circle to the current path; nothing shows until the caller strokes or fills
// it.
void psarc(int x, int y, int r) { psprintf("%5d %5d %5d %8.3f %8.3f a", x, y, r, 0.0, 360.0); }

// Keeps whatever a drawer for another output than the screen changes in dffrct.
template <class Draw>
int withrecord(Draw draw) {
  if (wxgen.datastate == 0) return 0;
  std::unique_ptr<_dffrct> kept;
  // The copy must be taken before draw runs; for devkind 0 none is made, so the picking geometry
  // stays.
  if (wxgen.devkind != 0) kept = std::make_unique<_dffrct>(dffrct);
  const int drawn = draw();
  if (kept) dffrct = *kept;
  return drawn;
}

// The lettering of the header, as the device draws it at `dpi`.
DrawFont headerfont(double dpi) {
  DrawFont font;
  // The length is bounded by the field, as the name may fill it with no terminator.
  font.face = std::string(dffrct.font.face, strnlen(dffrct.font.face, sizeof dffrct.font.face));
  font.family = ROMAN;
  font.size = static_cast<int>(std::clamp(dffrct.font.size * dpi / 72, -1e4, 1e4));
  return font;
}

}  // namespace

int photographwidth(DrawTarget& dc, double dpi) {
  std::string header[3];
  precessionheader(precessionkey(), header);
  // The font has to be set before measuring, and it is the one drawphotograph uses, so the width
  // fits the drawn header.
  dc.setFont(headerfont(dpi));
  int widest = 0;
  for (const std::string& line : header) {
    int w = 0, h = 0;
    dc.textExtent(line, w, h);
    widest = std::max(widest, w);
  }
  return 2 * precessionmargin(dpi) + widest;
}

void drawphotograph(DrawTarget& dc, const PrecessionPicture& p, int print, double dpi, int yoff) {
  const int lw = linewidthdots(dpi);
  const DrawPen spot = DrawPen::solid(BLACK, lw), blind = DrawPen::solid(WHITE, lw);
  DrawPen grid = DrawPen::solid(RED, lw);
  // Without colour, dots tell the grid from the solid black outlines of the spots.
  if (print && !wxgen.prcolor) grid = DrawPen::dotted(BLACK, lw);
  dc.setBrush(DrawBrush::solid(BLACK));
  dc.setFont(headerfont(dpi));
  if (p.plotted) {
    dc.setPen(grid);
    for (const auto& c : p.chords) dc.line(c[0], c[1], c[2], c[3]);
    // Painted after the chords, so that the white disc covers the grid inside the blind region.
    if (p.ri > 0) {
      dc.setPen(blind);
      dc.setBrush(DrawBrush::solid(WHITE));
      dc.ellipse(p.cx - p.ri, p.cy - p.ri, 2 * p.ri, 2 * p.ri);
    }
    dc.setPen(grid);
    dc.setBrush(DrawBrush::solid(BLACK));
    dc.ellipse(p.cx - p.r0, p.cy - p.r0, 2 * p.r0, 2 * p.r0);
    dc.setPen(spot);
    for (const PrecessionMark& m : p.marks) {
      // The white filling hides the chords that cross at the node; the next spot sets its own pen
      // and brush again.
      if (m.kind == PrecessionMark::Extinction) {
        dc.setPen(grid);
        dc.setBrush(DrawBrush::solid(WHITE));
        dc.ellipse(m.x - m.size, m.y - m.size, 2 * m.size, 2 * m.size);
        continue;
      }
      dc.setPen(spot);
      dc.setBrush(DrawBrush::solid(BLACK));
      const bool open = m.kind == PrecessionMark::OpenSpot;
      if (open) dc.setBrush(DrawBrush::solid(WHITE));
      // The odd side keeps the spot centred: size 3 at x 100 starts at 97 and is 7 wide, with 100
      // in the middle.
      dc.rectangle(m.x - m.size, m.y - m.size, 2 * m.size + 1, 2 * m.size + 1);
      if (open) dc.setBrush(DrawBrush::solid(BLACK));
    }
  }
  // With lh 20 and yoff 0 the lines start at 10, 30 and 50, within the 70 dots plus margin that
  // the layout keeps above the plot.
  int y = p.lh / 2 + yoff;
  for (const std::string& line : p.header) {
    dc.text(line, p.left, y);
    y += p.lh;
  }
}

void psphotograph(const PrecessionPicture& p, int width, double dpi, int yoff) {
  const bool portrait = wxgen.psportrait != 0, bw = wxgen.psbw != 0;
  // Landscape turns the picture a quarter: with width 800, the point (100, 50) goes to (750, 100).
  auto map = [&](int x, int y) { return portrait ? _point{x, y} : _point{width - y, x}; };
  const std::string font(dffrct.font.psfont, strnlen(dffrct.font.psfont, sizeof dffrct.font.psfont));
  psprintf("/%s findfont %f scalefont setfont", psfontname(font).c_str(), std::abs(precessionpssize()) * dpi / 72);
  if (p.plotted) {
    pssetlw(std::max(1.0, dffrct.linewid * dpi));
    psgrid(bw);
    if (bw) psprintf("[6] 0 setdash");
    psnewpath();
    for (const auto& c : p.chords) {
      const _point a = map(c[0], c[1]), b = map(c[2], c[3]);
      psmoveto(a.x, a.y);
      pslineto(b.x, b.y);
      psstroke();
    }
    // Ends the dashes, which would otherwise break up the circles and outlined spots too.
    if (bw) psprintf("[] 0 d");
    const _point centre = map(p.cx, p.cy);
    if (p.ri > 0) {
      psnewpath();
      psarc(centre.x, centre.y, p.ri);
      pssetgray(1.0);
      psfill();
      // The white of the disc must be replaced before the origin marker is stroked.
      psgrid(bw);
    }
    psnewpath();
    psarc(centre.x, centre.y, p.r0);
    psstroke();
    psblack(bw);
    psnewpath();
    for (const PrecessionMark& m : p.marks) {
      const _point at = map(m.x, m.y);
      if (m.kind == PrecessionMark::Extinction) {
        psgrid(bw);
        psarc(at.x, at.y, m.size);
        psstroke();
        // Back to black, since the spots that follow set no colour themselves.
        psblack(bw);
        psnewpath();
        continue;
      }
      psarc(at.x, at.y, m.size);
      if (m.kind == PrecessionMark::OpenSpot) psstroke();
      else psfill();
      psnewpath();
    }
  }
  int y = p.lh / 2 + yoff + static_cast<int>(dpi * 0.1);
  for (const std::string& line : p.header) {
    if (portrait) {
      psmoveto(p.left, y);
      // The second flip undoes the first, so the next line is placed in unchanged coordinates.
      psprintf("1 -1 scale %s show 1 -1 scale ", psstring(line).c_str());
    } else {
      psmoveto(width - y, p.left);
      psprintf("1 -1 scale -90 rotate %s show 90 rotate 1 -1 scale ", psstring(line).c_str());
    }
    y += p.lh;
  }
}

int wxprspec(DrawTarget& dc, int width, int height, int print, double dpi, int yoff) {
  return withrecord([&] {
    // With retry true a kept failure is tried again, while a layer still matching the settings is
    // reused.
    const PrecessionLayer* layer = precessionlayer(true);
    if (!layer) return 0;
    const PrecessionPicture p = layoutphotograph(*layer, width, height, dpi, precessionlineheight(false, dpi));
    if (wxgen.devkind == 0) keeppicking(p, *layer);
    drawphotograph(dc, p, print, dpi, yoff);
    return 1;
  });
}

int prspec(int width, int height, int mode, double dpi, int yoff) {
  (void)mode;
  return withrecord([&] {
    const PrecessionLayer* layer = precessionlayer(true);
    if (!layer) return 0;
    const bool portrait = wxgen.psportrait != 0;
    // Landscape swaps the sides: an 800 x 600 frame is laid out 600 wide and 800 high, so that
    // width - y in psphotograph stays within 0 to 800.
    const PrecessionPicture p = layoutphotograph(*layer, portrait ? width : height, portrait ? height : width, dpi,
                                                 precessionlineheight(true, dpi));
    if (wxgen.devkind == 0) keeppicking(p, *layer);
    psphotograph(p, width, dpi, yoff);
    return 1;
  });
}
