// The X font source of the OpenGL lettering.
#include "render3d/wx/xfontsource.h"

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/utils.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "render3d/glfonts.h"

namespace {

class XFontSource : public GlFontSource {
 public:
  unsigned load(const std::string& pattern) override {
    Display* d = display();
    if (!d) return 0;
    // A missing font is a null answer, not an X error.
    XFontStruct* f = XLoadQueryFont(d, pattern.c_str());
    if (!f) return 0;
    const auto id = static_cast<unsigned>(f->fid);
    fonts[id] = f;
    return id;
  }

  int width(unsigned font, const char* text, int count) override {
    XFontStruct* f = find(font);
    return f && text && count > 0 ? XTextWidth(f, text, count) : 0;
  }

  bool compile(unsigned font, unsigned base) override {
    XFontStruct* f = find(font);
    Display* d = display();
    if (!f || !d) return false;
    // One pixmap that holds the largest glyph.
    const int w = std::max(1, f->max_bounds.rbearing - f->min_bounds.lbearing);
    const int h = std::max(1, f->max_bounds.ascent + f->max_bounds.descent);
    const Pixmap pixmap = XCreatePixmap(d, DefaultRootWindow(d), static_cast<unsigned>(w), static_cast<unsigned>(h), 1);
    XGCValues values;
    values.font = f->fid;
    values.foreground = 1;
    values.background = 0;
    const GC gc = XCreateGC(d, pixmap, GCFont | GCForeground | GCBackground, &values);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<GLubyte> bits;
    for (int c = 0; c < 256; ++c) {
      glNewList(base + static_cast<unsigned>(c), GL_COMPILE);
      int code = c;
      const XCharStruct* ch = glyph(f, code);
      if (ch) {
        const int gw = ch->rbearing - ch->lbearing, gh = ch->ascent + ch->descent;
        if (gw > 0 && gh > 0 && gw <= w && gh <= h) {
          draw(d, pixmap, gc, w, h, *ch, code, gw, gh, bits);
          glBitmap(gw, gh, static_cast<GLfloat>(-ch->lbearing), static_cast<GLfloat>(ch->descent),
                   static_cast<GLfloat>(ch->width), 0, bits.data());
        } else {
          // A blank (the space): one clear pixel, since Mesa refuses an empty bitmap in a
          // list as out of memory.
          const GLubyte clear = 0;
          glBitmap(1, 1, 0, 0, static_cast<GLfloat>(ch->width), 0, &clear);
        }
      }
      glEndList();
    }
    glPopClientAttrib();
    XFreeGC(d, gc);
    XFreePixmap(d, pixmap);
    return true;
  }

 private:
  // The X display of the GUI toolkit; none on another kind of display.
  static Display* display() {
    const wxDisplayInfo info = wxGetDisplayInfo();
    return info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
  }

  XFontStruct* find(unsigned font) const {
    auto it = fonts.find(font);
    return it == fonts.end() ? nullptr : it->second;
  }

  // The metrics of byte code `code`, or of the font's default character (then `code` becomes
  // it) for a code the font lacks, as the server measures and draws such text; null when
  // there is neither.
  static const XCharStruct* glyph(const XFontStruct* f, int& code) {
    auto at = [f](int c) -> const XCharStruct* {
      if (c < static_cast<int>(f->min_char_or_byte2) || c > static_cast<int>(f->max_char_or_byte2)) return nullptr;
      if (!f->per_char) return &f->max_bounds;
      const XCharStruct* ch = &f->per_char[c - static_cast<int>(f->min_char_or_byte2)];
      const bool none = ch->width == 0 && ch->lbearing == 0 && ch->rbearing == 0 && ch->ascent == 0 && ch->descent == 0;
      return none ? nullptr : ch;
    };
    if (const XCharStruct* ch = at(code)) return ch;
    const int fallback = static_cast<int>(f->default_char);
    if (fallback < 0 || fallback > 255) return nullptr;
    const XCharStruct* ch = at(fallback);
    if (ch) code = fallback;
    return ch;
  }

  // The glyph's bitmap as glBitmap takes it: rows from the bottom, the first pixel in the
  // highest bit.
  static void draw(Display* d, Pixmap pixmap, GC gc, int w, int h, const XCharStruct& ch, int code, int gw, int gh,
                   std::vector<GLubyte>& bits) {
    XSetForeground(d, gc, 0);
    XFillRectangle(d, pixmap, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSetForeground(d, gc, 1);
    const char byte = static_cast<char>(code);
    XDrawString(d, pixmap, gc, -ch.lbearing, ch.ascent, &byte, 1);
    const int stride = (gw + 7) / 8;
    bits.assign(static_cast<std::size_t>(stride) * gh, 0);
    XImage* image = XGetImage(d, pixmap, 0, 0, static_cast<unsigned>(gw), static_cast<unsigned>(gh), 1, XYPixmap);
    if (!image) return;
    for (int y = 0; y < gh; ++y) {
      GLubyte* row = &bits[static_cast<std::size_t>(gh - 1 - y) * stride];
      for (int x = 0; x < gw; ++x)
        if (XGetPixel(image, x, y)) row[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
    }
    XDestroyImage(image);
  }

  // Kept for the program's life: the server frees them with the connection.
  std::map<unsigned, XFontStruct*> fonts;
};

}  // namespace

void installxfontsource() {
  static XFontSource source;
  setglfontsource(&source);
}
