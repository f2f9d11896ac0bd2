// The stand-ins of render3d/stubs.h.
#include "render3d/stubs.h"

#include <GL/gl.h>

#include "core/colour.h"
#include "core/records.h"

namespace {
std::function<void(double, double, double, double, double, int)> draw3d;
}  // namespace

void setup3d(double, double) {}

void ComDraw3d(double x, double halfwidth, double halfheight, double lowery, double uppery, int screen) {
  if (draw3d) {
    draw3d(x, halfwidth, halfheight, lowery, uppery, screen);
    return;
  }
  if (!screen) return;
  glClearColor(cref2rgb(wxgen.backcolor, 0) / 255.0f, cref2rgb(wxgen.backcolor, 1) / 255.0f,
               cref2rgb(wxgen.backcolor, 2) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void cleanup3d() {}

void setComDraw3d(std::function<void(double, double, double, double, double, int)> draw) { draw3d = std::move(draw); }
