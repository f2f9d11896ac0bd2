// The rendered frame as a picture: glReadPixels and glDrawPixels with the rows flipped.
#include "gui/wx/glpicture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Reverses the order of the rows of an RGB picture.
void fliprows(const unsigned char* from, unsigned char* to, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y) std::memcpy(to + (height - 1 - y) * stride, from + y * stride, stride);
}

}  // namespace

bool readglpicture(int width, int height, unsigned char* rgb) {
  if (width <= 0 || height <= 0) return false;
  std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
  // An error left by the drawing is not the read's: without clearing it every later read
  // would fail and the window would keep its old picture. GL keeps up to one flag per kind.
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  // The default read buffer: the back buffer of a double-buffered context.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  fliprows(rows.data(), rgb, width, height);
  return true;
}

bool drawglpicture(int width, int height, const unsigned char* rgb, int winwidth, int winheight) {
  if (width <= 0 || height <= 0 || winwidth <= 0 || winheight <= 0) return false;
  std::vector<unsigned char> rows(static_cast<size_t>(width) * height * 3);
  fliprows(rgb, rows.data(), width, height);
  glViewport(0, 0, winwidth, winheight);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, winwidth, 0, winheight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPushAttrib(GL_ENABLE_BIT | GL_PIXEL_MODE_BIT);
  for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_SCISSOR_TEST, GL_FOG, GL_BLEND, GL_TEXTURE_2D})
    glDisable(cap);
  glPixelZoom(1, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The top row belongs at the window's top edge: a picture taller than the window starts
  // below its bottom.
  const int below = std::max(0, height - winheight);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, below);
  glRasterPos2i(0, std::max(0, winheight - height));
  glDrawPixels(width, height - below, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPopAttrib();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return glGetError() == GL_NO_ERROR;
}
