// Atom outlines and overlap cutting.
#include "render2d/atomdraw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/atomfill.h"
#include "render2d/bondgeom.h"
#include "render2d/depthsort.h"
#include "render2d/devmap.h"
#include "render2d/ellipsoid.h"
#include "render2d/intersect.h"
#include "render2d/itemstyle.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/zonecut.h"

// Draws an atom as a disc whose outline is cut where a neighbour or thick bond shows in front of
// it. soverat projects the atom and scans its bonds; insover works out the covering ellipse or
// chord for each and passes it to esgcut or linecut. A cut sets bc.soverflag, which makes soverat
// build the outline from the zone reaches and restore them at the end. The per-atom bond lists
// copy the order of the sort list, so they must be rebuilt whenever that list changes.
bool placedatom(int n) {
  return std::isfinite(xyzgen(n - 1, 0)) && std::isfinite(xyzgen(n - 1, 1)) && std::isfinite(xyzgen(n - 1, 2));
}

// Projected centre and radius of generated atom n (from 1).
void drawnat(int n, double& y, double& z, double& r) {
  double x = xyzgen(n - 1, 0);
  y = xyzgen(n - 1, 1);
  z = xyzgen(n - 1, 2);
  r = atradius(n);
  if (wxgen.perspon) perspeq(x, y, z, y, z, r);
}

namespace {

// Per-atom bond entries of the sort list: the bond numbers of atom a (from 1) are
// entries[start[a - 1] .. start[a] - 1], in sort order.
struct OverlapIndex {
  bool built = false;
  bool wanted = true;
  std::vector<int> start, entries;
} index;

// Bond b stands in the sort list as bc.nsortat + b. With nsortat 100, code 103 is bond 3, while
// code 100 passes here as bond 0 and is dropped by the b < 1 tests.
bool isbondcode(int e) { return e >= bc.nsortat && e < bc.itembase; }

// With shading on, atshad reads the reaches of the inner zones too; otherwise just the zone
// bc.curzone is read for the outline.
int cutzone() { return bc.shadeatoms ? 0 : bc.curzone; }

// A larger depth is nearer to the viewer.
double depth(int atom) { return wxgen.perspon ? gnatom[atom - 1].depth : xyzgen(atom - 1, 0); }

// The angle runs from the +z direction through +y: (0, 1) gives 0, (1, 0) a quarter turn, (-1, 0)
// three quarters. z must already be divided by the radius, while y serves for its sign alone. The
// clamp keeps rounding from pushing acos out of its domain.
double rimangle(double y, double z) {
  double t = std::acos(std::clamp(z, -1.0, 1.0));
  return y < 0 ? wxgen.twopi - t : t;
}

// Reads bc.curinbo, so the caller must set that first; 0 stands for no usable bond record.
double inbondradius() {
  if (!inbo || bc.curinbo < 1 || bc.curinbo > bc.nbond) return 0;
  return inbo[bc.curinbo - 1].radius;
}

// The ellipse of a disc of radius u whose centre lies h from the atom centre toward the
// neighbour, tilted by t to the line of sight (the junction of two spheres or of a bond).
int commoncut(double r, double dx, double h, double u, double t, double& uo, double& vo,
              double& sA, double& cA) {
  const double tol = wxgen.tol, twopi = wxgen.twopi, pi = wxgen.pi;
  t = std::clamp(t, -1.0, 1.0);
  // t is the cosine of the tilt, so h shrinks by the sine. For h = 3, u = 4 and t = 0.6, hp is 2.4
  // and v is 2.4.
  double hp = h * std::sqrt(1 - t * t);
  double v = u * std::fabs(t);
  uo = u;
  vo = v;
  double cy = -hp * sA, cz = hp * cA;
  double dd = v * v - u * u;
  double tp, tm, mid;
  if (std::fabs(dd) > tol) {
    // q is the distance from the atom centre, along the neighbour's direction, at which the
    // ellipse meets the rim, and p the half chord there. With u = 4, v = 2.4, hp = 2.4 and r = 5,
    // q = 38.4 / 10.24 = 3.75 and p is about 3.31.
    double q = u * u * hp / (u * u - v * v);
    // The ellipse does not meet the rim. q is negative when h is, that is when the junction lies
    // beyond the atom centre as seen from the neighbour; 2 then asks scanbond for the centred cut.
    if (std::fabs(q / r) > 0.9999) return q >= 0 ? 1 : 2;
    double p = std::sqrt(r * r - q * q);
    double ty = cA * p - sA * q, tz = sA * p + cA * q;
    tp = rimangle(ty, tz / r);
    tm = rimangle(-cA * p - sA * q, (-sA * p + cA * q) / r);
    // mid becomes the angle pointing away from the neighbour. The sum can pass a full turn, hence
    // inpi.
    mid = cA <= -1 ? pi : cA >= 1 ? 0 : std::acos(cA);
    if (sA > 0) mid = twopi - mid;
    mid += pi;
    inpi(mid);
  } else {
    // The disc faces the viewer: its image is a circle about its centre.
    cA = 1;
    sA = 0;
    if (h == 0) return 2;
    if (dx > tol) return 1;
    tp = tm = mid = 0;
  }
  double s = u / r, w = v / r, ey = cy / r, ez = cz / r;
  esgcut(cutzone(), tp, tm, mid, s, w, s * s, w * w, sA, cA, ey, ez);
  bc.soverflag = 1;
  return 0;
}

// Unit-disc coordinates of a drawing point relative to the atom.
void unitdisc(const double p[2], double y, double z, double r, double& uy, double& uz) {
  uy = (p[0] - y) / r;
  uz = (p[1] - z) / r;
}

// One bond of the overlap scan; true when the scan ends (the centred cut was made).
bool scanbond(int b, int a, double y, double z, double r) {
  const _gnbond& bond = gnbond[b - 1];
  if (!sphereatom(bond.at1) || !sphereatom(bond.at2)) return false;
  // Needed while no per-atom lists are built, because every bond of the picture is then visited.
  if (bond.at1 != a && bond.at2 != a) return false;
  // Set before inbondradius is called, here and in insover, since both look up the bond through
  // it.
  bc.curinbo = bond.spec;
  // A negative length marks two overlapping spheres, which have no bond radius to test. A thick
  // bond cuts only when its radius is above 0 and below the atom's.
  if (bond.length >= 0) {
    double rb = inbondradius();
    if (rb == 0 || rb >= r) return false;
  }
  int other = bond.at1 == a ? bond.at2 : bond.at1;
  double xc = depth(a), xo = depth(other), dx = xc - xo;
  // A neighbour nearer to the viewer cuts nothing here; the cut is made when the nearer atom of
  // the pair is drawn. At equal depth both are cut.
  if (dx < -wxgen.tol) return false;
  double u = 0, v = 0, sA = 0, cA = 1;
  if (insover(b, other, a, y, z, r, dx, xc, xo, u, v, sA, cA) != 2) return false;
  // The neighbour covers a centred ellipse, oriented toward it.
  u /= r;
  v /= r;
  double cy = 0, cz = 0;
  esgcut(cutzone(), 0.0004, 0.0002, 0.0003, u, v, u * u, v * v, sA, cA, cy, cz);
  bc.soverflag = 1;
  return true;
}

void overlapscan(int a, double y, double z, double r) {
  eachsortedbond(a, [&](int b) { return !scanbond(b, a, y, z, r); });
}

}  // namespace

void eachsortedbond(int atom, const std::function<bool(int)>& visit) {
  if (index.built) {
    if (atom < 1 || atom >= static_cast<int>(index.start.size())) return;
    // start has one entry more than there are atoms, so start[atom] closes the last atom's range
    // as well.
    for (int k = index.start[atom - 1]; k < index.start[atom]; ++k)
      if (!visit(index.entries[k])) return;
    return;
  }
  const std::vector<int>& list = sortlist();
  int n = std::min(bc.nsort, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) {
    int e = list[i];
    if (!isbondcode(e)) continue;
    int b = e - bc.nsortat;
    if (b < 1 || b > bc.ngnbond) continue;
    if (!visit(b)) return;
  }
}

void useoverlaplists(bool on) { index.wanted = on; }

void overlaplists(bool build) {
  index.built = false;
  // Leaving built false is enough for a correct picture: eachsortedbond then walks the whole sort
  // list.
  if (!build || !index.wanted || !gnatom || !gnbond) return;
  const std::vector<int>& list = sortlist();
  const int n = std::min(bc.nsort, static_cast<int>(list.size())), na = bc.ngnatom;
  index.start.assign(na + 1, 0);
  auto eachbond = [&](auto visit) {
    for (int i = 0; i < n; ++i) {
      int e = list[i];
      if (!isbondcode(e)) continue;
      int b = e - bc.nsortat;
      if (b < 1 || b > bc.ngnbond) continue;
      for (int end : {gnbond[b - 1].at1, gnbond[b - 1].at2})
        if (end >= 1 && end <= na) visit(end, b);
    }
  };
  // Counts first, then running sums turn the counts into ranges. For three atoms with bonds 1-2
  // and 2-3, start goes from 0 1 2 1 to 0 1 3 4, and the entries become 1, then 1 2, then 2.
  eachbond([&](int end, int) { ++index.start[end]; });
  for (int a = 1; a <= na; ++a) index.start[a] += index.start[a - 1];
  index.entries.assign(index.start[na], 0);
  std::vector<int> fill(index.start.begin(), index.start.end() - 1);
  eachbond([&](int end, int b) {
    // A bond from an atom to itself is listed once.
    int k = fill[end - 1];
    if (k > index.start[end - 1] && index.entries[k - 1] == b) return;
    index.entries[fill[end - 1]++] = b;
  });
  // Entries left unused by self bonds are dropped by moving the ends down.
  int w = 0;
  // w never passes from, so the copy overwrites no entry still to be read, and each start is read
  // as from before it is replaced. If atom 1 has a self bond and a bond to atom 2, the ranges 0 3
  // 4 shrink to 0 2 3.
  for (int a = 1; a <= na; ++a) {
    int from = index.start[a - 1], to = fill[a - 1];
    index.start[a - 1] = w;
    for (int k = from; k < to; ++k) index.entries[w++] = index.entries[k];
  }
  index.start[na] = w;
  index.built = true;
}

int insover(int bond, int other, int current, double y, double z, double r, double dx, double xcur,
            double xother, double& u, double& v, double& sA, double& cA) {
  (void)current;
  const double tol = wxgen.tol, pi = wxgen.pi;
  double yo, zo, ro;
  drawnat(other, yo, zo, ro);
  double L = gnbond[bond - 1].length;
  int zone = cutzone();
  if (L < 0) {
    L = -L;  // overlapping spheres: the centre distance
    if (dx > tol) {
      double d2 = std::hypot(yo - y, zo - z);
      // When the projected centres coincide there is no direction, and the caller's sA = 0, cA = 1
      // stay.
      if (d2 > 0) {
        cA = (zo - z) / d2;
        sA = -(yo - y) / d2;
      }
      double t;
      if (!wxgen.perspon) {
        // Cosine between the centre line and the line of sight: a depth difference of 4 over a
        // length of 5 gives 0.8. With perspective the line of sight runs to the eye, so the
        // unprojected centre line is measured against it.
        t = L > 0 ? (xcur - xother) / L : 1;
      } else {
        Vec3 w{xyzgen(current - 1, 0) - xyzgen(other - 1, 0), xyzgen(current - 1, 1) - xyzgen(other - 1, 1),
               xyzgen(current - 1, 2) - xyzgen(other - 1, 2)};
        Vec3 e{wxgen.viewdist - xcur, -y, -z};
        double ne = norm(e);
        t = ne > 0 && L > 0 ? dot(w, e) / (ne * L) : 1;
      }
      double d3 = std::sqrt(dx * dx + (y - yo) * (y - yo) + (z - zo) * (z - zo));
      if (d3 == 0) return 1;
      // Distance from this atom's centre to the plane where the spheres meet. For d3 = 5, r = 4
      // and ro = 3, h = 32 / 10 = 3.2 and the junction radius uu is 2.4. h is negative when ro *
      // ro exceeds d3 * d3 + r * r.
      double h = (d3 * d3 + r * r - ro * ro) / (2 * d3);
      double uu = r * r - h * h > 0 ? std::sqrt(r * r - h * h) : 0;
      return commoncut(r, dx, h, uu, t, u, v, sA, cA);
    }
    // Same depth: the two outlines meet in a chord.
    int count;
    double a1, a2, ac, l1 = 0, l2 = 0, l3 = 0, l4 = 0, p1y, p1z, p2y, p2z, t1, t2;
    circles(0, y, z, r, yo, zo, ro, count, a1, a2, ac, l1, l2, l3, l4, p1y, p1z, p2y, p2z, t1, t2);
    if (count == 2) {
      double y1 = (p1y - y) / r, z1 = (p1z - z) / r, y2 = (p2y - y) / r, z2 = (p2z - z) / r;
      double mid = ac + pi;
      inpi(mid);
      linecut(zone, y1, z1, y2, z2, a1, a2, mid);
      bc.soverflag = 1;
    }
    return 1;
  }
  // Seen end on, the bond has no direction across the picture and no side lines to cut with.
  if (std::fabs(y - yo) < tol && std::fabs(z - zo) < tol) return 1;
  BondSegment seg;
  boseg(1, 0, other, current, L, seg);
  cA = seg.n[0];
  sA = seg.n[1];
  double t = seg.cQ;
  double rb = inbondradius();
  auto halfside = [&seg]() { return std::hypot(seg.Q1[0] - seg.Q2[0], seg.Q1[1] - seg.Q2[1]) / 2; };
  if (t > tol) {
    // The bond leaves the atom toward the viewer: its exit disc.
    if (rb == 0) return 1;
    double uu = wxgen.perspon ? halfside() : rb;
    // Height at which a cylinder of radius uu leaves the sphere: r = 5 and uu = 3 give 4.
    double h = std::sqrt(std::max(0.0, r * r - uu * uu));
    return commoncut(r, dx, h, uu, t, u, v, sA, cA);
  }
  // Where the two side lines enter the disc.
  double angle[2];
  for (int s = 0; s < 2; ++s) {
    double* from = s == 0 ? seg.P1 : seg.P2;
    double* to = s == 0 ? seg.Q1 : seg.Q2;
    int count;
    double a1, a2, ac, p1y, p1z, p2y, p2z, t1, t2, ry = yo, rz = zo, rr = ro;
    circles(2, y, z, r, ry, rz, rr, count, a1, a2, ac, from[0], from[1], to[0], to[1], p1y, p1z, p2y,
            p2z, t1, t2);
    if (count < 1) return 1;
    angle[s] = a1;
  }
  double mid = (angle[0] + angle[1]) / 2;
  // The plain mean of two angles either side of zero points the wrong way: 0.2 and 6.2 give 3.2.
  // Adding pi makes 6.34, which inpi brings back into one turn.
  if (std::fabs(angle[0] - angle[1]) > pi) mid += pi;
  inpi(mid);
  // The bond lies across the line of sight, so its end disc is seen edge on and cuts as a straight
  // line between the ends of the side lines.
  if (std::fabs(t) <= tol) {
    double y1, z1, y2, z2;
    unitdisc(seg.Q1, y, z, r, y1, z1);
    unitdisc(seg.Q2, y, z, r, y2, z2);
    linecut(zone, y1, z1, y2, z2, angle[0], angle[1], mid);
    bc.soverflag = 1;
    return 1;
  }
  // The bond goes away from the viewer: its end disc on the atom's front.
  double uu = wxgen.perspon ? halfside() : rb;
  double vv = uu * std::fabs(t);
  double centre[2] = {seg.eQ[0], seg.eQ[1]};
  if (wxgen.perspon) {
    centre[0] = (seg.Q1[0] + seg.Q2[0]) / 2;
    centre[1] = (seg.Q1[1] + seg.Q2[1]) / 2;
  }
  double cy, cz;
  unitdisc(centre, y, z, r, cy, cz);
  double s = uu / r, w = vv / r;
  esgcut(zone, angle[0], angle[1], mid, s, w, s * s, w * w, sA, cA, cy, cz);
  bc.soverflag = 1;
  return 1;
}

void rectoval(double& r, double& y, double& z) {
  DevMap map = devmap();
  double f = map == DevMap::Screen ? bc.labelscale : 1.0;
  // Through the one device map, so that a turned page turns the rectangle too.
  _point a = devpoint(map, y - r, z + r, f), b = devpoint(map, y + r, z - r, f);
  // The mapped corners may come out in either order, so the smaller coordinate is taken as the
  // origin.
  bc.ovalrect.x = std::min(a.x, b.x);
  bc.ovalrect.y = std::min(a.y, b.y);
  bc.ovalrect.width = std::abs(b.x - a.x);
  bc.ovalrect.height = std::abs(b.y - a.y);
}

void soverat(int& atom) {
  const int a = atom;
  wxgen.calcerr = 0;
  bc.soverflag = 0;
  if (!gnatom || a < 1 || a > bc.ngnatom) return;
  atomwidth(a);
  if (behindeye(a)) return;
  double y, z, r;
  drawnat(a, y, z, r);
  bc.hlcount5 = 0;
  bc.hlncirc = 1;
  bc.hlcount3 = 1;
  if (bc.dispmode == ModelMode::ellipsoids) {
    ortat(a);
    return;
  }
  // Written this way to turn away a radius that is not a number as well as zero.
  if (!(r > 0)) return;
  const int in = gnatom[a - 1].inatno;
  if (!inat || in < 1 || in > bc.natom) return;
  const _inat& at = inat[in - 1];

  // Must come before the choice of polygon below, which depends on the soverflag set by the cuts.
  if (bc.ngnbond > 0 && bc.bondovflag && gnbond) overlapscan(a, y, z, r);

  const bool hatched = at.hachpat != 0;
  bool grey = hatched ? at.useshade != 0 : (bc.initshades || !bc.shadeatoms);
  colsetinit(at.fillcol, at.fillpat, grey);
  if (bc.dimresult) dimcol();

  const bool ps = wxgen.outdevice == OutDevice::postscript;
  const bool rasterlike = wxgen.devkind == DevKind::printer || wxgen.devkind == DevKind::raster;
  const bool polygon = bc.soverflag || bc.shadeatoms ||
                       (bc.atomrims && bc.polyfill && wxgen.bwout && rasterlike && at.rimpat != bc.maxshadeno);
  // Leaves index n free for the point that closes the outline.
  const int n = std::clamp(bc.nshadtab, 0, std::min(MAXRIMPTS, NPOLYPTS - 1));
  if (polygon) {
    if (ps) psnewpath();
    const int Z = std::clamp(bc.curzone, 1, MAXZONES);
    for (int j = 1; j <= n; ++j) {
      double t = zonereach(j, Z);
      // Rim points lie on rays that start at the highlight, not at the atom centre; t is how far
      // ray j reaches in zone Z, in units of r.
      double py = y + r * (bc.shadlight[0] + bc.shadrow[3][j - 1] * t);
      double pz = z + r * (bc.shadlight[1] + bc.shadrow[4][j - 1] * t);
      addsfl(2, j, py, pz);
      if (hatched) {
        // Kept relative to the atom centre, as hachat expects when it scans a cut outline.
        xstr[j - 1] = py - y;
        ystr[j - 1] = pz - z;
      }
    }
    wxgen.pts2[n] = wxgen.pts2[0];
    if (hatched) {
      xstr[n] = xstr[0];
      ystr[n] = ystr[0];
    }
    bc.npolpts = n + 1;
    if (ps) polyps(n + 1, 2);
  } else if (ps) {
    psnewpath();
    pscirc(y, z, r, 360.0, 0.0);
    psclosepath();
  } else if (wxgen.outdevice == OutDevice::screen || wxgen.outdevice == OutDevice::printer) {
    rectoval(r, y, z);
  }
  // A PostScript fill uses up the current path, so the state is saved around it to keep the
  // outline for the rim stroke.
  if (ps && bc.atomrims) psgsave();

  if (!bc.shadeatoms) {
    fsubnosh(polygon ? 0 : 1, 2, a, 0);
  } else {
    bc.shadefrac = wxgen.bwout && bc.initshades ? 1 - bc.curcolor / bc.shadeang : 1.0;
    int flag = 0;
    atshad(r, y, z, flag);
  }

  if (bc.atomrims) {
    if (ps) psgrestore();
    colset(at.rimcol, at.rimpat, 0);
    if (bc.dimresult) dimcol();
    setcolin();
    if (ps) {
      psstroke();
    } else if (polygon) {
      frpoly(2);
      // A polygon may be cut, so its hatch lines are found by scanning the outline; the whole
      // circle below gets them by formula. Both take the input atom counted from 0.
      if (hatched) hachat(y, z, r, in - 1);
    } else if (hatched) {
      hachcir(y, z, r, in - 1);
    }
  }
  // The reaches are shared by all atoms; without this the next atom would start with this one's
  // cuts.
  if (bc.soverflag) restorereaches();

  if (bc.hasvib && bc.vibsecond == 1 && a > bc.mdnatom) {
    wxgen.curcolor = bc.blackcref;
    bc.curcolor = static_cast<unsigned>(bc.maxshadeno);
    setcolin();
    // An upright triangle inside the disc: r = 10 gives d = 8, with the top 8 above the centre and
    // the base 4 below it.
    double d = 0.8 * r;
    linegen(y, z + d, y - d, z - 0.5 * d, 0);
    linegen(y - d, z - 0.5 * d, y + d, z - 0.5 * d, 0);
    linegen(y + d, z - 0.5 * d, y, z + d, 0);
  }
}
