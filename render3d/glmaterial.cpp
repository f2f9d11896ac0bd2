// OpenGL materials and line colours.
#include "render3d/glmaterial.h"

#include <GL/gl.h>

#include <algorithm>

#include "core/colour.h"
#include "core/records.h"

namespace {

// One component of `colour`, dimmed to one part in `parts` of colour, the rest background.
GLfloat component(unsigned colour, int k, int parts, bool dim) {
  const int c = cref2rgb(colour, k);
  if (!dim) return static_cast<GLfloat>(c / 255.0);
  return static_cast<GLfloat>((c + (parts - 1) * cref2rgb(wxgen.backcolor, k)) / (parts * 255.0));
}

}  // namespace

void glcolmat(unsigned colour, const _mater* m) {
  const bool dim = wxgen.gldim != 0;
  const GLfloat alpha = static_cast<GLfloat>(wxgen.glalpha);
  GLfloat base[3];
  for (int k = 0; k < 3; ++k) base[k] = component(colour, k, 8, dim);
  auto scaled = [&](double factor, GLfloat out[4]) {
    for (int k = 0; k < 3; ++k) out[k] = static_cast<GLfloat>(base[k] * factor);
    out[3] = alpha;
  };
  GLfloat ambient[4], diffuse[4], emission[4];
  scaled(m->ambient, ambient);
  scaled(m->diffuse, diffuse);
  scaled(m->emission, emission);
  // A grey highlight, whatever the colour; a dimmed item has none.
  const GLfloat s = dim ? 0.0f : static_cast<GLfloat>(m->specular);
  const GLfloat specular[4] = {s, s, s, alpha};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLfloat>(std::clamp(m->shininess, 0.0, 128.0)));
  wxgen.gldim = 0;
}

void glcoline(unsigned colour) {
  const bool dim = wxgen.gldim != 0;
  const GLfloat zero[4] = {0, 0, 0, 0};
  GLfloat emission[4] = {0, 0, 0, 1.0f};
  for (int k = 0; k < 3; ++k) emission[k] = component(colour, k, 4, dim);
  glMaterialfv(GL_FRONT, GL_AMBIENT, zero);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, zero);
  glMaterialfv(GL_FRONT, GL_SPECULAR, zero);
  glMaterialfv(GL_FRONT, GL_EMISSION, emission);
  wxgen.gldim = 0;
}

void setglwid(double width) {
  glLineWidth(static_cast<GLfloat>(std::max(width * wxgen.devdpi, 1.0)));
}
