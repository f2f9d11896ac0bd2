// The off-screen context: sizes, the renderer and the rows of the picture.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "render3d/offscreen.h"

namespace {

TEST(Offscreen, SizesOutsideOneTo4096AreRefused) {
  struct Row {
    int w, h;
    bool ok;
  };
  // Each side is tested on its own at 0 and at 4097, one past the limit, with the other side
  // valid; 4096 x 1 shows that the upper bound itself is accepted.
  for (const Row& r : {Row{0, 10, false}, Row{10, 0, false}, Row{4097, 10, false}, Row{10, 4097, false},
                       Row{-5, 10, false}, Row{1, 1, true}, Row{4096, 1, true}}) {
    OffscreenGL gl(r.w, r.h);
    EXPECT_EQ(gl.ok(), r.ok) << r.w << " x " << r.h;
    if (!r.ok) {
      EXPECT_EQ(gl.state(), OffscreenGL::State::notcurrent);
      std::vector<unsigned char> rgb(3);
      EXPECT_FALSE(gl.readrgb(rgb.data()));
    }
  }
}

TEST(Offscreen, RefusedSizesLeaveTheCurrentContextAlone) {
  OffscreenGL current(8, 8);
  ASSERT_TRUE(current.ok());
  const OSMesaContext before = OSMesaGetCurrentContext();
  // The clear colour is state held by the context, and 0.5 differs from OpenGL's initial 0, so
  // reading it back after the refusals shows that this context still answers with its state
  // intact.
  glClearColor(0.25f, 0.5f, 0.75f, 1);
  for (auto [w, h] : {std::pair{0, 10}, {4097, 10}, {10, 4097}}) {
    OffscreenGL refused(w, h);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(OSMesaGetCurrentContext(), before) << w << " x " << h;
  }
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[1], 0.5f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Offscreen, LargestPictureRenders) {
  OffscreenGL gl(4096, 4096);
  ASSERT_TRUE(gl.ok());
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<unsigned char> rgb(4096u * 4096u * 3u);
  ASSERT_TRUE(gl.readrgb(rgb.data()));
  EXPECT_EQ(rgb[1], 255);
  // Three bytes a pixel put the last pixel's green at size - 2, so the two checks cover the first
  // and the last pixel of the picture.
  EXPECT_EQ(rgb[rgb.size() - 2], 255);
}

TEST(Offscreen, RendererAnswersAndRowsComeTopFirst) {
  OffscreenGL gl(4, 3);
  ASSERT_TRUE(gl.ok());
  EXPECT_NE(glGetString(GL_RENDERER), nullptr);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The top row red: OpenGL's row 2 counts from the bottom.
  glEnable(GL_SCISSOR_TEST);
  // glClear is bounded by the scissor box, not by the viewport, so the second clear leaves rows 0
  // and 1 blue.
  glScissor(0, 2, 4, 1);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  std::vector<unsigned char> rgb(4 * 3 * 3);
  ASSERT_TRUE(gl.readrgb(rgb.data()));
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(rgb[3 * x], 255);
    EXPECT_EQ(rgb[3 * x + 2], 0);
    // Rows are packed without padding: the bottom row starts at pixel 2 * 4 = 8, byte 24.
    EXPECT_EQ(rgb[(2 * 4 + x) * 3], 0);
    EXPECT_EQ(rgb[(2 * 4 + x) * 3 + 2], 255);
  }
}

}  // namespace
