// Bitmap fonts of the OpenGL lettering: the search, the kept fonts and glyph lists, the
// chosen font.
#include "render3d/glfonts.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "core/lettering.h"
#include "core/matrix.h"
#include "core/records.h"
#include "render3d/glprims.h"

unsigned xfntstrct = 0;
int iglstrhgt = 0;
unsigned FontBase = 0;

namespace {

// Sizes in decipoints a missing size falls back to, largest first.
constexpr int fallbacksizes[] = {720, 640, 560, 480, 400, 360, 320, 280, 260, 240,
                                 220, 200, 180, 160, 140, 120, 110, 100, 90,  80};
// Families tried after the face, each through the same sizes.
constexpr const char* fallbackfamilies[] = {"times", "roman", "courier"};
// A glyph list per byte code, the codes above 127 included.
constexpr int glyphcodes = 256;
// Largest size asked of the server: 360 points are glyphs of some 500 pixels, whose 256 lists
// are made in a moment; a lettering of any larger size takes that one.
constexpr int largestdecipoints = 3600;

GlFontSource* source = nullptr;

struct Found {
  unsigned font = 0;
  int height = 0;  // pixels, as the size tried gives it
};
// The searches made, by face (in lower case) and size.
std::map<std::pair<std::string, int>, Found> searches;
// The glyph lists made, by context and font.
std::map<std::pair<const void*, unsigned>, GLuint> glyphlists;

std::string lowercase(const char* text, std::size_t size) {
  std::string s(text, strnlen(text, size));
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

Found search(const std::string& face, int n) {
  // A pattern that failed once fails again: the face "times" or a size of the table is not
  // asked twice.
  std::set<std::string> tried;
  Found f;
  auto attempt = [&](const std::string& family, int size) {
    const std::string pattern = xlfdpattern(family, size);
    if (!tried.insert(pattern).second) return false;
    f = Found{source->load(pattern), size / 10};
    return f.font != 0;
  };
  if (attempt(face, n)) return f;
  for (int run = 0; run < 4; ++run) {
    const std::string family = run == 0 ? face : fallbackfamilies[run - 1];
    for (int size : fallbacksizes)
      if (size <= n && attempt(family, size)) return f;
  }
  if (attempt("times", 120)) return f;
  // The font every X server has, when even "times" is missing.
  if (const unsigned font = source->load("fixed")) return Found{font, 12};
  return Found{};
}

// The glyph lists of `font` in the current context, made when they are not there; 0 when no
// lists can be had (then the lettering has no font: lists at a guessed id would overwrite
// other lists).
GLuint lists(unsigned font) {
  if (!source || font == 0) return 0;
  const auto key = std::make_pair(glcontextkey(), font);
  auto it = glyphlists.find(key);
  if (it != glyphlists.end() && glIsList(it->second)) return it->second;
  const GLuint base = glGenLists(glyphcodes);
  if (base == 0) return 0;
  if (!source->compile(font, base)) {
    glDeleteLists(base, glyphcodes);
    return 0;
  }
  glyphlists[key] = base;
  return base;
}

double factor(double a, double b) {
  const double f = b > 0 ? a / b : 1.0;
  return std::isfinite(f) && f > 0 ? f : 1.0;
}

// The size factor of the current device.
double sizefactor() {
  if (wxgen.devkind == DevKind::screen) return 1.0;
  if (bc.scalelet && !bc.fontnoscale) {
    switch (wxgen.outdevice) {
      case OutDevice::screen: return factor(wxgen.scrscale, wxgen.fontref);
      case OutDevice::printer: return factor(wxgen.prscale, wxgen.fontref);
      case OutDevice::postscript: return factor(wxgen.prscale * wxgen.devdpi, wxgen.fontref * wxgen.psdpi);
      default: return 1.0;
    }
  }
  return factor(wxgen.devdpi, 72);
}

}  // namespace

void setglfontsource(GlFontSource* s) {
  source = s;
  searches.clear();
  glyphlists.clear();
  xfntstrct = 0;
}

GlFontSource* glfontsource() { return source; }

std::string xlfdpattern(const std::string& face, int decipoints) {
  return "-*-*" + lowercase(face.c_str(), face.size()) + "*-medium-r-normal--*-" + std::to_string(decipoints) +
         "-*-*-*-*-iso8859-?";
}

int glfontdecipoints(int size, double f) {
  const double n = std::fabs(std::round(static_cast<double>(size) * 10 * f));
  return n < largestdecipoints ? nint(n) : largestdecipoints;
}

int getglfontgtk(_letter& l) {
  l.gllist = static_cast<int>(FontBase);
  l.xfont = 0;
  const int n = glfontdecipoints(l.size, sizefactor());
  iglstrhgt = n / 10;
  if (!source) return 0;
  const auto key = std::make_pair(lowercase(l.face, sizeof l.face), n);
  auto it = searches.find(key);
  if (it == searches.end()) it = searches.emplace(key, search(key.first, n)).first;
  const Found& f = it->second;
  if (f.font == 0) return 0;
  iglstrhgt = f.height;
  const GLuint base = lists(f.font);
  if (base == 0) return 0;
  xfntstrct = f.font;
  FontBase = base;
  l.gllist = static_cast<int>(base);
  l.xfont = f.font;
  return 1;
}

int setopenglfontgtk() {
  bc.fontfac = 1.0;
  double r = wxgen.devdpi;
  const bool axes = axilet.show && (bc.axcell == 1 || bc.axcell == 3);
  const bool mags = bc.magsym && !bc.showvec;
  const bool angles = anglet.show && bc.ngnang > 0;
  if (!atmlet.show && !bndlet.show && !axes && !mags && !wxgen.titlelet.show && !angles) return 1;
  if (wxgen.devkind != DevKind::screen && bc.scalelet && !bc.fontnoscale) {
    bc.fontfac = factor(wxgen.scrscale, wxgen.fontref);
    r = wxgen.gldpi * bc.fontfac;
  }
  getglfontgtk(atmlet);
  const std::pair<_letter*, bool> letterings[] = {{&atmlet, atmlet.show != 0}, {&bndlet, bndlet.show != 0},
                                                  {&axilet, axes},             {&maglet, mags},
                                                  {&wxgen.titlelet, wxgen.titlelet.show != 0},
                                                  {&anglet, angles}};
  for (const auto& [l, drawn] : letterings) {
    if (!drawn) continue;
    letteringwork(*l, r);
    if (l != &atmlet) getglfontgtk(*l);
  }
  return 1;
}

bool setglfontbase(_letter* l) {
  if (!l || l->xfont == 0) return false;
  const GLuint base = lists(l->xfont);
  if (base == 0) return false;
  l->gllist = static_cast<int>(base);
  xfntstrct = l->xfont;
  glListBase(base);
  // A stored size may be negative; the text is as high as its value, up to the largest font.
  const int size = l->size < 0 ? (l->size < -largestdecipoints ? largestdecipoints : -l->size) : l->size;
  iglstrhgt = std::min(size, largestdecipoints / 10);
  return true;
}

int glfontwidth(const char* text, int count) {
  if (!source || xfntstrct == 0 || !text || count <= 0) return 0;
  return source->width(xfntstrct, text, count);
}

void droppedfontlists(const void* key) {
  for (auto it = glyphlists.begin(); it != glyphlists.end();)
    it = it->first.first == key ? glyphlists.erase(it) : std::next(it);
}
