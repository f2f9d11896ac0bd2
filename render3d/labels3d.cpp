// Labels in the OpenGL view.
#include "render3d/labels3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calc/genatoms.h"
#include "calc/listinput.h"
#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render2d/itemstyle.h"
#include "render2d/labels.h"
#include "render3d/framestate.h"
#include "render3d/glfonts.h"

namespace {

// A label's box in OpenGL x (horizontal) and y (vertical).
struct Box {
  double x0, x1, y0, y1;
};

// The box of a text of half width w and half height t at (h, v), offset by (dh, dv): centred
// on the point, with room for a letter's bearing at its left, or starting at it.
Box boxof(double h, double v, double w, double t, double dh, double dv, bool centred) {
  const double s = wxgen.scrscale;
  if (centred) return {h - w - 2 / s + dh, h + w + dh, v - t + dv, v + t + dv};
  return {h + dh, h + 2 * w + dh, v + dv, v + 2 * t + dv};
}

void colour(unsigned c) {
  glColor3ub(static_cast<GLubyte>(cref2rgb(c, 0)), static_cast<GLubyte>(cref2rgb(c, 1)),
             static_cast<GLubyte>(cref2rgb(c, 2)));
}

void fill(const Box& b, double z, unsigned c) {
  colour(c);
  glBegin(GL_POLYGON);
  glVertex3d(b.x0, b.y0, z);
  glVertex3d(b.x1, b.y0, z);
  glVertex3d(b.x1, b.y1, z);
  glVertex3d(b.x0, b.y1, z);
  glEnd();
}

// The text at the raster position (x, y, z) in the glyph lists of the chosen font.
void write(double x, double y, double z, const char* text, int count, unsigned c) {
  colour(c);
  glRasterPos3d(x, y, z);
  glCallLists(count, GL_UNSIGNED_BYTE, text);
}

// The bytes of a text to draw: at most `count`, never past its end.
int length(const char* text, int count) {
  return text && count > 0 ? static_cast<int>(strnlen(text, static_cast<std::size_t>(count))) : 0;
}

bool finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Whether a label can be placed: a font chosen and a drawing scale.
bool ready() { return xfntstrct != 0 && wxgen.scrscale > 0 && std::isfinite(wxgen.scrscale); }

void record(int entry, const Box& b, double depth) {
  const double s = wxgen.scrscale;
  _genlab& g = genlab[entry];
  g.box[0] = nint((wxgen.disph + b.x0) * s + wxgen.xcen);
  g.box[1] = nint((wxgen.disph + b.x1) * s + wxgen.xcen);
  g.box[2] = nint(wxgen.ycen - (wxgen.dispv + b.y1) * s);
  g.box[3] = nint(wxgen.ycen - (wxgen.dispv + b.y0) * s);
  g.depth = depth;
}

// How far in front of the atom's centre its label stands.
double labelradius(int i, int poly) {
  const int in = gnatom[i].inatno - 1;
  if (bc.dispmode == ModelMode::ellipsoids && elip && in >= 0 && in < bc.natom) {
    const _elip& e = elip[in];
    // The ellipsoid is drawn at the probability scale: the label goes in front of that one.
    if (!drawnassphere(e)) return e.axmax * bc.ellscal + 0.1;
  }
  if (gnatom[i].plotcode == PlotCode::centre && bc.gl3dstyle == 0 && inpo && poly >= 1 && poly <= bc.npoly)
    return inpo[poly - 1].dmax;
  return std::fabs(atradius(i + 1));
}

}  // namespace

void labelgl(double d, double h, double v, double dd, const char* text, unsigned box, unsigned col, double dh,
             double dv, int opaque, int count, int centred) {
  const int n = length(text, count);
  if (!ready() || n == 0 || !finite({d, h, v, dd, dh, dv})) return;
  const double s = wxgen.scrscale;
  const double w = glfontwidth(text, n) / s / 2, t = iglstrhgt / s / 1.2;
  glDisable(GL_LIGHTING);
  double e = wxgen.drawmode == DrawMode::glquad ? 0.16 : 0.02;
  if (getstpair() && wxgen.drawmode != DrawMode::glquad) e = 2 * wxgen.stereosep * w;
  if (opaque) fill(boxof(h, v, w, t, dh, dv, centred), d + dd, box);
  if (centred)
    write(h - w + dh, v - t / 2 + dv, d + dd + e, text, n, col);
  else
    write(h + dh, v + t / 2 + dv, d + dd + e, text, n, col);
  glEnable(GL_LIGHTING);
}

void atlabelgl(int kind, int item, double d, double h, double v, double dd, const char* text, unsigned box,
               unsigned col, double dh, double dv, int opaque, int count, int centred) {
  const int n = length(text, count);
  if (!ready() || n == 0 || !finite({d, h, v, dd, dh, dv})) return;
  const double s = wxgen.scrscale;
  const double w = glfontwidth(text, n) / s / 1.8, t = iglstrhgt / s / 1.2;
  movedlabel(kind, item, h, v);
  if (!finite({h, v})) return;
  glDisable(GL_LIGHTING);
  const double e = getstpair() ? 2 * wxgen.stereosep * w : 0.02;
  const Box b = boxof(h, v, w, t, dh, dv, centred);
  const int entry = labelboxentry(kind, item);
  if (entry >= 0) record(entry, b, d + dd);
  if (opaque) fill(b, d + dd, box);
  if (centred)
    write(h - w + dh, v - t / 2 + dv, d + dd + e, text, n, col);
  else
    write(h + dh, v + t / 2 + dv, d + dd + e, text, n, col);
  if (kind == 0 && bc.labsymnum >= 1) {
    const char* roman = bc.romanbuf;
    const int rn = length(roman, static_cast<int>(sizeof bc.romanbuf));
    if (rn > 0) {
      const double x = h + w + dh, y = v + dv;
      const double w2 = glfontwidth(roman, rn) / s / 1.8, t2 = iglstrhgt / s / 2;
      if (opaque) fill({x - 0.2 * t2, x - 0.2 * t2 + 2 * w2, y - 0.4 * t2, y - 0.4 * t2 + 2 * t2}, d + dd, box);
      write(x, y, d + dd + e, roman, rn, col);
    }
  }
  glEnable(GL_LIGHTING);
}

void atlabel(int i, int poly, double ax, double ay, double mx, double my) {
  if (!gnatom || i < 0 || i >= bc.ngnatom) return;
  const double x = xyzgen(i, 0);
  double y = xyzgen(i, 1), z = xyzgen(i, 2);
  const double r = labelradius(i, poly);
  const bool front = atmlet.sequence == 1;
  double depth = x, dd = front ? zmax + 1 - x : r;
  if (wxgen.perspon) {
    const double zl = front ? zmax + 1 + wxgen.perspd : x + r;
    const double view = wxgen.viewdist + (wxgen.autocentre ? wxgen.perspd : 0);
    const double k = (view - zl) / (view - x);
    if (!std::isfinite(k)) return;
    y = wxgen.perspx + (y - wxgen.perspx) * k;
    z = wxgen.perspy + (z - wxgen.perspy) * k;
    depth = 0;
    dd = zl;
  }
  if (bc.magsym && bc.showvec == 0) {
    const char* sign = gnatom[i].spin < 0 ? "-" : "+";
    if (setglfontbase(&maglet))
      atlabelgl(1, i, depth, y, z, dd, sign, maglet.bgcolor, maglet.color, mx, my, maglet.opaque, 1, 1);
  }
  if (atmlet.show <= 0 || !atomlabelled(i)) return;
  char text[32];
  const int in = gnatom[i].inatno;
  if (atmlet.show == 1 && inat && in >= 1 && in <= bc.natom)
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof inat[0].label), inat[in - 1].label);
  else
    std::snprintf(text, sizeof text, "%d", i + 1);
  if (!setglfontbase(&atmlet)) return;
  if (bc.labsymnum > 0) itor(getsymnumber(i), bc.romanbuf);
  atlabelgl(0, i, depth, y, z, dd, text, atmlet.bgcolor, atmlet.color, ax, ay, atmlet.opaque,
            static_cast<int>(std::strlen(text)), 1);
}
