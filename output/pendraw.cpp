// The hidden-line drawing of a pen plot.
#include "output/pendraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "output/penatoms.h"
#include "output/penbonds.h"
#include "output/penplotstream.h"
#include "output/penreach.h"
#include "output/penwork.h"
#include "render2d/bondgeom.h"
#include "render2d/intersect.h"
#include "render2d/itemstyle.h"
#include "render2d/polyfaces.h"

namespace {

// The pens of the passes, each once, in order of first appearance: atoms that are drawn,
// bonds (when there are any), polyhedra (when there are any).
std::vector<int> passpens() {
  std::vector<int> pens;
  auto add = [&pens](int pen) {
    if (std::find(pens.begin(), pens.end(), pen) == pens.end()) pens.push_back(pen);
  };
  for (int a = 0; inat && a < bc.natom; ++a)
    if (inat[a].radius != 0) add(inat[a].pen);
  // A bond type of radius 0 still needs its pen, because drawbond draws it as a single line. Atoms
  // differ: radius 0 gives them no pass of their own.
  if (bc.ngnbond > 0)
    for (int b = 0; inbo && b < bc.nbond; ++b)
      if (inbo[b].radius >= 0) add(inbo[b].pen);
  if (bc.ngnpoly > 0)
    for (int p = 0; inpo && p < bc.npoly; ++p) add(inpo[p].pen);
  return pens;
}

// Looks up the pen through the input atom that the generated atom came from. Both numbers count
// from 1 while the arrays count from 0, hence the two subtractions; an input number out of range
// gives pen 0.
int atompen(int atom) {
  const int in = gnatom[atom - 1].inatno;
  return inat && in >= 1 && in <= bc.natom ? inat[in - 1].pen : 0;
}

// ---- a bond

void drawbond(int i, int b, bool changes, int pen) {
  // Draws the bond b at depth-list position i in the y, z plane: the two side lines first, then
  // the end at A, then the end at B. Each piece goes through the cutting routines with i, and the
  // work stops as soon as penstopped() says so.
  const _gnbond& g = gnbond[b - 1];
  const int spec = g.spec;
  // bondspec() takes no argument and finds the bond type through bc.curinbo, so this must be set
  // first.
  bc.curinbo = spec;
  const _inbo& input = bondspec();
  const double radius = input.radius;
  if (changes && input.pen != pen) return;
  if (g.length < 0 || g.at1 < 1 || g.at1 > bc.ngnatom || g.at2 < 1 || g.at2 > bc.ngnatom) return;
  if (!bondedcodes(g.at1, g.at2)) return;
  int A = g.at1, B = g.at2;
  // Set before A and B can change places, so these hold at1 and at2 in the bond's own order.
  bc.polycentre = A;
  bc.polycentre2 = B;
  const double tol = wxgen.tol, pi = wxgen.pi;
  bool endon = false;
  // From here on B is the end nearer the viewer, which in the parallel view is the one with the
  // larger x. The cut at B's sphere and the choice of end shapes below depend on this order.
  if (!wxgen.perspon) {
    if (xyzgen(B - 1, 0) - xyzgen(A - 1, 0) < 0) std::swap(A, B);
    // Seen end-on: a nearer sphere hides the whole bond.
    if (std::fabs(xyzgen(A - 1, 1) - xyzgen(B - 1, 1)) < tol && std::fabs(xyzgen(A - 1, 2) - xyzgen(B - 1, 2)) < tol) {
      if (!bare(B)) return;
      endon = true;
    }
  } else {
    // A bond reaching the eye has no picture.
    if (ateye(A) || ateye(B)) return;
    if (gnatom[B - 1].depth - gnatom[A - 1].depth < 0) std::swap(A, B);
  }

  double len = g.length;
  BondSegment s;
  boseg(2, 0, A, B, len, s);
  // Mind the crossing of names: cA decides the shape of the Q end, which lies at B, and cB that of
  // the P end, at A.
  const double cA = s.cQ, cB = s.cP;
  double bx = xyzgen(B - 1, 0), by = xyzgen(B - 1, 1), bz = xyzgen(B - 1, 2);
  const double radB = atradius(B);
  // rB is the radius used for cutting, with the border added and, in perspective, projected
  // together with the disc's centre. radB keeps the plain radius, and 0 there means that B has no
  // sphere to meet.
  double rB = radB;
  if (rB > 0) {
    if (cA > 0.4) rB += wxgen.ppborder;
    if (wxgen.perspon) perspeq(bx, by, bz, by, bz, rB);
  }
  // A side line, cut where it enters B's disc when it runs toward the viewer.
  auto sideline = [&](double* from, double* to, int& f) {
    if (rB > 0) {
      double oy = 0, oz = 0, orad = 0, a1, a2, ac, p1y = 0, p1z = 0, p2y = 0, p2z = 0, t1 = 0, t2 = 0;
      int n = 0;
      circles(1, by, bz, rB, oy, oz, orad, n, a1, a2, ac, from[0], from[1], to[0], to[1], p1y, p1z, p2y, p2z, t1, t2);
      // Crossings on both sides of the line's ends, such as t1 = -0.2 and t2 = 1.3, mean that the
      // whole stretch from 0 to 1 lies within the disc, so nothing of it is drawn.
      if (n == 2 && t1 <= 0 && t2 >= 1) {
        f = 0;
        return;
      }
      if (cA >= tol && n >= 1) to[0] = p1y, to[1] = p1z;
    }
    overbond(0, f, i, from[0], from[1], to[0], to[1], 0, 1);
  };
  int f1 = 1, f2 = 1;
  sideline(s.P1, s.Q1, f1);
  // A bond of radius 0 is finished after its first side line: it has no second side and no ends.
  if (penstopped() || radius == 0) return;
  sideline(s.P2, s.Q2, f2);
  // The ends are left out only when neither side line kept its flag at 1; one is enough to go on.
  if (penstopped() || (f1 != 1 && f2 != 1)) return;

  // The ends: half-width and centre.
  auto end = [&](const double* p, const double* m, const double* axis, double& a, double& cy, double& cz) {
    // In perspective the width differs from end to end, so it is measured between the projected
    // side points: (1, 2) and (4, 6) are 5 apart, giving a = 2.5 and the centre (2.5, 4). The
    // parallel view keeps the bond's radius and the axis point.
    if (wxgen.perspon) {
      a = std::hypot(p[0] - m[0], p[1] - m[1]) / 2;
      cy = (p[0] + m[0]) / 2;
      cz = (p[1] + m[1]) / 2;
    } else {
      a = radius;
      cy = axis[0];
      cz = axis[1];
    }
  };
  int flag = 0;
  double nx = s.n[0], ny = s.n[1];
  // Seen end-on, the far end falls behind the near one and is skipped.
  if (!endon) {
    double a, cy, cz;
    end(s.P1, s.P2, s.eP, a, cy, cz);
    // A cosine cB at or below the tolerance gives a straight line across the end. Otherwise the
    // end is a half ellipse, flattened by the cosine: a = 0.1 with cB = 0.5 gives b = 0.05.
    if (cB <= tol) {
      overbond(0, flag, i, s.P1[0], s.P1[1], s.P2[0], s.P2[1], 0, 1);
    } else {
      double b = a * std::fabs(cB);
      overell(i, a, b, cy, cz, nx, ny, 0, pi);
    }
    if (penstopped()) return;
  }
  double a, cy, cz;
  end(s.Q1, s.Q2, s.eQ, a, cy, cz);
  if (cA >= tol && radB > 0) {
    int res = 0;
    double c = cA, d, w, ex, ey, k, b;
    // The bond meets the sphere in a circle of radius a, whose plane lies h from the sphere's
    // centre: rB = 0.5 and a = 0.3 give h = 0.4. The max keeps the root real when the bond is
    // wider than the sphere.
    const double h = std::sqrt(std::max(rB * rB - a * a, 0.0));
    cirell(0, res, by, bz, rB, c, h, d, w, ex, ey, k, nx, ny, a, b, i);
  } else if (cA < -tol || (cA > tol && radB == 0)) {
    double b = a * std::fabs(cA), mx = -nx, my = -ny;
    const bool whole = bare(B);
    overell(i, a, b, cy, cz, mx, my, whole ? 3 * wxgen.halfpi : 0.0, whole ? wxgen.twopi : pi);
  } else {
    overbond(0, flag, i, s.Q2[0], s.Q2[1], s.Q1[0], s.Q1[1], 0, 1);
  }
}

// ---- a polyhedron

struct LigandGap {
  // The space left at one corner where outline edges stop short of the ligand sphere. The first
  // edge to arrive stores its shortened end in `first`, the next one fills `second` and closes the
  // gap. Both are kept unprojected until the gap is drawn.
  int corner;
  double first[3], second[3];
  bool closed;
};

// Draws the edges of classes 0 and 1 of the polyhedron around `centre`, then the lines that bridge
// the gaps at its ligand spheres. Classes from 2 up are skipped.
void drawpolyhedron(int i, int centre, bool changes, int pen) {
  // Its own copy of the classes: cutting an edge classifies the polyhedra in front.
  int poly, nedge;
  std::vector<int> classes;
  if (!classifyedges(centre, poly, nedge, classes)) return;
  bc.atdepth = cornerdepth(centre);
  const _inpo* type = polytype(polyitem(poly, 3, 1));
  if (changes && (type ? type->pen : 0) != pen) return;
  const double tol = wxgen.tol;
  std::vector<LigandGap> gaps;
  for (int k = 1; k <= nedge; ++k) {
    const int cls = classes[k - 1];
    if (cls >= 2) continue;
    const int c1 = polyitem(poly, 4, k), c2 = polyitem(poly, 5, k);
    if (c1 < 1 || c1 > bc.ngnatom || c2 < 1 || c2 > bc.ngnatom) continue;
    bc.polycentre = c1;
    bc.polycentre2 = c2;
    double p[2][3];
    for (int m = 0; m < 3; ++m) {
      p[0][m] = xyzgen(c1 - 1, m);
      p[1][m] = xyzgen(c2 - 1, m);
    }
    if (bc.ligandsph) {
      const int corner[2] = {c1, c2};
      for (int end = 0; end < 2; ++end) {
        if (bc.atdepth - cornerdepth(corner[end]) >= -tol) continue;
        // A corner behind the centre: the edge stops 0.9 r short of its ligand sphere.
        double* from = p[end];
        const double* to = p[1 - end];
        const double shift = 0.9 * atradius(corner[end]);
        const int first = cls == 0 ? 1 : 0;  // in the drawing plane, or in space
        double length = 0;
        for (int m = first; m < 3; ++m) length += (to[m] - from[m]) * (to[m] - from[m]);
        // With radius 0.5 the shift is 0.45, so on an edge of length 2 the end moves 0.225 of the
        // way to the other corner. An end already shortened does not disturb the second one, since
        // the direction stays the same and the shift is a fixed distance. An edge of length 0 is
        // left alone.
        length = std::sqrt(length);
        if (length > 0)
          for (int m = first; m < 3; ++m) from[m] += shift / length * (to[m] - from[m]);
        if (cls != 1) continue;
        auto open = std::find_if(gaps.begin(), gaps.end(),
                                 [&](const LigandGap& gap) { return gap.corner == corner[end] && !gap.closed; });
        if (open != gaps.end()) {
          std::copy(from, from + 3, open->second);
          open->closed = true;
        } else {
          LigandGap gap{corner[end], {from[0], from[1], from[2]}, {0, 0, 0}, false};
          gaps.push_back(gap);
        }
      }
    }
    // Projection comes after the shortening, which works on model coordinates.
    for (auto& q : p) projected(q[0], q[1], q[2]);
    int flag = 0;
    overbond(0, flag, i, p[0][1], p[0][2], p[1][1], p[1][2], 0, 1);
    if (penstopped()) return;
  }
  // The gaps at the ligand spheres: only a corner met by two outline edges has one.
  for (LigandGap& gap : gaps) {
    if (!gap.closed) continue;
    projected(gap.first[0], gap.first[1], gap.first[2]);
    projected(gap.second[0], gap.second[1], gap.second[2]);
    bc.polycentre = bc.polycentre2 = gap.corner;
    int flag = 0;
    overbond(0, flag, i, gap.first[1], gap.first[2], gap.second[1], gap.second[2], 0, 1);
    if (penstopped()) return;
  }
}

}  // namespace

// The scope builds the grid of items in front unless the caller already holds one, in which case
// that one is used and left in place.
void pendraw() {
  PenReachScope reach;
  bc.skelover = 0;
  const bool changes = wxgen.penchange != 0;
  // Without pen changes there is a single pass, and its pen number is not looked at.
  const std::vector<int> pens = changes ? passpens() : std::vector<int>{0};
  for (int pen : pens) {
    if (changes) chpen(pen);
    if (penstopped()) return;
    setwatch();
    for (int i = 1; i <= bc.nsort; ++i) {
      if (penstopped()) return;
      const int e = sortentry(i);
      if (e >= bc.itembase) continue;
      // Entries up to bc.nsortat are atoms and the ones after them bonds: with nsortat 10, entry
      // 13 is bond 3. Entries from bc.itembase up are not drawn here.
      if (e > bc.nsortat) {
        const int b = e - bc.nsortat;
        if (gnbond && b <= bc.ngnbond) drawbond(i, b, changes, pen);
        continue;
      }
      if (e < 1 || e > bc.ngnatom || !gnatom) continue;
      // A polyhedron's centre is listed as an atom, but its plot code sends it to the polyhedron
      // drawing instead of the sphere outline.
      if (gnplotcode(e) == PlotCode::centre)
        drawpolyhedron(i, e, changes, pen);
      else if (sphereatom(e) && (!changes || atompen(e) == pen))
        overat(i, e);
    }
  }
}
