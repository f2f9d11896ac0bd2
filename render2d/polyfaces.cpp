// Polyhedron faces, corner chaining and face hatching of the 2-D renderer.
#include "render2d/polyfaces.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "calc/polyhedra.h"
#include "core/arrays.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/itemstyle.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"

// Turns a polyhedron's edge records into visible, filled and hatched faces. shpol collects the
// edges of each face in bc.polin; sortcor chains them into a ring, cuts it back at ligand spheres
// and writes the polygon that is filled and outlined. For a hatched type sortcor also has hachinit
// set the hatch frame, which hachure then uses to draw lines, dashed through patplt. hifac and
// jtypol must be set before sortcor, and hachure must follow before the next chaining replaces the
// frame. poutline works apart from this and only classes edges.
double xhpolc[100][3];
// The number of hpolc rows in use, without the closing point while hachure runs.
int hscor;
// The mean of the face's corners and origin of the hatch, so level 0 passes through it.
double cface[3];
// Unit vector along the hatch lines; base2 is the one across them. Both are zero when the face
// gives no direction.
double base1[3];
double base2[3];
// The face being drawn; hachinit takes its normal.
int hifac;
int jtypol;
// The dash pattern over one spacing unit, in quarters: 1 draws and 0 leaves a gap.
int kseg[4];

namespace {

constexpr int MAXHATCHCORNERS = 50;  // hpolc holds 100 corners after cutting
// A sweep over the edges may add many corners or just one, depending on their order. A ring not
// complete after this many sweeps counts as not closed.
constexpr int MAXPASSES = 13;

// Whether hpolc holds a hatch frame: not after a polygon too large for it was chained.
bool hatchready = false;

bool ps() { return wxgen.outdevice == OutDevice::postscript; }

// For edge `group`, items 4 and 5 are its corner atoms and 6 and 7 the faces on its two sides;
// item 7 is 0 where there is only one face.
int item(int poly, int it, int group = 1) {
  int v = 0;
  pacpol(poly, it, group, v);
  return v;
}

bool atomok(int c) { return gnatom && c >= 1 && c <= bc.ngnatom; }

// An unknown face gets a zero normal, which faces neither toward nor away from the eye.
const double* facenormal(int f) {
  static const double none[3] = {0, 0, 0};
  return bc.polycor && f >= 1 && f <= bc.npolycor ? bc.polycor[f - 1].normal : none;
}

bool hatchedtype() {
  const _inpo* t = polytype(jtypol);
  return t && t->hachpat != 0;
}

// How much face f is turned toward the eye from the view point p.
double facing(int f, const double p[3], double eyey, double eyez) {
  const double* n = facenormal(f);
  // In parallel projection the eye looks along x, so the x component of the normal is enough. In
  // perspective the sight line differs from point to point.
  if (!wxgen.perspon) return n[0];
  double d[3] = {wxgen.viewdist - p[0], eyey - p[1], eyez - p[2]};
  for (int k = 0; k < 3; ++k) bc.tvec1[k] = d[k];
  double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (l < wxgen.tol) return 0;
  return (n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) / l;
}

void viewpos(int c, double p[3]) {
  // A corner number outside the atom table falls back to the origin.
  for (int k = 0; k < 3; ++k) p[k] = atomok(c) ? xyzgen(c - 1, k) : 0;
}

bool neareye(int c) { return atomok(c) && wxgen.viewdist - xyzgen(c - 1, 0) <= 0.5; }

// A view point in drawing coordinates.
void project(const double p[3], double& y, double& z) {
  y = p[1];
  z = p[2];
  if (wxgen.perspon) {
    // perspeq gets a copy of x, so the caller's view point stays unchanged.
    double x = p[0], r = 0;
    perspeq(x, y, z, y, z, r);
  }
}

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// One hatch direction: the lines along base1 at the levels k s along base2.
void hatchpasses(int pattern, double s) {
  const int n = std::clamp(hscor, 0, 100);
  if (n < 2) return;
  // For each edge, t0 is the fraction along it where level 0 crosses and dt the change per level.
  // An edge from -1 to 3 across the lines with s = 0.5 has t0 = 0.25 and dt = 0.125, so level 2
  // crosses at 0.5.
  std::vector<double> t0(n), dt(n);
  std::vector<bool> crossing(n);
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    double ai = 0, aj = 0;
    for (int k = 0; k < 3; ++k) {
      ai += (hpolc[i][k] - cface[k]) * base2[k];
      aj += (hpolc[j][k] - cface[k]) * base2[k];
    }
    // An edge parallel to the hatch lines has no single crossing, and dividing by its height would
    // fail.
    crossing[i] = std::fabs(aj - ai) >= wxgen.tol;
    if (crossing[i]) {
      t0[i] = -ai / (aj - ai);
      dt[i] = s / (aj - ai);
    }
  }
  const bool solid = pattern == 1 || pattern == 3;
  for (int side : {1, -1}) {
    // The negative side starts at level 1, as level 0 is already drawn on the positive side.
    for (int k = side > 0 ? 0 : 1; k <= 99; ++k) {
      double p1[3] = {}, p2[3] = {};  // both set once have2 holds
      bool have1 = false, have2 = false;
      for (int i = 0; i < n && !have2; ++i) {
        if (!crossing[i]) continue;
        double t = t0[i] + side * k * dt[i];
        // The small margin keeps a line through a corner from slipping between two edges by
        // rounding. Both edges may then give the same point, so the second end must differ from
        // the first.
        if (!(t > -0.001 && t < 1.001)) continue;
        int j = (i + 1) % n;
        double p[3];
        for (int c = 0; c < 3; ++c) p[c] = hpolc[i][c] + t * (hpolc[j][c] - hpolc[i][c]);
        if (!have1) {
          std::copy(p, p + 3, p1);
          have1 = true;
        } else if (std::fabs(p[0] - p1[0]) >= wxgen.tol || std::fabs(p[1] - p1[1]) >= wxgen.tol ||
                   std::fabs(p[2] - p1[2]) >= wxgen.tol) {
          std::copy(p, p + 3, p2);
          have2 = true;
        }
      }
      // Levels move outward from the middle, so the first one without two ends finishes this side.
      if (!have2) break;
      double y1, z1, y2, z2;
      if (solid) {
        project(p1, y1, z1);
        project(p2, y2, z2);
        linegen(y1, z1, y2, z2, 0);
        continue;
      }
      double d1[3], d2[3], c[3];
      for (int q = 0; q < 3; ++q) {
        d1[q] = p1[q] - cface[q];
        d2[q] = p2[q] - cface[q];
        c[q] = cface[q] + side * k * s * base2[q];
      }
      // The ends as signed distances from the level's own origin, in spacing units: -1.2 and 0.9
      // at s = 0.5 become -2.4 and 1.8. Dashes measured this way line up from level to level.
      double u1 = dot3(d1, base1) / s, u2 = dot3(d2, base1) / s;
      double cy, cz;
      project(p1, y1, z1);
      project(p2, y2, z2);
      project(c, cy, cz);
      // The first row draws around whole units and the second around half units; alternating them
      // by level staggers the dashes. Pattern 4 keeps the first row on all levels, and pattern 6
      // chooses a half by side.
      static const int stagger[2][4] = {{1, 0, 0, 1}, {0, 1, 1, 0}};
      static const int halves[2][4] = {{1, 1, 0, 0}, {0, 0, 1, 1}};
      const int* pat = pattern == 4 ? stagger[0] : pattern == 6 ? halves[side > 0 ? 0 : 1] : stagger[k % 2];
      std::copy(pat, pat + 4, kseg);
      patplt(y1, z1, y2, z2, cy, cz, u1, u2, s);
    }
  }
}

// Steps from the current point (cy, cz) at `pos` spacing units and quarter q toward the end
// (ey, ez) at |uE| units from the origin (oy, oz), drawing the dashes of kseg.
void stepdashes(double oy, double oz, double ey, double ez, double limit, double cy, double cz, double pos, int q,
                bool down, double sy, double sz) {
  // A length of almost nothing has no dashes, and the step below divides by it.
  if (!(limit > 1e-9)) return;
  const double vy = (ey - oy) / (4 * limit), vz = (ez - oz) / (4 * limit);
  // Each step is a quarter unit; the limit guards against a pattern without a gap.
  const long steps = static_cast<long>(4 * limit) + 16;
  for (long n = 0; n < steps; ++n) {
    ++q;
    cy += vy;
    cz += vz;
    pos += 0.25;
    // The state of the quarter just entered. A dash ends where a gap begins and a new one starts
    // where the state turns to 1.
    const int state = kseg[q % 4];
    bool last = false;
    if (down) {
      if (state == 0) {
        // A dash still open at the end is cut there: with limit 2.4 and the gap at 2.5, it is
        // drawn to the end point, not to 2.5.
        if (pos >= limit) {
          cy = ey;
          cz = ez;
          last = true;
        }
        linegen(sy, sz, cy, cz, 0);
        down = false;
      }
    } else {
      if (pos >= limit) last = true;
      if (state == 1) {
        down = true;
        sy = cy;
        sz = cz;
      }
    }
    if (last) return;
    if (q == 4) q = 0;
  }
}

}  // namespace

const _inpo* polytype(int t) { return inpo && t >= 1 && t <= bc.npoly ? &inpo[t - 1] : nullptr; }

void cornerpoint(int c, double& y, double& z) {
  double p[3];
  viewpos(c, p);
  project(p, y, z);
}

// Depth grows away from the eye in both projections, so a nearer point has the smaller value.
// Parallel depths can be negative and must only be compared with each other.
double cornerdepth(int c) {
  double p[3];
  viewpos(c, p);
  if (!wxgen.perspon) return -p[0];
  double dx = wxgen.viewdist - p[0], dy = p[1] - wxgen.perspx, dz = p[2] - wxgen.perspy;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// ---- edge classes

void poutline(int& poly, int& nedges, int& status, int* flags, int n) {
  status = 0;
  const int count = std::min(nedges, MAXPOLYEDGES);
  for (int e = 1; e <= count; ++e) {
    const int c1 = item(poly, 4, e), c2 = item(poly, 5, e);
    if (wxgen.perspon && (neareye(c1) || neareye(c2))) {
      status = -1;
      return;
    }
    // Starts as a back edge and loses one for each adjoining face turned toward the eye: two such
    // faces give 0, a front edge, and one gives 1, a silhouette edge.
    flags[e - 1] = 2;
    const int f2 = item(poly, 7, e);
    // An edge of a single face has nothing beyond it and is part of the outline from any
    // direction.
    if (f2 == 0) {
      flags[e - 1] = 1;
      continue;
    }
    double p[3];
    // The first corner lies on both faces, so one view point serves for both tests.
    viewpos(c1, p);
    for (int f : {item(poly, 6, e), f2})
      if (facing(f, p, wxgen.perspx, wxgen.perspy) > wxgen.tol) --flags[e - 1];
  }
}

// ---- faces

void shpol(int centre, int poly, int nedges, int polytypeno) {
  jtypol = polytypeno;
  const _inpo* type = polytype(polytypeno);
  if (!type) return;
  const int count = std::min(nedges, MAXPOLYEDGES);
  // A face turns up again at each of its edges; this list makes it drawn once. It is entered
  // before the facing test, so a rejected face is not tested again either.
  std::vector<int> handled;
  for (int e = 1; e <= count; ++e) {
    const int c1 = item(poly, 4, e), c2 = item(poly, 5, e);
    // Faces drawn so far stay: the polyhedron reaches past the eye.
    auto behind = [](int c) { return atomok(c) && wxgen.viewdist - xyzgen(c - 1, 0) < 0.5; };
    if (wxgen.perspon && (behind(c1) || behind(c2))) return;
    bc.polnofill = 0;
    bc.polprop6 = item(poly, 6, e);
    bc.polprop7 = item(poly, 7, e);
    // A face on an edge without a second face is seen from both sides: it skips the facing test,
    // and its light is taken from the absolute cosine.
    if (bc.polprop7 == 0) bc.polnofill = 1;
    const int faces[2] = {bc.polprop6, bc.polprop7};
    for (int which = 0; which < (bc.polnofill ? 1 : 2); ++which) {
      const int f = faces[which];
      hifac = f;
      if (std::find(handled.begin(), handled.end(), f) != handled.end()) continue;
      handled.push_back(f);
      if (!bc.polnofill) {
        double p[3];
        viewpos(c1, p);
        if (facing(f, p, -wxgen.disph, -wxgen.dispv) < wxgen.tol) continue;
      }
      int m = 0;
      for (int k = 1; k <= count; ++k) {
        // Collects the edges that border face f, in record order; sortcor puts them into ring
        // order.
        if (k != e && item(poly, 6, k) != f && item(poly, 7, k) != f) continue;
        const int a = item(poly, 4, k), b = item(poly, 5, k);
        cornerpoint(a, bc.polin[0][m], bc.polin[1][m]);
        cornerpoint(b, bc.polin[2][m], bc.polin[3][m]);
        bc.polvflags[m][0] = a;
        bc.polvflags[m][1] = b;
        ++m;
      }
      const double cosine = dot3(facenormal(f), bc.illumvec);
      angcalc(bc.polnofill ? std::fabs(cosine) : cosine);
      const bool shaded = bc.initshades || type->useshade;
      colsetinit(type->fillcol, type->fillpat, shaded);
      if (bc.dimresult) dimcol();
      bc.shadefrac = wxgen.bwout && shaded ? 1 - bc.curcolor / bc.shadeang : 1.0;
      // A face whose edges do not close is left out whole.
      if (!sortcor(m)) continue;
      const bool kept = ps() && bc.polyedges;
      if (ps()) {
        polyps(bc.npolout, 1);
        if (kept) psgsave();
      }
      if (bc.shadepolys)
        fsubshad(1);
      else
        fsubnosh(0, 1, 0, 0);
      // A hatched face goes on even with edges off, because the hatch lines need the rim colour
      // set below.
      if (!bc.polyedges && type->hachpat == 0) continue;
      if (kept) psgrestore();
      colset(type->rimcol, type->rimpat, 0);
      if (bc.dimresult) dimcol();
      setcolin();
      if (ps())
        psstroke();
      else
        frpoly(1);
      // Must follow this face's own sortcor, whose polygon and frame it uses.
      if (type->hachpat != 0) hachure(polytypeno);
    }
  }
}

// ---- chaining

bool sortcor(int n) {
  // Cleared first, so that a failed or unhatched polygon cannot be hatched with an earlier face's
  // frame.
  hatchready = false;
  if (n < 1 || n > MAXPOLYEDGES) return false;
  const bool hatch = hatchedtype() && n <= MAXHATCHCORNERS;
  struct Corner {
    double y, z;
    int atom;
  };
  std::vector<Corner> chain;
  chain.reserve(n);
  // The first edge gives two corners and each further edge one, so n edges need n corners. For
  // four edges two more are added, and the last edge closes the ring without being chained.
  chain.push_back({bc.polin[0][0], bc.polin[1][0], bc.polvflags[0][0]});
  chain.push_back({bc.polin[2][0], bc.polin[3][0], bc.polvflags[0][1]});
  std::vector<bool> used(n, false);
  for (int pass = 0; pass < MAXPASSES && static_cast<int>(chain.size()) < n; ++pass)
    for (int i = 1; i < n && static_cast<int>(chain.size()) < n; ++i) {
      if (used[i]) continue;
      const Corner& last = chain.back();
      // Exact comparison works because both edges compute their shared corner from the same atom
      // by the same steps. An edge stored the other way round is joined by its second end.
      if (bc.polin[0][i] == last.y && bc.polin[1][i] == last.z) {
        used[i] = true;
        chain.push_back({bc.polin[2][i], bc.polin[3][i], bc.polvflags[i][1]});
      } else if (bc.polin[2][i] == last.y && bc.polin[3][i] == last.z) {
        used[i] = true;
        chain.push_back({bc.polin[0][i], bc.polin[1][i], bc.polvflags[i][0]});
      }
    }
  if (static_cast<int>(chain.size()) < n) return false;
  const int corners = static_cast<int>(chain.size());

  if (hatch) {
    for (int k = 0; k < corners; ++k) viewpos(chain[k].atom, hpolc[k]);
    // hachinit reads its corner count from here; the final count is set after cutting.
    bc.npolout = corners;
    // Done before the corners are cut, so the frame rests on the true corners of the face.
    hachinit();
  }

  if (bc.ligandsph != 0) {
    std::vector<Corner> cut;
    int nx = 0;
    for (int k = 0; k < corners; ++k) {
      const Corner& c = chain[k];
      // Corners nearer than the centre stay whole. The others become two points, one toward each
      // neighbour, the previous first to keep ring order.
      if (bc.atdepth - cornerdepth(c.atom) > wxgen.tol) {
        cut.push_back(c);
        if (hatch) std::copy(hpolc[k], hpolc[k] + 3, xhpolc[nx++]);
        continue;
      }
      const double r = atradius(c.atom);
      double pk[3];
      viewpos(c.atom, pk);
      for (int side : {-1, 1}) {
        const int o = (k + side + corners) % corners;
        const Corner& other = chain[o];
        double po[3];
        viewpos(other.atom, po);
        const double l = std::sqrt((pk[0] - po[0]) * (pk[0] - po[0]) + (pk[1] - po[1]) * (pk[1] - po[1]) +
                                   (pk[2] - po[2]) * (pk[2] - po[2]));
        // The fraction comes from the length in space and is applied to the drawn points: radius
        // 0.5 on an edge of 2 gives 0.25, so from (0, 0) toward (4, 0) the point is (1, 0).
        // Coinciding corners give 0.
        const double f = l > wxgen.tol ? r / l : 0;
        cut.push_back({c.y + f * (other.y - c.y), c.z + f * (other.z - c.z), c.atom});
        if (hatch)
          for (int q = 0; q < 3; ++q) xhpolc[nx][q] = hpolc[k][q] + f * (hpolc[o][q] - hpolc[k][q]);
        if (hatch) ++nx;
      }
    }
    chain = std::move(cut);
    if (hatch)
      for (int k = 0; k < nx; ++k) std::copy(xhpolc[k], xhpolc[k] + 3, hpolc[k]);
  }

  // The corner table and the point list (closed) bound the polygon.
  constexpr int maxcorners = std::min<int>(std::size(bc.polout), NPOLYPTS - 1);
  const int total = static_cast<int>(chain.size());
  // Tested before anything is written, so a polygon that is too large leaves the corner tables as
  // they were.
  if (total > maxcorners || total > static_cast<int>(std::size(bc.polvflags0))) return false;
  for (int k = 0; k < total; ++k) {
    bc.polout[k][0] = chain[k].y;
    bc.polout[k][1] = chain[k].z;
    bc.polvflags0[k] = chain[k].atom;
    addsfl(1, k + 1, chain[k].y, chain[k].z);
  }
  bc.npolout = total;
  // Repeats the first point to close the outline. npolout then counts it too, one more than the
  // number of corners.
  wxgen.pts1[total] = wxgen.pts1[0];
  ++bc.npolout;
  return true;
}

// ---- hatching

void hachinit() {
  hscor = std::clamp(bc.npolout, 0, 100);
  hatchready = true;
  for (int q = 0; q < 3; ++q) cface[q] = 0;
  if (hscor < 1) return;
  for (int k = 0; k < hscor; ++k)
    for (int q = 0; q < 3; ++q) cface[q] += hpolc[k][q] / hscor;
  const int next = hscor > 1 ? 1 : 0, previous = hscor - 1;
  const double* n = facenormal(hifac);
  for (int q = 0; q < 3; ++q) {
    // The chord between the two neighbours of the first corner gives the line direction; in a
    // triangle it is the opposite edge. Crossing it with the face normal gives the direction
    // across the lines, within the face.
    bc.tvec1[q] = hpolc[previous][q] - hpolc[next][q];
    wxgen.wvec[q] = n[q];
  }
  cross();
  const double l1 = std::sqrt(dot3(bc.tvec1, bc.tvec1)), l2 = std::sqrt(dot3(bc.tvec2, bc.tvec2));
  for (int q = 0; q < 3; ++q) {
    // A zero length leaves a zero vector, and hatchpasses then finds no crossings and draws
    // nothing.
    base1[q] = l1 > 0 ? -bc.tvec1[q] / l1 : 0;
    base2[q] = l2 > 0 ? -bc.tvec2[q] / l2 : 0;
  }
}

void hachure(int polytypeno) {
  const _inpo* type = polytype(polytypeno);
  if (!type || !hatchready || type->hachpat < 1 || type->hachpat > 6) return;
  double s = type->hachspace;
  // A spacing of almost zero is replaced by 0.3, since positions are divided by it.
  if (s < 0.005) s = 0.3;
  // Leaves out the closing point; after a ligand cut this is the enlarged corner count.
  hscor = bc.npolout - 1;
  const int pattern = type->hachpat;
  hatchpasses(pattern, s);
  if (pattern >= 3) {
    // Patterns from 3 up are drawn in both directions. The vectors stay swapped until hachinit
    // sets them again.
    for (int q = 0; q < 3; ++q) std::swap(base1[q], base2[q]);
    hatchpasses(pattern, s);
  }
}

void patplt(double y1, double z1, double y2, double z2, double cy, double cz, double u1, double u2, double s) {
  const double span = std::fabs(u2 - u1);
  // Where the pattern stands at distance |u| from the origin along the line (ey, ez) - (fy, fz).
  auto start = [&](double u, double fy, double fz, double ty, double tz, double sign, double limit, double ey,
                   double ez) {
    const double a = std::fabs(u);
    const double f = a - std::trunc(a);
    // Finds the quarter that holds the start: u = 1.3 has fraction 0.3, so q = 1 and pos = 1.25.
    // Stepping goes on from that quarter mark, while a dash already open begins at the real end of
    // the line.
    int q = 0;
    while (q < 3 && !(f < (q + 1) / 4.0)) ++q;
    const double pos = std::trunc(a) + q / 4.0;
    const double py = cy + sign * pos * (ty - fy) / span, pz = cz + sign * pos * (tz - fz) / span;
    const bool down = kseg[q] == 1;
    stepdashes(cy, cz, ey, ez, limit, py, pz, pos, q, down, fy, fz);
  };
  // With both ends on one side of the origin, stepping starts at the nearer end and goes outward;
  // the branch below does the same with the ends exchanged.
  if (span > 0 && ((0 < u1 && u1 < u2) || (u2 < u1 && u1 < 0))) {
    start(u1, y1, z1, y2, z2, 1, std::fabs(u2), y2, z2);
  } else if (span > 0 && ((0 < u2 && u2 < u1) || (u1 < u2 && u2 < 0))) {
    start(u2, y2, z2, y1, z1, 1, std::fabs(u1), y1, z1);
  } else {
    // The origin lies on the line, so the pattern is stepped outward from it to each end and
    // begins at its first quarter both ways.
    stepdashes(cy, cz, y2, z2, std::fabs(u2), cy, cz, 0, 0, kseg[0] == 1, cy, cz);
    stepdashes(cy, cz, y1, z1, std::fabs(u1), cy, cz, 0, 0, kseg[0] == 1, cy, cz);
  }
}
