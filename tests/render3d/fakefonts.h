// A font server of fixed metrics for the label tests, installed while it lives: it has the
// fonts whose patterns `has` accepts (all by default), every character is 6 pixels wide, and
// each glyph list hands its code to the feedback buffer and moves the raster position 6 pixels
// on. `loads` records every pattern asked, `compiles` every glyph set made.
#pragma once
#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "render3d/glfonts.h"
#include "tests/render3d/glscene.h"

namespace fakefonts {

constexpr int advance = 6;

class Server : public GlFontSource {
 public:
  Server() { setglfontsource(this); }
  ~Server() override { setglfontsource(nullptr); }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  unsigned load(const std::string& pattern) override {
    loads.push_back(pattern);
    if (!has(pattern)) return 0;
    names.push_back(pattern);
    return static_cast<unsigned>(names.size());
  }
  int width(unsigned, const char*, int count) override { return advance * count; }
  bool compile(unsigned font, unsigned base) override {
    if (font == 0 || font > names.size()) return false;
    ++compiles;
    // A bitmap of one clear pixel: an empty one leaves no feedback from a list.
    const GLubyte clear = 0;
    for (int c = 0; c < 256; ++c) {
      glNewList(base + c, GL_COMPILE);
      glPassThrough(static_cast<GLfloat>(c));
      glBitmap(1, 1, 0, 0, advance, 0, &clear);
      glEndList();
    }
    return true;
  }
  // The pattern font `font` was loaded by.
  std::string name(unsigned font) const { return font >= 1 && font <= names.size() ? names[font - 1] : ""; }

  std::function<bool(const std::string&)> has = [](const std::string&) { return true; };
  std::vector<std::string> loads;
  int compiles = 0;

 private:
  std::vector<std::string> names;
};

// A label as drawn: its text and where its first character went (window pixels).
struct Text {
  std::string text;
  std::array<float, 3> at;
};

// The glyphs grouped into texts: characters one advance apart on one line belong together.
inline std::vector<Text> texts(const std::vector<glscene::Glyph>& glyphs) {
  std::vector<Text> out;
  std::array<float, 3> next{};
  for (const auto& g : glyphs) {
    if (!g.placed) continue;
    const bool joins = !out.empty() && std::fabs(g.at[0] - next[0]) < 1e-3 && std::fabs(g.at[1] - next[1]) < 1e-3;
    if (!joins) out.push_back(Text{"", g.at});
    out.back().text += static_cast<char>(g.code);
    next = g.at;
    next[0] += advance;
  }
  return out;
}

inline std::vector<Text> drawn(const std::function<void()>& draw) { return texts(glscene::capture(draw).glyphs); }

}  // namespace fakefonts
