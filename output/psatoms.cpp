// PostScript atoms: outline cutting by bonds and bonded spheres, zone shading, labels.
#include "output/psatoms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/arrays.h"
#include "core/colour.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "output/psout.h"
#include "render2d/atomdraw.h"
#include "render2d/atomfill.h"
#include "render2d/bondgeom.h"
#include "render2d/intersect.h"
#include "render2d/itemstyle.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"
#include "render2d/shading.h"

namespace {

// Writes an atom as a PostScript path, filled with one colour or with shading zones, and writes
// text labels. psover walks the atom's bonds, and those that bite into its circle leave cuts, some
// with an ellipse arc, in the shared work tables; the path then alternates between these arcs and
// the rim left between cuts. Entry 0 of the cut, arc and zone tables is a filler, so an arc index
// of 0 can mean no ellipse. psini prepares the zones for a unit sphere under the current light,
// and psatsh scales them to each atom and paints them over one another.
PsAtomWork work;

// Zone counts far beyond what can be told apart on paper only cost lines.
constexpr int MAXPSZONES = 1000;

double depthof(int atom) { return wxgen.perspon ? gnatom[atom - 1].depth : xyzgen(atom - 1, 0); }

// Rim angle of the point (py, pz) relative to a centre, on a circle of radius r.
double rimangle(double py, double pz, double r) {
  // Angles run from the z direction toward positive y: (r, 0) gives pi/2 and (-r, 0) gives 3 pi/2.
  // The clamp keeps rounding from handing acos a value beyond 1, which would yield NaN.
  double t = std::acos(std::clamp(pz / r, -1.0, 1.0));
  return py < 0 ? wxgen.twopi - t : t;
}

int addarc(double a, double b, double cx, double cy, double c, double s, double t1, double t2) {
  work.arcs.push_back({a, b, cx, cy, c, s, t1, t2});
  return static_cast<int>(work.arcs.size()) - 1;
}

struct AtomState {
  int n;
  double y, z, r;
  bool whole = false;  // only the inside of the one arc shows
};

// The atom shows only inside the cut ellipse.
void wholeoutline(AtomState& at, double w, double b, double cy, double cz, double c, double s) {
  // Cuts found so far are dropped, since this ellipse alone is the outline. Shrinking the arcs to
  // the filler puts it at index 1, where psover reads it.
  work.cuts.resize(1);
  work.order.clear();
  work.arcs.resize(1);
  addarc(w, b, cy, cz, c, s, 0, wxgen.twopi);
  at.whole = true;
  bc.psarc = 1;
}

// The disc of radius w, h from the centre toward the neighbour along (-s, c), tilted by k to
// the line of sight. True when the scan ends with the whole-outline case.
bool capcut(AtomState& at, double w, double h, double k, double c, double s) {
  const double tol = wxgen.tol, r = at.r;
  k = std::clamp(k, -1.0, 1.0);
  // Seen at a tilt, the disc becomes an ellipse with half-axes w and |k| w, its centre moved by g
  // toward the neighbour. For r = 1, h = 0.5 and k = 0.6, g is 0.5 * 0.8 = 0.4.
  double g = h * std::sqrt(1 - k * k);
  double b = std::fabs(k) * w;
  double cy = at.y - s * g, cz = at.z + c * g;
  // The disc faces the viewer, so it shows as a circle that does not cross the rim. A negative h
  // puts it on the side away from the neighbour and only its inside shows; otherwise nothing is
  // cut.
  if (std::fabs(b * b - w * w) <= tol) {
    if (h < 0) {
      wholeoutline(at, w, b, cy, cz, 1, 0);
      return true;
    }
    return false;
  }
  // q is the distance from the atom's centre to the chord where the disc's plane meets the rim.
  // With the numbers above it is 0.4 / (1 - 0.36) = 0.625. Beyond the rim there is no chord, and
  // the sign of q decides between whole outline and no cut.
  double q = w * w * g / (w * w - b * b);
  if (std::fabs(q) / r > 0.9999) {
    if (q < 0) {
      wholeoutline(at, w, b, cy, cz, c, s);
      return true;
    }
    return false;
  }
  double p = std::sqrt(r * r - q * q);
  double a1 = rimangle(c * p - s * q, c * q + s * p, r);
  double a2 = rimangle(-c * p - s * q, c * q - s * p, r);
  // a3 is the rim angle of the direction toward the neighbour. It tells subarc which of the two
  // arcs between a1 and a2 is to be removed.
  double a3 = std::acos(std::clamp(c, -1.0, 1.0));
  if (-s * r < 0) a3 = wxgen.twopi - a3;
  double t1 = std::asin(std::clamp((q - g) / std::sqrt(p * p + (q - g) * (q - g)), -1.0, 1.0));
  int e = addarc(w, b, cy, cz, c, s, t1, wxgen.pi - t1);
  subarc(0, e, a1, a2, a3);
  return false;
}

double bondradius() {
  if (!inbo || bc.curinbo < 1 || bc.curinbo > bc.nbond) return 0;
  return inbo[bc.curinbo - 1].radius;
}

// One bond of the cut scan; true when the scan ends.
bool cutbybond(AtomState& at, int bond) {
  const double tol = wxgen.tol;
  const _gnbond& gb = gnbond[bond - 1];
  // Must be set before bondradius, which looks up the radius through bc.curinbo. psover does not
  // restore it afterwards.
  bc.curinbo = gb.spec;
  const int n = at.n;
  if (gb.at1 < 1 || gb.at2 < 1 || gb.at1 > bc.ngnatom || gb.at2 > bc.ngnatom) return false;
  if (!sphereatom(gb.at1) || !sphereatom(gb.at2)) return false;
  if (gb.at1 != n && gb.at2 != n) return false;
  if (!placedatom(gb.at1) || !placedatom(gb.at2)) return false;  // a neighbour left out cuts nothing
  const double rb = bondradius();
  // A stick needs a radius, and one thinner than the atom, to cut it. Bonds of negative length
  // stand for overlapping spheres and pass without this test.
  if (gb.length >= 0 && !(rb != 0 && rb < at.r)) return false;
  const int B = gb.at1 == n ? gb.at2 : gb.at1;
  const double d = depthof(n) - depthof(B);
  // In the parallel view a larger x is nearer the viewer, so a neighbour in front of this atom
  // leaves its outline uncut; the depth must be equal within tol or further back.
  if (d < -tol) return false;
  double yB, zB, rB;
  drawnat(B, yB, zB, rB);
  const double y = at.y, z = at.z, r = at.r;
  const double P = std::hypot(yB - y, zB - z);
  // When the two centres coincide on the drawing the direction is undefined, and c = 1, s = 0
  // stands in to avoid dividing by zero.
  double c = P > 0 ? (zB - z) / P : 1, s = P > 0 ? (y - yB) / P : 0;

  if (gb.length >= 0) {
    if (std::fabs(y - yB) < tol && std::fabs(z - zB) < tol) return false;
    double len = gb.length;
    BondSegment seg;
    boseg(1, 0, B, n, len, seg);
    c = seg.n[0];
    s = seg.n[1];
    const double k = seg.cQ;
    double w = rb;
    double centre[2] = {seg.eQ[0], seg.eQ[1]};
    if (wxgen.perspon) {
      w = std::hypot(seg.Q1[0] - seg.Q2[0], seg.Q1[1] - seg.Q2[1]) / 2;
      centre[0] = (seg.Q1[0] + seg.Q2[0]) / 2;
      centre[1] = (seg.Q1[1] + seg.Q2[1]) / 2;
    }
    // The stick enters the sphere where its radius meets the surface, at distance sqrt(r * r - w *
    // w) from the centre: r = 1 and w = 0.6 give 0.8.
    if (k > tol) return capcut(at, w, std::sqrt(std::max(0.0, r * r - w * w)), k, c, s);
    // Where the two side lines cross the outline.
    double angle[2];
    for (int side = 0; side < 2; ++side) {
      double* from = side == 0 ? seg.P1 : seg.P2;
      double* to = side == 0 ? seg.Q1 : seg.Q2;
      int count;
      double a1, a2, ac, p1y, p1z, p2y, p2z, t1, t2, cy = y, cz = z, cr = r, oy = yB, oz = zB, orr = rB;
      circles(2, cy, cz, cr, oy, oz, orr, count, a1, a2, ac, from[0], from[1], to[0], to[1], p1y, p1z, p2y, p2z,
              t1, t2);
      if (count < 1) return false;
      angle[side] = a1;
    }
    // A stick tilted the other way closes its cut with half an ellipse; one lying across the view
    // has no ellipse, index 0.
    int e = k < -tol ? addarc(w, std::fabs(k) * w, centre[0], centre[1], c, s, 0, wxgen.pi) : 0;
    double unused = 0;
    subarc(1, e, angle[0], angle[1], unused);
    return false;
  }

  // Overlapping spheres, the centre distance stored negative.
  const double L = -gb.length;
  // At equal depth the plane between the spheres is seen edge on, so the cut needs just the two
  // crossing points of the circles and no ellipse.
  if (d <= tol) {
    int count;
    double a1, a2, ac, l1 = 0, l2 = 0, l3 = 0, l4 = 0, p1y, p1z, p2y, p2z, t1, t2, cy = y, cz = z, cr = r;
    circles(0, cy, cz, cr, yB, zB, rB, count, a1, a2, ac, l1, l2, l3, l4, p1y, p1z, p2y, p2z, t1, t2);
    if (count == 2) subarc(0, 0, a1, a2, ac);
    return false;
  }
  const double D = std::sqrt(d * d + P * P);
  if (D == 0) return false;
  // h is the distance from this centre to the plane in which the spheres meet, negative when the
  // plane lies beyond the centre. Two spheres of radius 1 at D = 1.2 give h = 0.6 and w = 0.8.
  // Spheres that do not meet give w = 0, and capcut then goes by the sign of h.
  const double h = (r * r + D * D - rB * rB) / (2 * D);
  const double w = r * r - h * h > 0 ? std::sqrt(r * r - h * h) : 0;
  double k = L > 0 ? d / L : 1;
  if (wxgen.perspon) {
    Vec3 E{xyzgen(n - 1, 0) - xyzgen(B - 1, 0), xyzgen(n - 1, 1) - xyzgen(B - 1, 1),
           xyzgen(n - 1, 2) - xyzgen(B - 1, 2)};
    // In perspective the line of sight differs from atom to atom, so k is the cosine between the
    // bond axis and the direction to the eye at (viewdist, 0, 0).
    Vec3 V{wxgen.viewdist - xyzgen(n - 1, 0), -y, -z};
    double nv = norm(V);
    k = nv > 0 && L > 0 ? dot(V, E) / (nv * L) : 1;
  }
  return capcut(at, w, h, k, c, s);
}

// The colour of intensity `intensity` as the fill colour: RGB, or grey in black and white.
void zonecolour(double intensity) {
  int band = 0;
  if (!wxgen.psbw) {
    double f;
    colfac(0, intensity, bc.darkest, 1.0, band, f);
    unsigned unused = 0;
    rgbsurf(1, f, unused);
    pssetrgb();
  } else {
    colfac(0, intensity, bc.darkest, bc.shadefrac, band, bc.atshadeval);
    pssetgray(bc.atshadeval);
  }
}

void setblack() {
  if (wxgen.psbw) {
    pssetgray(0.0);
  } else {
    wxgen.psrgb[0] = wxgen.psrgb[1] = wxgen.psrgb[2] = 0;
    pssetrgb();
  }
}

// Angle in degrees of a rim point for the zone tables, turned by -90 degrees.
double zoneangle(double radians, double overlap) {
  double a = radians / wxgen.degrad + overlap - 90;
  return a < 0 ? a + 360 : a;
}

}  // namespace

PsAtomWork& psatomwork() { return work; }

void subarc(int mode, int ellipse, double& a1, double& a2, double& a3) {
  double s = a1 / wxgen.degrad, e = a2 / wxgen.degrad, m = a3 / wxgen.degrad;
  if (mode == 0) {
    // Mode 0 swaps the ends when the arc running upward from s to e misses m. For s = 100, e = 40,
    // m = 70 the swap gives 40 to 100, which contains 70.
    if ((s <= m && s < e && e < m) || (s > m && (e <= m || s < e))) std::swap(s, e);
  } else {
    // Mode 1 ignores a3, takes the shorter arc and computes its middle. Ends 350 and 20 differ by
    // -330, so the arc passes 360: the plain mean 185 becomes 365 and then 5.
    double diff = e - s;
    bool wrap = false;
    if (diff > 180) {
      std::swap(s, e);
      wrap = true;
    } else if (diff < -180) {
      wrap = true;
    } else if (diff < 0) {
      std::swap(s, e);
    }
    m = (s + e) / 2;
    if (wrap) {
      m += 180;
      if (m > 360) m -= 360;
    }
  }
  for (double* v : {&s, &e, &m}) {
    *v -= 90;
    if (*v < 0) *v += 360;
  }
  work.cuts.push_back({s, e, m, ellipse, 0});
  const int number = static_cast<int>(work.cuts.size()) - 1;
  bc.psarc = number;
  // Cuts are kept by ascending middle angle, an equal one going after those present, because
  // psover joins each cut to its successor in this order.
  auto at = std::find_if(work.order.begin(), work.order.end(), [&](int j) { return work.cuts[j].mid > m; });
  work.order.insert(at, number);
  for (size_t i = 0; i < work.order.size(); ++i) work.cuts[i + 1].order = work.order[i];
}

void psover(int& atom) {
  const int n = atom;
  if (!gnatom || n < 1 || n > bc.ngnatom) return;
  atomwidth(n);
  if (behindeye(n)) return;
  AtomState at{n, 0, 0, 0};
  drawnat(n, at.y, at.z, at.r);
  const int in = gnatom[n - 1].inatno;
  if (!inat || in < 1 || in > bc.natom) return;
  const _inat& ia = inat[in - 1];

  work.cuts.resize(1);
  work.order.clear();
  work.arcs.resize(1);
  bc.psarc = 0;
  // cutbybond returns true once a single ellipse forms the whole outline; the callback then
  // returns false, so no later bond adds a cut to it.
  if (bc.ngnbond > 0 && bc.bondovflag && gnbond)
    eachsortedbond(n, [&](int b) { return !cutbybond(at, b); });

  wxgen.curcolor = ia.fillcol;
  if (wxgen.bwout) {
    const bool white = (ia.hachpat == 0 && bc.shadeatoms && !bc.initshades) || (ia.hachpat != 0 && ia.useshade == 0);
    if (white) {
      wxgen.curcolor = bc.whitecref;
      if (wxgen.psbw) bc.curcolor = 0;
    } else if (wxgen.psbw) {
      bc.curcolor = static_cast<unsigned>(ia.fillpat);
    }
  }
  if (bc.dimresult) dimcol();

  psnewpath();
  if (at.whole) {
    const _psellrec& e = work.arcs[1];
    psell(e.a, e.b, e.cx, e.cy, e.c, e.s, e.t1, e.t2);
  } else if (work.order.empty()) {
    pscirc(at.y, at.z, at.r, 360.0, 0.0);
  } else {
    const size_t count = work.order.size();
    for (size_t i = 0; i < count; ++i) {
      const _pscut& j = work.cuts[work.order[i]];
      // The last cut is followed by the first. Cuts 30 to 60 and 200 to 240 leave the rim arcs 60
      // to 200 and 240 to 30; a lone cut is its own successor.
      const _pscut& next = work.cuts[work.order[(i + 1) % count]];
      if (j.ellipse > 0 && j.ellipse < static_cast<int>(work.arcs.size())) {
        const _psellrec& e = work.arcs[j.ellipse];
        psell(e.a, e.b, e.cx, e.cy, e.c, e.s, e.t1, e.t2);
      }
      // What shows runs from where this cut ends to where the next one starts.
      pscirc(at.y, at.z, at.r, j.end, next.start);
    }
  }
  psclosepath();
  // A PostScript fill uses up the current path, so the outline is saved here and brought back by
  // psgrestore for the rim stroke. A hatched atom saves it once more, as the stroke uses it up
  // too.
  if (bc.atomrims) psgsave();

  if (!bc.shadeatoms) {
    if (!wxgen.psbw) {
      unsigned unused = 0;
      rgbsurf(1, bc.colfactor, unused);
      pssetrgb();
    } else if (!bc.fading) {
      pssetgray(1 - bc.curcolor / bc.shadeang);
    } else {
      // colfactor 0 gives the grey bc.darkest and 1 gives white: darkest 0.2 with colfactor 0.5 is
      // 1 - 0.8 * 0.5 = 0.6.
      pssetgray(1 - (1 - bc.darkest) * (1 - bc.colfactor));
    }
    psfill();
  } else {
    // Set before psatsh, since zonecolour passes it to colfac for the grey. The clip that follows
    // confines the zones, drawn for an uncut disc, to the cut outline, and psgrestore lifts it
    // again.
    bc.shadefrac = wxgen.psbw && bc.initshades ? 1 - bc.curcolor / bc.shadeang : 1.0;
    psgsave();
    psclip();
    psatsh(at.r, at.y, at.z);
    psgrestore();
  }

  if (bc.atomrims) {
    psgrestore();
    const bool hatched = ia.hachpat != 0;
    if (hatched) psgsave();
    wxgen.curcolor = ia.rimcol;
    bc.curcolor = static_cast<unsigned>(ia.rimpat);
    if (bc.dimresult) dimcol();
    setcolin();
    psstroke();
    if (hatched) {
      psgrestore();
      psgsave();
      psclip();
      hachcir(at.y, at.z, at.r, in - 1);
      psgrestore();
    }
  }

  if (bc.hasvib && bc.vibsecond == 1 && n > bc.mdnatom) {
    wxgen.curcolor = bc.blackcref;
    bc.curcolor = static_cast<unsigned>(bc.maxshadeno);
    if (bc.dimresult) dimcol();
    psnewpath();
    // Comes after fill and rim, since PostScript paints opaquely and the disc of half the radius
    // has to lie on top.
    pscirc(at.y, at.z, at.r / 2, 360.0, 0.0);
    psclosepath();
    setblack();
    psfill();
  }
}

void psatsh(double& r, double& y, double& z) {
  // The picture sets its zones up when it starts (inishd); an atom drawn outside a picture
  // has none and is filled in one colour.
  if (work.zones.size() < 2) {
    zonecolour(1.0);
    psfill();
    return;
  }
  // bc.curzone is held to the zones that exist. That zone fills the path the caller left, and
  // lower numbers are painted over it, so zone 1 ends on top.
  const int Z = std::clamp(bc.curzone, 1, static_cast<int>(work.zones.size()) - 1);
  zonecolour(work.zones[Z].intensity);
  psfill();
  for (int k = Z - 1; k >= 1; --k) {
    const _pszone& zone = work.zones[k];
    psnewpath();
    // Kind 0 is bounded by rim and ellipse, kind 1 by rim and a straight line, kind 2 by a full
    // ellipse. Positions and half-axes are for radius 1, hence the factor r; angles need no
    // scaling.
    if (zone.kind == 0 || zone.kind == 1) pscirc(y, z, r, zone.start, zone.end);
    if (zone.kind == 1) {
      psxmov(y + r * zone.p1[0], z + r * zone.p1[1]);
      psxlin(y + r * zone.p2[0], z + r * zone.p2[1]);
    } else if (zone.kind == 0 || zone.kind == 2) {
      double t1 = zone.kind == 0 ? zone.p2[0] : 0, t2 = zone.kind == 0 ? zone.p2[1] : wxgen.twopi;
      psell(r * zone.ea, r * zone.eb, y + r * zone.p1[0], z + r * zone.p1[1], bc.psshade[0], bc.psshade[1], t1, t2);
    }
    psclosepath();
    zonecolour(zone.intensity);
    psfill();
  }
}

void psini() {
  const double tol = wxgen.tol, pi = wxgen.pi;
  double lx, ly, lz;
  unitlight(lx, ly, lz);
  bc.halfzones = bc.nshadezones / 2;
  bc.shadecos1 = std::cos(bc.darkangle * wxgen.degrad);
  bc.shadecos2 = 1 - bc.shadecos1;

  // phi turns the drawing so that (-sin phi, cos phi) points along the light's projection. atan
  // covers half the directions, so pi is taken off for negative lz, and lz = 0 is handled apart to
  // avoid the division.
  double phi = lz != 0 ? std::atan(-ly / lz) : (ly < 0 ? pi / 2 : -pi / 2);
  if (lz < 0) phi -= pi;
  double theta = std::fabs(lx) <= tol ? pi / 2 : std::atan(std::sqrt(ly * ly + lz * lz) / lx);
  const double C = std::cos(phi), S = std::sin(phi);
  bc.psshade[0] = C;
  bc.psshade[1] = S;
  const double kc = std::clamp(std::cos(theta), -1.0, 1.0);

  const int N = std::clamp(bc.nshadezones, 1, MAXPSZONES);
  // Zones are equal steps in the cosine of the angle to the light. With four zones and shadecos1 =
  // 0, u is -0.25 and the bounds v are 0.75, 0.5, 0.25 and 0.
  const double u = -(1 - bc.shadecos1) / N;
  // The small overlap closes the seams between zones; single precision as the tables were.
  const double seam = static_cast<double>(0.001f);
  work.zones.assign(1, _pszone{});
  bool through = true;
  for (int i = 1; i <= N; ++i) {
    _pszone zone{};
    const double v = 1 + i * u;
    const double A = std::acos(std::clamp(v, -1.0, 1.0));
    // The shade is taken just inside the zone's bright edge: for i = 1 and u = -0.25 at 1 -
    // 0.00025. shademax must be read before angcalc runs again.
    angcalc(v - 0.999 * u);
    zone.intensity = bc.shademax;
    // Light square to the view shows each zone bound edge on, as a straight line between two rim
    // points.
    if (std::fabs(theta - pi / 2) < tol) {
      zone.kind = 1;
      const double m = std::sqrt(std::max(0.0, 1 - v * v));
      zone.p1[0] = C * m - S * v;
      zone.p1[1] = C * v + S * m;
      zone.p2[0] = -C * m - S * v;
      zone.p2[1] = C * v - S * m;
      zone.start = A - phi;
      zone.end = -phi - A;
    } else {
      zone.ea = 1 - v * v > 0 ? std::sqrt(1 - v * v) : 0;
      const double g = v * std::sqrt(1 - kc * kc);
      zone.eb = std::fabs(kc) * zone.ea;
      zone.p1[0] = -S * g;
      zone.p1[1] = C * g;
      const double ea2 = zone.ea * zone.ea, eb2 = zone.eb * zone.eb;
      if (std::fabs(eb2 - ea2) > tol) {
        // The same chord distance as in capcut, for radius 1. Near or below -1 the zone covers the
        // visible disc, kind 3; near 1 its bound is a complete ellipse, kind 2; between them it
        // crosses the rim.
        const double q = ea2 * g / (ea2 - eb2);
        if (q <= -0.9999) {
          zone.kind = 3;
        } else if (q > 0.9999) {
          zone.kind = 2;
        } else {
          zone.kind = 0;
          const double m = std::sqrt(1 - q * q);
          zone.start = rimangle(C * m - S * q, C * q + S * m, 1);
          zone.end = rimangle(-C * m - S * q, C * q - S * m, 1);
          const double t = std::asin(std::clamp((q - g) / std::sqrt(m * m + (q - g) * (q - g)), -1.0, 1.0));
          zone.p2[0] = t;
          zone.p2[1] = pi - t;
        }
      } else {
        zone.kind = A > pi / 2 ? 3 : 2;
      }
    }
    if (zone.kind == 0 || zone.kind == 1) {
      zone.start = zoneangle(zone.start, 0.001);
      zone.end = zoneangle(zone.end, -seam);
    }
    work.zones.push_back(zone);
    // A zone covering the visible disc ends the list, because darker ones could not show; psatsh
    // starts from it.
    if (zone.kind == 3 && !(std::fabs(theta - pi / 2) < tol)) {
      bc.curzone = i;
      through = false;
      break;
    }
  }
  if (through) {
    // Unless the zones already reach cosine -1, one more of kind 3 takes everything past the dark
    // angle and becomes the base colour.
    if (bc.darkangle != 180) {
      _pszone last{};
      last.kind = 3;
      angcalc(bc.shadecos1);
      last.intensity = bc.shademax;
      work.zones.push_back(last);
      bc.curzone = N + 1;
    } else {
      bc.curzone = N;
    }
  }
  // The first zones also in the structure record, for whoever reads them there.
  const int kept = std::min(static_cast<int>(work.zones.size()) - 1, 33);
  for (int k = 1; k <= kept; ++k) {
    bc.pszone[k - 1] = work.zones[k];
    bc.zonetab0[k] = work.zones[k].intensity;
  }

  // The bond band tables, as many bands as the table holds.
  const int h = std::clamp(bc.halfzones, 1, 16);
  // Each band spans 90 / h degrees, with its edge in bondedgesin and its middle in zonetab12: h =
  // 3 gives edges at 30, 60 and 90 and middles at 15, 45 and 75.
  const double e = wxgen.degrad * 90 / h;
  bc.nshadezone = 0;
  for (int j = 1; j <= h; ++j) {
    bc.bondedgesin[j] = std::sin(j * e);
    bc.zonetab12[j] = std::sin(j * e - e / 2);
    bc.zonetab12[ZONETAB12_COS + j] = std::cos(j * e - e / 2);
    bc.nshadezone = j;
  }
}

bool pslabel(double x, double y, const char* text, const char* font, int size) {
  // Points become dots: size 12 at psdpi 300 is 50 before fontfac. A font size of 0 ends the call
  // with nothing written.
  const double fs = psfontsize(std::fabs(static_cast<double>(size)) * wxgen.psdpi / 72 * bc.fontfac);
  if (fs == 0) return false;
  psprintf("/%s findfont %f scalefont setfont", psfontname(font ? font : "").c_str(), fs);
  const int q = nint(fs / 4);
  const int X = nint(onpage(x + atmlet.dxoff)), Y = nint(onpage(y - atmlet.dyoff));
  const std::string s = psstring(text ? text : "");
  const bool portrait = wxgen.psportrait != 0;
  // The background goes out before the text, which would otherwise be covered.
  if (atmlet.opaque) {
    if (wxgen.psbw) {
      pssetgray(1.0);
    } else {
      for (int k = 0; k < 3; ++k) wxgen.psrgb[k] = cref2rgb(atmlet.bgcolor, k) / 255.0;
      pssetrgb();
    }
    if (portrait)
      psprintf("%d %s %d %d blab", 2 * q, s.c_str(), Y, X);
    else
      psprintf("%d %s %d %d blab", 2 * q, s.c_str(), X, Y);
  }
  if (wxgen.psbw) {
    pssetgray(0.0);
  } else {
    for (int k = 0; k < 3; ++k) wxgen.psrgb[k] = cref2rgb(atmlet.color, k) / 255.0;
    pssetrgb();
  }
  // Portrait swaps the two page coordinates, so the quarter-size shift q is added to Y there and
  // taken from X otherwise.
  if (portrait)
    psprintf("%s %d %d lab", s.c_str(), Y + q, X);
  else
    psprintf("%s %d %d lab", s.c_str(), X - q, Y);
  return true;
}
