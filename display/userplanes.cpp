// The user planes and lines or cylinders as their editors change them.
#include "display/userplanes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/alerts.h"
#include "core/colour.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "core/view.h"

// The records remembered for Cancel, held from takeplanecopy or takecylcopy until the matching end
// call frees them. Null while there is no copy.
_planegen* xplanegen = nullptr;
_cylgen* xcylgen = nullptr;

namespace {

// The limit for point counts and indices into the pts array of a plane.
constexpr int kPointSlots = 8;

// Text beyond 159 characters is cut, so very large numbers can shorten a row but not overrun the
// buffer.
template <class... A>
std::string format(const char* f, A... a) {
  char text[160];
  std::snprintf(text, sizeof text, f, a...);
  return text;
}

// The copy of `count` records of `live` for Cancel, through malgen so that a failure says so.
template <class T>
bool takecopy(T* live, int count, T*& copy) {
  // Cleared first, so the pointer is null after a failure and for an empty array. An empty array
  // counts as success: there is nothing to remember.
  copy = nullptr;
  if (count <= 0) return true;
  int capacity = 0;
  void* block = malgen(nullptr, sizeof(T), capacity, count);
  if (!block) return false;
  copy = static_cast<T*>(block);
  // Copies raw bytes, as endcopy and removeat do, so the record types must stay trivially
  // copyable.
  std::memcpy(copy, live, sizeof(T) * static_cast<size_t>(count));
  return true;
}

// Cancel puts the remembered records back at the start of the array, which may have moved
// and grown meanwhile; it keeps its capacity.
template <class T>
void endcopy(T* live, int& n, int count, bool ok, T*& copy) {
  // With OK the live records stay as edited and only the copy is freed. With Cancel the old count
  // comes back too: if 3 records were remembered and 2 added since, the count returns to 3 and the
  // added ones are no longer counted.
  if (!ok) {
    if (count > 0 && copy && live) std::memcpy(live, copy, sizeof(T) * static_cast<size_t>(count));
    n = count;
  }
  freeblock(copy);
  copy = nullptr;
}

// Closes the gap by moving the later elements down one place: removing element 1 of 4 moves
// elements 2 and 3. An index out of range changes nothing, and the last element needs no move.
template <class T>
void removeat(T* a, int& n, int k) {
  if (k < 0 || k >= n) return;
  std::memmove(a + k, a + k + 1, sizeof(T) * static_cast<size_t>(n - k - 1));
  --n;
}

void sub(const double a[3], const double b[3], double d[3]) {
  for (int i = 0; i < 3; ++i) d[i] = a[i] - b[i];
}

}  // namespace

// ---- planes

int planecount() { return planegen ? std::clamp(bc.nplanegen, 0, std::max(bc.planegencap, 0)) : 0; }

// At least 1 and at most 8 whatever the record holds, so the result can be used as a bound for
// pts.
int planepoints(const _planegen& p) { return std::clamp(p.npts, 1, kPointSlots); }

int planepointlimit() { return std::clamp(bc.planegenmax, 1, kPointSlots); }

// The caller must keep `count` and hand it to endplanecopy, which cannot find it out again after
// editing.
bool takeplanecopy(int& count) {
  count = planecount();
  return takecopy(planegen, count, xplanegen);
}

void endplanecopy(int count, bool ok) { endcopy(planegen, bc.nplanegen, count, ok, xplanegen); }

bool addplane() {
  const int n = planecount();
  // The array grows only when it is full. This comes before a reference to the new record is
  // taken, because growing may move the block.
  if (n >= bc.planegencap && !growblock(planegen, bc.planegencap, 0)) {
    msgbox("New allocation for planes failed");
    return false;
  }
  // The corners in order round a square of side 1, centred on the origin in the plane where the
  // first coordinate is 0.
  static const double square[4][3] = {{0, -0.5, 0.5}, {0, 0.5, 0.5}, {0, 0.5, -0.5}, {0, -0.5, -0.5}};
  _planegen& p = planegen[n];
  // The slot may still hold a deleted or cancelled record, so it is cleared before the defaults go
  // in.
  p = _planegen{};
  p.color = static_cast<unsigned>(rgb2cref(255, 255, 255));
  p.bwpat = 8;
  p.npts = 4;
  p.opacity = 1.0;
  std::memcpy(p.pts, square, sizeof square);
  // Raised only after the record is filled; a failed allocation leaves the count as it was.
  bc.nplanegen = n + 1;
  return true;
}

void deleteplane(int k) {
  // Brings a count outside the array into range first, since removeat relies on it for the size of
  // its move.
  bc.nplanegen = planecount();
  removeat(planegen, bc.nplanegen, k);
}

bool addplanepoint(int k) {
  if (k < 0 || k >= planecount()) return false;
  _planegen& p = planegen[k];
  const int n = planepoints(p);
  // The limit is never above the 8 slots, so pts[n] below exists.
  if (n >= planepointlimit()) {
    toomany(n, "points in plane");
    return false;
  }
  // The slot can hold the values of a point deleted earlier.
  for (double& c : p.pts[n]) c = 0;
  p.npts = n + 1;
  return true;
}

void deleteplanepoint(int k, int point) {
  if (k < 0 || k >= planecount()) return;
  _planegen& p = planegen[k];
  int n = planepoints(p);
  // The last remaining point cannot be deleted; a plane keeps at least one.
  if (point < 0 || point >= n || n <= 1) return;
  // Here the element moved is a whole point of three coordinates.
  removeat(p.pts, n, point);
  p.npts = n;
}

// Adds the fourth corner as first + third - second: (0,0,0), (1,0,0), (1,1,0) give (0,1,0). Only
// planes marked parallel with exactly three points are touched, so a second call changes nothing.
void completeparallelograms() {
  for (int k = 0; k < planecount(); ++k) {
    _planegen& p = planegen[k];
    if (p.npts != 3 || p.parallel == 0) continue;
    // The second point is the corner between the first and the third.
    for (int i = 0; i < 3; ++i) p.pts[3][i] = p.pts[0][i] + p.pts[2][i] - p.pts[1][i];
    p.npts = 4;
  }
}

// Divides the three components by their largest common divisor from 2 to 10, and leaves them as
// they are if there is none. (6, 12, 18) is divisible by 2, 3 and 6 and ends as (1, 2, 3); (4, -6,
// 8) ends as (2, -3, 4). A zero component divides by everything and so never prevents a reduction.
void reduceindices(const double normal[3], double hkl[3]) {
  for (int i = 0; i < 3; ++i) hkl[i] = normal[i];
  // Every divisor is tried on the normal itself, so the largest that divides it wins.
  for (int d = 2; d <= 10; ++d) {
    bool whole = true;
    for (int i = 0; i < 3; ++i) {
      const double q = normal[i] / d;
      if (std::fabs(q - std::trunc(q)) > 0.0002) whole = false;
    }
    if (whole)
      for (int i = 0; i < 3; ++i) hkl[i] = normal[i] / d;
  }
}

// The normal is the cross product of the two edges leaving p2, so p2 must be the corner. Points
// (1,0,0), (0,0,0), (0,1,0) give (0, 0, 1); exchanging p1 and p3 reverses all signs. Collinear
// points give (0, 0, 0).
void planeindices(const double p1[3], const double p2[3], const double p3[3], double hkl[3]) {
  double u[3], v[3];
  sub(p1, p2, u);
  sub(p3, p2, v);
  const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  reduceindices(n, hkl);
}

std::string indicesline(int k) {
  // Two points do not define a plane, so the line stays empty.
  if (k < 0 || k >= planecount() || planepoints(planegen[k]) < 3) return "";
  const _planegen& p = planegen[k];
  double hkl[3];
  planeindices(p.pts[0], p.pts[1], p.pts[2], hkl);
  return format("Plane indices: (%d, %d, %d)", nint(hkl[0]), nint(hkl[1]), nint(hkl[2]));
}

// Checks each point after the third against the plane through the first three and reports every
// one that is off. The result is true when there was such a point, so true means the planes are
// not in order.
bool testpoints() {
  bool bad = false;
  for (int k = 0; k < planecount(); ++k) {
    const _planegen& p = planegen[k];
    const int n = planepoints(p);
    // Three points or fewer cannot be out of plane.
    if (n <= 3) continue;
    // cross() takes no arguments: it works on these shared vectors and the normal is read from
    // bc.tvec2. Whatever they held before is lost.
    sub(p.pts[0], p.pts[1], wxgen.wvec);
    sub(p.pts[2], p.pts[1], bc.tvec1);
    cross();
    const double* nv = bc.tvec2;
    double s = std::sqrt(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2]);
    // Without a normal there is nothing to test against, and the divisions below would be by zero.
    if (s == 0) continue;  // the first three points are collinear
    double c = nv[0] * p.pts[1][0] + nv[1] * p.pts[1][1] + nv[2] * p.pts[1][2];
    // Oriented so that the plane's distance from the origin is not negative.
    if (c < 0) s = -s;
    // `s` carries the sign by now, so the distance and the unit normal turn round together. For a
    // normal of (0, 0, -2) and a second point at height 0.5, c is -1 and s becomes -2, giving
    // distance 0.5 and normal (0, 0, 1).
    c /= s;
    const double unit[3] = {nv[0] / s, nv[1] / s, nv[2] / s};
    for (int j = 3; j < n; ++j) {
      // The signed distance of the point from the plane, compared with the tolerance by its size
      // alone.
      const double e = unit[0] * p.pts[j][0] + unit[1] * p.pts[j][1] + unit[2] * p.pts[j][2] - c;
      if (std::fabs(e) > wxgen.tol) {
        msgbox(format("Point %d not in plane %d", j + 1, k + 1));
        bad = true;
      }
    }
  }
  return bad;
}

// The index is not checked here, so the caller must pass one below planecount(). The first three
// slots are shown even if the plane has fewer points.
std::string planerow(int k) {
  const _planegen& p = planegen[k];
  const double(*q)[3] = p.pts;
  return format("%3d  %2d %7.2f %7.2f %7.2f /%7.2f %7.2f %7.2f /%7.2f %7.2f %7.2f", k + 1, planepoints(p), q[0][0],
                q[0][1], q[0][2], q[1][0], q[1][1], q[1][2], q[2][0], q[2][1], q[2][2]);
}

std::string planepointrow(const _planegen& p, int point) {
  // The clamp keeps the read inside the array; it does not look at how many points the plane uses.
  const double* q = p.pts[std::clamp(point, 0, kPointSlots - 1)];
  return format(" %d %8.4f %8.4f %8.4f", point + 1, q[0], q[1], q[2]);
}

// ---- lines and cylinders

int cylcount() { return cylgen ? std::clamp(bc.ncylgen, 0, std::max(bc.cylgencap, 0)) : 0; }

// As for planes, `count` must be kept for endcylcopy.
bool takecylcopy(int& count) {
  count = cylcount();
  return takecopy(cylgen, count, xcylgen);
}

void endcylcopy(int count, bool ok) { endcopy(cylgen, bc.ncylgen, count, ok, xcylgen); }

bool addcyl() {
  const int n = cylcount();
  // Grows before the new record is addressed, for the same reason as in addplane.
  if (n >= bc.cylgencap && !growblock(cylgen, bc.cylgencap, 0)) {
    msgbox("New allocation for cylinders failed");
    return false;
  }
  _cylgen& c = cylgen[n];
  c = _cylgen{};
  c.color = static_cast<unsigned>(rgb2cref(255, 255, 255));
  c.bwpat = 8;
  c.ends = 0;
  // The first end stays at the origin from the reset above, so a new cylinder is 0.5 long along
  // the third axis.
  c.p2[2] = 0.5;
  c.radius = 0.02;
  bc.ncylgen = n + 1;
  return true;
}

void deletecyl(int k) {
  // The count is brought into range before the removal, as in deleteplane.
  bc.ncylgen = cylcount();
  removeat(cylgen, bc.ncylgen, k);
}

// The index must be below cylcount(); it is not checked here. The row shows it counted from 1.
std::string cylrow(int k) {
  const _cylgen& c = cylgen[k];
  return format(" %4d  %7.2f %7.2f %7.2f /%7.2f %7.2f %7.2f ", k + 1, c.p1[0], c.p1[1], c.p1[2], c.p2[0], c.p2[1],
                c.p2[2]);
}
