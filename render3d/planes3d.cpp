// User planes and cylinders in 3-D.
#include "render3d/planes3d.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/facepoly.h"
#include "render3d/glmaterial.h"
#include "render3d/glprims.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// Planes below this opacity are blended; cylinders thinner than this are lines.
constexpr double opaquefrom = 0.99;
constexpr double thinnest = 0.0001;
// Further points of a plane are ignored: one listed with 10 points is drawn through its first 8.
constexpr int maxplanepoints = 8;

// Crystal coordinates through the cell vectors, in scene axes.
Vec3 place(const double f[3]) {
  double v[3];
  // Row i of bc.xtocart is the i-th cell vector, so f = (1, 0, 0) comes out as bc.xtocart[0]. The
  // turn into scene axes has to follow this sum.
  for (int i = 0; i < 3; ++i) v[i] = f[0] * bc.xtocart[0][i] + f[1] * bc.xtocart[1][i] + f[2] * bc.xtocart[2][i];
  return sceneaxes(v);
}

double unit(unsigned colour, int k) { return cref2rgb(colour, k) / 255.0; }

// The pigment of a plane or cylinder written out: its colour, with the transmittance t when
// t is given.
std::string pigmentof(unsigned colour, double t = -1) {
  char buffer[160];
  // A negative t stands for "not given". Zero is a real transmittance and still writes the
  // four-part rgbt form, which an opaque plane uses.
  if (t < 0) {
    std::snprintf(buffer, sizeof buffer, "color rgb <%f, %f, %f>", unit(colour, 0), unit(colour, 1), unit(colour, 2));
  } else {
    std::snprintf(buffer, sizeof buffer, "color rgbt <%f, %f, %f, %f>", unit(colour, 0), unit(colour, 1),
                  unit(colour, 2), t);
  }
  return buffer;
}

// Works out one normal from the first three points and hands the polygon to the target with both
// windings, except in POV-Ray, where a polygon has no culled side. Opacity travels through
// wxgen.glalpha and bc.facetransl, which are set before the material and put back at the end.
void plane(const _planegen& g, int target) {
  const int n = std::min(g.npts, maxplanepoints);
  if (n < 3) return;
  std::vector<Vec3> p(n);
  for (int j = 0; j < n; ++j) {
    p[j] = place(g.pts[j]);
    // One bad point drops the whole plane, not just that corner.
    if (!finitepoint(p[j])) return;
  }
  const Vec3 u = p[0] - p[1], w = p[2] - p[1];
  // q points to the side from which p runs clockwise. OpenGL therefore gets q with the reversed
  // points, counterclockwise from that side, while Direct3D gets q with p as it is.
  Vec3 q = cross(u, w);
  const double size = norm(u) * norm(w);
  // Dividing by both edge lengths leaves q as long as the sine of the angle at the second point: 1
  // at a right angle, 0.866 at 60 degrees. The test keeps coincident points from dividing by zero.
  if (size > 0) q = q / size;
  const double o = g.opacity;
  const bool translucent = o < opaquefrom;
  // An opaque plane is opaque whatever alpha an earlier drawing left behind.
  wxgen.glalpha = translucent ? o : 1.0;
  bc.facetransl = translucent ? 1 : 0;
  switch (target) {
    case Target3d::opengl:
      if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      glcolmat(g.color, &materp);
      // One polygon each way, so that culling leaves the side that faces the viewer.
      glface(q, reversed(p));
      glface(-q, p);
      if (translucent) glDisable(GL_BLEND);
      break;
    case Target3d::vrml:
      vrcolmat(g.color, &materp);
      vrface(p);
      vrface(reversed(p));
      break;
    case Target3d::povray: {
      scout("//Specified plane\n");
      // POV-Ray wants transmittance, the complement of opacity: an opacity of 0.7 is written as
      // 0.3.
      povface(p, pigmentof(g.color, translucent ? 1 - o : 0.0));
      break;
    }
    default:
      if (translucent) D3Dblendon();
      D3Dcolmat(g.color, &materp);
      d3dface(q, p);
      d3dface(-q, reversed(p));
      if (translucent) D3Dblendoff();
      break;
  }
  // Put back so that what is drawn next does not inherit this plane's translucency.
  wxgen.glalpha = 1.0;
  bc.facetransl = 0;
}

// The ends are closed either by discs (ends 0) or by a sphere of the same radius at each end. With
// spheres the OpenGL, VRML and POV-Ray tubes are left open, as the spheres cover the openings.
void cylinder(const _cylgen& g, int target) {
  const Vec3 a = place(g.p1), b = place(g.p2);
  if (!finitepoint(a) || !finitepoint(b) || !std::isfinite(g.radius)) return;
  const double r = g.radius, len = norm(b - a);
  const bool line = r < thinnest, rounded = g.ends != 0;
  switch (target) {
    case Target3d::opengl:
      glcolmat(g.color, &materl);
      if (line) {
        glBegin(GL_LINES);
        glVertex3d(a.x, a.y, a.z);
        glVertex3d(b.x, b.y, b.z);
        glEnd();
        break;
      }
      line3d(a.x, a.y, a.z, b.x, b.y, b.z, r, len, rounded ? EndCode::open : EndCode::bothdiscs);
      if (rounded) {
        drawsphere(-1, r, a.x, a.y, a.z);
        drawsphere(-1, r, b.x, b.y, b.z);
      }
      break;
    case Target3d::vrml:
      vrcolmat(g.color, &materl);
      if (line) {
        vrline(a.x, a.y, a.z, b.x, b.y, b.z);
        break;
      }
      vrcylind(a.x, a.y, a.z, b.x, b.y, b.z, r, len, rounded ? 0 : 1);
      if (rounded) {
        vrsphere(-1, r, a.x, a.y, a.z);
        vrsphere(-1, r, b.x, b.y, b.z);
      }
      break;
    case Target3d::povray: {
      char radius[64];
      // The radius text is held to at least 0.01, which keeps a "line" visible here: a radius of
      // 0.00005 becomes 0.010000.
      std::snprintf(radius, sizeof radius, "%f", std::max(r, 0.01));
      const std::string pigment = pigmentof(g.color);
      // POV-Ray's axes are left-handed, hence the negated z of each point, spheres included.
      povcylinder(g.color, "LineMaterial", a.x, a.y, -a.z, b.x, b.y, -b.z, r, rounded ? 0 : 1, pigment, radius);
      if (rounded) {
        povsphere(g.color, "LineMaterial", r, a.x, a.y, -a.z, pigment, radius);
        povsphere(g.color, "LineMaterial", r, b.x, b.y, -b.z, pigment, radius);
      }
      break;
    }
    default:
      D3Dcolmat(g.color, &materl);
      if (line) {
        D3Ddoline(a.x, a.y, a.z, b.x, b.y, b.z);
        break;
      }
      D3Dline(a.x, a.y, a.z, b.x, b.y, b.z, r, len, 0);
      if (rounded) {
        D3Dsphere(-1, r, a.x, a.y, a.z);
        D3Dsphere(-1, r, b.x, b.y, b.z);
      }
      break;
  }
}

}  // namespace

void drawplanes(int target) {
  scenetrace("drawplanes", target);
  // Each list is bounded by both its count and its capacity, and a null list is skipped.
  for (int i = 0; planegen && i < std::min(bc.nplanegen, bc.planegencap); ++i) plane(planegen[i], target);
  for (int i = 0; cylgen && i < std::min(bc.ncylgen, bc.cylgencap); ++i) cylinder(cylgen[i], target);
}
