// The cavity surface pass over the grid.
#include "render2d/cavsurface.h"

#include <algorithm>
#include <cmath>

#include "calc/cavfields.h"
#include "calc/cavity.h"
#include "core/alerts.h"
#include "core/geom.h"
#include "core/records.h"
#include "render2d/driver.h"
#include "render2d/primitives.h"

namespace {

// Fills unused slots, so the pass can call its target without testing for a null pointer.
class NoTarget : public CavityTarget {
 public:
  void material(unsigned) override {}
  void face(int, int, int, int, int) override {}
  void endface(double, double, double, double, double, double) override {}
};

NoTarget none;
CavityTarget* targets[4] = {&none, &none, &none, &none};
// Numbers 0 to 2 keep their own slot; anything else, such as -1 or 7, shares slot 3, so the index
// stays inside the table.
int slot(int target) { return target >= 0 && target < 3 ? target : 3; }
int crowdedcubes = 0;  // cubes of this pass with ten or more crossings

Vec3 cellvector(int axis) { return Vec3::from(bc.xtocart[axis]); }

// Cartesian shift of the cell copy (p, q, r) of the grid block.
Vec3 copyshift(double p, double q, double r) {
  // The copy numbers count whole cells from the block's offset: with an offset of -0.5 along a,
  // copy 1 is shifted by half of a.
  return (p + cav.offset[0]) * cellvector(0) + (q + cav.offset[1]) * cellvector(1) + (r + cav.offset[2]) * cellvector(2);
}

// Used for the end polygons, whose points have no surface normal, hence the zeros. Points beyond
// the twelve that the arrays hold are dropped; one square yields at most six, when two opposite
// corners lie above the level.
void append(const Vec3& p) {
  if (cav.nvert < 0 || cav.nvert >= 12) return;
  p.to(cav.vert[cav.nvert]);
  cav.vnorm[cav.nvert][0] = cav.vnorm[cav.nvert][1] = cav.vnorm[cav.nvert][2] = 0.0;
  ++cav.nvert;
}

// The fans of 4 to 9 ordered vertices (positions in the order).
struct Fan {
  int count;
  int tri[7][3];
};
// Entry n - 4 serves n vertices and holds n - 2 triangles, so nine vertices fill all seven places.
// The direction of turn is not uniform, and orderaround may run either way round, which is why
// doface finds the inner side from the vertex normals.
static const Fan fans[] = {
    {2, {{0, 1, 3}, {1, 2, 3}}},
    {3, {{0, 2, 1}, {0, 3, 2}, {0, 4, 3}}},
    {4, {{0, 1, 2}, {0, 4, 5}, {0, 2, 4}, {2, 3, 4}}},
    {5, {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {0, 4, 6}, {0, 2, 4}}},
    {6, {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 0}, {0, 2, 4}, {0, 4, 6}}},
    {7, {{0, 1, 2}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}, {0, 2, 4}, {0, 4, 6}, {0, 6, 8}}},
};

// The vertices in order around their centroid, from the one farthest from it; false when
// they all lie on one line through it.
bool orderaround(int n, int order[12]) {
  Vec3 c;
  for (int m = 0; m < n; ++m) c += Vec3::from(cav.vert[m]);
  c = c / n;
  Vec3 u[12];
  int first = 0;
  double far = -1.0;
  for (int m = 0; m < n; ++m) {
    const Vec3 d = Vec3::from(cav.vert[m]) - c;
    u[m] = normalized(d);
    if (norm2(d) > far) {
      far = norm2(d);
      first = m;
    }
  }
  double key[12];
  Vec3 w[12];
  int ref = -1;
  double widest = -1.0;
  for (int m = 0; m < n; ++m) {
    if (m == first) continue;
    // One minus the cosine of the angle from the first vertex grows steadily from 0 to 2 over a
    // half turn, which sorts like the angle without computing it. The clamp removes rounding
    // beyond that range.
    key[m] = std::clamp(1.0 - dot(u[m], u[first]), 0.0, 2.0);
    w[m] = cross(u[first], u[m]);
    // The reference is the vertex whose direction is closest to a right angle with the first,
    // because its cross product tells the two sides apart most reliably.
    if (norm2(w[m]) > widest) {
      widest = norm2(w[m]);
      ref = m;
    }
  }
  // Without a usable cross product there is no plane to turn in, and the caller then draws nothing
  // for the cube.
  if (ref < 0 || !(widest > 0.0)) return false;
  // The keys run from 0 to 4 around the centroid, on the side of ref first.
  for (int m = 0; m < n; ++m)
    if (m != first && m != ref && dot(w[m], w[ref]) < 0) key[m] = 4.0 - key[m];
  // For a square the keys become 0, 1, 2 and 3: the corner at 270 degrees first gets 1 like the
  // one at 90, then 4 - 1 = 3.
  key[first] = 0.0;
  int count = 0;
  order[count++] = first;
  for (int m = 0; m < n; ++m) {
    if (m == first) continue;
    // Insertion sort; vertices with equal keys stay in index order.
    int at = count;
    while (at > 0 && key[order[at - 1]] > key[m]) --at;
    std::copy_backward(order + at, order + count, order + count + 1);
    order[at] = m;
    ++count;
  }
  return true;
}

}  // namespace

void setcavitytarget(int target, CavityTarget* impl) {
  targets[slot(target)] = impl ? impl : &none;
}

CavityTarget& cavitytarget(int target) { return *targets[slot(target)]; }

void drawcavity(int target) {
  if (!cav.grid) return;
  cavitylimits();
  Vec3 a = cellvector(0), b = cellvector(1), c = cellvector(2);
  // fillends takes its end normals from these products, so they must be set before it is called.
  cross(b, c).to(cav.facenorm[0]);
  cross(c, a).to(cav.facenorm[1]);
  cross(a, b).to(cav.facenorm[2]);
  colset(cav.outcolor, cav.surfpat, 0);
  cavitytarget(target).material(wxgen.curcolor);

  crowdedcubes = 0;
  long long total = 0, above = 0;
  const int* n = cav.npts;
  // The cubes run one step past the last grid index on each axis, while the porosity counts grid
  // points only: a grid of 10 x 10 x 10 visits 1331 cubes but counts 1000 points.
  for (int i = 0; i <= n[0]; ++i)
    for (int j = 0; j <= n[1]; ++j)
      for (int k = 0; k <= n[2]; ++k) {
        if (i < n[0] && j < n[1] && k < n[2]) {
          ++total;
          if (cav.grid[cavindex(i, j, k)] > cav.radius) ++above;
        }
        // The crossing list is shared state in cav and restarts with every cube. The twelve calls
        // below cover each cube edge once, and the last argument is the edge number.
        cav.nvert = 0;
        interp(i, j, k, i + 1, j, k, 1);
        interp(i, j, k, i, j + 1, k, 2);
        interp(i, j, k, i, j, k + 1, 3);
        interp(i, j + 1, k, i + 1, j + 1, k, 4);
        interp(i + 1, j, k, i + 1, j + 1, k, 5);
        interp(i + 1, j, k, i + 1, j, k + 1, 6);
        interp(i, j, k + 1, i + 1, j, k + 1, 7);
        interp(i, j, k + 1, i, j + 1, k + 1, 8);
        interp(i, j + 1, k, i, j + 1, k + 1, 9);
        interp(i + 1, j + 1, k, i + 1, j + 1, k + 1, 10);
        interp(i + 1, j, k + 1, i + 1, j + 1, k + 1, 11);
        interp(i, j + 1, k + 1, i + 1, j + 1, k + 1, 12);
        if (cav.nvert > 2) cavityface(target);
      }
  // The share of grid points strictly above the particle radius; an empty grid gives 0 instead of
  // a division by zero.
  cav.porosity = total > 0 ? static_cast<double>(above) / static_cast<double>(total) : 0.0;
  // The ends come after the whole surface because they switch the current colour and the target's
  // material.
  if (cav.nofaces == 0) fillends(target);
  // Saddles give such cubes; one report per picture, never a box while painting.
  if (crowdedcubes > 0) painterr("More than 9 edges");
}

void cavityface(int target) {
  const int n = cav.nvert;
  if (n >= 10) {
    ++crowdedcubes;
    return;
  }
  if (n < 3) return;
  if (n == 3) {
    doface(0, 1, 2, target);
    return;
  }
  int order[12];
  if (!orderaround(n, order)) return;
  // Here n is 4 to 9, as three vertices and ten or more have been dealt with above, so the index
  // stays within the table.
  const Fan& fan = fans[n - 4];
  for (int t = 0; t < fan.count; ++t) doface(order[fan.tri[t][0]], order[fan.tri[t][1]], order[fan.tri[t][2]], target);
}

void doface(int i, int j, int k, int target) {
  const Vec3 vi = Vec3::from(cav.vert[i]);
  const Vec3 e1 = Vec3::from(cav.vert[k]) - vi, e2 = Vec3::from(cav.vert[j]) - vi;
  const Vec3 s = Vec3::from(cav.vnorm[i]) + Vec3::from(cav.vnorm[j]) + Vec3::from(cav.vnorm[k]);
  const Vec3 normal = cross(e1, e2);
  // The summed vertex normals give the reference direction, since the sign of the triangle's own
  // normal depends on the order of its corners.
  const int inner = dot(normal, s) > 0 ? 1 : 0;
  // In parallel projection the viewer looks along x, so one test holds for all copies. Under
  // perspective the answer depends on the position and is found again for each copy.
  int visible = !wxgen.perspon && normal.x > 0 ? 1 : 0;
  CavityTarget& out = cavitytarget(target);
  for (int p = 0; p < cav.ncells[0]; ++p)
    for (int q = 0; q < cav.ncells[1]; ++q)
      for (int r = 0; r < cav.ncells[2]; ++r) {
        const Vec3 shift = copyshift(p, q, r);
        if (wxgen.perspon) {
          // From the shifted corner i to the viewer.
          const Vec3 eye = Vec3{wxgen.viewdist, wxgen.perspx, wxgen.perspy} - vi - shift;
          visible = dot(normal, eye) > 0 ? 1 : 0;
        }
        shift.to(wxgen.wvec);
        normal.to(bc.tvec2);
        out.face(i, j, k, visible, inner);
      }
}

void fillends(int target) {
  colset(cav.facecolor, cav.facepat, 0);
  cavitytarget(target).material(wxgen.curcolor);
  const int* n = cav.npts;
  const Vec3 a = cellvector(0), b = cellvector(1), c = cellvector(2);

  // Face of a at the grid origin, copied over b and c.
  const Vec3 da = cav.ncells[0] * a, na = -Vec3::from(cav.facenorm[0]);
  for (int j = 0; j <= n[1]; ++j)
    for (int k = 0; k <= n[2]; ++k) {
      cav.nvert = 0;
      // Each side adds its start corner but not its end, so walking round the square lists every
      // corner once and the points in polygon order. With a single corner above the level this
      // gives that corner and two crossings.
      addcors(0, j, k, 0, j, k + 1);
      addcors(0, j, k + 1, 0, j + 1, k + 1);
      addcors(0, j + 1, k + 1, 0, j + 1, k);
      addcors(0, j + 1, k, 0, j, k);
      // A square in the last row has at most one side inside the grid and so at most two points;
      // it is dropped here.
      if (cav.nvert <= 2) continue;
      for (int q = 0; q < cav.ncells[1]; ++q)
        for (int r = 0; r < cav.ncells[2]; ++r) {
          // The index along a stays 0 because the target draws the opposite face itself, shifted
          // by da: three cells along a put it 3a away.
          copyshift(0, q, r).to(wxgen.wvec);
          endface(da.x, da.y, da.z, na.x, na.y, na.z, target);
        }
    }

  // Face of b, copied over a and c.
  const Vec3 db = cav.ncells[1] * b, nb = -Vec3::from(cav.facenorm[1]);
  for (int i = 0; i <= n[0]; ++i)
    for (int k = 0; k <= n[2]; ++k) {
      cav.nvert = 0;
      // As on the other two faces, the sides turn right-handed about the outward normal; swapping
      // them would make the polygon disagree with nb.
      addcors(i, 0, k, i + 1, 0, k);
      addcors(i + 1, 0, k, i + 1, 0, k + 1);
      addcors(i + 1, 0, k + 1, i, 0, k + 1);
      addcors(i, 0, k + 1, i, 0, k);
      if (cav.nvert <= 2) continue;
      for (int p = 0; p < cav.ncells[0]; ++p)
        for (int r = 0; r < cav.ncells[2]; ++r) {
          copyshift(p, 0, r).to(wxgen.wvec);
          endface(db.x, db.y, db.z, nb.x, nb.y, nb.z, target);
        }
    }

  // Face of c, copied over a and b.
  const Vec3 dc = cav.ncells[2] * c, nc = -Vec3::from(cav.facenorm[2]);
  for (int i = 0; i <= n[0]; ++i)
    for (int j = 0; j <= n[1]; ++j) {
      cav.nvert = 0;
      addcors(i, j, 0, i, j + 1, 0);
      addcors(i, j + 1, 0, i + 1, j + 1, 0);
      addcors(i + 1, j + 1, 0, i + 1, j, 0);
      addcors(i + 1, j, 0, i, j, 0);
      if (cav.nvert <= 2) continue;
      for (int p = 0; p < cav.ncells[0]; ++p)
        for (int q = 0; q < cav.ncells[1]; ++q) {
          copyshift(p, q, 0).to(wxgen.wvec);
          endface(dc.x, dc.y, dc.z, nc.x, nc.y, nc.z, target);
        }
    }
}

void addcors(int i1, int j1, int k1, int i2, int j2, int k2) {
  const int* n = cav.npts;
  if (std::min({i1, i2, j1, j2, k1, k2}) < 0) return;
  // Sides that reach index n lie outside the stored grid and add nothing.
  if (std::max(i1, i2) > n[0] - 1 || std::max(j1, j2) > n[1] - 1 || std::max(k1, k2) > n[2] - 1) return;
  const double level = cav.radius;
  const double va = cav.grid[cavindex(i1, j1, k1)], vb = cav.grid[cavindex(i2, j2, k2)];
  const Vec3 pa = cavcartesian(i1, j1, k1), pb = cavcartesian(i2, j2, k2);
  // Linear interpolation along the side: values 3 and 1 with level 1.5 give (3 - 1.5) / (3 - 1) =
  // 0.75 of the way. It is called only when the level separates the two values, so the divisor
  // cannot be zero.
  auto crossing = [&] { return pa + (pb - pa) * ((va - level) / (va - vb)); };
  if (va >= level) {
    append(pa);
    if (vb < level) append(crossing());
  } else if (vb >= level) {
    append(crossing());
  }
}

void endface(double dx, double dy, double dz, double nx, double ny, double nz, int target) {
  cavitytarget(target).endface(dx, dy, dz, nx, ny, nz);
}
