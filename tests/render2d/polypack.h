// Polyhedra packed by hand into the generated-polyhedron list as the calculation packs them,
// with their face normals, for the tests of the 2-D picture and of the pen plot.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/records.h"

namespace polypack {

using Xyz = std::array<double, 3>;

// One edge of a hand-packed record: its two corners and faces (from 1; face 2 0 for one face).
struct PackedEdge {
  int a, b, f1, f2;
};
struct PackedPoly {
  int centre, type;
  std::vector<PackedEdge> edges;
};

// Packs the records one after the other as the calculation does, and the face normals.
inline void pack(const std::vector<PackedPoly>& polys, const std::vector<Xyz>& normals = {}) {
  int size = 1;
  for (const auto& p : polys) size += 4 + 4 * static_cast<int>(p.edges.size());
  ASSERT_EQ(nalinpol(size + 8), 1);
  int s = 1;
  for (const auto& p : polys) {
    const int E = static_cast<int>(p.edges.size());
    int* r = bc.gnpoly + s - 1;
    r[0] = s + 4 + 4 * E;
    r[1] = E;
    r[2] = p.centre;
    r[3] = p.type;
    for (int e = 0; e < E; ++e) {
      r[4 + 4 * e] = p.edges[e].a;
      r[5 + 4 * e] = p.edges[e].b;
      r[6 + 4 * e] = p.edges[e].f1;
      r[7 + 4 * e] = p.edges[e].f2;
    }
    s += 4 + 4 * E;
  }
  bc.ngnpoly = static_cast<int>(polys.size());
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

inline Xyz sub(const Xyz& a, const Xyz& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Xyz crossp(const Xyz& a, const Xyz& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Outward unit normal of the plane through p, q, r of a solid about the origin.
inline Xyz outward(const Xyz& p, const Xyz& q, const Xyz& r) {
  Xyz n = crossp(sub(q, p), sub(r, p));
  double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (double& v : n) v /= l;
  if (n[0] * p[0] + n[1] * p[1] + n[2] * p[2] < 0)
    for (double& v : n) v = -v;
  return n;
}

}  // namespace polypack
