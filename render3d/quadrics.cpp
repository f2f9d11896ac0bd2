// GLU's sphere and cylinder from vertex arrays. The vertices are computed with GLU's own
// formulas and precision (angles in single precision, the radius times the double sine,
// rounded once) and drawn as GLU draws them, quad strips from the +z pole, so that each quad
// splits into the same two triangles. Strips are joined by repeated vertices, whose quads
// have no area and draw nothing: one draw call per sphere or cylinder.
#include "render3d/quadrics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
// GLU draws at most 239 slices and stacks.
constexpr int maxdivisions = 239;
// A face is left out only when it turns away from the viewer by more than about 0.06
// degrees: far beyond the rounding of the window positions from which OpenGL culls.
constexpr double margin = 1e-3;

// ---- the viewer

double det3(const double a[3], const double b[3], const double c[3]) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

bool finite(const Viewer& v) {
  return std::isfinite(v.e[0]) && std::isfinite(v.e[1]) && std::isfinite(v.e[2]) && std::isfinite(v.w);
}

// ---- GLU's angles

// Sine and cosine of GLU's single-precision angle a.
float fsin(double a) { return static_cast<float>(std::sin(static_cast<double>(static_cast<float>(a)))); }
float fcos(double a) { return static_cast<float>(std::cos(static_cast<double>(static_cast<float>(a)))); }
double dsin(double a) { return std::sin(static_cast<double>(static_cast<float>(a))); }
double dcos(double a) { return std::cos(static_cast<double>(static_cast<float>(a))); }

// The azimuths of `slices` slices, the last repeating the first.
void azimuths(int slices, std::vector<float>& s, std::vector<float>& c) {
  s.assign(slices + 1, 0);
  c.assign(slices + 1, 0);
  for (int i = 0; i < slices; ++i) {
    s[i] = fsin(2 * pi * i / slices);
    c[i] = fcos(2 * pi * i / slices);
  }
  s[slices] = s[0];
  c[slices] = c[0];
}

// Newell's normal of a polygon, made a unit vector.
void facenormal(const float (*p)[3], int n, double out[3]) {
  double v[3] = {0, 0, 0};
  for (int k = 0; k < n; ++k) {
    const float* a = p[k];
    const float* b = p[(k + 1) % n];
    v[0] += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
    v[1] += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
    v[2] += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
  }
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) out[k] = l > 0 ? v[k] / l : 0;
}

// Strips joined into one: the last vertex of one and the first of the next, each twice.
void join(std::vector<float>& v, const float last[3], const float next[3]) {
  for (const float* p : {last, last, next, next}) v.insert(v.end(), p, p + 3);
}

// ---- the sphere

// One band of the sphere between two rings: its quads are turned copies of one another.
struct Band {
  double sideways, up;  // the face normal's horizontal and vertical parts
  double offset;        // the distance of the face plane from the centre, unit radius
};

struct SphereMesh {
  int slices = 0, stacks = 0;
  std::vector<float> sa, ca;      // azimuths
  std::vector<double> rs, rc;     // sine and cosine of the polar angles, for the vertices
  std::vector<float> ns, nc;      // the same rounded, for the normals
  std::vector<Band> bands;
  std::vector<float> normals;     // every band's strip, joined
  std::vector<int> start;         // the first vertex of each band's strip
};

// The vertex of ring k at azimuth i for radius r, as GLU computes it.
void spherevertex(const SphereMesh& m, double r, int k, int i, float out[3]) {
  const float s = k == 0 || k == m.stacks ? 0.0f : static_cast<float>(r * m.rs[k]);
  out[0] = s * m.sa[i];
  out[1] = s * m.ca[i];
  out[2] = static_cast<float>(r * m.rc[k]);
}

void spherenormal(const SphereMesh& m, int k, int i, float out[3]) {
  out[0] = m.sa[i] * m.ns[k];
  out[1] = m.ca[i] * m.ns[k];
  out[2] = m.nc[k];
}

// Writes the strips of bands [first, last) through `put`(ring, azimuth), joined.
template <typename Put>
void spherestrips(const SphereMesh& m, int first, int last, std::vector<float>& out, Put put) {
  out.clear();
  float p[3], q[3];
  for (int j = first; j < last; ++j) {
    if (j > first) {
      put(j - 1, m.slices, q);  // the previous strip's last vertex
      put(j + 1, 0, p);         // this strip's first
      join(out, q, p);
    }
    for (int i = 0; i <= m.slices; ++i) {
      put(j + 1, i, p);
      put(j, i, q);
      out.insert(out.end(), p, p + 3);
      out.insert(out.end(), q, q + 3);
    }
  }
}

SphereMesh makesphere(int slices, int stacks) {
  SphereMesh m;
  m.slices = slices;
  m.stacks = stacks;
  azimuths(slices, m.sa, m.ca);
  for (int k = 0; k <= stacks; ++k) {
    const double a = pi * k / stacks;
    m.rs.push_back(dsin(a));
    m.rc.push_back(dcos(a));
    m.ns.push_back(fsin(a));
    m.nc.push_back(fcos(a));
  }
  for (int j = 0; j < stacks; ++j) {
    // The first quad of the band, in the order the strip draws it.
    float quad[4][3];
    spherevertex(m, 1, j + 1, 0, quad[0]);
    spherevertex(m, 1, j, 0, quad[1]);
    spherevertex(m, 1, j, 1, quad[2]);
    spherevertex(m, 1, j + 1, 1, quad[3]);
    double n[3];
    facenormal(quad, 4, n);
    m.bands.push_back({std::hypot(n[0], n[1]), n[2], n[0] * quad[0][0] + n[1] * quad[0][1] + n[2] * quad[0][2]});
  }
  spherestrips(m, 0, stacks, m.normals, [&](int k, int i, float* out) { spherenormal(m, k, i, out); });
  int at = 0;
  for (int j = 0; j < stacks; ++j) {
    m.start.push_back(at);
    at += 2 * (slices + 1) + 4;
  }
  return m;
}

const SphereMesh& spheremesh(int slices, int stacks) {
  static std::map<std::pair<int, int>, SphereMesh> meshes;
  auto it = meshes.find({slices, stacks});
  if (it == meshes.end()) it = meshes.emplace(std::make_pair(slices, stacks), makesphere(slices, stacks)).first;
  return it->second;
}

// ---- the cylinder

struct CylinderMesh {
  int slices = 0;
  std::vector<float> sa, ca;
  std::vector<double> nx, ny, chord;  // each side face's outward normal and distance, unit radius
};

const CylinderMesh& cylindermesh(int slices) {
  static std::map<int, CylinderMesh> meshes;
  auto it = meshes.find(slices);
  if (it != meshes.end()) return it->second;
  CylinderMesh m;
  m.slices = slices;
  azimuths(slices, m.sa, m.ca);
  for (int i = 0; i < slices; ++i) {
    const float quad[4][3] = {{m.sa[i], m.ca[i], 0}, {m.sa[i], m.ca[i], 1}, {m.sa[i + 1], m.ca[i + 1], 1},
                              {m.sa[i + 1], m.ca[i + 1], 0}};
    double n[3];
    facenormal(quad, 4, n);
    m.nx.push_back(n[0]);
    m.ny.push_back(n[1]);
    m.chord.push_back(n[0] * m.sa[i] + n[1] * m.ca[i]);
  }
  return meshes.emplace(slices, std::move(m)).first->second;
}

// The side faces v sees as one run [first, first + count) of slices, counted cyclically;
// every face when it sees them all or the faces do not form one run.
void cylinderslices(const CylinderMesh& m, const Viewer& v, double r, int& first, int& count) {
  const int n = m.slices;
  std::vector<char> seen(n);
  int total = 0;
  for (int i = 0; i < n; ++i) {
    const double normal[3] = {m.nx[i], m.ny[i], 0};
    seen[i] = !seenfrombehind(v, normal, r * m.chord[i]);
    total += seen[i];
  }
  first = 0;
  count = n;
  if (total == n || total == 0) {
    count = total;
    return;
  }
  int begin = -1;
  for (int i = 0; i < n; ++i)
    if (seen[i] && !seen[(i + n - 1) % n]) {
      if (begin >= 0) return;  // two runs
      begin = i;
    }
  first = begin;
  count = total;
}

std::vector<float> positions, normals;
bool fromglu = false;

void drawstrip(const float* vertices, const float* normalsof, int count) {
  if (count < 4) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glNormalPointer(GL_FLOAT, 0, normalsof);
  glDrawArrays(GL_QUAD_STRIP, 0, count);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// GLU itself: for what it refuses or cuts down, and as the reference (the caller's quadric
// is not at hand).
GLUquadric* fallback() {
  static GLUquadric* q = nullptr;
  if (!q) {
    q = gluNewQuadric();
    if (q) gluQuadricNormals(q, GLU_SMOOTH);
  }
  return q;
}

}  // namespace

Viewer viewerof(const double projection[16], const double modelview[16]) {
  double m[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += projection[k * 4 + r] * modelview[c * 4 + k];
      m[c * 4 + r] = s;
    }
  // The rows that give the window position (x, y and w); the viewer is the point they all
  // send to 0, with the sign that makes counter-clockwise faces front faces.
  auto column = [&](int c, double out[3]) {
    out[0] = m[c * 4 + 0];
    out[1] = m[c * 4 + 1];
    out[2] = m[c * 4 + 3];
  };
  double cols[4][3];
  for (int c = 0; c < 4; ++c) column(c, cols[c]);
  Viewer v;
  v.e[0] = det3(cols[1], cols[2], cols[3]);
  v.e[1] = -det3(cols[0], cols[2], cols[3]);
  v.e[2] = det3(cols[0], cols[1], cols[3]);
  v.w = -det3(cols[0], cols[1], cols[2]);
  return v;
}

bool currentviewer(Viewer& v) {
  if (!glIsEnabled(GL_CULL_FACE)) return false;
  GLint cull = 0, front = 0, list = 0;
  glGetIntegerv(GL_CULL_FACE_MODE, &cull);
  glGetIntegerv(GL_FRONT_FACE, &front);
  glGetIntegerv(GL_LIST_INDEX, &list);
  if (cull != GL_BACK || front != GL_CCW || list != 0) return false;
  double p[16], mv[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  v = viewerof(p, mv);
  return finite(v);
}

bool seenfrombehind(const Viewer& v, const double n[3], double offset) {
  const double side = v.e[0] * n[0] + v.e[1] * n[1] + v.e[2] * n[2] - v.w * offset;
  const double scale = std::sqrt(v.e[0] * v.e[0] + v.e[1] * v.e[1] + v.e[2] * v.e[2]) + std::fabs(v.w * offset);
  return scale > 0 && side < -margin * scale;
}

void spherestacks(const Viewer& v, int slices, int stacks, int& first, int& last) {
  first = 0;
  last = stacks;
  if (slices < 2 || stacks < 1 || slices > maxdivisions || stacks > maxdivisions || !finite(v)) return;
  const SphereMesh& m = spheremesh(slices, stacks);
  // The face of a band turned most toward the viewer: if even that one is seen from
  // behind, so is the whole band.
  const double h = std::hypot(v.e[0], v.e[1]);
  std::vector<char> seen(stacks);
  for (int j = 0; j < stacks; ++j) {
    const Band& b = m.bands[j];
    const double n[3] = {h > 0 ? b.sideways * v.e[0] / h : b.sideways, h > 0 ? b.sideways * v.e[1] / h : 0, b.up};
    seen[j] = !seenfrombehind(v, n, b.offset);
  }
  int a = 0;
  while (a < stacks && !seen[a]) ++a;
  int z = stacks;
  while (z > a && !seen[z - 1]) --z;
  for (int j = a; j < z; ++j)
    if (!seen[j]) return;  // not one run: every band
  first = a < z ? a : 0;
  last = a < z ? z : 0;
}

void quadricsfromglu(bool on) { fromglu = on; }

void quadricsphere(double r, int slices, int stacks) {
  if (fromglu || !(r >= 0) || slices < 2 || stacks < 1 || slices > maxdivisions || stacks > maxdivisions) {
    if (GLUquadric* q = fallback()) gluSphere(q, r, slices, stacks);
    return;
  }
  const SphereMesh& m = spheremesh(slices, stacks);
  int first = 0, last = stacks;
  Viewer v;
  if (r > 0 && currentviewer(v)) {
    v.w *= r;  // the viewer of the unit sphere
    spherestacks(v, slices, stacks, first, last);
  }
  if (first >= last) return;
  spherestrips(m, first, last, positions, [&](int k, int i, float* out) { spherevertex(m, r, k, i, out); });
  drawstrip(positions.data(), m.normals.data() + 3 * m.start[first], static_cast<int>(positions.size() / 3));
}

void quadriccylinder(double r, double len, int slices, int stacks) {
  if (fromglu || !(r >= 0) || !(len >= 0) || slices < 2 || stacks < 1 || slices > maxdivisions || stacks > maxdivisions) {
    if (GLUquadric* q = fallback()) gluCylinder(q, r, r, len, slices, stacks);
    return;
  }
  const CylinderMesh& m = cylindermesh(slices);
  int first = 0, count = slices;
  Viewer v;
  if (currentviewer(v)) cylinderslices(m, v, r, first, count);
  if (count == 0) return;
  positions.clear();
  normals.clear();
  float p[3], q[3];
  for (int j = 0; j < stacks; ++j) {
    const float low = static_cast<float>(j * len / stacks), high = static_cast<float>((j + 1) * len / stacks);
    for (int k = 0; k <= count; ++k) {
      const int i = (first + k) % slices;
      const float x = static_cast<float>(r * m.sa[i]), y = static_cast<float>(r * m.ca[i]);
      const float n[3] = {m.sa[i], m.ca[i], 0};
      p[0] = q[0] = x;
      p[1] = q[1] = y;
      p[2] = low;
      q[2] = high;
      if (k == 0 && j > 0) {
        const float* last = &positions[positions.size() - 3];
        const float lastn[3] = {normals[normals.size() - 3], normals[normals.size() - 2], normals[normals.size() - 1]};
        const float keep[3] = {last[0], last[1], last[2]};
        join(positions, keep, p);
        join(normals, lastn, n);
      }
      positions.insert(positions.end(), p, p + 3);
      positions.insert(positions.end(), q, q + 3);
      normals.insert(normals.end(), n, n + 3);
      normals.insert(normals.end(), n, n + 3);
    }
  }
  drawstrip(positions.data(), normals.data(), static_cast<int>(positions.size() / 3));
}
