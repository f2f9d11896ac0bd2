// Test support for the OpenGL frame: a 200 x 200 off-screen context on a grey (200) background,
// a fixed scale of 50 px/A, one white light toward the viewer, and the feedback of what a
// drawing hands to OpenGL.
#pragma once
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"
#include "tests/render2d/scene.h"

namespace glscene {

// The records of a plain frame: no fog, no perspective, no stereo, the model mode Standard.
inline void plainframe() {
  scene::reset();
  wxgen.backcolor = static_cast<unsigned>(rgb2cref(200, 200, 200));
  wxgen.devdpi = 72;
  wxgen.devkind = DevKind::screen;
  wxgen.scalemode = 2;
  wxgen.fixscrscale = 50.0 / 72;
  wxgen.drawmode = DrawMode::glsingle;
  wxgen.stereo = 0;
  wxgen.nostereo3d = 0;
  wxgen.perspon = 0;
  wxgen.fogtype = 0;
  wxgen.dmax = 0;
  wxgen.bwout = 0;
  wxgen.disph = wxgen.dispv = 0;
  wxgen.dashlen = 0.2;
  wxgen.dashratio = 0.45;
  bc.dispmode = ModelMode::standard;
  bc.gl3dsubdiv = 12;
  bc.glslices = 48;
  bc.glstacks = 24;
  bc.glcylslices = 8;
  bc.glcylstacks = 1;
  bc.crysatoms = 0;
  bc.nplanegen = bc.ncylgen = 0;
  bc.edgemode = 0;
  bc.axcell = 0;
  bc.ngnpoly = 0;
  bc.npolycnt = 0;
  bc.ngenvec = bc.nvecatoms = 0;
  bc.bocolmode = 0;
  bc.hlgroup = -1;
  bc.interbomode = 0;
  atmlet.show = bndlet.show = maglet.show = 0;
  matera = materb = materl = materp = _mater{1.0, 0.0, 0.0, 0.2, 30};
  wxgen.nlights = 1;
  ligt[0] = _ligt{};
  ligt[0].rgb[0] = ligt[0].rgb[1] = ligt[0].rgb[2] = 1.0;
  ligt[0].atten[0] = 1.0;
  ligt[0].pos[2] = 1.0;
  ligt[0].type = 0;
}

// One frame of w x h into the current context, the way every render path runs it.
inline void frame(int w, int h, int usebg = 1) {
  setup3d(w / 2.0, h / 2.0);
  ComDraw3d(0, w / 2.0, h / 2.0, 0.0, h, usebg);
  glFlush();
}

// What OpenGL was handed: one entry per line or polygon, in window coordinates, with the
// lit colour of each point when asked for.
struct Primitive {
  bool line;                       // else a polygon
  std::vector<std::array<float, 3>> points;
  std::vector<std::array<float, 4>> colours;
};

// One character of a label as the test font hands it over: its code (a pass-through value of
// its glyph list) and where its bitmap went, when the raster position was valid.
struct Glyph {
  int code;
  bool placed;
  std::array<float, 3> at;
};

struct Captured {
  std::vector<Primitive> primitives;
  std::vector<Glyph> glyphs;
};

// Runs `draw` in feedback mode with the frame's matrices and returns what it handed over, with
// the colour of each point when `colours` is set.
inline Captured capture(const std::function<void()>& draw, bool colours = false) {
  // One buffer for every capture, never filled: clearing 16 MB for each took most of a test.
  constexpr GLsizei size = 1 << 22;
  static const std::unique_ptr<GLfloat[]> storage(new GLfloat[size]);
  GLfloat* const buffer = storage.get();
  glFeedbackBuffer(size, colours ? GL_3D_COLOR : GL_3D, buffer);
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  Captured out;
  // Every vertex is x, y, z and, in colour mode, r, g, b, a.
  const GLint stride = colours ? 7 : 3;
  auto vertex = [&](GLint& i, Primitive* p) {
    const std::array<float, 3> at{buffer[i], buffer[i + 1], buffer[i + 2]};
    if (p) {
      p->points.push_back(at);
      if (colours) p->colours.push_back({buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]});
    }
    i += stride;
    return at;
  };
  for (GLint i = 0; i < n;) {
    const GLint token = static_cast<GLint>(buffer[i++]);
    if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      Primitive p{true, {}, {}};
      vertex(i, &p);
      vertex(i, &p);
      out.primitives.push_back(p);
    } else if (token == GL_POLYGON_TOKEN) {
      const GLint count = static_cast<GLint>(buffer[i++]);
      Primitive p{false, {}, {}};
      for (GLint k = 0; k < count; ++k) vertex(i, &p);
      out.primitives.push_back(p);
    } else if (token == GL_BITMAP_TOKEN) {
      const auto at = vertex(i, nullptr);
      if (!out.glyphs.empty() && !out.glyphs.back().placed) {
        out.glyphs.back().placed = true;
        out.glyphs.back().at = at;
      }
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      out.glyphs.push_back(Glyph{static_cast<int>(buffer[i++]), false, {}});
    } else if (token == GL_POINT_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
      vertex(i, nullptr);
    } else {
      i += 1;
    }
  }
  return out;
}

// The lines and polygons of `draw`, with their colours when asked for.
inline std::vector<Primitive> feedback(const std::function<void()>& draw, bool colours = false) {
  return capture(draw, colours).primitives;
}

// A frame's picture: RGB rows, top first.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  bool background(int x, int y) const { return at(x, y)[0] == 200 && at(x, y)[1] == 200 && at(x, y)[2] == 200; }
  int others() const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) n += background(x, y) ? 0 : 1;
    return n;
  }
};

// Pixels of a and b whose components differ by more than 5 (ImageMagick's fuzz of 2 %).
inline int differing(const Picture& a, const Picture& b) {
  if (a.rgb.size() != b.rgb.size()) return static_cast<int>(std::max(a.rgb.size(), b.rgb.size()) / 3);
  int n = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    bool same = true;
    for (int k = 0; k < 3; ++k) same = same && std::abs(a.rgb[i + k] - b.rgb[i + k]) <= 5;
    n += same ? 0 : 1;
  }
  return n;
}

inline Picture picture(const OffscreenGL& gl) {
  Picture p;
  p.width = gl.width();
  p.height = gl.height();
  p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
  EXPECT_TRUE(gl.readrgb(p.rgb.data()));
  return p;
}

// A red input atom of radius 1 and generated atoms of it at the given view coordinates.
inline void redatoms(std::initializer_list<std::array<double, 3>> xyz, double radius = 1.0) {
  scene::inputatom(radius);
  inat[0].fillcol = static_cast<unsigned>(rgb2cref(255, 0, 0));
  scene::atoms(xyz);
}

// A fixture with its own context of w x h and the plain records.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override { plainframe(); }
  void TearDown() override {
    cleanup3d();
    delallpt();
  }
  std::unique_ptr<OffscreenGL> context(int w = 200, int h = 200) {
    auto gl = std::make_unique<OffscreenGL>(w, h);
    EXPECT_TRUE(gl->ok());
    return gl;
  }
};

}  // namespace glscene
