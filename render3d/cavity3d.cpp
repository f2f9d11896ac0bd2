// The OpenGL, VRML and POV-Ray back ends of the cavity surface.
#include "render3d/cavity3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render2d/cavsurface.h"
#include "render2d/primitives.h"
#include "render3d/glmaterial.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// Sends the cavity surface to OpenGL, VRML or POV-Ray through three target objects that forward to
// the free functions below. Each face or end polygon is read from cav.vert, shifted by wxgen.wvec,
// and dropped whole if a corner is not finite. The back ends differ in axis order, in centring on
// the scene and in how corner order shows the facing side. The corner count is held to 12, on
// which the fixed array in endfacev relies.
int corners() { return std::clamp(cav.nvert, 0, 12); }

// Point m of the polygon with the copy's shift and the extra shift d, in the view frame
// (depth, horizontal, vertical).
Vec3 point(int m, const Vec3& d = {}) { return Vec3::from(cav.vert[m]) + Vec3::from(wxgen.wvec) + d; }

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool allfinite(std::initializer_list<int> ms, const Vec3& d = {}) {
  for (int m : ms)
    if (!finite(point(m, d))) return false;
  return true;
}

bool polygonfinite(const Vec3& d) {
  for (int m = 0; m < corners(); ++m)
    if (!finite(point(m, d))) return false;
  return true;
}

// The file frames, centred on the scene centre wxgen.wvec0.
Vec3 vrmlpoint(const Vec3& p) { return {p.y - wxgen.wvec0[1], p.z - wxgen.wvec0[2], p.x - wxgen.wvec0[0]}; }
// The depth changes sign because POV-Ray's frame is left-handed: with the scene centre at 0, (1,
// 2, 3) becomes (2, 3, -1) here and (2, 3, 1) in VRML.
Vec3 povpoint(const Vec3& p) { return {p.y - wxgen.wvec0[1], p.z - wxgen.wvec0[2], -(p.x - wxgen.wvec0[0])}; }

// Turning the axes cyclically keeps the handedness, so corner orders and normals chosen in the
// view frame still agree in OpenGL.
void glvertex(const Vec3& p) { glVertex3d(p.y, p.z, p.x); }
void glnormal(const Vec3& n) { glNormal3d(n.y, n.z, n.x); }

// The points are written in the sequence given by order and then indexed 0 to n - 1, so order
// alone decides which way the face turns.
void vrmlblock(const int* order, int n, const Vec3& d) {
  scout("Coordinate3{point[\n");
  for (int m = 0; m < n; ++m) {
    const Vec3 p = vrmlpoint(point(order[m], d));
    scout(" %f %f %f,\n", p.x, p.y, p.z);
  }
  scout("]}IndexedFaceSet {coordIndex[ ");
  for (int m = 0; m < n; ++m) scout(" %d, ", m);
  scout(" ]}\n");
}

void povends(const Vec3& d) {
  const int n = corners();
  // The shared buffer only grows, so the corner count is passed on separately and entries past it
  // may be stale.
  if (povpt.size() < static_cast<std::size_t>(n)) povpt.resize(n);
  for (int m = 0; m < n; ++m) povpoint(point(m, d)).to(povpt[m].data());
  povpolygon(n, wxgen.curcolor, "PolyMaterial", 0.0, "cavendcol");
}

class CavityGl : public CavityTarget {
 public:
  void material(unsigned colour) override { glcolmat(colour, &materp); }
  void face(int i, int j, int k, int visible, int inner) override { dofaceo(i, j, k, visible, inner); }
  void endface(double dx, double dy, double dz, double nx, double ny, double nz) override {
    endfaceo(dx, dy, dz, nx, ny, nz);
  }
};

class CavityVrml : public CavityTarget {
 public:
  void material(unsigned colour) override { vrcolmat(colour, &materp); }
  void face(int i, int j, int k, int visible, int inner) override { dofacev(i, j, k, visible, inner); }
  void endface(double dx, double dy, double dz, double nx, double ny, double nz) override {
    endfacev(dx, dy, dz, nx, ny, nz);
  }
};

// The POV-Ray surface names its pigments, declared in the file's header.
class CavityPov : public CavityTarget {
 public:
  void material(unsigned) override {}
  void face(int i, int j, int k, int visible, int inner) override { povdoface(i, j, k, visible, inner); }
  void endface(double dx, double dy, double dz, double nx, double ny, double nz) override {
    povendface(dx, dy, dz, nx, ny, nz);
  }
};

// Tests against the room for 12 corners, not against the current cav.nvert.
bool inpolygon(int i, int j, int k) {
  for (int m : {i, j, k})
    if (m < 0 || m >= 12) return false;
  return true;
}

}  // namespace

// The targets are static because their addresses are handed over and must stay valid after this
// returns. It has to run before the surface is drawn through a target.
void installcavitytargets() {
  static CavityGl gl;
  static CavityVrml vrml;
  static CavityPov pov;
  setcavitytarget(Target3d::opengl, &gl);
  setcavitytarget(Target3d::vrml, &vrml);
  setcavitytarget(Target3d::povray, &pov);
}

void dofaceo(int i, int j, int k, int visible, int inner) {
  if (!inpolygon(i, j, k) || !allfinite({i, j, k})) return;
  // An open surface shows which side of it is the empty space.
  if (cav.nofaces == 1) {
    // This colour replaces the one set through material(), chosen anew for each face by whether
    // its visible and inner flags agree.
    if (visible == inner) {
      colset(cav.outcolor, cav.surfpat, 0);
    } else {
      colset(cav.facecolor, cav.facepat, 0);
    }
    glcolmat(wxgen.curcolor, &materp);
  }
  // The caller must leave this face's normal in bc.tvec2 before the call.
  const Vec3 normal = Vec3::from(bc.tvec2);
  glBegin(GL_POLYGON);
  // Normal and corner order flip together, so lighting and winding name the same side as the
  // front.
  if (visible == 1) {
    glnormal(normal);
    for (int m : {i, k, j}) glvertex(point(m));
  } else {
    glnormal(-normal);
    for (int m : {i, j, k}) glvertex(point(m));
  }
  glEnd();
}

void endfaceo(double dx, double dy, double dz, double nx, double ny, double nz) {
  const Vec3 d{dx, dy, dz}, n{nx, ny, nz};
  const int count = corners();
  // Both ends are checked before either is drawn, so one bad corner leaves out the pair.
  if (count < 3 || !polygonfinite({}) || !polygonfinite(d)) return;
  glBegin(GL_POLYGON);
  glnormal(n);
  for (int m = 0; m < count; ++m) glvertex(point(m));
  glEnd();
  glBegin(GL_POLYGON);
  glnormal(-n);
  // The shifted end runs backwards with the opposite normal, so the two ends face away from each
  // other.
  for (int m = count - 1; m >= 0; --m) glvertex(point(m, d));
  glEnd();
}

void dofacev(int i, int j, int k, int, int inner) {
  if (!inpolygon(i, j, k) || !allfinite({i, j, k})) return;
  // Only the inner flag decides the turn: corners 0, 1, 2 are written as 0, 2, 1 when it is 1. No
  // normal is written, so the order alone carries the facing.
  const int order[3] = {i, inner == 1 ? k : j, inner == 1 ? j : k};
  vrmlblock(order, 3, {});
}

void endfacev(double dx, double dy, double dz, double, double, double) {
  const Vec3 d{dx, dy, dz};
  const int count = corners();
  if (count < 3 || !polygonfinite({}) || !polygonfinite(d)) return;
  int order[12];
  for (int m = 0; m < count; ++m) order[m] = m;
  vrmlblock(order, count, {});
  // Reversed for the shifted copy, which must face the other way from the first end.
  std::reverse(order, order + count);
  vrmlblock(order, count, d);
}

void povdoface(int i, int j, int k, int, int inner) {
  if (!inpolygon(i, j, k) || !allfinite({i, j, k})) return;
  // Swaps the last two corners on the same condition as dofacev, though the negated depth mirrors
  // the resulting turn.
  const Vec3 a = povpoint(point(i)), b = povpoint(point(inner == 1 ? k : j)), c = povpoint(point(inner == 1 ? j : k));
  // The face stops at the first write that fails.
  if (scout("triangle { \n") <= 0 || scout("  <%f, %f, %f>, \n", a.x, a.y, a.z) <= 0 ||
      scout("  <%f, %f, %f>, \n", b.x, b.y, b.z) <= 0 || scout("  <%f, %f, %f> \n", c.x, c.y, c.z) <= 0 ||
      scout("  material {PolyMaterial}\n") <= 0 || scout("  pigment {cavfacecol}\n") <= 0)
    return;
  scout("}\n");
}

void povendface(double dx, double dy, double dz, double, double, double) {
  const Vec3 d{dx, dy, dz};
  if (corners() < 3 || !polygonfinite({}) || !polygonfinite(d)) return;
  // Each call fills the shared point buffer and writes it out before the next one overwrites it.
  // Both ends keep the same corner order, unlike in endfacev.
  povends({});
  povends(d);
}
