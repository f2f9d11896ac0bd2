// Spheres, cylinders and bonds in OpenGL.
#include "render3d/glprims.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "render3d/dashwalk.h"
#include "render3d/ellipsoids3d.h"
#include "render3d/framestate.h"
#include "render3d/glfonts.h"
#include "render3d/glmaterial.h"
#include "render3d/quadrics.h"

// Draws atoms as spheres or thermal ellipsoids and bonds as cylinders or lines, by changing the
// modelview matrix and issuing quadric, GLU or line calls. Cylinders go through cylinder(), which
// builds a frame along the bond, draws the wall and then adds caps. The two-colour drawers cut a
// bond at bondsplit and set a colour before drawing either part, because the geometry helpers take
// whatever material is current. The ellipsoid and cap code uses the frame's shared quadrics, so it
// must run between setup3d and cleanup3d. Unit-sphere lists are cached per context, which makes
// currentglcontext a precondition for using them.
int ioct[3];

namespace {

// ---- display lists of the unit sphere, per context and subdivision

const void* contextkey = nullptr;
// List ids mean something only within their own context, so the context is part of the key, beside
// slices and stacks.
std::map<std::tuple<const void*, int, int>, GLuint> spheres;

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A segment worth drawing: numbers at both ends, and two different points.
bool drawable(const Vec3& a, const Vec3& b) { return finite(a) && finite(b) && norm2(b - a) > 1e-18; }

void vertex(const Vec3& p) { glVertex3d(p.x, p.y, p.z); }

// The frame in which +z runs from the second point to the first, the second at the origin.
void bondframe(const Vec3& p1, const Vec3& p2, double len) {
  const Vec3 d = p1 - p2;
  const double c = std::clamp(d.z / len, -1.0, 1.0);
  // The angle and axis turn +z onto d. For d = (1, 0, 0) and len 1, alpha is 90 and the call turns
  // by -90 about (0, -1, 0), which carries z to x. The clamp keeps rounding, or a len slightly too
  // short, from giving acos a value outside its domain.
  const double alpha = std::acos(c) / wxgen.degrad;
  glTranslated(p2.x, p2.y, p2.z);
  if (d.x * d.x + d.y * d.y > 1e-24) {
    glRotated(-alpha, d.y, -d.x, 0);
  } else if (d.z < 0) {
    // With d along -z the axis (d.y, -d.x, 0) vanishes, so a half turn about x replaces it; d
    // along +z needs no turn.
    glRotated(180, 1, 0, 0);
  }
}

// A disc of the bond frame in the plane z = at, facing +z or -z; left out when it faces away
// from the viewer, as all its triangles would be culled.
bool discseen(bool culled, const Viewer& v, double at, bool up) {
  const double n[3] = {0, 0, up ? 1.0 : -1.0};
  return !culled || !seenfrombehind(v, n, up ? at : -at);
}

// End discs or the arrow head of a cylinder of length len in its bond frame.
void endcaps(double r, double len, int code) {
  const int slices = bc.glcylslices, stacks = bc.glcylstacks;
  Viewer v;
  // The viewer is fetched before the matrix changes below, because discseen describes its planes
  // in the bond frame. It is read only when culled is true.
  const bool culled = code != EndCode::open && currentviewer(v);
  if (code == EndCode::arrow) {
    // The head starts at the first point and extends beyond it: with vecarrinc 0.05, r 0.1 and
    // vecarrlen 2 the base radius is 0.15 and the tip lies at len + 0.3.
    const double base = bc.vecarrinc + r, height = bc.vecarrlen * base;
    glPushMatrix();
    glTranslated(0, 0, len);
    gluCylinder(cylobj, base, 0, height, slices, stacks);
    glRotated(180, 0, 1, 0);
    if (discseen(culled, v, len, false)) gluDisk(dskobj, 0, base, slices, 1);
    glPopMatrix();
  } else if (code == EndCode::firstdisc || code == EndCode::bothdiscs) {
    if (discseen(culled, v, len, true)) {
      glPushMatrix();
      glTranslated(0, 0, len);
      gluDisk(dskobj, 0, r, slices, 1);
      glPopMatrix();
    }
    if (code == EndCode::bothdiscs && discseen(culled, v, 0, false)) {
      glPushMatrix();
      glRotated(180, 0, 1, 0);
      gluDisk(dskobj, 0, r, slices, 1);
      glPopMatrix();
    }
  }
}

// The second point becomes the origin and the first lies at z = len, so a single disc or an arrow
// head sits at p1. The test !(len > 0) also rejects NaN.
void cylinder(const Vec3& p1, const Vec3& p2, double r, double len, int code) {
  if (!drawable(p1, p2) || !(len > 0)) return;
  glPushMatrix();
  bondframe(p1, p2, len);
  drawcylinder(r, len, code);
  endcaps(r, len, code);
  glPopMatrix();
}

void segment(const Vec3& a, const Vec3& b) {
  if (!drawable(a, b)) return;
  glBegin(GL_LINES);
  vertex(a);
  vertex(b);
  glEnd();
}

// The colour of input atom ia (from 0) for two-colour drawing, dimmed when the item is.
void atomcolour(int ia, unsigned otherwise, const _mater* m, int cyl) {
  unsigned colour = otherwise;
  if (inat && ia >= 0 && ia < bc.natom) {
    const _inat& a = inat[ia];
    colour = wxgen.bwout ? bc.greycref[std::clamp(a.fillpat, 0, 15)] : a.fillcol;
  }
  wxgen.curcolor = colour;
  // The flag is raised again on every call because glcolmat and glcoline clear it.
  if (bc.dimresult) wxgen.gldim = 1;
  if (cyl) {
    glcolmat(colour, m);
  } else {
    glcoline(colour);
  }
}

// An unknown atom counts as radius 0, so a bond between two unknown atoms splits in the middle.
double inputradius(int ia) { return inat && ia >= 0 && ia < bc.natom ? inat[ia].radius : 0.0; }

void drawdash(const Vec3& a, const Vec3& b, int cyl, double r) {
  if (cyl) {
    cylinder(a, b, r, norm(b - a), EndCode::bothdiscs);
  } else {
    segment(a, b);
  }
}

// Plain sphere of radius r at the current origin.
void plainsphere(double r) { quadricsphere(r, bc.glslices, bc.glstacks); }

// Expects the scaled frame that ellipsoid() leaves, where the surface is the unit sphere; l holds
// the lengths along z, x and y, in that order.
void stripes(int g, const double l[3]) {
  const int in = gnatom[g].inatno - 1;
  unsigned colour = 0;
  if (inat && in >= 0 && in < bc.natom)
    colour = wxgen.bwout ? bc.greycref[std::clamp(inat[in].rimpat, 0, 15)] : inat[in].rimcol;
  bc.curcolor = colour;
  glcolmat(colour, &materp);
  const double c = bc.ellscal;
  for (int k = 0; k < 3; ++k) {
    // Dividing by the axis scale cancels the stretch of the frame: a stripewid of 0.02 on an axis
    // scaled by 0.2 gives h = 0.1, drawn 0.02 wide. A zero axis gives no finite h and is skipped.
    const double h = bc.stripewid / (l[k] * c);
    if (!std::isfinite(h)) continue;
    glPushMatrix();
    // Turning about the (1, 1, 1) diagonal takes z to x for k = 1 and to y for k = 2, matching the
    // order of l.
    if (k > 0) glRotated(120.0 * k, 0.57735, 0.57735, 0.57735);
    glTranslated(0, 0, -h / 2);
    gluCylinder(cylobj, bc.stripefac, bc.stripefac, h, bc.glcylslices, bc.glcylstacks);
    glPushMatrix();
    glTranslated(0, 0, h);
    gluDisk(dskobj, 0.98, bc.stripefac, bc.glcylslices, 1);
    glPopMatrix();
    glRotated(180, 1, 0, 0);
    gluDisk(dskobj, 0.98, bc.stripefac, bc.glcylslices, 1);
    glPopMatrix();
  }
}

// The thermal ellipsoid of generated atom g in its principal frame; false when the atom has
// none to draw (then a plain sphere stands in).
bool ellipsoid(int g) {
  paxes(g + 1, 2);
  // Leaving before the matrix is touched lets drawsphere put a plain sphere in an unrotated,
  // unscaled frame.
  if (bc.orterr != 0) return false;
  double m[16] = {0};
  const int order[3] = {1, 2, 0};
  for (int k = 0; k < 3; ++k) {
    m[k] = bc.ellaxes[1][order[k]];
    m[4 + k] = bc.ellaxes[2][order[k]];
    m[8 + k] = -bc.ellaxes[0][order[k]];
  }
  m[15] = 1;
  const Vec3 c0{m[0], m[1], m[2]}, c1{m[4], m[5], m[6]}, c2{m[8], m[9], m[10]};
  // A left-handed set of axes would mirror the surface and reverse its triangle winding, so the
  // third column is flipped to keep a pure rotation.
  if (dot(c2, cross(c0, c1)) < 0)
    for (int k = 8; k < 11; ++k) m[k] = -m[k];
  for (int k = 0; k < 3; ++k) ioct[k] = m[4 * k + 2] < 0 ? 1 : 0;
  // The order follows the matrix columns, which hold axes 1, 2 and 0. Scaling is issued after the
  // rotation so that it acts along the principal axes.
  const double l[3] = {bc.elleigval[1], bc.elleigval[2], bc.elleigval[0]};
  const double c = bc.ellscal;
  glMultMatrixd(m);
  glScaled(l[0] * c, l[1] * c, l[2] * c);
  if (bc.ortnline < 1) {
    gluSphere(sphobj, 1, bc.glslices, bc.glstacks);
  } else {
    newellip(g);
  }
  if (bc.ortnplane > 2) {
    const double lengths[3] = {bc.elleigval[0], bc.elleigval[1], bc.elleigval[2]};
    stripes(g, lengths);
  }
  return true;
}

}  // namespace

void currentglcontext(const void* key) { contextkey = key; }
const void* glcontextkey() { return contextkey; }

// Erases the cached ids without any GL delete call, since the lists went with their context.
void droppedglcontext(const void* key) {
  droppedfontlists(key);
  droppedellipsoidlists(key);
  for (auto it = spheres.begin(); it != spheres.end();)
    it = std::get<0>(it->first) == key ? spheres.erase(it) : std::next(it);
  if (contextkey == key) contextkey = nullptr;
}

unsigned spherelist() {
  const auto key = std::make_tuple(contextkey, bc.glslices, bc.glstacks);
  auto it = spheres.find(key);
  // A context made anew at the address of a gone one has none of its lists.
  if (it != spheres.end() && glIsList(it->second)) return it->second;
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  // A temporary quadric suffices, as the compiled list keeps the resulting commands and not the
  // object.
  GLUquadric* q = gluNewQuadric();
  gluQuadricNormals(q, GLU_SMOOTH);
  gluQuadricTexture(q, GL_TRUE);
  gluQuadricDrawStyle(q, GLU_FILL);
  glNewList(list, GL_COMPILE);
  gluSphere(q, 1, bc.glslices, bc.glstacks);
  glEndList();
  gluDeleteQuadric(q);
  spheres[key] = list;
  return list;
}

void drawsphere(int g, double r, double x, double y, double z) {
  if (!finite(Vec3{x, y, z}) || !std::isfinite(r)) return;
  glPushMatrix();
  glTranslated(x, y, z);
  const bool ellipsoids = bc.dispmode == ModelMode::ellipsoids && g >= 0 && g < bc.ngnatom && gnatom;
  bool drawn = false;
  if (ellipsoids) {
    const int in = gnatom[g].inatno - 1;
    const _elip* e = elip && in >= 0 && in < bc.natom ? &elip[in] : nullptr;
    const ThermalShape shape = e ? thermalshape(*e) : ThermalShape::ellipsoid;
    if (shape == ThermalShape::defaultsphere) {
      r = bc.ortdefrad;
    } else if (shape != ThermalShape::ellipsoid) {
      r = e->eigen[0] * bc.ellscal;
    } else {
      drawn = ellipsoid(g);
    }
  }
  // Reached with r unchanged when ellipsoid() failed, and with the substituted radius for the
  // spherical shapes.
  if (!drawn) plainsphere(r);
  glPopMatrix();
}

void drawcylinder(double r, double len, int) { quadriccylinder(r, len, bc.glcylslices, bc.glcylstacks); }

void line3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, double len, int code) {
  cylinder({x1, y1, z1}, {x2, y2, z2}, r, len, code);
}

void linedash3D(double x1, double y1, double z1, double x2, double y2, double z2, unsigned colour, const _mater* m,
                int cyl, int dashed, double r, int code) {
  if (cyl) {
    glcolmat(colour, m);
  } else {
    glcoline(colour);
  }
  const Vec3 p1{x1, y1, z1}, p2{x2, y2, z2};
  if (!dashed) {
    if (cyl) {
      cylinder(p1, p2, r, norm(p2 - p1), code);
    } else {
      segment(p1, p2);
    }
    return;
  }
  // Each cylindrical dash is closed by discs at both ends, so code has no effect here.
  dashes(p1, p2, [](double, double) {}, [&](const Vec3& a, const Vec3& b) { drawdash(a, b, cyl, r); });
}

// Returns the fraction from the first point, whose atom has radius r2, to the middle of the
// stretch between the two atom surfaces. For len 2, r2 0.5 and r1 0.3 it is 2.2 / 4 = 0.55,
// leaving 0.6 visible on either side. Overlapping atoms may push it out of range, hence the clamp.
double bondsplit(double len, double r2, double r1) {
  if (!(len > 0)) return 0.5;
  const double g = (len + r2 - r1) / (2 * len);
  return std::isfinite(g) ? std::clamp(g, 0.0, 1.0) : 0.5;
}

void halfdash3D(int ia1, int ia2, double x1, double y1, double z1, double x2, double y2, double z2, unsigned colour,
                const _mater* m, int cyl, int dashed, double r, int code) {
  const Vec3 p1{x1, y1, z1}, p2{x2, y2, z2};
  const double len = norm(p2 - p1);
  // The first point belongs to ia2, so its colour comes first.
  atomcolour(ia2, colour, m, cyl);
  if (dashed) {
    const double g = bondsplit(len, inputradius(ia2), inputradius(ia1));
    bool changed = false;
    dashes(
        p1, p2,
        [&](double t, double f) {
          // Dashes are not cut at the split; the colour switches once. With g 0.55 and f 0.08, t =
          // 0.58 gives 0.54 and keeps the colour, while t = 0.60 gives 0.56 and changes it.
          if (!changed && t - 0.5 * f > g) {
            atomcolour(ia1, colour, m, cyl);
            changed = true;
          }
        },
        [&](const Vec3& a, const Vec3& b) { drawdash(a, b, cyl, r); });
  } else if (cyl) {
    halfbond3d(ia1, ia2, x1, y1, z1, x2, y2, z2, r, len, code);
  } else if (drawable(p1, p2)) {
    const Vec3 s = p1 + bondsplit(len, inputradius(ia2), inputradius(ia1)) * (p2 - p1);
    segment(p1, s);
    atomcolour(ia1, colour, m, cyl);
    segment(s, p2);
  }
}

void halfbond3d(int ia1, int ia2, double x1, double y1, double z1, double x2, double y2, double z2, double r,
                double len, int code) {
  const Vec3 p1{x1, y1, z1}, p2{x2, y2, z2};
  if (!drawable(p1, p2) || !(len > 0) || !std::isfinite(len)) return;
  const double g = bondsplit(len, inputradius(ia2), inputradius(ia1));
  const Vec3 s = p1 + g * (p2 - p1);
  atomcolour(ia2, 0, &materb, 1);
  // Both parts are left open, so no disc is made at the split. A part of zero length, when g is 0
  // or 1, is dropped by cylinder().
  cylinder(p1, s, r, g * len, EndCode::open);
  atomcolour(ia1, 0, &materb, 1);
  cylinder(s, p2, r, (1 - g) * len, EndCode::open);
  if (code == EndCode::open) return;
  glPushMatrix();
  // The frame is rebuilt over the full length so that the caps land on the real bond ends.
  bondframe(p1, p2, len);
  endcaps(r, len, code);
  glPopMatrix();
}
