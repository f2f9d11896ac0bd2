// The OpenGL frame: set-up, projection, lights, fog, stereo, viewports and the scene.
#include "render3d/frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/cavscale.h"
#include "render2d/cavsurface.h"
#include "render2d/scalefit.h"
#include "render3d/atoms3d.h"
#include "render3d/edges3d.h"
#include "render3d/ellipsoids3d.h"
#include "render3d/framestate.h"
#include "render3d/glfonts.h"
#include "render3d/planes3d.h"
#include "render3d/protein3d.h"
#include "render3d/skeletal3d.h"
#include "render3d/solidfaces.h"
#include "render3d/targets.h"
#include "render3d/titles3d.h"

// Prepares OpenGL for the scene and draws a frame of it. setup3d comes first and fixes the scale,
// the fonts, the quadrics and, for ellipsoids, the octant lists. ComDraw3d then sets lights, fog
// and projection and calls drawfor3d once for each view, one or two in stereo; cleanup3d frees the
// quadrics. The depth limits zmax, zmin and zzmax link the fog to the projection and the
// model-view shift. A function given to setComDraw3d replaces the built-in frame entirely.
GLUquadric* sphobj = nullptr;
GLUquadric* cylobj = nullptr;
GLUquadric* dskobj = nullptr;
// The depth range runs symmetrically about 0. zzmax is how far the scene is pushed back for fog,
// and stays 0 without fog.
double zmax = 0, zmin = 0, zzmax = 0;

namespace {

std::function<void(double, double, double, double, double, int)> draw3d;

bool ellipsoidmode() { return bc.dispmode == ModelMode::ellipsoids; }

// Quad-buffered stereo needs a context with left and right back buffers; without one the
// mode draws as a single view.
bool quadstereo() {
  if (wxgen.drawmode != DrawMode::glquad) return false;
  GLboolean stereo = GL_FALSE;
  glGetBooleanv(GL_STEREO, &stereo);
  return stereo == GL_TRUE;
}

void setlight(GLenum light, GLenum what, double r, double g, double b, double a) {
  const GLfloat v[4] = {static_cast<GLfloat>(r), static_cast<GLfloat>(g), static_cast<GLfloat>(b),
                        static_cast<GLfloat>(a)};
  glLightfv(light, what, v);
}

// The lights of the table, fixed to the viewer (the model-view matrix is the identity).
void lights() {
  // Runs over the whole table size, so that lights left on by an earlier frame with more lights
  // are switched off.
  for (int i = 0; i < MAXLIGHTS; ++i) {
    const GLenum light = GL_LIGHT0 + i;
    if (i >= wxgen.nlights) {
      glDisable(light);
      continue;
    }
    _ligt& l = ligt[i];
    // Written back to the table because the value is a divisor below; the negated test catches a
    // NaN as well.
    if (!(l.atten[0] >= 0.01)) l.atten[0] = 1.0;
    const double c = l.atten[0];
    if (l.type == 2) {
      setlight(light, GL_AMBIENT, l.rgb[0] / c, l.rgb[1] / c, l.rgb[2] / c, 1);
      setlight(light, GL_DIFFUSE, 0, 0, 0, 1);
      setlight(light, GL_SPECULAR, 0, 0, 0, 1);
    } else {
      // The type doubles as the fourth coordinate: 0 makes a light at infinity, 1 one at a
      // position.
      setlight(light, GL_POSITION, l.pos[0], l.pos[1], l.pos[2], l.type);
      setlight(light, GL_AMBIENT, 0, 0, 0, 1);
      if (l.type == 1) {
        setlight(light, GL_DIFFUSE, l.rgb[0], l.rgb[1], l.rgb[2], 1);
        setlight(light, GL_SPECULAR, l.rgb[0], l.rgb[1], l.rgb[2], 1);
        // OpenGL rejects negative attenuation factors, hence the lower bound of 0 on the next two.
        glLightf(light, GL_CONSTANT_ATTENUATION, static_cast<GLfloat>(l.atten[0]));
        glLightf(light, GL_LINEAR_ATTENUATION, static_cast<GLfloat>(std::max(l.atten[1], 0.0)));
        glLightf(light, GL_QUADRATIC_ATTENUATION, static_cast<GLfloat>(std::max(l.atten[2], 0.0)));
      } else {
        // OpenGL does not attenuate a light at infinity, so its constant factor is divided into
        // the colour here: 0.8 with a factor of 2 gives 0.4.
        setlight(light, GL_DIFFUSE, l.rgb[0] / c, l.rgb[1] / c, l.rgb[2] / c, 1);
        setlight(light, GL_SPECULAR, l.rgb[0] / c, l.rgb[1] / c, l.rgb[2] / c, 1);
      }
    }
    glEnable(light);
  }
  OutputGlError("lights");
}

void clearto(double r, double g, double b, double a) {
  glClearColor(static_cast<GLfloat>(r), static_cast<GLfloat>(g), static_cast<GLfloat>(b), static_cast<GLfloat>(a));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void clearbackground() {
  clearto(cref2rgb(wxgen.backcolor, 0) / 255.0, cref2rgb(wxgen.backcolor, 1) / 255.0,
          cref2rgb(wxgen.backcolor, 2) / 255.0, 0);
}

void fog() {
  // Fog depth is measured after the model-view matrix, so pushing the scene back by zmax puts the
  // front of the model at fog depth 0. In perspective the eye in the projection matrix moves back
  // by the same amount, which leaves the picture unchanged.
  zzmax = zmax;
  const double range = zmax - zmin;
  GLfloat colour[4] = {0, 0, 0, 0};
  if (wxgen.fogcolmode == 1) {
    for (int k = 0; k < 3; ++k) colour[k] = static_cast<GLfloat>(wxgen.fogrgb[k]);
  } else if (!wxgen.bwout) {
    for (int k = 0; k < 3; ++k) colour[k] = static_cast<GLfloat>(cref2rgb(wxgen.backcolor, k) / 255.0);
  }
  glEnable(GL_FOG);
  glFogfv(GL_FOG_COLOR, colour);
  const double r = wxgen.fogrear;
  // Without depth the fog has no range; a model of no depth stays unfogged at its front.
  const double span = range > 0 ? range : 1.0;
  if (wxgen.fogtype == 1) {
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    // Chosen so that the share of the object's own colour at the rear is r: with span 20 and r =
    // 0.6 the fog ends at 50, and (50 - 20) / 50 = 0.6. From r = 1 on there is practically no fog.
    glFogf(GL_FOG_END, static_cast<GLfloat>(r < 1 ? span / (1 - r) : 1e30));
  } else {
    // Solves exp(-density * span) = r, or with the squared exponent for GL_EXP2. The lower bound
    // keeps the logarithm finite, and r above 1 ends as density 0.
    const double l = -std::log(std::max(r, 1e-6));
    glFogi(GL_FOG_MODE, wxgen.fogtype == 2 ? GL_EXP : GL_EXP2);
    const double density = wxgen.fogtype == 2 ? l / span : std::sqrt(std::max(l, 0.0) / (span * span));
    glFogf(GL_FOG_DENSITY, static_cast<GLfloat>(std::max(density, 0.0)));
  }
}

// Half height of the view in Angstrom.
double halfheight(double hh, double aspect, double fit) {
  double h;
  if (wxgen.scalemode == 2) {
    h = hh / wxgen.scrscale;
  } else {
    double hx, hy;
    if (wxgen.autocentre) {
      // When centred, half the extent must fit; otherwise the side reaching farther from the
      // origin decides.
      hx = (wxgen.hmax - wxgen.hmin) * 0.5 / fit;
      hy = (wxgen.vmax - wxgen.vmin) * 0.5 / fit;
    } else {
      hx = std::max(std::fabs(wxgen.hmax), std::fabs(wxgen.hmin)) / fit;
      hy = std::max(std::fabs(wxgen.vmax), std::fabs(wxgen.vmin)) / fit;
    }
    // The tighter direction wins: with aspect 2, hx = 10 and hy = 4, the width needs 10 / 2 = 5,
    // more than the height does.
    h = hx > aspect * hy ? hx / aspect : hy;
    h /= wxgen.rescale;
  }
  // Nothing to fit (an empty or degenerate picture, bad numbers): a view of 1 Angstrom, so
  // that the projection stays valid.
  return std::isfinite(h) && h > 0 ? h : 1.0;
}

double orzero(double v) { return std::isfinite(v) ? v : 0.0; }

// 4 x 4 matrices as OpenGL keeps them, column by column.
using Mat4 = std::array<double, 16>;

// Applied to a point, the product acts as b first and then a.
Mat4 product(const Mat4& a, const Mat4& b) {
  Mat4 c{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) c[col * 4 + row] += a[k * 4 + row] * b[col * 4 + k];
  return c;
}

Mat4 frustum(double l, double r, double b, double t, double n, double f) {
  return {2 * n / (r - l), 0, 0, 0, 0, 2 * n / (t - b), 0, 0, (r + l) / (r - l), (t + b) / (t - b),
          -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
}

// gluLookAt's matrix with the up direction (0, 1, 0); the identity for a degenerate view.
Mat4 lookat(double ex, double ey, double ez, double cx, double cy, double cz) {
  double f[3] = {cx - ex, cy - ey, cz - ez};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  // side = f x up; u = side x f.
  double s[3] = {-f[2], 0, f[0]};
  const double sl = std::sqrt(s[0] * s[0] + s[2] * s[2]);
  // The side vector vanishes when looking straight up or down; the negated tests catch NaN too.
  if (!(fl > 0) || !(sl > 0)) return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (double& v : f) v /= fl;
  // f has unit length by now, so the side vector is divided by sl / fl, its length for the unit f.
  s[0] = -f[2] / (sl / fl);
  s[2] = f[0] / (sl / fl);
  const double u[3] = {-s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1]};
  // The rows are side, up and backward, written column by column.
  const Mat4 turn{s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
  const Mat4 shift{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -ex, -ey, -ez, 1};
  return product(turn, shift);
}

}  // namespace

void setComDraw3d(std::function<void(double, double, double, double, double, int)> draw) { draw3d = std::move(draw); }

void makeglobjects() {
  // A frame set up again without its clean-up keeps no quadric of the first.
  for (GLUquadric** q : {&sphobj, &cylobj, &dskobj})
    if (*q) gluDeleteQuadric(*q);
  sphobj = gluNewQuadric();
  gluQuadricNormals(sphobj, GLU_SMOOTH);
  gluQuadricTexture(sphobj, GL_TRUE);
  gluQuadricDrawStyle(sphobj, GLU_FILL);
  cylobj = gluNewQuadric();
  gluQuadricDrawStyle(cylobj, GLU_FILL);
  gluQuadricNormals(cylobj, GLU_SMOOTH);
  dskobj = gluNewQuadric();
  gluQuadricDrawStyle(dskobj, GLU_FILL);
  gluQuadricNormals(dskobj, GLU_SMOOTH);
}

double doscale3d(double w, double h) {
  if (wxgen.scalemode == 2) {
    switch (wxgen.devkind) {
      case DevKind::screen: return wxgen.fixscrscale * wxgen.devdpi;
      case DevKind::plotter: return wxgen.fixpenscale * wxgen.ppunits;
      default: return wxgen.fixprscale * wxgen.scaledpi;
    }
  }
  // In the fitted case the present scale is the starting value, which scalecav or maxscale
  // adjusts. Storing the result is left to scale3d.
  double scale = wxgen.scrscale;
  if (bc.dispmode == ModelMode::cavities) {
    scalecav(w, h, scale);
  } else {
    maxscale(w, h, scale);
  }
  return scale;
}

// In a side-by-side pair each picture has half the width to fit into.
void scale3d(double hw, double hh) {
  if (getstpair()) hw /= 2;
  wxgen.scrscale = doscale3d(hw, hh);
  wxgen.prscale = wxgen.scrscale;
}

void setup3d(double hw, double hh) {
  scale3d(hw, hh);
  setopenglfontgtk();
  makeglobjects();
  if (ellipsoidmode()) makellists();
}

void ComDraw3d(int x0, double hw, double hh, double top, double height, int usebg) {
  if (draw3d) {
    draw3d(x0, hw, hh, top, height, usebg);
    return;
  }
  // Opacity and dimming are shared state, so every frame starts from their neutral values.
  wxgen.glalpha = 1.0;
  wxgen.gldim = 0;
  const bool title = setuptitle3d(hh, top, height);
  const double hf = 2 * hh;
  // Normals do not arrive with unit length, for example under the stretching of an ellipsoid or
  // from the tube radii in ortbo3d.
  glEnable(GL_NORMALIZE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  lights();
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glPolygonMode(GL_FRONT, GL_FILL);
  glEnable(GL_DEPTH_TEST);
  // With equality allowed, something drawn later at the same depth covers what is there.
  glDepthFunc(GL_LEQUAL);

  const bool quad = quadstereo();
  // Quad-buffered stereo clears its two buffers one by one in the view loop.
  if (!quad) {
    if (wxgen.bwout || usebg == 0) {
      clearto(1, 1, 1, 1);
    } else {
      clearbackground();
    }
  }
  glDisable(GL_FOG);
  const bool pair = getstpair();
  // Quad-buffered views keep the full width because they share one viewport.
  if (!quad && pair) hw /= 2;

  const double aspect = hh > 0 ? hw / hh : 1.0;
  double e = 0, fit = wxgen.fitfac;
  if (wxgen.perspon && wxgen.viewdist == 0) wxgen.viewdist = 50;
  if (pair || quad) {
    // The sideways distance of each eye from the centre: 50 * tan(3 degrees) is about 2.62.
    e = wxgen.viewdist * std::tan(wxgen.stangle * wxgen.degrad);
    fit = wxgen.fitfac * 0.92;
  }
  const double h = halfheight(hh, aspect, fit);

  zmax = std::fabs(orzero(wxgen.dmax));
  zmin = -zmax;
  zzmax = 0;
  if (wxgen.fogtype != 0) fog();

  glMatrixMode(GL_MODELVIEW);
  wxgen.calcerr = 0;
  // The visible range is cut in step with the viewport, so the scale stays the same when a title
  // takes a strip. With hf = 800, h = 10, height = 800 and top = 80 the range is -10 to 8, and 18
  // / 720 equals 20 / 800.
  const double ybot = hf > 0 ? 2 * h * (hf - height) / hf - h : -h;
  const double ytop = hf > 0 ? h - 2 * h * top / hf : h;
  wxgen.nviews = 1;
  if (pair || quad) {
    wxgen.nviews = 2;
    wxgen.stereosep = 1.3 * std::sin(std::fabs(wxgen.stangle) * wxgen.degrad);
  }
  const double viewdist = wxgen.viewdist;
  // The planes leave a margin of 2 around the model: with viewdist 50 and zmax 10, far is 62 and
  // near is 38. f = 38 / 50 = 0.76 then scales the window from the model's centre to the near
  // plane.
  const double far = viewdist - zmin + 2;
  const double near = std::max(viewdist - (zmax + 2), 2.0);
  const double f = viewdist != 0 ? near / viewdist : 1.0;
  const double disph = orzero(wxgen.disph), dispv = orzero(wxgen.dispv);

  for (int k = 0; k < wxgen.nviews; ++k) {
    if (quad) {
      glDrawBuffer(k == 0 ? GL_BACK_LEFT : GL_BACK_RIGHT);
      clearbackground();
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (wxgen.perspon) {
      // A viewer too close for the depth of the model: the frustum still needs far > near.
      double ex = wxgen.perspx;
      if (wxgen.nviews == 2) ex = k == 0 ? wxgen.perspx - e : wxgen.perspx + e;
      // glFrustum then gluLookAt, multiplied in double precision: OpenGL's single precision
      // loses digits where the two nearly cancel.
      const Mat4 m = product(frustum(-h * aspect * f, h * aspect * f, ybot * f, ytop * f, near, std::max(far, near + 1)),
                             lookat(orzero(ex), orzero(wxgen.perspy), viewdist - zzmax, -disph, -dispv, 0));
      glLoadMatrixd(m.data());
    } else {
      glOrtho(-h * aspect - disph, h * aspect - disph, ybot - dispv, ytop - dispv, -(zmax + 40), zmax + 40);
    }
    const int w2 = static_cast<int>(2 * hw);
    if (wxgen.nviews == 1 || quad) {
      glViewport(x0, 0, w2, static_cast<int>(height - top + 1.51));
    } else {
      glViewport(x0 + k * w2, 0, w2, static_cast<int>(height - top));
    }
    glMatrixMode(GL_MODELVIEW);
    const bool fogged = wxgen.fogtype != 0;
    const bool shifted = fogged || (wxgen.perspon && wxgen.autocentre);
    // Without perspective there is no eye to move, so the two stereo views turn the model in
    // opposite senses.
    const bool turned = !wxgen.perspon && wxgen.nviews == 2;
    const double angle = k == 0 ? wxgen.stangle : -wxgen.stangle;
    if (fogged) glTranslated(0, 0, -zzmax);
    if (shifted) glTranslated(0, 0, -wxgen.perspd);
    if (turned) glRotated(angle, 0, 1, 0);
    // Drawing code reads these as the centre of the present view, as the corner axes in
    // edges3d.cpp do.
    wxgen.xcen = hw;
    wxgen.ycen = hh;
    drawfor3d();
    if (quad && title) drawtitle3d(wxgen.devdpi, top, height, hw, hh, x0);
    // The steps are undone by hand in reverse order, so that the next view, and the lights of the
    // next frame, find the matrix as it was.
    if (turned) glRotated(-angle, 0, 1, 0);
    if (shifted) glTranslated(0, 0, wxgen.perspd);
    if (fogged) glTranslated(0, 0, zzmax);
    OutputGlError("view");
  }
  // Later drawing goes to both back buffers again.
  if (quad) glDrawBuffer(GL_BACK);
  if (title && !quad) drawtitle3d(wxgen.devdpi, top, height, hw, hh, x0);
}

void drawfor3d() {
  // Cavity and skeletal pictures return early and skip the atoms, planes and solid faces below.
  switch (bc.dispmode) {
    case ModelMode::cavities:
      if (cav.grid) drawcavity(Target3d::opengl);
      plot3d(Target3d::opengl);
      return;
    case ModelMode::skeletal:
      plot3d(Target3d::opengl);
      skelet3d(Target3d::opengl);
      return;
    default: break;
  }
  // crysatoms 2 leaves out the atoms and 1, further down, leaves out the crystal faces.
  if (bc.crysatoms != 2) {
    if (bc.dispmode == ModelMode::protein && pdb.present) {
      drawprotback3d(Target3d::opengl);
    } else {
      drawat3d();
    }
  }
  if (bc.nplanegen > 0 || bc.ncylgen > 0) drawplanes(Target3d::opengl);
  plot3d(Target3d::opengl);
  if (bc.crysatoms != 1 && bc.edgemode) polyface(Target3d::opengl);
  // The solid cell goes with axcell above 1; plot3d omits the cell edges when ucshow is 1.
  if (bc.axcell > 1 && bc.ucshow) solidunit(Target3d::opengl);
}

// The pointers are nulled, so a second call or a later makeglobjects does not delete a quadric
// twice. The octant lists are not released here.
void cleanup3d() {
  for (GLUquadric** q : {&sphobj, &cylobj, &dskobj}) {
    if (*q) gluDeleteQuadric(*q);
    *q = nullptr;
  }
}
