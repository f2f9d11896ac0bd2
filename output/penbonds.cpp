// Segments and elliptic arcs of the pen plot, cut by what lies in front.
#include "output/penbonds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "output/penplotstream.h"
#include "output/penreach.h"
#include "render2d/atomdraw.h"
#include "render2d/bondgeom.h"
#include "render2d/bondshade.h"
#include "render2d/intersect.h"
#include "render2d/itemstyle.h"
#include "render2d/polyfaces.h"

namespace {

// Ends of the segment being cut, in the drawing plane. The cutters read it but leave it whole;
// what they hide goes into the segment events instead.
struct Segment {
  double x0, y0, x1, y1;
};

// Tells overbond whether to go on: hidden means one item alone covers the whole segment, so it can
// return at once; on means it may still show, with or without a new cut recorded.
enum class Cut { on, hidden };

// The crossings of the segment with the four lines of a band.
Cut bandcut(Segment& s, double* ap, double* bp, double* am, double* bm) {
  const double tol = wxgen.tol;
  double* lines[4][2] = {{ap, bp}, {am, bm}, {ap, am}, {bp, bm}};
  int fresh = 0, nout = 0;
  double outside[2] = {0, 0};
  for (auto& line : lines) {
    int status;
    double xi = 0, yi = 0, along = 0, u = 0;
    inter(status, s.x0, s.y0, s.x1, s.y1, line[0][0], line[0][1], line[1][0], line[1][1], xi, yi, along, u);
    // A crossing counts only between the two corners of that band side; u outside 0 to 1 lies on
    // the side's extension.
    if (status != 0 || u < 0 || u > 1) continue;
    if (along < 0 || along > 1) {
      if (nout == 2) {
        hlnote("niv too large");
        outside[1] = along;
      } else {
        outside[nout++] = along;
      }
    } else {
      hlsegstage(++fresh, along, xi, yi, 0);
    }
  }
  // A line that passes through the band crosses its boundary twice, so fewer than two crossings
  // hide nothing.
  if (fresh + nout <= 1) return Cut::on;
  if (fresh + nout != 2) hlnote("Too many intersections");
  if (fresh == 0) {
    // With one crossing before the start and one after the end, the segment lies wholly inside the
    // band. For example, -0.3 and 1.4 hide it, while 1.2 and 1.4 leave it untouched.
    if ((outside[0] < tol && outside[1] > 1 - tol) || (outside[1] < tol && outside[0] > 1 - tol)) return Cut::hidden;
  } else if (fresh == 1) {
    // An entry here is either below 0 or above 1, so >= 0 means the second crossing lies past the
    // end: the segment is hidden from its one crossing onward.
    if (outside[0] >= 0) {
      hlsegstep(1, -1);
    } else {
      hlsegstep(1, 1);
      // The segment starts inside the band, so no event opens the hidden part. The starting count
      // is lowered by one instead, and the +1 at the crossing brings it back.
      --bc.hlcount6;
    }
    lsegsrt(1);
  } else {
    // The sides are tested in a fixed order, not along the segment, so the parameters decide which
    // crossing begins the hidden part.
    const bool ascending = hlsegparam(1) <= hlsegparam(2);
    hlsegstep(1, ascending ? -1 : 1);
    hlsegstep(2, ascending ? 1 : -1);
    lsegsrt(2);
  }
  return Cut::on;
}

// The circle of a nearer atom, enlarged by the border.
Cut circlecut(Segment& s, int atom) {
  double cy, cz, r;
  drawnat(atom, cy, cz, r);
  r += wxgen.ppborder;
  int n = 0;
  double a1, a2, ac, p1x = 0, p1y = 0, p2x = 0, p2y = 0, t1 = 0, t2 = 0, oy = 0, oz = 0, orad = 0;
  circles(1, cy, cz, r, oy, oz, orad, n, a1, a2, ac, s.x0, s.y0, s.x1, s.y1, p1x, p1y, p2x, p2y, t1, t2);
  if (n != 2 || t1 > 1 || t2 < 0) return Cut::on;
  if (t1 <= 0 && t2 > 1) return Cut::hidden;
  if (t1 <= 0) {
    hlsegstage(1, t2, p2x, p2y, 1);
    --bc.hlcount6;
    lsegsrt(1);
  } else if (t2 >= 1) {
    hlsegstage(1, t1, p1x, p1y, -1);
    lsegsrt(1);
  } else {
    hlsegstage(1, t1, p1x, p1y, -1);
    hlsegstage(2, t2, p2x, p2y, 1);
    lsegsrt(2);
  }
  return Cut::on;
}

// The outline of a nearer polyhedron; an edge at one of the segment's own corners is taken
// without the border, so the segment is not cut back where the two meet.
Cut polycut(Segment& s, int atom, int mode) {
  int poly, nedge;
  // classifyedges writes the edge classes into the shared work list, and expand reads them from
  // there, so this order must stay.
  std::vector<int>& classes = hlwork().drawwork;
  if (!classifyedges(atom, poly, nedge, classes)) return Cut::on;
  const double tol = wxgen.tol;
  const bool border = wxgen.ppborder != 0;
  if (border) expand(poly, nedge);
  int fresh = 0;
  bool startmark = false, endmark = false;
  for (int k = 1; k <= nedge; ++k) {
    if (classes[k - 1] != 1) continue;
    const int c1 = polyitem(poly, 4, k), c2 = polyitem(poly, 5, k);
    // A back crystal edge names crystal corners, not atoms.
    const bool own = mode != 2 && (c1 == bc.polycentre || c1 == bc.polycentre2 || c2 == bc.polycentre ||
                                   c2 == bc.polycentre2);
    const bool enlarged = border && !own;
    bc.hlflag = enlarged ? 1 : 0;
    double y1, z1, y2, z2;
    outlineends(poly, k, enlarged, hlwork().exp, y1, z1, y2, z2);
    int st;
    double xi = 0, yi = 0, along = 0, u = 0;
    inter(st, s.x0, s.y0, s.x1, s.y1, y1, z1, y2, z2, xi, yi, along, u);
    // The tolerance on u keeps a line that passes through a corner of the outline from slipping
    // between the two edges that meet there.
    if (st != 0 || u < -tol || u > 1 + tol) continue;
    // Crossings at or before the start, or at or past the end, make no event. They only mark that
    // the outline is also met on that side.
    if (along <= tol)
      startmark = true;
    else if (along >= 1 - tol)
      endmark = true;
    else
      hlsegstage(++fresh, along, xi, yi, 0);
  }
  if (fresh > 2) hlnote("Too many intersections in polyhedra");
  if (fresh == 2) {
    const bool ascending = hlsegparam(1) <= hlsegparam(2);
    hlsegstep(1, ascending ? -1 : 1);
    hlsegstep(2, ascending ? 1 : -1);
    lsegsrt(2);
  } else if (fresh == 1) {
    // The outline's other crossing decides which side is hidden: with startmark the part before
    // this crossing is covered, otherwise the part after it.
    if (startmark) {
      hlsegstep(1, 1);
      --bc.hlcount6;
    } else {
      hlsegstep(1, -1);
    }
    lsegsrt(1);
  } else if (startmark && endmark) {
    return Cut::hidden;
  }
  return Cut::on;
}

// Walks the segment events from the coverage count, calling visible(start, end) for each
// stretch where the running sum is 0; stops when it returns false.
template <typename F>
void eachstretch(F visible) {
  const HlWork& w = hlwork();
  bool open = false;
  double sx = 0, sy = 0;
  for (int j = 1; j <= bc.hlcount4; ++j) {
    const int ev = w.hlsorder[j];
    bc.hlcount6 += w.hlsstep[ev];
    // Several events may follow each other with the sum at 0; only the first one sets the start of
    // the stretch.
    if (bc.hlcount6 == 0) {
      if (!open) {
        open = true;
        sx = w.hlsx[ev];
        sy = w.hlsy[ev];
      }
    } else if (open) {
      open = false;
      if (!visible(sx, sy, w.hlsx[ev], w.hlsy[ev])) return;
    }
  }
}

}  // namespace

void overbond(int mode, int& drawn, int sortpos, double& x0, double& y0, double& x1, double& y1, double t0,
              double t1) {
  drawn = 0;
  KeepBond keep;
  Segment s{x0, y0, x1, y1};
  hlsegreset(t0, s.x0, s.y0, t1, s.x1, s.y1);
  const double tol = wxgen.tol, border = wxgen.ppborder;
  int own1 = -1, own2 = -1;
  const int self = sortentry(sortpos);
  // A bond's lines are not cut by the circles of its own two atoms, which are remembered here. A
  // back crystal edge has no such atoms.
  if (const int b = sortbond(self); mode != 2 && b) {
    own1 = gnbond[b - 1].at1;
    own2 = gnbond[b - 1].at2;
  }
  const ReachBox box = segmentbox(s.x0, s.y0, s.x1, s.y1);
  std::vector<int> front;
  frontitems(sortpos, box, front);

  // Bands of nearer bonds, then of front crystal edges.
  for (int pos : front) {
    const int b = sortbond(sortentry(pos));
    if (!b) continue;
    const _gnbond& g = gnbond[b - 1];
    // Bonds with a negative length, and those whose atoms' plot codes do not cut, have no band.
    if (g.length < 0 || !cuttingcodes(g.at1, g.at2)) continue;
    bc.curinbo = g.spec;
    // Without radius and border the band has no width and can hide nothing.
    if (bondspec().radius == 0 && border == 0) continue;
    double ya, za, ra, yb, zb, rb;
    drawnat(g.at1, ya, za, ra);
    drawnat(g.at2, yb, zb, rb);
    // A bond seen end-on has no direction in the drawing, so no side lines can be laid along it.
    if (std::fabs(ya - yb) < tol && std::fabs(za - zb) < tol) continue;
    double len = g.length;
    BondSegment band;
    boseg(1, 1, g.at1, g.at2, len, band);
    if (bandcut(s, band.P1, band.Q1, band.P2, band.Q2) == Cut::hidden) return;
  }
  // A crystal edge's band is only as wide as the border, so without a border there is nothing to
  // cut with.
  if (bc.crysatoms != 1 && border != 0) {
    std::vector<int> edges;
    frontedges(box, edges);
    for (int e : edges) {
      if (mode == 2) {
        const int k1 = bc.edgetab[0][e], k2 = bc.edgetab[1][e];
        // Edges that share a corner with this one would cut it back at that corner.
        if (k1 == bc.polycentre || k1 == bc.polycentre2 || k2 == bc.polycentre || k2 == bc.polycentre2) continue;
      }
      int edge = e, isfront = 0;
      double ap[2], bp[2], am[2], bm[2];
      frtedg(edge, isfront, ap[0], ap[1], bp[0], bp[1], am[0], am[1], bm[0], bm[1]);
      if (isfront && bandcut(s, ap, bp, am, bm) == Cut::hidden) return;
    }
  }
  // Circles of nearer atoms and outlines of nearer polyhedra.
  for (int pos : front) {
    const int e = sortentry(pos);
    // The depth list also holds bonds; only entries that number a generated atom go on to the
    // sphere and polyhedron tests.
    if (e < 1 || e > bc.nsortat || e > bc.ngnatom) continue;
    if (cuttingsphere(e)) {
      if (e != own1 && e != own2 && circlecut(s, e) == Cut::hidden) return;
    } else if (gnplotcode(e) == PlotCode::centre) {
      if (polycut(s, e, mode) == Cut::hidden) return;
    }
  }

  // Set as soon as no single item covers the whole segment. Cuts that cover it only together also
  // get here, and the walk over the events then finds no stretch, so a mode 1 caller must be ready
  // for none.
  drawn = 1;
  if (mode == 1) return;
  eachstretch([mode](double ax, double ay, double bx, double by) {
    cmxplt(ax, ay, bx, by, mode == 2 ? 1 : 0);
    return !penstopped();
  });
}

// ---- the enlarged outline of a polyhedron

void expandoutline(int poly, int nedge, const std::vector<int>& classes, HlOutline& out, bool& dfac) {
  // Numbers the corners of the outline from 1 and moves each one outward. Entry 0 of y, z and
  // corner is a placeholder, so a 0 in out.edge means that no moved corner was found for that end.
  // Positions stay unprojected until outlineends.
  dfac = false;
  nedge = std::max(nedge, 0);
  out.edge[0].assign(static_cast<std::size_t>(nedge), 0);
  out.edge[1].assign(static_cast<std::size_t>(nedge), 0);
  out.y.assign(1, 0.0);
  out.z.assign(1, 0.0);
  out.corner.assign(1, 0);
  const double tol = wxgen.tol, border = wxgen.ppborder;
  auto outlineedge = [&](int k) { return k >= 1 && k <= static_cast<int>(classes.size()) && classes[k - 1] == 1; };
  auto yz = [](int atom, double& y, double& z) {
    y = xyzgen(atom - 1, 1);
    z = xyzgen(atom - 1, 2);
  };
  // The middle of the outline's corners, for the outward side where no bisector exists.
  double my = 0, mz = 0;
  // In a closed outline each corner belongs to two edges and is added twice, which leaves the mean
  // unchanged.
  int counted = 0;
  for (int k = 1; k <= nedge; ++k) {
    if (!outlineedge(k)) continue;
    for (int item : {4, 5}) {
      const int c = polyitem(poly, item, k);
      if (c < 1 || c > bc.ngnatom) continue;
      double y, z;
      yz(c, y, z);
      my += y;
      mz += z;
      ++counted;
    }
  }
  if (counted > 0) my /= counted, mz /= counted;

  // Moves corner S, whose outline neighbours are P and Q, away from both along the bisector. sigma
  // is the sine of half the angle at S, and a shift of border / sigma puts both adjoining sides
  // exactly one border further out. At a right angle sigma is 0.707, so the corner moves 1.414
  // borders.
  auto place = [&](int S, int P, int Q) {
    double sy, sz, py, pz, qy, qz;
    yz(S, sy, sz);
    yz(P, py, pz);
    yz(Q, qy, qz);
    const double lu = std::hypot(py - sy, pz - sz), lv = std::hypot(qy - sy, qz - sz);
    double uy = lu > 0 ? (py - sy) / lu : 0, uz = lu > 0 ? (pz - sz) / lu : 0;
    const double vy = lv > 0 ? (qy - sy) / lv : 0, vz = lv > 0 ? (qz - sz) / lv : 0;
    const double sigma = std::sqrt(std::max((1 - (uy * vy + uz * vz)) / 2, 0.0));
    const double wy = -(uy + vy), wz = -(uz + vz), lw = std::hypot(wy, wz);
    // sigma near 0 means the edges fold back on each other and the shift would grow without bound;
    // near 1 they run on in line and their sum gives no direction.
    if (lu > 0 && lv > 0 && lw > 0 && sigma > tol && sigma < 1 - tol) {
      const double f = border / sigma;
      out.y.push_back(sy + wy * f / lw);
      out.z.push_back(sz + wz * f / lw);
      return;
    }
    dfac = true;
    // Off the first edge by the border, on the side away from the outline's middle.
    double ny = -uz, nz = uy;
    if (ny * (sy - my) + nz * (sz - mz) < 0) ny = -ny, nz = -nz;
    out.y.push_back(sy + border * ny);
    out.z.push_back(sz + border * nz);
  };
  // Gives edge k the corner number in its first free slot; once both are filled, further numbers
  // are dropped. The slots follow the order of discovery, not the edge's own corner order.
  auto take = [&](int k, int number) {
    for (auto& slot : out.edge)
      if (slot[k - 1] == 0) {
        slot[k - 1] = number;
        return;
      }
  };

  int m = 0;
  // Pairs each outline edge with later ones that share a corner. For a triangle with edges A-B,
  // B-C and C-A, edge 1 meets edge 2 at B (corner 1) and edge 3 at A (corner 2), then edge 2 meets
  // edge 3 at C (corner 3).
  for (int k = 1; k < nedge; ++k) {
    if (!outlineedge(k)) continue;
    const int a = polyitem(poly, 4, k), b = polyitem(poly, 5, k);
    bool adone = false, bdone = false;
    for (int j = k + 1; j <= nedge; ++j) {
      if (!outlineedge(j)) continue;
      const int c = polyitem(poly, 4, j), d = polyitem(poly, 5, j);
      int S, P, Q;
      if (!adone && (a == c || a == d)) {
        S = a, P = b, Q = a == c ? d : c;
        adone = true;
      } else if (!bdone && (b == c || b == d)) {
        S = b, P = a, Q = b == c ? d : c;
        bdone = true;
      } else {
        continue;
      }
      if (S < 1 || S > bc.ngnatom || P < 1 || P > bc.ngnatom || Q < 1 || Q > bc.ngnatom) continue;
      // A corner already placed keeps its number, so it is moved only once however many edge pairs
      // meet there.
      int number = 0;
      for (int n = 1; n <= m; ++n)
        if (out.corner[n] == S) number = n;
      if (number == 0) {
        ++m;
        out.corner.push_back(S);
        place(S, P, Q);
        number = m;
      }
      take(k, number);
      take(j, number);
      if (m >= nedge) return;
    }
  }
}

void expand(int& poly, int nedge) {
  bool dfac = false;
  expandoutline(poly, nedge, hlwork().drawwork, hlwork().exp, dfac);
  if (dfac) hlnote("DFAC out of range");
}

// An end without a moved corner falls back to the plain corner through cornerpoint, so the edge
// can still be drawn when the enlarged outline is incomplete.
void outlineends(int poly, int k, bool enlarged, const HlOutline& outline, double& y1, double& z1, double& y2,
                 double& z2) {
  const int c1 = polyitem(poly, 4, k), c2 = polyitem(poly, 5, k);
  int m[2] = {0, 0};
  if (enlarged && k >= 1 && k <= static_cast<int>(outline.edge[0].size()))
    m[0] = outline.edge[0][k - 1], m[1] = outline.edge[1][k - 1];
  auto atomof = [&](int n) { return n > 0 && n < static_cast<int>(outline.corner.size()) ? outline.corner[n] : 0; };
  // The slots were filled in order of discovery, so they are put into the order of the edge's
  // corners. In the triangle example edge A-B holds B first and is swapped here.
  if (atomof(m[0]) == c2 || atomof(m[1]) == c1) std::swap(m[0], m[1]);
  auto end = [&](int n, int corner, double& y, double& z) {
    const int atom = atomof(n);
    if (atom == 0) {
      cornerpoint(corner, y, z);
      return;
    }
    y = outline.y[n];
    z = outline.z[n];
    // The moved corner has no depth of its own and is projected at the depth of the atom it came
    // from.
    projected(xyzgen(atom - 1, 0), y, z);
  };
  end(m[0], c1, y1, z1);
  end(m[1], c2, y2, z2);
}

// ---- front crystal edges

void frtedg(int& edge, int& front, double& apx, double& apy, double& bpx, double& bpy, double& amx, double& amy,
            double& bmx, double& bmy) {
  front = 0;
  if (edge < 1 || edge > MAXEDGE) return;
  const int ncorner = std::min(bc.ncorner, MAXCORNER);
  const int k1 = bc.edgetab[0][edge], k2 = bc.edgetab[1][edge];
  bc.edgenf1 = k2;
  if (k1 < 1 || k1 > ncorner || k2 < 1 || k2 > ncorner) return;
  double p1[3], p2[3], mid[3];
  for (int i = 0; i < 3; ++i) {
    p1[i] = corn[k1 - 1].xyz[i];
    p2[i] = corn[k2 - 1].xyz[i];
    mid[i] = (p1[i] + p2[i]) / 2;
  }
  int cls = 2;
  // The edge is classed at its midpoint; only class 0 counts as a front edge.
  tstedg(edge, cls, mid[0], mid[1], mid[2]);
  if (cls != 0) return;
  // With perspective each end gets its own half-width, so the band may taper. The projection also
  // replaces y and z of both corners, so it must come before the direction is taken.
  double w1 = wxgen.ppborder, w2 = wxgen.ppborder;
  if (wxgen.perspon) {
    perspeq(p1[0], p1[1], p1[2], p1[1], p1[2], w1);
    perspeq(p2[0], p2[1], p2[2], p2[1], p2[2], w2);
  }
  const double dy = p1[1] - p2[1], dz = p1[2] - p2[2], length = std::hypot(dy, dz);
  if (!(length > 0)) return;  // seen end-on: no band
  const double ny = -dz / length, nz = dy / length;
  front = 1;
  // The A end is at the second corner and the B end at the first. Both use the same normal, which
  // keeps A+ and B+ on one side so that the side lines do not cross.
  apx = p2[1] + w2 * ny, apy = p2[2] + w2 * nz;
  amx = p2[1] - w2 * ny, amy = p2[2] - w2 * nz;
  bpx = p1[1] + w1 * ny, bpy = p1[2] + w1 * nz;
  bmx = p1[1] - w1 * ny, bmy = p1[2] - w1 * nz;
}

// ---- elliptic arcs

void ptell(double px, double py, double cx, double cy, double& ux, double uy, double& ang) {
  const double twopi = wxgen.twopi;
  const double d = std::hypot(px - cx, py - cy);
  double alpha = std::acos(d > 0 ? std::clamp((px - cx) / d, -1.0, 1.0) : 1.0);
  if (py < cy) alpha = twopi - alpha;
  double beta = std::acos(std::clamp(ux, -1.0, 1.0));
  if (uy < 0) beta = twopi - beta;
  if (alpha < beta) alpha += twopi;
  ang = alpha - beta;
  if (ang > twopi) ang -= twopi;
}

// Works quarter by quarter: overbond cuts the chord of each piece, and the ends of every visible
// stretch are turned back into polar angles, since the ray from the centre through a chord point
// also meets the arc.
void overell(int& sortpos, double& a, double& b, double& cx, double& cy, double& ux, double& uy, double t0,
             double t1) {
  if (!(a > 0)) return;
  double e = std::sqrt(std::max(a * a - b * b, 0.0)) / a, p = b * b;
  const double tol = wxgen.tol, halfpi = wxgen.halfpi, twopi = wxgen.twopi;
  // Far from any polar angle, so the first arc cannot be taken for a continuation and starts with
  // a pen move.
  double previous = 999.0;
  // Pieces end at multiples of pi/2. From -pi/4 to pi there are three, ending at 0, pi/2 and pi.
  double q = t0 < 0 ? 0 : halfpi;
  double s = t0;
  for (int piece = 1; piece <= 4; ++piece) {
    const bool last = t1 <= q;
    double end = last ? t1 : q;
    // A piece of no length has no chord to cut (its visible stretch would be a whole turn).
    if (end != s) {
      double sy, sz, ey, ez;
      ellpt(cx, cy, ux, uy, s, e, p, sy, sz);
      ellpt(cx, cy, ux, uy, end, e, p, ey, ez);
      int visible = 0;
      overbond(1, visible, sortpos, sy, sz, ey, ez, 0, 1);
      if (visible) {
        eachstretch([&](double ax, double ay, double bx, double by) {
          double from, to;
          ptell(ax, ay, cx, cy, ux, uy, from);
          ptell(bx, by, cx, cy, ux, uy, to);
          // ptell gives angles within one turn from the axis, so a stretch that touches the axis
          // direction can come out reversed. In the first two pieces 7pi/4 to 0 becomes -pi/4 to
          // 0; in the later ones 3pi/2 to 0 becomes 3pi/2 to 2pi.
          if (to <= from) {
            if (piece <= 2)
              from -= twopi;
            else
              to += twopi;
          }
          // When an arc starts where the previous one ended, the pen stays down, so neighbouring
          // quarters join without a break.
          ellseg(std::fabs(from - previous) < tol ? 1 : 0, a, b, cx, cy, ux, uy, from, to);
          previous = to;
          return !penstopped();
        });
        if (penstopped()) return;
      }
    }
    if (last) return;
    s = end;
    q += halfpi;
  }
}

// Draws chords from the exact start point through the rows of the outline table that lie inside
// the arc to the exact end point, so the arc's ends do not depend on the table's steps.
void ellseg(int pen, double& a, double& b, double& cx, double& cy, double& ux, double& uy, double& t0, double& t1) {
  if (!(a > 0)) return;
  double e = std::sqrt(std::max(a * a - b * b, 0.0)) / a, p = b * b;
  const double halfpi = wxgen.halfpi;
  double py, pz;
  ellpt(cx, cy, ux, uy, t0, e, p, py, pz);
  radial(a, b);
  // The rows of the outline table radial fills (bc.radstep chooses 16 or 32 steps).
  const int rows = (bc.radstep[1] == 16 ? 16 : 32) + 1;
  // Each row holds three values: the point along the two semi-axes and its angle. That angle runs
  // pi/2 ahead of the polar angles used here, hence the halfpi added in the comparisons.
  auto row = [](int k) { return &bc.ellwork[3 * (k - 1)]; };
  int k = 1;
  while (k <= rows && row(k)[2] <= t0 + halfpi) ++k;
  PenChords chords("WriteFile error - ellseg1", "WriteFile error - ellseg2", pen == 1);
  for (; k <= rows; ++k) {
    double ny, nz;
    const bool last = row(k)[2] >= t1 + halfpi;
    if (last) {
      ellpt(cx, cy, ux, uy, t1, e, p, ny, nz);
    } else {
      const double x = row(k)[0], y = row(k)[1];
      // Turns the table point from the ellipse's own axes into the drawing and shifts it to the
      // centre.
      ny = cx + ux * x - uy * y;
      nz = cy + uy * x + ux * y;
    }
    if (!chords.chord(py, pz, ny, nz)) return;
    py = ny;
    pz = nz;
    if (last) return;
  }
}
