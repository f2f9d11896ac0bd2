// The off-screen context. RGBA rather than RGB: llvmpipe renders RGB buffers with wrong
// pixels. OSMesa itself accepts sizes far above 4096, which the program does not.
#include "render3d/offscreen.h"

#include <GL/gl.h>
#include <GL/osmesa.h>

#include <cstddef>
#include <new>

#include "render3d/glprims.h"

OffscreenGL::OffscreenGL(int width, int height) : width_(width), height_(height) {
  if (width < 1 || height < 1 || width > maxsize || height > maxsize) {
    state_ = State::notcurrent;
    return;
  }
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
  if (!context) {
    state_ = State::nocontext;
    return;
  }
  context_ = context;
  try {
    rgba_.resize(static_cast<std::size_t>(width) * height * 4);
  } catch (const std::bad_alloc&) {
    state_ = State::nobuffer;
    return;
  }
  // Linked after libGL, OSMesa's context takes no calls and the renderer gives no answer.
  if (!OSMesaMakeCurrent(context, rgba_.data(), GL_UNSIGNED_BYTE, width, height) || !glGetString(GL_RENDERER)) {
    state_ = State::notcurrent;
    return;
  }
  state_ = State::ready;
  currentglcontext(this);
}

OffscreenGL::~OffscreenGL() {
  if (state_ == State::ready) droppedglcontext(this);
  // Mesa crashes destroying a context that still has drawing queued.
  if (context_ && OSMesaGetCurrentContext() == static_cast<OSMesaContext>(context_)) glFinish();
  if (context_) OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
}

bool OffscreenGL::readrgb(unsigned char* rgb) const {
  if (state_ != State::ready) return false;
  glFinish();
  const std::size_t w = static_cast<std::size_t>(width_);
  // The buffer's first row is the bottom of the picture.
  for (int row = 0; row < height_; ++row) {
    const unsigned char* from = rgba_.data() + (static_cast<std::size_t>(height_ - 1 - row) * w * 4);
    unsigned char* to = rgb + static_cast<std::size_t>(row) * w * 3;
    for (std::size_t x = 0; x < w; ++x) {
      to[3 * x] = from[4 * x];
      to[3 * x + 1] = from[4 * x + 1];
      to[3 * x + 2] = from[4 * x + 2];
    }
  }
  return true;
}
