// An off-screen OpenGL context over memory (Mesa's OSMesa), current while it lives: the
// frame of the 3-D view drawn without a window or hardware OpenGL. RGBA with a 16-bit depth
// buffer; the picture is read back as RGB rows, top row first.
#pragma once
#include <vector>

class OffscreenGL {
 public:
  // How far the making got.
  enum class State { ready, nocontext, nobuffer, notcurrent };
  // Largest width and height accepted.
  static constexpr int maxsize = 4096;

  // Makes the context and makes it current. A size outside 1..maxsize is refused before any
  // OpenGL call (notcurrent), as is a context whose renderer does not answer.
  OffscreenGL(int width, int height);
  ~OffscreenGL();
  OffscreenGL(const OffscreenGL&) = delete;
  OffscreenGL& operator=(const OffscreenGL&) = delete;

  [[nodiscard]] bool ok() const { return state_ == State::ready; }
  State state() const { return state_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The finished frame into `rgb` (3 x width x height bytes), top row first; false when the
  // context is not ready.
  [[nodiscard]] bool readrgb(unsigned char* rgb) const;

 private:
  int width_, height_;
  State state_ = State::nocontext;
  void* context_ = nullptr;
  std::vector<unsigned char> rgba_;
};
