// Faces as polygons for every target.
#include "render3d/facepoly.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "core/view.h"
#include "render3d/scenefile.h"
#include "render3d/targets.h"

namespace {

// A loop that has not closed after this many passes is given up: a gap or a stray edge.
constexpr int maxpasses = 13;

}  // namespace

Vec3 scenepoint(int i) { return {xyzgen(i, 1), xyzgen(i, 2), xyzgen(i, 0)}; }

Vec3 sceneaxes(const double view[3]) { return {view[1], view[2], view[0]}; }
// A cyclic exchange, so cross products and winding keep their sense.
Vec3 sceneaxes(const Vec3& view) { return {view.y, view.z, view.x}; }

bool finitepoint(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

std::vector<Vec3> faceloop(const std::vector<FaceEdge>& edges) {
  const std::size_t n = edges.size();
  if (n < 3) return {};
  for (const FaceEdge& e : edges)
    if (!finitepoint(e.a) || !finitepoint(e.b)) return {};
  std::vector<Vec3> loop{edges[0].a, edges[0].b};
  loop.reserve(n);
  std::vector<char> used(n, 0);
  for (int pass = 0; pass < maxpasses && loop.size() < n; ++pass) {
    // For edges AB, CD, BC, DA the first pass appends C through BC, and the second appends D
    // through CD. The loop then has its four corners, and DA is not looked at.
    for (std::size_t k = 1; k < n && loop.size() < n; ++k) {
      if (used[k]) continue;
      // The comparison is exact, so edges that share a corner must carry bit-identical coordinates
      // for it.
      if (edges[k].a == loop.back()) {
        used[k] = 1;
        loop.push_back(edges[k].b);
      } else if (edges[k].b == loop.back()) {
        used[k] = 1;
        loop.push_back(edges[k].a);
      }
    }
  }
  if (loop.size() < n) return {};
  return loop;
}

// Corners (0,0,0), (1,0,0), (1,1,0) give (0,0,1): a counter-clockwise loop yields a vector towards
// the viewer. Corners in a straight line give zero.
Vec3 loopwinding(const std::vector<Vec3>& loop) {
  if (loop.size() < 3) return {};
  return cross(loop[2] - loop[1], loop[0] - loop[1]);
}

void glface(const Vec3& normal, const std::vector<Vec3>& points) {
  glNormal3d(normal.x, normal.y, normal.z);
  glBegin(GL_POLYGON);
  for (const Vec3& p : points) glVertex3d(p.x, p.y, p.z);
  glEnd();
}

// wvec0 is in view order (depth, horizontal, vertical), hence its indices 1, 2, 0 against x, y, z.
void vrface(const std::vector<Vec3>& points, const char* indices) {
  scout("Coordinate3{point[\n");
  for (const Vec3& p : points)
    scout(" %f %f %f,\n", p.x - wxgen.wvec0[1], p.y - wxgen.wvec0[2], p.z - wxgen.wvec0[0]);
  scout("]}IndexedFaceSet {coordIndex[ ");
  if (indices) {
    scout("%s", indices);
  } else {
    for (std::size_t i = 0; i < points.size(); ++i) scout(" %d, ", static_cast<int>(i));
  }
  scout(" ]}\n");
}

void povface(const std::vector<Vec3>& points, const std::string& pigment) {
  // The buffer grows but does not shrink, so the corner count is passed along separately.
  if (povpt.size() < points.size()) povpt.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    povpt[i] = {points[i].x - wxgen.wvec0[1], points[i].y - wxgen.wvec0[2], -(points[i].z - wxgen.wvec0[0])};
  // Transmission is the complement of opacity: glalpha 0.7 gives 0.3.
  const double transmit = bc.facetransl ? 1 - wxgen.glalpha : 0.0;
  povpolygon(static_cast<int>(points.size()), wxgen.curcolor, "PolyMaterial", transmit, pigment);
}

void d3dface(const Vec3& normal, const std::vector<Vec3>& points) {
  // The face is flat, so one normal is stored for all its corners.
  normal.to(norms[0]);
  const int n = static_cast<int>(std::min<std::size_t>(points.size(), std::size(verts)));
  for (int i = 0; i < n; ++i) points[i].to(verts[i]);
  D3Drenderpoly(n, 0);
}

std::vector<Vec3> reversed(const std::vector<Vec3>& points) { return {points.rbegin(), points.rend()}; }
