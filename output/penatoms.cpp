// Atom outlines of the pen plot, cut by what lies in front.
#include "output/penatoms.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/polyhedra.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "output/penbonds.h"
#include "output/penplotstream.h"
#include "output/penreach.h"
#include "output/penwork.h"
#include "render2d/atomdraw.h"
#include "render2d/bondgeom.h"
#include "render2d/intersect.h"
#include "render2d/itemstyle.h"
#include "render2d/polyfaces.h"

namespace {

// Angle on a circle of the point whose offset from the centre is y across and, divided by the
// radius, cosz up.
double rimangle(double y, double cosz) {
  // Angles count from straight up towards positive y, so a rim point is (cy + r sin t, cz + r cos
  // t). acos reaches only the half with y >= 0 and the other half is mirrored: y = -1 with cosz =
  // 0 gives 3 pi / 2 instead of pi / 2. The clamp keeps a cosine rounded past 1 from becoming NaN.
  const double t = std::acos(std::clamp(cosz, -1.0, 1.0));
  return y < 0 ? wxgen.twopi - t : t;
}

// The crossings of a line with a circle: count (2 two, 1 touching, 0 none), line parameters
// t1 <= t2 and their angles.
struct Crossing {
  int n = 0;
  double t1 = 0, t2 = 0, a1 = 0, a2 = 0;
};

// The line counts as endless: a parameter outside 0..1 is a crossing beyond one of the two points,
// and the callers decide whether that matters to them.
Crossing crossline(double cy, double cz, double r, const double* from, const double* to) {
  Crossing c;
  double oy = 0, oz = 0, orad = 0, ac = 0, p1x = 0, p1y = 0, p2x = 0, p2y = 0;
  double lx1 = from[0], ly1 = from[1], lx2 = to[0], ly2 = to[1];
  circles(1, cy, cz, r, oy, oz, orad, c.n, c.a1, c.a2, ac, lx1, ly1, lx2, ly2, p1x, p1y, p2x, p2y, c.t1, c.t2);
  // A negative count is folded into "no crossing", so callers need to test only for n < 1 or n ==
  // 2.
  if (c.n < 0) c.n = 0;
  return c;
}

// The four lines of a band, as thpair takes them.
struct Band {
  double ap[2], bp[2], am[2], bm[2];
};

// ---- the hidden arcs of one band, by where its two side lines cross the circle

enum Src { A1A, A1B, A2A, A2B, NONE };
// s and e index the four angles laid out in bandarcs, so the order of Src and of that array must
// change together. NONE lies past the array's end and must be tested before indexing.
struct ArcSpec {
  int kind;  // thpair kind; 0 no arc
  Src s, e;  // angles; an end line stands for itself by the kind
};
// lo and hi are the band's ends widened by the tolerance, so a crossing parameter in lo..hi lies
// between the end lines E1 and E2.
struct Sides {
  double t1a, t1b, t2a, t2b, lo, hi;
};
using SidePredicate = bool (*)(const Sides&);
// A row holds when both flags equal the circle's case and both predicates are true. Where a side
// line has no two crossings, its predicate accepts everything, because its parameters mean nothing
// there.
struct BandRow {
  bool two1, two2;  // both side lines cross twice, or side line 1 / 2 alone
  SidePredicate side1, side2;
  ArcSpec arcs[2];
};

// Kind 0 matches no case of the switch in bandarcs, so it records nothing; it fills the second
// place of rows with one arc.
constexpr ArcSpec none{0, NONE, NONE};
// arc(u, v): kind 1; arc(u, E1 or E2): kind 2 with the end line named by the row; arc(E1,
// E2): kind 3; arc*(u, v): kind 4 against the side lines.
constexpr ArcSpec arc(Src u, Src v) { return {1, u, v}; }
// Kinds 21 and 22 exist only in this table. bandarcs turns both into thpair kind 2 and passes E1
// or E2 as the line whose crossing supplies the missing angle.
constexpr ArcSpec toE1(Src u) { return {21, u, NONE}; }
constexpr ArcSpec toE2(Src u) { return {22, u, NONE}; }
constexpr ArcSpec E1E2{3, NONE, NONE};
constexpr ArcSpec centreside(Src u, Src v) { return {4, u, v}; }

bool ruleR(const Sides& s) { return s.t1a < s.lo && s.t1b <= s.hi && (s.t1b > s.lo || s.t2a > s.lo); }
bool crossing1(const Sides& s) { return s.lo <= s.t1a && s.t1a < s.hi; }

// Rows in the order they are tried; the first that holds decides.
const BandRow bandrows[] = {
    {true, true, [](const Sides& s) { return s.t1a >= s.hi; }, [](const Sides& s) { return s.t2a <= s.hi; },
     {toE2(A2A), none}},
    {true, true, [](const Sides& s) { return s.t1a >= s.hi; }, [](const Sides& s) { return s.t2a > s.hi; },
     {none, none}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b <= s.hi; },
     [](const Sides& s) { return s.t2a >= s.lo && s.t2b <= s.hi; }, {arc(A1A, A2A), arc(A1B, A2B)}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b <= s.hi; },
     [](const Sides& s) { return s.t2a >= s.lo && s.t2b > s.hi; }, {arc(A1A, A2A), toE2(A1B)}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b <= s.hi; },
     [](const Sides& s) { return s.t2a < s.lo && s.t2b <= s.hi; }, {toE1(A1A), arc(A1B, A2B)}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b <= s.hi; },
     [](const Sides& s) { return s.t2a < s.lo && s.t2b > s.hi; }, {toE1(A1A), toE2(A1B)}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a >= s.lo && s.t2b <= s.hi && (s.t2a < s.hi || s.t2b < s.hi); },
     {arc(A1A, A2A), toE2(A2B)}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a >= s.lo && s.t2b > s.hi && s.t2a < s.hi; }, {arc(A1A, A2A), none}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a >= s.hi && s.t2b >= s.hi; }, {toE2(A1A), none}},
    {true, true, [](const Sides& s) { return crossing1(s) && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a < s.lo; }, {toE1(A1A), none}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a >= s.lo && s.t2b <= s.hi; }, {toE1(A2A), toE2(A2B)}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a >= s.lo && s.t2b > s.hi; }, {toE1(A2A), none}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a < s.lo && s.t2b <= s.hi; }, {toE2(A2B), none}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b > s.hi; },
     [](const Sides& s) { return s.t2a < s.lo && s.t2b > s.hi; }, {none, none}},
    {true, true, ruleR, [](const Sides& s) { return s.t2a >= s.lo; }, {toE1(A2A), arc(A1B, A2B)}},
    {true, true, ruleR, [](const Sides& s) { return s.t2a < s.lo && s.t2b > s.hi; }, {toE2(A1B), none}},
    {true, true, ruleR, [](const Sides& s) { return s.t2a < s.lo && s.lo < s.t2b && s.t2b <= s.hi; },
     {arc(A1B, A2B), none}},
    {true, true, ruleR, [](const Sides& s) { return s.t2a < s.lo && s.t2b <= s.lo; }, {toE1(A1B), none}},
    // Side line 1 wholly before the band, side line 2 across it: as the rule above.
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b <= s.lo; },
     [](const Sides& s) { return s.t2a == s.lo && s.t2b > s.hi; }, {toE1(A2A), arc(A1B, A2B)}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b <= s.lo; },
     [](const Sides& s) { return s.t2a < s.lo && s.t2b > s.hi; }, {toE2(A1B), none}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b <= s.lo; },
     [](const Sides& s) { return s.t2a <= s.lo && s.lo <= s.t2b && s.t2b <= s.hi; }, {toE1(A2B), none}},
    {true, true, [](const Sides& s) { return s.t1a < s.lo && s.t1b <= s.lo; },
     [](const Sides& s) { return s.t2a <= s.lo && s.t2b < s.lo; }, {none, none}},
    // Side line 1 misses the circle.
    {false, true, [](const Sides&) { return true; }, [](const Sides& s) { return s.t2a < s.lo && s.t2b > s.hi; },
     {E1E2, none}},
    {false, true, [](const Sides&) { return true; },
     [](const Sides& s) { return s.t2a < s.lo && s.lo <= s.t2b && s.t2b <= s.hi; }, {toE1(A2B), none}},
    {false, true, [](const Sides&) { return true; },
     [](const Sides& s) { return s.lo <= s.t2a && s.t2a <= s.hi && s.t2b <= s.hi; }, {centreside(A2A, A2B), none}},
    {false, true, [](const Sides&) { return true; },
     [](const Sides& s) { return s.lo <= s.t2a && s.t2a <= s.hi && s.t2b > s.hi; }, {toE2(A2A), none}},
    // Side line 2 misses the circle.
    {true, false, [](const Sides& s) { return s.t1a < s.lo && s.t1b > s.hi; }, [](const Sides&) { return true; },
     {E1E2, none}},
    {true, false, [](const Sides& s) { return s.t1a < s.lo && s.lo <= s.t1b && s.t1b <= s.hi; },
     [](const Sides&) { return true; }, {toE1(A1B), none}},
    {true, false, [](const Sides& s) { return s.lo <= s.t1a && s.t1a <= s.hi && s.t1b <= s.hi; },
     [](const Sides&) { return true; }, {centreside(A1A, A1B), none}},
    {true, false, [](const Sides& s) { return s.lo <= s.t1a && s.t1a <= s.hi && s.t1b > s.hi; },
     [](const Sides&) { return true; }, {toE2(A1A), none}},
};

// Classifies the band by where its two side lines cross the circle and records the hidden arcs
// through thpair. Nothing is drawn here; overat draws what is left once everything in front has
// been recorded.
void bandarcs(Band& band, double& cy, double& cz, double& r) {
  const Crossing c1 = crossline(cy, cz, r, band.ap, band.bp), c2 = crossline(cy, cz, r, band.am, band.bm);
  const bool two1 = c1.n == 2, two2 = c2.n == 2;
  // A side line that merely touches the circle counts as missing it; with no line crossing twice
  // there is no row to look up and no arc.
  if (!two1 && !two2) return;
  const Sides s{c1.t1, c1.t2, c2.t1, c2.t2, -wxgen.tol, 1 + wxgen.tol};
  const double angle[4] = {c1.a1, c1.a2, c2.a1, c2.a2};
  for (const BandRow& row : bandrows) {
    if (row.two1 != two1 || row.two2 != two2 || !row.side1(s) || !row.side2(s)) continue;
    for (const ArcSpec& a : row.arcs) {
      const double u = a.s == NONE ? 0 : angle[a.s], v = a.e == NONE ? 0 : angle[a.e];
      switch (a.kind) {
        case 1: thpair(1, u, v, band.ap[0], band.ap[1], band.bp[0], band.bp[1], band.am[0], band.am[1], band.bm[0],
                       band.bm[1], cy, cz, r);
          break;
        case 21:  // end line E1, from A+ to A-
          // The end line must come first: kind 2 crosses the circle with the first line it is
          // given and replaces the 0 passed as second angle.
          thpair(2, u, 0, band.ap[0], band.ap[1], band.am[0], band.am[1], band.bp[0], band.bp[1], band.bm[0],
                 band.bm[1], cy, cz, r);
          break;
        case 22:  // end line E2, from B+ to B-
          thpair(2, u, 0, band.bp[0], band.bp[1], band.bm[0], band.bm[1], band.ap[0], band.ap[1], band.am[0],
                 band.am[1], cy, cz, r);
          break;
        case 3:
          // Kind 3 takes both angles from the lines, so E1 and E2 are passed here in place of the
          // side lines.
          thpair(3, 0, 0, band.ap[0], band.ap[1], band.am[0], band.am[1], band.bp[0], band.bp[1], band.bm[0],
                 band.bm[1], cy, cz, r);
          break;
        case 4:
          thpair(4, u, v, band.ap[0], band.ap[1], band.bp[0], band.bp[1], band.am[0], band.am[1], band.bm[0],
                 band.bm[1], cy, cz, r);
          break;
        default: break;
      }
    }
    // The rows overlap in places, so the search must end at the first match; going on could record
    // the same cover twice.
    return;
  }
}

// ---- nearer atoms and polyhedra

enum class Cover { some, whole };

Cover nearersphere(int other, double cy, double cz, double r) {
  double oy, oz, orad;
  drawnat(other, oy, oz, orad);
  // The nearer sphere is enlarged by the border, which leaves a gap between its own outline and
  // the cut ends of this one.
  orad += wxgen.ppborder;
  int n = 0;
  double a1 = 0, a2 = 0, ac = 0, l[4] = {0, 0, 0, 0}, p[4] = {0, 0, 0, 0}, t1 = 0, t2 = 0;
  circles(0, cy, cz, r, oy, oz, orad, n, a1, a2, ac, l[0], l[1], l[2], l[3], p[0], p[1], p[2], p[3], t1, t2);
  if (n == -1) return Cover::whole;
  // Two crossings split the rim in two; the angle ac tells thcircs which part lies behind the
  // sphere.
  if (n == 2) thcircs(a1, a2, ac);
  return Cover::some;
}

Cover nearerpolyhedron(int centre, double cy, double cz, double r) {
  int poly, nedge;
  // classifyedges fills this shared list and within() reads the same one, so nothing may
  // reclassify edges between here and the last within() call.
  std::vector<int>& classes = hlwork().drawwork;
  if (!classifyedges(centre, poly, nedge, classes)) return Cover::some;
  const double tol = wxgen.tol;
  const bool border = wxgen.ppborder != 0;
  if (border) expand(poly, nedge);
  // within() looks at this flag to choose between the plain and the expanded outline. It must
  // agree with the border argument given to outlineends below, or the crossings and the inside
  // test would use different outlines.
  bc.hlflag = border ? 1 : 0;
  std::vector<double> angles;
  for (int k = 1; k <= nedge; ++k) {
    if (classes[k - 1] != 1) continue;
    double from[2], to[2];
    outlineends(poly, k, border, hlwork().exp, from[0], from[1], to[0], to[1]);
    const Crossing c = crossline(cy, cz, r, from, to);
    // Crossings on the prolongation of an edge do not belong to the outline, so only parameters
    // within the edge are kept.
    if (c.n >= 1 && c.t1 >= tol && c.t1 <= 1 - tol) angles.push_back(c.a1);
    if (c.n == 2 && c.t2 >= tol && c.t2 <= 1 - tol) angles.push_back(c.a2);
  }
  int inside = 0;
  if (angles.empty()) {
    within(poly, nedge, cy, cz, inside);
    return inside ? Cover::whole : Cover::some;
  }
  // One touching edge alone has no arc to hide.
  if (angles.size() < 2) return Cover::some;
  std::sort(angles.begin(), angles.end());
  // Between neighbouring crossings the rim is alternately inside and outside the outline, so
  // testing the middle of the first arc settles all of them. With angles 1, 2, 4 and 5, a point
  // inside at 1.5 hides 1..2 and 4..5; otherwise 2..4 and 5 through 0 to 1 are hidden.
  const double m = (angles[0] + angles[1]) / 2;
  within(poly, nedge, cy + r * std::sin(m), cz + r * std::cos(m), inside);
  if (inside) {
    bc.hlmode = 0;
  } else {
    bc.hlmode = 2;
    // The hidden part now contains angle 0, where the sweep in overat starts. That is one cover
    // however many pairs follow, so the count changes once, outside the loop.
    --bc.hlcount5;
  }
  for (std::size_t i = 0; i + 1 < angles.size(); i += 2) thsort(angles[i], angles[i + 1]);
  return Cover::some;
}

// ---- the atom's own bonds

// The arc between where the two side lines of a band first enter the circle.
void firstcrossings(const BondSegment& band, double& cy, double& cz, double& r) {
  // Only the first crossing of each side line is used, the one nearer the P end. If either line
  // misses the circle, nothing is recorded.
  const Crossing c1 = crossline(cy, cz, r, band.P1, band.Q1), c2 = crossline(cy, cz, r, band.P2, band.Q2);
  if (c1.n < 1 || c2.n < 1) return;
  // thpair takes its points by non-const reference, hence the copy of the const band; for kind 1
  // it uses the two angles alone.
  double p[8] = {band.P1[0], band.P1[1], band.Q1[0], band.Q1[1], band.P2[0], band.P2[1], band.Q2[0], band.Q2[1]};
  thpair(1, c1.a1, c2.a1, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], cy, cz, r);
}

double rimalpha(double k, double d, double w) {
  // k - d is how far the meeting point lies beyond the ellipse's centre and w how far it lies to
  // the side. For k - d = 3 and w = 4 the result is asin(3 / 5), about 0.64. A zero distance gives
  // 0 instead of a division by zero.
  const double q = std::sqrt(w * w + (k - d) * (k - d));
  return q > 0 ? std::asin(std::clamp((k - d) / q, -1.0, 1.0)) : 0.0;
}

// What an own bond does to the outline: the outline may end up covered whole.
Cover ownbond(int pos, int atom, double& cy, double& cz, double& r) {
  const double tol = wxgen.tol, border = wxgen.ppborder, pi = wxgen.pi, halfpi = wxgen.halfpi;
  const _gnbond& g = gnbond[sortbond(sortentry(pos)) - 1];
  // The current bond has to be selected before bondspec() is asked for its radius.
  bc.curinbo = g.spec;
  const double radius = bondspec().radius;
  // A negative length marks two overlapping spheres, which always need work. Otherwise a bond
  // without radius and without border has no width that could hide anything.
  if (!(g.length < 0 || radius != 0 || border != 0)) return Cover::some;
  const int other = g.at1 == atom ? g.at2 : g.at1;
  if (ateye(other)) return Cover::some;
  int p = pos;
  // Without perspective a positive dd means that this atom is nearer the viewer than the other
  // one, since x grows towards the viewer.
  const double dd = wxgen.perspon ? gnatom[atom - 1].depth - gnatom[other - 1].depth
                                  : xyzgen(atom - 1, 0) - xyzgen(other - 1, 0);
  double ox = xyzgen(other - 1, 0), oy = xyzgen(other - 1, 1), oz = xyzgen(other - 1, 2);
  double orad = bare(other) ? 0.0
                : inat && gnatom[other - 1].inatno >= 1 && gnatom[other - 1].inatno <= bc.natom
                    ? inat[gnatom[other - 1].inatno - 1].radius
                    : 0.0;
  if (wxgen.perspon) perspeq(ox, oy, oz, oy, oz, orad);

  if (g.length >= 0) {
    const double dy = oy - cy, dz = oz - cz;
    if (std::fabs(dy) < tol && std::fabs(dz) < tol) return Cover::some;
    // With the other atom's centre inside this circle, the bond does not leave across the rim in
    // the picture, so the rim stays uncut.
    if (r * r > dy * dy + dz * dz) return Cover::some;
    double len = g.length;
    BondSegment plain;
    // The other atom is passed first, so the Q end of the segment, and with it cQ, belongs to the
    // atom being outlined. The sign of cQ chooses among the three cases below.
    boseg(1, 0, other, atom, len, plain);
    double c = plain.cQ;
    if (std::fabs(c) <= tol) {
      if (radius != 0) firstcrossings(plain, cy, cz, r);
    } else if (c > tol) {
      if (radius == 0) return Cover::some;
      double a = wxgen.perspon ? std::hypot(plain.Q1[0] - plain.Q2[0], plain.Q1[1] - plain.Q2[1]) / 2 : radius;
      // Distance from the atom's centre to the plane in which the rod meets the sphere: r = 5 and
      // a = 3 give 4. A rod wider than the atom gives 0 instead of the root of a negative number.
      const double h = std::sqrt(std::max(r * r - a * a, 0.0));
      int res = 0;
      double d, w, ex, ey, k, b, ux = plain.n[0], uy = plain.n[1];
      cirell(1, res, cy, cz, r, c, h, d, w, ex, ey, k, ux, uy, a, b, p);
      // A result of 0 means cirell has hidden the rim arc but left the curve where rod and sphere
      // meet undrawn; overell draws it here between the two meeting points.
      if (res == 0) {
        double nx = plain.n[0], ny = plain.n[1];
        const double alpha = rimalpha(k, d, w);
        overell(p, a, b, ex, ey, nx, ny, alpha, pi - alpha);
      }
    } else if (radius != 0) {
      // With a border the choice depends on the slope: at c = -0.5 a bond with radius still cuts
      // with the plain band, while one of radius 0 already cuts with the wide one, its limit being
      // -0.2.
      if (border != 0 && c <= -0.7) {
        BondSegment wide;
        boseg(0, 1, other, atom, len, wide);
        firstcrossings(wide, cy, cz, r);
      } else {
        firstcrossings(plain, cy, cz, r);
      }
    } else if (border != 0 && c <= -0.2) {
      BondSegment wide;
      boseg(0, 1, other, atom, len, wide);
      firstcrossings(wide, cy, cz, r);
    }
    return Cover::some;
  }

  // The spheres overlap.
  const double L = -g.length;
  // This atom is not the nearer one, so the other sphere cuts its rim like any sphere in front,
  // though without the added border.
  if (dd <= tol) {
    int n = 0;
    double a1 = 0, a2 = 0, ac = 0, l[4] = {0, 0, 0, 0}, p1y = 0, p1z = 0, p2y = 0, p2z = 0, t1 = 0, t2 = 0;
    circles(0, cy, cz, r, oy, oz, orad, n, a1, a2, ac, l[0], l[1], l[2], l[3], p1y, p1z, p2y, p2z, t1, t2);
    if (n != 2) return Cover::some;
    thcircs(a1, a2, ac);
    // At equal depth, within the tolerance, the circle in which the spheres meet is seen edge-on,
    // so overbond gets its two ends as a straight line.
    if (dd >= -tol) {
      int drawn = 0;
      overbond(0, drawn, p, p1y, p1z, p2y, p2z, 0, 1);
    }
    return Cover::some;
  }
  const double dy = oy - cy, dz = oz - cz, D2 = std::hypot(dy, dz), D = std::sqrt(D2 * D2 + dd * dd);
  if (!(D > 0)) return Cover::some;
  // Signed distance from this centre to the plane in which the spheres meet, with a as the radius
  // of that circle. Radii 5 and 5 at distance 8 give h = 4 and a = 3. A negative h puts the plane
  // on the far side of this centre from the other atom.
  const double h = (r * r + D * D - orad * orad) / (2 * D);
  double a = std::sqrt(std::max(r * r - h * h, 0.0));
  // The axis is chosen so that (-uy, ux) points in the picture from this atom to the other; cirell
  // places the ellipse and picks the hidden side by that direction. Coinciding centres get a fixed
  // axis.
  double ux = D2 > 0 ? dz / D2 : 0, uy = D2 > 0 ? -dy / D2 : 1;
  double c;
  if (!wxgen.perspon) {
    c = L > 0 ? dd / L : 1;
  } else {
    // In perspective the line of sight differs from atom to atom, so the cosine is taken between
    // the line from the other atom to this one and the line from this atom to the eye.
    const double w[3] = {xyzgen(atom - 1, 0) - xyzgen(other - 1, 0), xyzgen(atom - 1, 1) - xyzgen(other - 1, 1),
                         xyzgen(atom - 1, 2) - xyzgen(other - 1, 2)};
    const double t[3] = {wxgen.viewdist - xyzgen(atom - 1, 0), wxgen.perspx - xyzgen(atom - 1, 1),
                         wxgen.perspy - xyzgen(atom - 1, 2)};
    const double nt = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    c = nt > 0 && L > 0 ? (w[0] * t[0] + w[1] * t[1] + w[2] * t[2]) / nt / L : 1;
  }
  if (std::fabs(1 - std::fabs(c)) <= tol) {
    // The centre line runs along the line of sight: the meeting circle is seen face-on.
    if (h >= 0) return Cover::some;
    double ey = cy, ez = cz, b = a, fy = 0, fz = 1;
    // The range is a full turn. The rim itself lies within the other sphere, so this closed curve
    // is drawn in its place and the caller stops.
    overell(p, a, b, ey, ez, fy, fz, -halfpi, 3 * halfpi);
    return Cover::whole;
  }
  int res = 0;
  double d, w, ex, ey, k, b;
  cirell(2, res, cy, cz, r, c, h, d, w, ex, ey, k, ux, uy, a, b, p);
  // The curve does not reach the rim, and the plane lies past the centre: the whole ellipse is
  // visible and replaces the outline.
  if (res == 1 && h < 0) {
    overell(p, a, b, ex, ey, ux, uy, -halfpi, 3 * halfpi);
    return Cover::whole;
  }
  // Only a negative k arrives here with 0; for k >= 0 cirell has already drawn the curve in mode
  // 2, and drawing again would double the pen line.
  if (res == 0) {
    const double alpha = rimalpha(k, d, w);
    overell(p, a, b, ex, ey, ux, uy, alpha, pi - alpha);
  }
  return Cover::some;
}

}  // namespace

// ---- arc choice

void smlseg(double d, int& k) {
  // Chooses the shorter way round between two angles whose difference is d. Mode 0 means hidden
  // from the first angle upwards to the second, mode 2 from the second to the first; k is -1 if
  // that way passes angle 0. For angles 6 and 0.3, d = 5.7 gives mode 0 and k = -1.
  const double pi = wxgen.pi;
  k = 0;
  if (d >= 0 && d < pi) {
    bc.hlmode = 2;
  } else if (d >= pi) {
    bc.hlmode = 0;
    k = -1;
  } else if (d > -pi) {
    bc.hlmode = 0;
  } else {
    bc.hlmode = 2;
    k = -1;
  }
}

void thcircs(double& a1, double& a2, double a3) {
  // a3 is an angle inside the hidden part. For a1 = 1 and a2 = 2, a3 = 1.5 hides 1..2, while a3 =
  // 3 hides 2 through 0 to 1 and lowers the count, because the sweep then starts under cover.
  if (a1 <= a2) {
    if (a1 < a3 && a3 <= a2) {
      bc.hlmode = 0;
    } else {
      bc.hlmode = 2;
      --bc.hlcount5;
    }
  } else if (a2 < a3 && a3 <= a1) {
    bc.hlmode = 2;
  } else {
    bc.hlmode = 0;
    --bc.hlcount5;
  }
  // The mode must be set by now, as it goes with the pair of angles being stored.
  thsort(a1, a2);
}

void dislin(double px, double py, double x1, double y1, double x2, double y2, double& d) {
  const double dy = y2 - y1, dx = x1 - x2;
  double L = std::sqrt(dx * dx + dy * dy);
  // The sign is made independent of the direction in which a sloping line is given: the distance
  // is positive above it, in the second coordinate. From (0, 0) to (2, 0), the point (1, 3) gives
  // 3 either way round. A line of no length gives 0.
  if (dx < 0) L = -L;
  d = L != 0 ? (dy * (px - x1) + dx * (py - y1)) / L : 0;
}

void thpair(int kind, double s, double e, double& px1, double& py1, double& px2, double& py2, double& qx1,
            double& qy1, double& qx2, double& qy2, double& cy, double& cz, double& r) {
  // Where an end line crosses the circle; false when it misses it (no arc then).
  auto endcrossing = [&](double x1, double y1, double x2, double y2, double& angle) {
    const double from[2] = {x1, y1}, to[2] = {x2, y2};
    const Crossing c = crossline(cy, cz, r, from, to);
    if (c.n < 1) {
      hlnote("ERROR IN THPAIR - 0 INTS.");
      return false;
    }
    // The crossing on the end line itself is preferred, the first one if both are on it. The notes
    // only report an unexpected count; an angle is still handed back.
    if (c.t1 < 0 || c.t1 > 1) {
      angle = c.a2;
      if (c.t2 < 0 || c.t2 > 1) hlnote("ERROR IN THPAIR - 0 INTS.");
    } else {
      angle = c.a1;
      if (c.n == 2 && c.t2 > 0 && c.t2 < 1) hlnote("ERROR IN THPAIR - 2 INTS.");
    }
    return true;
  };
  // For these kinds the angles passed in are placeholders. An end line that misses the circle
  // abandons the pair before any count or mode has changed.
  if ((kind == 2 || kind == 3) && !endcrossing(px1, py1, px2, py2, e)) return;
  if (kind == 3 && !endcrossing(qx1, qy1, qx2, qy2, s)) return;
  int k = 0;
  smlseg(s - e, k);
  if (kind == 4) {
    double da, db;
    dislin(cy, cz, px1, py1, px2, py2, da);
    dislin(cy, cz, qx1, qy1, qx2, qy2, db);
    // Both angles lie on one side line here, so the shorter way is right only while the centre
    // lies outside the band. With the centre between the lines the longer way is hidden: the mode
    // swaps 0 and 2, and k swaps 0 and -1.
    if (!((da > 0 && db > 0) || (da < 0 && db < 0))) {
      bc.hlmode = 2 - bc.hlmode;
      k = -1 - k;
    }
  }
  bc.hlcount5 += k;
  thsort(s, e);
}

// ---- point in outline

void within(int& poly, int nedge, double py, double pz, int& inside) {
  const double tol = wxgen.tol;
  // The four flags are shared state and only ever set below, so they must start cleared.
  for (int& f : bc.plotoutcode) f = 0;
  const std::vector<int>& classes = hlwork().drawwork;
  for (int k = 1; k <= nedge && k <= static_cast<int>(classes.size()); ++k) {
    if (classes[k - 1] != 1) continue;
    double y1, z1, y2, z2;
    outlineends(poly, k, bc.hlflag == 1, hlwork().exp, y1, z1, y2, z2);
    // Where the edge crosses the line through the point along one axis: on which side of it.
    auto side = [tol](double p, double a1, double a2, double q, double b1, double b2, int* flags) {
      // An edge parallel to the test line has no single crossing; its neighbours supply the flags.
      if (std::fabs(a2 - a1) < tol) return;
      // For p = 2, an edge from a = 0 to 4 and b = 1 to 3 is met halfway, at b = 2; with q = 0
      // that sets the first flag.
      const double s = (p - a1) / (a2 - a1);
      if (s < -tol || s > 1 + tol) return;
      const double d = b1 + s * (b2 - b1) - q;
      if (d > tol) flags[0] = 1;
      if (d < -tol) flags[1] = 1;
    };
    side(py, y1, y2, pz, z1, z2, &bc.plotoutcode[0]);  // above, below
    side(pz, z1, z2, py, y1, y2, &bc.plotoutcode[2]);  // right, left
  }
  // Outline is needed on all four sides of the point. A point outside a convex outline always
  // lacks at least one of them, and a point on an edge does not count as inside.
  inside = bc.plotoutcode[0] && bc.plotoutcode[1] && bc.plotoutcode[2] && bc.plotoutcode[3] ? 1 : 0;
}

// ---- writers

void cirseg(double& t0, double t1, double cy, double cz, double r) {
  double step = bc.cirstep;
  if (!(step > 0)) step = 12 * wxgen.degrad;  // no step would never reach the end
  PenChords chords("WriteFile error - cirseg1", "WriteFile error - cirseg2", false);
  double py = cy + r * std::sin(t0), pz = cz + r * std::cos(t0), t = t0;
  for (;;) {
    t += step;
    // The last chord is shortened to end exactly at t1: an arc of 30 degrees in steps of 12 ends
    // its chords at 12, 24 and 30.
    const bool last = t >= t1;
    if (last) t = t1;
    const double ny = cy + r * std::sin(t), nz = cz + r * std::cos(t);
    if (!chords.chord(py, pz, ny, nz)) return;
    py = ny;
    pz = nz;
    if (last) break;
  }
  penraise("WriteFile error - cirseg3");
}

// Projects a circle of radius a, lying at distance h from the centre of a sphere of radius R, to
// an ellipse, and finds where it touches the rim. For R = 5, h = 3, a = 4 and c = 0.6, d and b are
// 2.4, k is 3.75 and w about 3.31. Several arguments are results that the caller reads afterwards.
void cirell(int mode, int& res, double cy, double cz, double R, double& c, double h, double& d, double& w,
            double& ex, double& ey, double& k, double& ux, double& uy, double& a, double& b, int& sortpos) {
  res = 0;
  c = std::clamp(c, -1.0, 1.0);
  d = h * std::sqrt(1 - c * c);
  b = std::fabs(c) * a;
  ex = cy - uy * d;
  ey = cz + ux * d;
  w = 0;
  k = 0;
  // Seen face-on the ellipse is a circle, and the division for k below would be by nearly zero.
  // The axis is reset and the result depends on the mode alone.
  if (std::fabs(b * b - a * a) <= wxgen.tol) {
    ux = 0;
    uy = 1;
    res = mode == 1 ? 2 : mode == 2 ? 1 : 0;
    return;
  }
  k = d * a * a / (a * a - b * b);
  // Written as a negation so that a k that is not a number also ends here, before the root below.
  if (!(std::fabs(k / R) <= 0.9999)) {
    res = 1;
    return;
  }
  w = std::sqrt(R * R - k * k);
  // For k >= 0 these modes draw the visible piece of the ellipse themselves, and res = 2 tells the
  // caller not to repeat it. Mode 0 never goes on to hide a rim arc.
  if (mode == 0 || mode == 2) {
    if (k >= 0) {
      const double alpha = rimalpha(k, d, w);
      overell(sortpos, a, b, ex, ey, ux, uy, alpha, wxgen.pi - alpha);
      if (penstopped()) return;
      res = 2;
      if (mode == 0) return;
    } else if (mode == 0) {
      return;
    }
  }
  // The two touching points relative to the centre, k along (-uy, ux) and w to either side of it.
  // The arc hidden is the one containing that direction.
  const double q1y = ux * w - uy * k, q1z = ux * k + uy * w, q2y = -ux * w - uy * k, q2z = ux * k - uy * w;
  double t1 = rimangle(q1y, q1z / R), t2 = rimangle(q2y, q2z / R);
  thcircs(t1, t2, rimangle(-uy, ux));
  if (k > 0) res = 2;
}

// ---- the outline of one atom

void overat(int sortpos, int atom) {
  if (atom < 1 || atom > bc.ngnatom || !gnatom) return;
  KeepBond keep;
  double x = xyzgen(atom - 1, 0), cy = xyzgen(atom - 1, 1), cz = xyzgen(atom - 1, 2), r = atradius(atom);
  if (wxgen.perspon) {
    if (wxgen.viewdist - x <= 0.5) {
      if (bc.skelover == 0) {
        stpeep();
        // The flag limits the message to the first such atom; the atom itself is left out each
        // time.
        bc.skelover = 1;
        hlnote("Atom(s) behind observer - increase perspective distance");
      }
      return;
    }
    perspeq(x, cy, cz, cy, cz, r);
  }
  // A point has no outline to draw.
  if (!(r > 0)) return;
  // The arc list and its counts are shared by all atoms, so they are emptied before this atom's
  // first arc is recorded.
  hlcircreset();
  std::vector<int> front;
  frontitems(sortpos, circlebox(cy, cz, r), front);

  // Nearer atoms and polyhedra.
  for (int pos : front) {
    // Nearer atoms come first because one of them can cover the outline whole, and that must be
    // known before ownbond puts any curve on the plot.
    const int e = sortentry(pos);
    if (e < 1 || e > bc.nsortat || e > bc.ngnatom || e == atom) continue;
    Cover cover = Cover::some;
    if (cuttingsphere(e))
      cover = nearersphere(e, cy, cz, r);
    else if (gnplotcode(e) == PlotCode::centre)
      cover = nearerpolyhedron(e, cy, cz, r);
    if (cover == Cover::whole) return;
  }

  // Bands of nearer bonds and front crystal edges.
  const double border = wxgen.ppborder;
  for (int pos : front) {
    const int b = sortbond(sortentry(pos));
    if (!b) continue;
    const _gnbond& g = gnbond[b - 1];
    // The atom's own bonds meet its sphere instead of passing over it, so they are left to
    // ownbond.
    if (g.at1 == atom || g.at2 == atom || !cuttingcodes(g.at1, g.at2)) continue;
    bc.curinbo = g.spec;
    if (bondspec().radius == 0 && border == 0) continue;
    double len = g.length;
    BondSegment seg;
    boseg(0, 1, g.at1, g.at2, len, seg);
    Band band{{seg.P1[0], seg.P1[1]}, {seg.Q1[0], seg.Q1[1]}, {seg.P2[0], seg.P2[1]}, {seg.Q2[0], seg.Q2[1]}};
    bandarcs(band, cy, cz, r);
  }
  if (bc.crysatoms != 1 && border != 0) {
    std::vector<int> edges;
    frontedges(circlebox(cy, cz, r), edges);
    for (int e : edges) {
      int edge = e, isfront = 0;
      Band band;
      frtedg(edge, isfront, band.ap[0], band.ap[1], band.bp[0], band.bp[1], band.am[0], band.am[1], band.bm[0],
             band.bm[1]);
      if (isfront) bandarcs(band, cy, cz, r);
    }
  }

  // Its own bonds and the bonded atoms that overlap it.
  std::vector<int> bonds;
  atombonds(atom, bonds);
  for (int pos : bonds) {
    const int b = sortbond(sortentry(pos));
    if (!b) continue;
    const _gnbond& g = gnbond[b - 1];
    if (g.at1 != atom && g.at2 != atom) continue;
    if (g.at1 < 1 || g.at1 > bc.ngnatom || g.at2 < 1 || g.at2 > bc.ngnatom || !bondedcodes(g.at1, g.at2)) continue;
    // By this point curves may already be drawn, so a whole cover drops only the rim arcs
    // collected so far.
    if (ownbond(pos, atom, cy, cz, r) == Cover::whole || penstopped()) return;
  }

  // The arcs left visible.
  hlcircclose(wxgen.twopi);
  const HlWork& w = hlwork();
  bool open = false;
  double start = 0;
  for (int j = 1; j <= bc.hlcount3; ++j) {
    const int ev = w.hlcorder[j];
    // The count starts with the arcs that cover angle 0, and the rim is visible where it is 0. An
    // arc hidden from 5 through 0 to 1 starts it at -1; the event at 1 brings it to 0, the one at
    // 5 takes it away again, and 1..5 is drawn.
    bc.hlcount5 += w.hlcstep[ev];
    if (bc.hlcount5 == 0) {
      // Further events that leave the count at 0 keep the first start, so one visible stretch
      // stays one pen stroke.
      if (!open) {
        open = true;
        start = w.hlcang[ev];
      }
    } else if (open) {
      open = false;
      cirseg(start, w.hlcang[ev], cy, cz, r);
      if (penstopped()) return;
    }
  }
}
