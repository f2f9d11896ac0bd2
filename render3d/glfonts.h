// Bitmap fonts of the OpenGL lettering. Each lettering's font is found by an XLFD pattern
// search (its face and size, then smaller sizes, then other families), its glyphs become one
// display list per byte code, and a lettering is chosen for the next labels. The fonts come
// from a source the program installs at its start (the X server's core fonts); a search is
// made once per face and size, the glyph lists once per context and font.
#pragma once
#include <string>

struct _letter;

class GlFontSource {
 public:
  virtual ~GlFontSource() = default;
  // The font of the first name matching an XLFD pattern; 0 when none matches.
  virtual unsigned load(const std::string& pattern) = 0;
  // Width in pixels of the first `count` bytes of `text` in `font`.
  virtual int width(unsigned font, const char* text, int count) = 0;
  // Compiles the glyph of every byte code c (0..255) of `font` into list base + c of the
  // current context, as glBitmap calls that advance the raster position; false for a font the
  // source does not know.
  virtual bool compile(unsigned font, unsigned base) = 0;
};

// The source of every later search (nullptr: none, every lettering is then without a font);
// what was found and compiled with the previous source is forgotten.
void setglfontsource(GlFontSource* source);
GlFontSource* glfontsource();  // the source in use, nullptr for none

// The state of the font chosen last: its source font (0 none), its text height in pixels and
// the first display list of the font loaded last.
extern unsigned xfntstrct;
extern int iglstrhgt;
extern unsigned FontBase;

// Size factors and the XLFD pattern of a search. The face is matched in lower case.
std::string xlfdpattern(const std::string& face, int decipoints);
// The size asked of the server for a lettering of `size` points at the factor of the device.
int glfontdecipoints(int size, double factor);

// Loads the fonts of every lettering the frame will draw and their device work values; 1.
int setopenglfontgtk();
// Finds a font for `let`: 1 with let.xfont and let.gllist set, 0 when the search found none
// (then let.xfont is 0).
int getglfontgtk(_letter& let);
// Chooses the font of `let` for the next labels, its glyph lists made in the current context
// when they are not there yet; false when it has no font (its labels are then skipped).
bool setglfontbase(_letter* let);
// Width in pixels of the first `count` bytes of `text` in the chosen font.
int glfontwidth(const char* text, int count);

// The context of `key` is gone, its glyph lists with it.
void droppedfontlists(const void* key);
