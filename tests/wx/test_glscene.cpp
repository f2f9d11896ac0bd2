// The OpenGL scene in the graphics window: examples/nacl.str in "OpenGL Single" shows its
// shaded Na and Cl spheres, and the window's cached picture is the off-screen picture of the
// same frame.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/glcanvas.h>
#include <wx/wx.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/records.h"
#include "gui/wx/canvas.h"
#include "gui/wx/graxframe.h"
#include "render3d/frame.h"
#include "render3d/offscreen.h"
#include "strfile/openfile.h"
#include "tests/support/naclocta.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"

namespace {

class GlScene : public GraphicsWindowTest {};

const int glattributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

// Pixels whose colour is a shade of (r, g, b): the largest component leads, the others keep
// their proportions within a few levels.
int shades(const unsigned char* rgb, size_t pixels, int r, int g, int b) {
  const int want[3] = {r, g, b};
  const int top = std::max({r, g, b});
  int n = 0;
  for (size_t i = 0; i < pixels; ++i) {
    const unsigned char* p = rgb + 3 * i;
    const int lead = std::max({p[0], p[1], p[2]});
    if (lead < 40) continue;
    bool fits = true;
    for (int k = 0; k < 3; ++k) fits = fits && std::abs(p[k] * top - want[k] * lead) <= 12 * top;
    n += fits ? 1 : 0;
  }
  return n;
}

TEST_F(GlScene, NaClInOpenGLSingleMatchesTheOffscreenPicture) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) GTEST_SKIP() << "no OpenGL visual on this display";
  // The example saved in "OpenGL Single" (the first number of NEWDRW), opened as the
  // command line opens it.
  std::ifstream in(nacl);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find("NEWDRW   0 ");
  ASSERT_NE(at, std::string::npos);
  text[at + 9] = '2';
  TempDir dir;
  const std::string path = dir.file("nacl.str");
  std::ofstream(path) << text;
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(path), 2);
  ASSERT_EQ(wxgen.drawmode, DrawMode::glsingle);
  GraxFrame* f = open(400, 300);
  ASSERT_NE(f->glcanvas, nullptr);
  ASSERT_TRUE(settleuntil([] { return wxgen.dirty == 0 && cachedbitmap() && cachedbitmap()->IsOk(); }));
  const wxImage cached = cachedbitmap()->ConvertToImage();
  const int w = cached.GetWidth(), h = cached.GetHeight();
  const size_t pixels = static_cast<size_t>(w) * h;
  EXPECT_GT(shades(cached.GetData(), pixels, 128, 0, 255), 100) << "Na";
  EXPECT_GT(shades(cached.GetData(), pixels, 0, 255, 0), 100) << "Cl";

  // The same frame, rendered off the screen.
  std::vector<unsigned char> rgb(pixels * 3);
  {
    OffscreenGL gl(w, h);
    ASSERT_TRUE(gl.ok());
    wxgen.xcen = w / 2.0;
    wxgen.ycen = h / 2.0;
    setup3d(w / 2, h / 2);
    ComDraw3d(0, w / 2, h / 2, 0.0, h, 1);
    glFlush();
    ASSERT_TRUE(gl.readrgb(rgb.data()));
    cleanup3d();
  }
  // Fuzz 2 %: components within 5 levels count as equal.
  size_t differ = 0;
  const unsigned char* c = cached.GetData();
  for (size_t i = 0; i < pixels * 3; i += 3) {
    bool same = true;
    for (int k = 0; k < 3; ++k) same = same && std::abs(c[i + k] - rgb[i + k]) <= 5;
    differ += same ? 0 : 1;
  }
  EXPECT_LT(differ, pixels / 200) << differ << " of " << pixels;
}

TEST_F(GlScene, NaClOctahedraInOpenGLSingleShowTheirFillColour) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) GTEST_SKIP() << "no OpenGL visual on this display";
  std::string text = naclwithoctahedra(nacl);
  const size_t at = text.find("NEWDRW   0 ");
  ASSERT_NE(at, std::string::npos);
  text[at + 9] = '2';
  TempDir dir;
  const std::string path = dir.file("naclo.str");
  std::ofstream(path) << text;
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(path), 2);
  ASSERT_EQ(bc.ngnpoly, 4);
  ASSERT_EQ(wxgen.drawmode, DrawMode::glsingle);
  GraxFrame* f = open(400, 300);
  ASSERT_NE(f->glcanvas, nullptr);
  ASSERT_TRUE(settleuntil([] { return wxgen.dirty == 0 && cachedbitmap() && cachedbitmap()->IsOk(); }));
  const wxImage cached = cachedbitmap()->ConvertToImage();
  const size_t pixels = static_cast<size_t>(cached.GetWidth()) * cached.GetHeight();
  // The yellow faces of the opaque octahedra.
  EXPECT_GT(shades(cached.GetData(), pixels, 255, 255, 0), static_cast<int>(pixels / 50));
}

}  // namespace
