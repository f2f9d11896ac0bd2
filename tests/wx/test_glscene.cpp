// The OpenGL scene in the graphics window: examples/nacl.str in "OpenGL Single" shows its
// shaded Na and Cl spheres, and the window's cached picture is the off-screen picture of the
// same frame; atom labels in the X server's fonts, in the window and off the screen.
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
#include "render3d/glfonts.h"
#include "render3d/offscreen.h"
#include "strfile/openfile.h"
#include "tests/support/naclocta.h"
#include "tests/support/tempdir.h"
#include "tests/wx/graphicsfixture.h"
#include "tests/wx/shades.h"
#include "tests/support/tools.h"

namespace {

class GlScene : public GraphicsWindowTest {
 protected:
  // The picture of the window once it has drawn the present state anew.
  static wxImage regrab() {
    grframe->redrawgraph();
    EXPECT_TRUE(settleuntil([] { return wxgen.dirty == 0 && cachedbitmap() && cachedbitmap()->IsOk(); }));
    return cachedbitmap()->ConvertToImage();
  }
};

const int glattributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

// Pixels where two pictures of one size differ.
size_t differing(const unsigned char* a, const unsigned char* b, size_t pixels) {
  size_t n = 0;
  for (size_t i = 0; i < pixels * 3; i += 3) n += std::equal(a + i, a + i + 3, b + i) ? 0 : 1;
  return n;
}

// The example saved in "OpenGL Single" (the first number of NEWDRW), opened as the command
// line opens it.
void openglnacl(TempDir& dir) {
  std::ifstream in(nacl);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find("NEWDRW   0 ");
  ASSERT_NE(at, std::string::npos);
  text[at + 9] = '2';
  const std::string path = dir.file("nacl.str");
  std::ofstream(path) << text;
  bc.calcquery = 0;
  ASSERT_EQ(openstrfile(path), 2);
  ASSERT_EQ(wxgen.drawmode, DrawMode::glsingle);
}

TEST_F(GlScene, NaClInOpenGLSingleMatchesTheOffscreenPicture) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  TempDir dir;
  openglnacl(dir);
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

TEST_F(GlScene, NaClEllipsoidsShowTheirLabels) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
  TempDir dir;
  openglnacl(dir);
  atmlet.show = 0;
  GraxFrame* f = open(400, 300);
  ASSERT_NE(f->glcanvas, nullptr);
  command(13982);  // Ellipsoid
  ASSERT_EQ(bc.dispmode, ModelMode::ellipsoids);
  const wxImage bare = regrab();
  std::snprintf(atmlet.face, sizeof atmlet.face, "helvetica");
  atmlet.size = 14;
  atmlet.color = 0;
  atmlet.opaque = 0;
  atmlet.show = 1;
  const wxImage labelled = regrab();
  ASSERT_EQ(bare.GetSize(), labelled.GetSize());
  const size_t pixels = static_cast<size_t>(bare.GetWidth()) * bare.GetHeight();
  EXPECT_GT(differing(bare.GetData(), labelled.GetData(), pixels), 50u);
  for (const wxImage* picture : {&bare, &labelled}) {
    EXPECT_GT(shades(picture->GetData(), pixels, 128, 0, 255), 50) << "Na";
    EXPECT_GT(shades(picture->GetData(), pixels, 0, 255, 0), 50) << "Cl";
  }
}

TEST_F(GlScene, ServerFontsLabelAnOffscreenPicture) {
  // The font search on the X server of the display.
  _letter l = atmlet;
  std::snprintf(l.face, sizeof l.face, "Helvetica");
  l.size = 10;
  {
    OffscreenGL gl(8, 8);
    ASSERT_TRUE(gl.ok());
    ASSERT_EQ(getglfontgtk(l), 1);
    EXPECT_NE(l.xfont, 0u);
    ASSERT_TRUE(setglfontbase(&l));
    EXPECT_GT(glfontwidth("Na1", 3), 10);
  }

  calculatenacl();
  wxgen.drawmode = DrawMode::glsingle;
  bc.dispmode = ModelMode::standard;
  const int w = 240, h = 200;
  auto render = [&](int show) {
    atmlet.show = show;
    std::snprintf(atmlet.face, sizeof atmlet.face, "helvetica");
    atmlet.size = 14;
    atmlet.color = 0;
    atmlet.sequence = 1;  // in front of every atom
    atmlet.opaque = 0;
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    OffscreenGL gl(w, h);
    EXPECT_TRUE(gl.ok());
    wxgen.xcen = w / 2.0;
    wxgen.ycen = h / 2.0;
    wxgen.devkind = DevKind::screen;
    setup3d(w / 2, h / 2);
    ComDraw3d(0, w / 2, h / 2, 0.0, h, 1);
    glFlush();
    EXPECT_TRUE(gl.readrgb(rgb.data()));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    cleanup3d();
    return rgb;
  };
  const auto bare = render(0), labelled = render(1);

  const size_t pixels = static_cast<size_t>(w) * h;
  const size_t changed = differing(bare.data(), labelled.data(), pixels);
  EXPECT_GT(changed, 100u);
  // What changed is lettering: black.
  size_t black = 0;
  for (size_t i = 0; i < pixels * 3; i += 3)
    if (!std::equal(&bare[i], &bare[i] + 3, &labelled[i]))
      black += labelled[i] < 40 && labelled[i + 1] < 40 && labelled[i + 2] < 40 ? 1 : 0;
  EXPECT_EQ(black, changed);
}

TEST_F(GlScene, NaClOctahedraInOpenGLSingleShowTheirFillColour) {
  if (!wxGLCanvas::IsDisplaySupported(glattributes)) ORVEX_SKIP_OR_FAIL("no OpenGL visual on this display");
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
