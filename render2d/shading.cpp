// The shading model: the zone tables of a lit sphere, the bond bands and the shade of a fill.
#include "render2d/shading.h"

#include <algorithm>
#include <cmath>

#include "core/colour.h"
#include "core/geom.h"
#include "core/records.h"
#include "render2d/devicehooks.h"
#include "render2d/drawtarget.h"
#include "render2d/intersect.h"
#include "render2d/psprim.h"
#include "render2d/zonecut.h"

namespace {

// Builds the tables that divide a lit sphere into zones and picks the shade of a fill. inishd
// makes the light a unit vector, lays out the rim points, cuts each zone where its cosine boundary
// crosses the visible disc and stores the zone intensities; the bond bands come last. The helpers
// share bc, so the highlight must be set before rimrows and the rim points before the zones.
// Later, rgbatsh and fsubshad pass an intensity through colfac to get a colour.
constexpr unsigned kWhite = 0xffffff;

// The rim step actually used: the stored step when it gives between 8 and 45 points, else 12
// degrees, so that a bad setting can neither overrun the table nor loop.
double rimstep() {
  double step = bc.cirstep, twopi = wxgen.twopi;
  // The negated test also catches a step that is not a number; 12 degrees gives 30 points.
  if (!(step >= twopi / MAXRIMPTS - 1e-9 && step <= twopi / 8)) step = 12 * wxgen.degrad;
  return step;
}

// Rim angle of the unit-disc point (y, z).
double rimangle(double y, double z) {
  // Measured from +z towards +y over the full turn: (1, 0) gives 90 degrees and (-1, 0) gives 270.
  double t = std::acos(std::clamp(z, -1.0, 1.0));
  return y < 0 ? wxgen.twopi - t : t;
}

// Starts a zone at its widest: its reach from the highlight is the whole distance to the rim, row
// 2 of the table.
void setzone(int k, int n) {
  for (int j = 1; j <= n; ++j) zonereach(j, k) = bc.shadrow[2][j - 1];
}

// Rim points: sin, cos, distance from the highlight, unit direction from it, its rim angle,
// the point's own angle.
void rimrows() {
  const double step = rimstep(), tol = wxgen.tol;
  const double hy = bc.shadlight[0], hz = bc.shadlight[1];
  int n = 0;
  // The angle is multiplied out rather than summed, so rounding does not pile up, and tol lets the
  // last point at 360 degrees in.
  for (double phi = step; phi < wxgen.twopi + tol && n < MAXRIMPTS; phi = (n + 1) * step) {
    double s = std::sin(phi), c = std::cos(phi);
    double dist = std::hypot(s - hy, c - hz);
    double uy, uz, ang;
    if (dist < tol) {
      // The rim point is the highlight itself: its own direction.
      uy = s;
      uz = c;
      ang = phi;
    } else {
      uy = (s - hy) / dist;
      uz = std::clamp((c - hz) / dist, -0.9999999999, 0.9999999999);
      if (std::fabs(uz - 1) < 1e-5)
        ang = 0;
      else if (std::fabs(uz + 1) < 1e-5)
        ang = wxgen.pi;
      else
        ang = std::acos(uz);
      if (uy < 0) ang = wxgen.twopi - ang;
    }
    double* row[7] = {bc.shadrow[0], bc.shadrow[1], bc.shadrow[2], bc.shadrow[3],
                      bc.shadrow[4], bc.shadrow[5], bc.shadrow[6]};
    const double v[7] = {s, c, dist, uy, uz, ang, phi};
    for (int r = 0; r < 7; ++r) row[r][n] = v[r];
    ++n;
  }
  bc.nshadtab = n;
}

void bondbands() {
  bc.nshadezone = 0;
  int h = std::clamp(bc.halfzones, 1, 16);
  // With 3 half zones the bands are 30 degrees wide: the edges are the sines of 30, 60 and 90
  // degrees, and the normals' sine and cosine are taken at the band middles 15, 45 and 75.
  double sigma = 90.0 / h * wxgen.degrad;
  for (int n = 1; n <= h; ++n) {
    bc.bondedgesin[n] = std::sin(n * sigma);
    double t = std::tan(n * sigma - sigma / 2);
    bc.zonetab12[n] = t / std::sqrt(1 + t * t);
    bc.zonetab12[ZONETAB12_COS + n] = 1 / std::sqrt(1 + t * t);
    bc.nshadezone = n;
  }
}

}  // namespace

void angcalc(double cosine) {
  // For a darkness angle of 110 degrees, shadecos1 is -0.342 and shadecos2 1.342, so a cosine of
  // 0.5 gives 1 - 0.5 / 1.342 = 0.63. When shadecos2 is 0, only a cosine of 1 or more is lit.
  double v = std::max(cosine, bc.shadecos1);
  v = bc.shadecos2 != 0 ? 1 - (1 - v) / bc.shadecos2 : (v >= 1 ? 1 : 0);
  if (!(v >= 0)) v = 0;
  bc.shademax = std::min(v, 1.0);
}

void colfac(int withband, double a, double b, double c, int& band, double& f) {
  // With b 0.2, c 1, a 0.5 and bc.colfactor 1, f is 0.6; with bc.nshadelim 16 the band is then 16
  // * 0.4, cut to 6. A limit c below b gives b.
  if (c - b < 0)
    f = b;
  else
    f = std::clamp(b + bc.colfactor * a * (c - b), 0.0, 1.0);
  if (withband) band = std::clamp(static_cast<int>(bc.nshadelim * (1 - f)), 0, std::max(bc.nshadecol, 0));
}

void rgbatsh(int mode, int zone, unsigned& colour) {
  int unused = 0;
  double f;
  colfac(0, bc.zonetab0[std::clamp(zone, 1, MAXZONES)], bc.darkest, 1.0, unused, f);
  rgbsurf(mode, f, colour);
}

void unitlight(double& x, double& y, double& z) {
  Vec3 light = Vec3::from(bc.illumvec);
  const double len = norm(light);
  // A unit vector divided by its computed length can move by a rounding step.
  if (len < wxgen.tol) light = Vec3{1, 0, 0};
  else if (std::fabs(len - 1) > 1e-12) light = light / len;
  light.to(bc.illumvec);
  x = light.x;
  y = light.y;
  z = light.z;
}

void inishd() {
  if (wxgen.outdevice == OutDevice::postscript && !bc.prefflag6) {
    devicehooks().psini();
    bc.shadinit = 1;
    return;
  }
  const double tol = wxgen.tol, twopi = wxgen.twopi, halfpi = wxgen.halfpi;
  double lx, ly, lz;
  unitlight(lx, ly, lz);
  bc.colfactor = 1.0;
  // The zone table holds 32 zones and the final one.
  const int nz = std::clamp(bc.nshadezones, 1, MAXZONES - 1);
  bc.halfzones = nz / 2;
  bc.shadeidx = 0;
  double darkangle = std::clamp(std::isfinite(bc.darkangle) ? bc.darkangle : 110.0, 1.0, 180.0);
  bc.shadecos1 = std::cos(darkangle * wxgen.degrad);
  bc.shadecos2 = 1 - bc.shadecos1;

  // The light's direction in the picture and its elevation out of it.
  double q = ly * ly + lz * lz, sA = 0, cA = 1, alpha = 0, beta = 0;
  // beta, the turn back from alpha, is the light's own rim angle: for a light along +y, sA is -1,
  // alpha 270 and beta 90 degrees. A light along the viewing axis has no direction in the picture
  // and keeps the starting values.
  if (q > tol) {
    q = std::sqrt(q);
    sA = -ly / q;
    cA = lz / q;
    alpha = std::acos(std::clamp(cA, -1.0, 1.0));
    if (sA < 0) alpha = twopi - alpha;
    beta = twopi - alpha;
    inpi(beta);
  }
  double e = std::fabs(lx) > tol ? std::atan(q / lx) : halfpi;
  double cE = std::cos(e);

  bc.shadlight[0] = bc.shadeatoms ? ly : 0;
  bc.shadlight[1] = bc.shadeatoms ? lz : 0;
  rimrows();
  const int n = bc.nshadtab;

  if (!bc.shadeatoms) {
    bc.curzone = 1;
    setzone(1, n);
    for (int j = 1; j <= n; ++j) zonereach(j, 1, true) = zonereach(j, 1);
  } else {
    if (bc.darkest == 0) {
      bc.shadecur = bc.nshadecol;
    } else {
      // A cosine below shadecos1 gives intensity 0, so shadecur becomes the band of the darkest
      // shade.
      angcalc(bc.shadecos1 - 0.05);
      colfac(1, bc.shademax, bc.darkest, 1.0, bc.shadecur, bc.atshadeval);
    }
    // Boundaries are evenly spaced in the cosine: a darkness angle of 90 degrees with 4 zones puts
    // them at 0.75, 0.5, 0.25 and 0. A zone takes the intensity just inside its bright edge, for
    // the first one at 0.99975.
    const double delta = (bc.shadecos1 - 1) / nz, delta1 = 0.999 * delta;
    const bool inplane = std::fabs(e - halfpi) <= tol;
    int z = 0;
    bool all = true;
    for (int i = 1; i <= nz; ++i) {
      ++z;
      setzone(z, n);
      double cc = 1 + i * delta;
      double th = std::acos(std::clamp(cc, -1.0, 1.0));
      angcalc(cc - delta1);
      bc.zonetab0[z] = bc.shademax;
      if (cc <= -0.98) {
        --z;
        all = false;
        break;
      }
      if (!inplane) {
        // The boundary circle of the normals at angle th seen as an ellipse.
        double sE = std::sqrt(std::max(0.0, 1 - cE * cE));
        double p = cc * sE;
        double s = 1 - cc * cc > 0 ? std::sqrt(1 - cc * cc) : 0;
        double w = std::fabs(cE) * s;
        double cy = -p * sA, cz = p * cA;
        double dd = w * w - s * s;
        if (std::fabs(dd) > tol) {
          // u equals cc / sE and tells where the circle meets the rim. With the light 30 degrees
          // off the viewing axis sE is 0.5: cc 0.25 gives 0.5, a crossing; 0.75 gives 1.5, a
          // circle wholly in view; -0.75 gives -1.5, one wholly behind, which ends the zones.
          double u = s * s * p / (s * s - w * w);
          if (u <= -0.9999) {
            --z;
            all = false;
            break;
          }
          if (u > 0.9999) {
            esgcut(z, -0.0001, twopi + 0.0001, 0, s, w, s * s, w * w, sA, cA, cy, cz);
          } else {
            double v = std::sqrt(1 - u * u);
            double t1 = rimangle(cA * v - sA * u, sA * v + cA * u);
            double t2 = rimangle(-cA * v - sA * u, -sA * v + cA * u);
            esgcut(z, t1, t2, beta, s, w, s * s, w * w, sA, cA, cy, cz);
          }
        } else {
          if (th >= halfpi) {
            --z;
            all = false;
            break;
          }
          esgcut(z, -0.0001, twopi + 0.0001, 0, s, w, s * s, w * w, sA, cA, cy, cz);
        }
      } else {
        // A straight chord at distance cc toward the light.
        double v = std::sqrt(std::max(0.0, 1 - cc * cc));
        double y1 = cA * v - sA * cc, z1 = sA * v + cA * cc;
        double y2 = -cA * v - sA * cc, z2 = -sA * v + cA * cc;
        double angA = th - alpha, angB = -alpha - th;
        inpi(angA);
        inpi(angB);
        linecut(z, y1, z1, y2, z2, angB, angA, beta);
      }
    }
    if (all) bc.shadeidx = 1;
    // The rest of the sphere up to the rim; it takes the number after the last zone kept, also
    // when the loop dropped one.
    int last = z + 1;
    bc.curzone = last;
    angcalc(1 + last * delta - delta1);
    bc.zonetab0[last] = bc.shademax;
    setzone(last, n);
    for (int k = 1; k <= last; ++k)
      for (int j = 1; j <= n; ++j) zonereach(j, k, true) = zonereach(j, k);
  }
  if (bc.shadebonds) bondbands();
  bc.shadinit = 1;
}

void fsubshad(int list) {
  int band = 0;
  double f;
  if (wxgen.outdevice == OutDevice::postscript) {
    if (!wxgen.psbw) {
      colfac(0, bc.shademax, bc.darkest, 1.0, band, bc.atshadeval);
      unsigned unused = 0;
      rgbsurf(1, bc.atshadeval, unused);
      pssetrgb();
    } else {
      colfac(1, bc.shademax, bc.darkest, 1.0, band, bc.atshadeval);
      pssetgray(bc.atshadeval);
    }
    psfill();
    return;
  }
  DrawTarget* t = wxgen.curdc;
  if (!t) return;
  const _point* pts = list == 1 ? wxgen.pts1 : wxgen.pts2;
  int np = std::clamp(list == 1 ? bc.npolout : bc.npolpts, 0, NPOLYPTS);
  unsigned c = 0;
  const bool pattern = bc.bwpatfill;
  if (pattern) {
    // White goes down first so that the stipple is not mixed with what was drawn before.
    t->setBrush(DrawBrush::solid(kWhite));
    t->setPen(DrawPen::transparent());
    t->polygon(pts, np);
    colfac(1, bc.shademax, bc.darkest, bc.shadefrac, band, bc.atshadeval);
    t->setBrush(DrawBrush::stippled(bc.blackcref, std::clamp(wxgen.stipbase + band, 0, 63)));
  } else {
    colfac(0, bc.shademax, bc.darkest, 1.0, band, f);
    rgbsurf(0, f, bc.atshademode);
    c = bc.atshademode;
    t->setBrush(DrawBrush::solid(c));
  }
  if (wxgen.devkind != DevKind::screen || pattern) {
    t->setPen(DrawPen::transparent());
  } else {
    bc.pen.colour = c;
    t->setPen(DrawPen::solid(c, std::max(bc.pen.width, 1)));
  }
  t->polygon(pts, np);
}
