// Thermal ellipsoids in OpenGL.
#include "render3d/ellipsoids3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/view.h"
#include "render3d/glmaterial.h"
#include "render3d/glprims.h"
#include "render3d/targets.h"

namespace {

// Draws thermal ellipsoids from display lists of one octant of the unit sphere, and bonds as tubes
// that end on the ellipsoid surfaces. makellists keeps one set of lists per OpenGL context and
// copies the set in use to `current`, from which newellip places eight turned octants; the
// caller's model-view matrix stretches the sphere into the ellipsoid. ortbo3d lets bondends
// compute the tube's two end curves and passes the strips between them to band, which serves
// OpenGL or the fourth back end.
constexpr double pi = 3.14159265358979323846;

// The lists of one context: made for subdivision n, with discs when octants are cut.
struct Octants {
  GLuint octant = 0, discs = 0;
  int n = 0;
  bool cut = false;
};
std::map<const void*, Octants> lists;
// A copy of the map entry, not a reference, so it must be set again whenever the entry changes.
Octants current;

void compile(Octants& o) {
  const int n = o.n;
  const double dt = (pi / 2) / n;
  // Room for n up to 12, the limit makellists sets.
  double c[13], s[13];
  for (int k = 0; k <= n; ++k) {
    c[k] = std::cos(k * dt);
    s[k] = std::sin(k * dt);
  }
  // Exact end values put the rim of the octant precisely on the coordinate planes, where cos(pi /
  // 2) would leave a small remainder.
  c[0] = 1, s[0] = 0, c[n] = 0, s[n] = 1;
  if (o.cut) {
    glNewList(o.discs, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    // Three fans about the centre, one in each coordinate plane, wound counter-clockwise as seen
    // from inside the octant so that back-face culling keeps them.
    for (int k = 0; k < n; ++k) {
      glNormal3d(1, 0, 0);
      glVertex3d(0, 0, 0);
      glVertex3d(0, s[k + 1], c[k + 1]);
      glVertex3d(0, s[k], c[k]);
      glNormal3d(0, 1, 0);
      glVertex3d(0, 0, 0);
      glVertex3d(s[k], 0, c[k]);
      glVertex3d(s[k + 1], 0, c[k + 1]);
      glNormal3d(0, 0, 1);
      glVertex3d(0, 0, 0);
      glVertex3d(s[k + 1], c[k + 1], 0);
      glVertex3d(s[k], c[k], 0);
    }
    glEnd();
    glEndList();
  }
  auto vertex = [&](int i, int j) {
    // On the unit sphere a point is its own normal. i turns about the z axis and j runs down from
    // it.
    const double p[3] = {c[i] * s[j], s[i] * s[j], c[j]};
    glNormal3dv(p);
    glVertex3dv(p);
  };
  glNewList(o.octant, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1);
      // At j = 0 two corners of the second triangle meet at the pole and it has no area. With n =
      // 2 this leaves 6 triangles.
      if (j > 0) vertex(i, j), vertex(i + 1, j + 1), vertex(i + 1, j);
    }
  glEnd();
  glEndList();
}

// The context that owns the lists must be current.
void drop(Octants& o) {
  if (o.octant && glIsList(o.octant)) glDeleteLists(o.octant, 1);
  if (o.discs && glIsList(o.discs)) glDeleteLists(o.discs, 1);
  o = Octants{};
}

// Fill colour of generated atom g (from 1) as a bond half shows it.
unsigned fillcolour(int g) {
  const int ia = gnatom[g - 1].inatno - 1;
  if (!inat || ia < 0 || ia >= bc.natom) return 0;
  return wxgen.bwout ? bc.greycref[std::clamp(inat[ia].fillpat, 0, 15)] : inat[ia].fillcol;
}

// View position of generated atom g (from 1), shifted by the perspective centre or not.
Vec3 viewpos(int g, bool shifted) {
  Vec3 p{xyzgen(g - 1, 0), xyzgen(g - 1, 1), xyzgen(g - 1, 2)};
  if (shifted) p -= Vec3{0, wxgen.perspx, wxgen.perspy};
  return p;
}

// A cyclic exchange of axes, which keeps the winding.
Vec3 gl(const Vec3& v) { return {v.y, v.z, v.x}; }

// One four-corner band of the tube: to OpenGL, or to the fourth back end in its mode.
void band(const Vec3 (&w)[4], const Vec3 (&nrm)[4], unsigned colour, bool own, _mater* m) {
  if (wxgen.drawmode == 5) {
    if (own) D3Dcolmat(colour, m);
    for (int k = 0; k < 4; ++k) gl(w[k]).to(verts[k]), gl(nrm[k]).to(norms[k]);
    D3Drenderpoly(4, 0);
    return;
  }
  if (own) glcolmat(colour, m);
  glBegin(GL_POLYGON);
  for (int k = 0; k < 4; ++k) {
    const Vec3 n = gl(nrm[k]), p = gl(w[k]);
    glNormal3d(n.x, n.y, n.z);
    glVertex3d(p.x, p.y, p.z);
  }
  glEnd();
}

// The bond's end points on both surfaces; false when it is not to be drawn.
bool bondends(int a1, int a2, int spec, Vec3 (&e)[2][17], Vec3 (&t)[18], Vec3 (&q)[2], int (&at)[2]) {
  double radius = bc.ortbondrad;
  if (spec > 0) {
    if (!inbo || spec > bc.nbond) return false;
    radius = inbo[spec - 1].radius;
  }
  // In units of the unscaled ellipsoid, as the end points are multiplied by ellscalcur further
  // down.
  const double rb = radius / bc.ellscal;
  at[0] = a1, at[1] = a2;
  Vec3 p[2] = {viewpos(a1, true), viewpos(a2, true)};
  if (bc.ortviewdist == 0) {
    // The atom nearer the viewer comes first, and its number moves with it so that the colours
    // stay with their atoms.
    if (p[1].x > p[0].x) std::swap(at[0], at[1]), std::swap(p[0], p[1]);
  } else {
    const Vec3 eye{bc.ortviewdist, 0, 0};
    if (norm2(p[1] - eye) < norm2(p[0] - eye)) std::swap(at[0], at[1]), std::swap(p[0], p[1]);
  }
  for (int k = 0; k < 2; ++k) q[k] = viewpos(at[k], false);
  const Vec3 u = normalized(p[1] - p[0]);
  const Vec3 v = bc.ortviewdist == 0 ? Vec3{1, 0, 0} : normalized(Vec3{bc.ortviewdist, 0, 0} - (p[0] + p[1]) * 0.5);
  const double c = std::fabs(dot(u, v));
  // A bond within about 2 degrees of the line of sight is not drawn. The test also keeps the cross
  // products below from vanishing.
  if (!(norm2(u) > 0) || !(c < 0.9994) || !std::isfinite(rb)) return false;
  const Vec3 uv = cross(u, v);
  // e2 points across the bond towards the viewer, so angles from 0 to pi sweep the side that is
  // seen.
  const Vec3 e1 = -rb * normalized(uv), e2 = -rb * normalized(cross(u, uv));
  for (int m = 0; m < 18; ++m) {
    const double phi = m * (pi / 16);
    t[m] = std::cos(phi) * e1 + std::sin(phi) * e2;
  }
  if (bc.ortnbond == 0) return false;
  for (int k = 0; k < 2; ++k) {
    paxes(at[k], 2);
    if (bc.orterr != 0) return false;
    Mat33 qf;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) qf.m[i][j] = bc.ortref[i][j];
    const Vec3 dir = k == 0 ? u : -u;
    // With taper 0.1 and c = 0.5 the near end is 1.05 times as thick and the far end 0.95 times.
    const double f = k == 0 ? 1 + bc.orttaper * c : 1 - bc.orttaper * c;
    const double uqu = dot(dir, qf * dir);
    for (int i = 0; i < 17; ++i) {
      const Vec3 fp = f * t[i];
      // Finds where the line fp + t * dir leaves the ellipsoid, the larger root of uqu t^2 + 2 b t
      // + cc = 0. For a unit sphere and fp of length 0.6 across the bond, cc = -0.64 and t = 0.8.
      const double b = dot(fp, qf * dir), cc = dot(fp, qf * fp) - 1;
      const double disc = b * b - cc * uqu;
      // A tube line that misses the ellipsoid, as when the tube is too thick for it, gives up the
      // whole bond.
      if (!(disc >= 0) || !(uqu > 0)) return false;
      const double t1 = (std::sqrt(disc) - b) / uqu;
      e[k][i] = bc.ellscalcur * (t1 * dir + fp);
      if (!std::isfinite(norm2(e[k][i]))) return false;
    }
  }
  return true;
}

}  // namespace

void droppedellipsoidlists(const void* key) {
  auto it = lists.find(key);
  if (it == lists.end()) return;
  // No list is deleted here, as the lists went with their context. An emptied `current` makes
  // newellip call makellists again.
  if (it->second.octant == current.octant) current = Octants{};
  lists.erase(it);
}

unsigned octantlist() { return current.octant; }
unsigned octantdisclist() { return current.discs; }

void makellists() {
  const int n = std::clamp(bc.gl3dsubdiv, 1, 12);
  const bool cut = bc.ortnline > 0;
  Octants& o = lists[glcontextkey()];
  // A context made anew at the address of a gone one has none of its lists.
  const bool alive = o.octant && glIsList(o.octant) && (!o.cut || glIsList(o.discs));
  if (alive && o.n == n && o.cut == cut) {
    current = o;
    return;
  }
  if (alive) drop(o);
  o = Octants{};
  o.n = n;
  o.cut = cut;
  // Both ids come from one call and are consecutive; 0 means that none could be had, and then
  // newellip draws nothing.
  o.octant = glGenLists(cut ? 2 : 1);
  if (o.octant == 0) {
    current = o = Octants{};
    return;
  }
  if (cut) o.discs = o.octant + 1;
  compile(o);
  current = o;
}

void newellip(int) {
  if (!current.octant || !glIsList(current.octant)) makellists();
  if (!current.octant) return;
  for (int h = 0; h < 2; ++h)
    for (int q = 0; q < 4; ++q) {
      glPushMatrix();
      // OpenGL applies the later turn to the points first, so the octant turns about z and then
      // about x. For h = 1 and q = 1 it lands at negative x, positive y and negative z.
      if (q > 0) glRotated(-90.0 * q, 1, 0, 0);
      if (h == 1) glRotated(90, 0, 0, 1);
      // Signs of the octant so placed along the local axes: negative where 1.
      const int neg[3] = {h == 1, q >= 2, q == 1 || q == 2};
      const bool cut = bc.ortnline > 0 && current.discs && neg[0] == ioct[0] && neg[1] == ioct[1] &&
                       neg[2] == ioct[2];
      if (cut) {
        glcolmat(wxgen.curcolor, &materp);
        glCallList(current.discs);
      } else {
        glcolmat(wxgen.curcolor, &matera);
        glCallList(current.octant);
      }
      glPopMatrix();
    }
}

void ortbo3d(int a1, int a2, int spec) {
  wxgen.calcerr = 0;
  if (a1 < 1 || a2 < 1 || a1 > bc.ngnatom || a2 > bc.ngnatom || !gnatom || !(bc.ellscal > 0)) return;
  // Shrinks the tube's end curves to 95 per cent, so that they sink a little into the ellipsoids.
  // The full scale is restored before the result is tested, so a refused bond does not leave it
  // changed.
  bc.ellscalcur = 0.95 * bc.ellscal;
  Vec3 e[2][17], t[18], q[2];
  int at[2];
  const bool ok = bondends(a1, a2, spec, e, t, q, at);
  bc.ellscalcur = bc.ellscal;
  if (!ok) return;
  const bool one = bc.bocolmode == 0;
  const unsigned colour[2] = {fillcolour(at[0]), fillcolour(at[1])};
  for (int i = 0; i < 15; ++i) {
    const Vec3 w1[2] = {q[0] + e[0][i], q[0] + e[0][i + 1]}, w2[2] = {q[1] + e[1][i], q[1] + e[1][i + 1]};
    const Vec3 n0 = t[i + 1], n1 = t[i + 2];
    if (one) {
      band({w2[0], w1[0], w1[1], w2[1]}, {n0, n0, n1, n1}, 0, false, nullptr);
      continue;
    }
    const Vec3 m0 = (w1[0] + w2[0]) * 0.5, m1 = (w1[1] + w2[1]) * 0.5;
    if (bc.dimresult) wxgen.gldim = 1;
    band({w2[0], m0, m1, w2[1]}, {n0, n0, n1, n1}, colour[1], true, &materb);
    if (bc.dimresult) wxgen.gldim = 1;
    band({m0, w1[0], w1[1], m1}, {n0, n0, n1, n1}, colour[0], true, &materb);
  }
}
