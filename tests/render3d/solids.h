// Test support for the 3-D solids: an octahedral polyhedron and a cube-shaped crystal built by
// hand in the view frame, user planes and cylinders, and the text a scene-file primitive or
// traversal writes.
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "render3d/offscreen.h"
#include "tests/render2d/scene.h"
#include "tests/render3d/glscene.h"

namespace solids {

using Xyz = std::array<double, 3>;

inline unsigned rgb(int r, int g, int b) { return static_cast<unsigned>(rgb2cref(r, g, b)); }

// One packed polyhedron record: corners (generated atoms from 1) and faces of each edge.
struct Edge {
  int a, b, f1, f2;
};

// Packs one record of centre `centre` and input polyhedron 1, and the face normals (view frame).
inline void pack(int centre, const std::vector<Edge>& edges, const std::vector<Xyz>& normals) {
  const int n = static_cast<int>(edges.size());
  ASSERT_EQ(nalinpol(4 + 4 * n + 8), 1);
  int* r = bc.gnpoly;
  r[0] = 5 + 4 * n;
  r[1] = n;
  r[2] = centre;
  r[3] = 1;
  for (int e = 0; e < n; ++e) {
    r[4 + 4 * e] = edges[e].a;
    r[5 + 4 * e] = edges[e].b;
    r[6 + 4 * e] = edges[e].f1;
    r[7 + 4 * e] = edges[e].f2;
  }
  bc.ngnpoly = 1;
  if (!normals.empty()) {
    ASSERT_EQ(nalpoco(static_cast<int>(normals.size())), 1);
    for (size_t f = 0; f < normals.size(); ++f) {
      for (int k = 0; k < 3; ++k) bc.polycor[f].normal[k] = normals[f][k];
      bc.polycor[f].dist = 1;
    }
    bc.npolycor = static_cast<int>(normals.size());
  }
  pacpolindex();
}

// Input atom 1 (the centre, blue, radius `centreradius`), input atom 2 (the ligands, green) and
// input polyhedron 1 (yellow faces, red rims).
inline void inputs(double centreradius) {
  ASSERT_EQ(nalinat(2), 1);
  for (int i = 0; i < 2; ++i) inat[i] = _inat{};
  std::strcpy(inat[0].label, "Na1");
  inat[0].type = 11;
  inat[0].radius = centreradius;
  inat[0].fillcol = rgb(0, 0, 255);
  std::strcpy(inat[1].label, "Cl1");
  inat[1].type = 17;
  inat[1].radius = 0.2;
  inat[1].fillcol = rgb(0, 255, 0);
  bc.natom = 2;
  ASSERT_EQ(ialinpo(1), 1);
  inpo[0] = _inpo{};
  inpo[0].fillcol = rgb(255, 255, 0);
  inpo[0].rimcol = rgb(255, 0, 0);
  inpo[0].fillpat = 3;
  inpo[0].rimpat = 9;
  bc.npoly = 1;
}

// Corner of the octahedron on view axis `axis` (0 depth, 1 horizontal, 2 vertical) at sign s:
// generated atom 2 + 2 axis + (s < 0).
inline int corner(int axis, int s) { return 2 + 2 * axis + (s < 0 ? 1 : 0); }
// Face of the octant of signs (s0, s1, s2): 1 to 8.
inline int octant(int s0, int s1, int s2) { return 1 + (s0 < 0 ? 1 : 0) + 2 * (s1 < 0 ? 1 : 0) + 4 * (s2 < 0 ? 1 : 0); }

// An octahedron about generated atom 1 at the origin, corners at +-r on the view axes: 12 edges,
// 8 faces with their outward normals, looked at along a fourfold axis.
inline void octahedron(double r = 1.0, double centreradius = 0.3) {
  scene::atoms({{0, 0, 0}, {r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}});
  gnatom[0].plotcode = PlotCode::centre;
  for (int i = 1; i < 7; ++i) {
    gnatom[i].plotcode = PlotCode::ligand;
    gnatom[i].inatno = 2;
  }
  inputs(centreradius);
  std::vector<Edge> edges;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      for (int s : {1, -1})
        for (int t : {1, -1}) {
          int sign[3] = {0, 0, 0};
          sign[i] = s;
          sign[j] = t;
          const int k = 3 - i - j;
          int f[2];
          for (int u = 0; u < 2; ++u) {
            sign[k] = u == 0 ? 1 : -1;
            f[u] = octant(sign[0], sign[1], sign[2]);
          }
          edges.push_back({corner(i, s), corner(j, t), f[0], f[1]});
        }
  std::vector<Xyz> normals(8);
  for (int s0 : {1, -1})
    for (int s1 : {1, -1})
      for (int s2 : {1, -1}) normals[octant(s0, s1, s2) - 1] = {s0 / std::sqrt(3.0), s1 / std::sqrt(3.0), s2 / std::sqrt(3.0)};
  pack(1, edges, normals);
}

// The turn that puts the body diagonal (1, 1, 1) of the cube's frame on the depth axis.
inline const double bodydiagonal[3][3] = {{1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
                                          {1 / std::sqrt(2.0), -1 / std::sqrt(2.0), 0},
                                          {1 / std::sqrt(6.0), 1 / std::sqrt(6.0), -2 / std::sqrt(6.0)}};
inline const double facing[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

inline Xyz turned(const double m[3][3], const Xyz& p) {
  Xyz v{};
  for (int i = 0; i < 3; ++i) v[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2];
  return v;
}

// A cube of half edge h as the crystal shape of the display forms, turned by m: corners 1 to 8,
// faces 1 to 6 (+x, -x, +y, -y, +z, -z of the cube's frame), 12 edges.
inline void cubecrystal(double h, const double m[3][3] = facing) {
  scene::clearshape();
  int c = 0;
  int index[2][2][2];
  for (int sx : {0, 1})
    for (int sy : {0, 1})
      for (int sz : {0, 1}) {
        const Xyz p = turned(m, {sx ? -h : h, sy ? -h : h, sz ? -h : h});
        std::memcpy(corn[c].xyz, p.data(), sizeof corn[c].xyz);
        index[sx][sy][sz] = ++c;
      }
  bc.ncorner = 8;
  for (int f = 0; f < 6; ++f) {
    Xyz n{0, 0, 0};
    n[f / 2] = f % 2 ? -1 : 1;
    const Xyz t = turned(m, n);
    std::memcpy(gnfc[0][f].normal, t.data(), sizeof gnfc[0][f].normal);
  }
  bc.nfacedisp = 6;
  int e = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (int u : {0, 1})
      for (int v : {0, 1}) {
        int lo[3], hi[3];
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        lo[axis] = 0;
        hi[axis] = 1;
        lo[a1] = hi[a1] = u;
        lo[a2] = hi[a2] = v;
        ++e;
        bc.edgetab[0][e] = index[lo[0]][lo[1]][lo[2]];
        bc.edgetab[1][e] = index[hi[0]][hi[1]][hi[2]];
        // The faces of the two fixed coordinates: + faces are 2k + 1, - faces 2k + 2.
        bc.edgetab[2][e] = 2 * a1 + 1 + u;
        bc.edgetab[3][e] = 2 * a2 + 1 + v;
      }
  bc.nedge = 12;
  bc.crysatoms = 0;
  bc.edgemode = 2;
}

// User planes and cylinders, the lists replaced.
inline _planegen& plane(unsigned colour, std::vector<Xyz> points, double opacity = 1.0) {
  if (!planegen || bc.nplanegen >= bc.planegencap) {
    planegen = static_cast<_planegen*>(malgen(planegen, sizeof(_planegen), bc.planegencap, bc.nplanegen + 1));
  }
  _planegen& p = planegen[bc.nplanegen++];
  p = _planegen{};
  p.color = colour;
  p.npts = static_cast<int>(points.size());
  for (size_t j = 0; j < points.size() && j < 8; ++j)
    for (int k = 0; k < 3; ++k) p.pts[j][k] = points[j][k];
  p.opacity = opacity;
  return p;
}

inline _cylgen& cylinder(unsigned colour, const Xyz& a, const Xyz& b, double radius, int ends) {
  if (!cylgen || bc.ncylgen >= bc.cylgencap) {
    cylgen = static_cast<_cylgen*>(malgen(cylgen, sizeof(_cylgen), bc.cylgencap, bc.ncylgen + 1));
  }
  _cylgen& c = cylgen[bc.ncylgen++];
  c = _cylgen{};
  c.color = colour;
  c.ends = ends;
  for (int k = 0; k < 3; ++k) {
    c.p1[k] = a[k];
    c.p2[k] = b[k];
  }
  c.radius = radius;
  return c;
}

// A frame fixture whose off-screen context of 200 x 200 is made once for the whole suite:
// making one costs more than most of the tests.
class SharedFrame : public glscene::Frame {
 protected:
  static void SetUpTestSuite() { shared = std::make_unique<OffscreenGL>(200, 200); }
  // Mesa crashes destroying a context with drawing still queued.
  static void TearDownTestSuite() {
    if (shared && shared->ok()) glFinish();
    shared.reset();
  }
  void SetUp() override {
    Frame::SetUp();
    ASSERT_TRUE(shared && shared->ok());
    gl = shared.get();
    // Coarse spheres: only where they stand matters here. Files centred on the origin.
    bc.glslices = 12;
    bc.glstacks = 6;
    wxgen.wvec0[0] = wxgen.wvec0[1] = wxgen.wvec0[2] = 0;
  }
  OffscreenGL* gl = nullptr;

 private:
  static inline std::unique_ptr<OffscreenGL> shared;
};

// ---- scene-file text

// The faces of a VRML text: the points of each face set, in the order written.
inline std::vector<std::vector<Vec3>> vrmlfaces(const std::string& text) {
  std::vector<std::vector<Vec3>> faces;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line != "Coordinate3{point[") continue;
    faces.emplace_back();
    while (std::getline(in, line) && line.rfind("]}", 0) != 0) {
      Vec3 p;
      std::istringstream(line) >> p.x >> p.y >> p.z;
      faces.back().push_back(p);
    }
  }
  return faces;
}

inline Vec3 centroid(const std::vector<Vec3>& points) {
  Vec3 c;
  for (const Vec3& p : points) c += p / static_cast<double>(points.size());
  return c;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

inline std::string tempdir() {
  char name[] = "/tmp/orvexsolidXXXXXX";
  const char* d = mkdtemp(name);
  return d ? d : "/tmp";
}

// What `f` writes to the scene file.
inline std::string written(const std::function<void()>& f) {
  const std::string path = tempdir() + "/part.txt";
  std::FILE* fp = std::fopen(path.c_str(), "w");
  std::FILE* old = wxgen.lstfile;
  wxgen.lstfile = fp;
  f();
  wxgen.lstfile = old;
  std::fclose(fp);
  const std::string text = slurp(path);
  std::remove(path.c_str());
  return text;
}

// The messages tovrmlx3d writes about a VRML file while converting it (empty: it read the file
// without complaint), and the converted text.
struct VrmlRead {
  std::string messages, converted;
};
inline VrmlRead tovrml(const std::string& wrl) {
  const std::string out = wrl + ".x3dv", err = wrl + ".err";
  const std::string cmd = "tovrmlx3d '" + wrl + "' --encoding=classic >'" + out + "' 2>'" + err + "'";
  VrmlRead r;
  if (std::system(cmd.c_str()) != 0) r.messages = "(exit status not 0) ";
  r.messages += slurp(err);
  r.converted = slurp(out);
  return r;
}

}  // namespace solids
