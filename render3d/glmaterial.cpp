// OpenGL materials and line colours.
#include "render3d/glmaterial.h"

#include <GL/gl.h>

#include <algorithm>

#include "core/colour.h"
#include "core/records.h"

namespace {

// What the last colour call of the open run set: a lit material on both faces, or the front
// of a line; nothing is known outside a run.
struct Known {
  int runs = 0;
  enum { nothing, material, line } kind = nothing;
  GLfloat v[4][4] = {};
  GLfloat shininess = 0;
} known;

bool same(const GLfloat (*v)[4], int n) {
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k)
      if (known.v[i][k] != v[i][k]) return false;
  return true;
}

void remember(decltype(Known::kind) kind, const GLfloat (*v)[4], int n, GLfloat shininess) {
  if (known.runs == 0) return;
  known.kind = kind;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 4; ++k) known.v[i][k] = v[i][k];
  known.shininess = shininess;
}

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
  // Ambient, diffuse, specular, emission.
  GLfloat v[4][4];
  scaled(m->ambient, v[0]);
  scaled(m->diffuse, v[1]);
  // A grey highlight, whatever the colour; a dimmed item has none.
  const GLfloat s = dim ? 0.0f : static_cast<GLfloat>(m->specular);
  for (int k = 0; k < 3; ++k) v[2][k] = s;
  v[2][3] = alpha;
  scaled(m->emission, v[3]);
  const GLfloat shininess = static_cast<GLfloat>(std::clamp(m->shininess, 0.0, 128.0));
  wxgen.gldim = 0;
  if (known.runs > 0 && known.kind == Known::material && same(v, 4) && known.shininess == shininess) return;
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, v[0]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, v[1]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, v[2]);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, v[3]);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
  remember(Known::material, v, 4, shininess);
}

void glcoline(unsigned colour) {
  const bool dim = wxgen.gldim != 0;
  // Ambient, diffuse and specular nothing, so that lighting adds nothing; the colour as emission.
  GLfloat v[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1.0f}};
  for (int k = 0; k < 3; ++k) v[3][k] = component(colour, k, 4, dim);
  wxgen.gldim = 0;
  if (known.runs > 0 && known.kind == Known::line && same(v, 4)) return;
  glMaterialfv(GL_FRONT, GL_AMBIENT, v[0]);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, v[1]);
  glMaterialfv(GL_FRONT, GL_SPECULAR, v[2]);
  glMaterialfv(GL_FRONT, GL_EMISSION, v[3]);
  remember(Known::line, v, 4, 0);
}

MaterialRun::MaterialRun() {
  if (known.runs++ == 0) known.kind = Known::nothing;
}

MaterialRun::~MaterialRun() {
  if (--known.runs == 0) known.kind = Known::nothing;
}

void materialunknown() { known.kind = Known::nothing; }

void setglwid(double width) {
  glLineWidth(static_cast<GLfloat>(std::max(width * wxgen.devdpi, 1.0)));
}
