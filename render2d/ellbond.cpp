// Bonds between thermal ellipsoids.
#include "render2d/ellbond.h"

#include <algorithm>
#include <cmath>

#include "calc/thermalaxes.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/view.h"
#include "render2d/atomdraw.h"
#include "render2d/ellipsoid.h"
#include "render2d/itemstyle.h"
#include "render2d/labels.h"
#include "render2d/primitives.h"
#include "render2d/psprim.h"

namespace {

// The cross-section circle is used at 17 of its positions: 1, 5, ... 65.
constexpr int NSECT = 17;

struct Style {
  unsigned fill = 0, line = 0;
  int shade = 0, linepattern = 0;
  double radius = 0;
};

bool colouroutput() { return !wxgen.bwout || wxgen.outdevice >= OutDevice::postscript; }
bool postscript() { return wxgen.outdevice == OutDevice::postscript; }

const _inat* inputatom(int g) {
  int in = gnatom[g - 1].inatno;
  return inat && in >= 1 && in <= bc.natom ? &inat[in - 1] : nullptr;
}

template <class Record>
Style styleof(const Record& r, double radius) {
  Style s;
  int shade = std::clamp(r.fillpat, 0, 15);
  s.fill = colouroutput() ? r.fillcol : bc.ortbw ? bc.greycref[shade] : bc.whitecref;
  s.shade = bc.ortbw ? shade : 0;
  s.line = r.rimcol;
  s.linepattern = r.rimpat;
  s.radius = radius / bc.ellscalcur;
  return s;
}

// The colours and radius of bond b: its input bond, or for a polyhedron edge the polyhedron's
// record or the centre's input atom. False when no record gives them.
bool bondstyle(const _gnbond& g, int a1, Style& s) {
  if (g.spec != -99) {
    if (inbo && bc.curinbo >= 1 && bc.curinbo <= bc.nbond) {
      s = styleof(inbo[bc.curinbo - 1], inbo[bc.curinbo - 1].radius);
      return true;
    }
    // A bond without an input record (vector slot) takes its atom's colours.
    if (const _inat* in = inputatom(a1)) {
      s = styleof(*in, bc.ortbondrad);
      return true;
    }
    return false;
  }
  if (g.polycen > 0 && inpo && g.polycen <= bc.npoly) {
    s = styleof(inpo[g.polycen - 1], bc.ortbondrad);
    return true;
  }
  int in = -g.polycen;
  if (inat && in >= 1 && in <= bc.natom) {
    s = styleof(inat[in - 1], bc.ortbondrad);
    return true;
  }
  return false;
}

struct End {
  int atom = 0;
  double P[3] = {0, 0, 0};  // centre relative to the perspective centre
  double w[3] = {1, 0, 0};  // toward the viewer
  double pts[NSECT][2];     // projected intersection points
};

void setend(End& e, int atom) {
  e.atom = atom;
  e.P[0] = xyzgen(atom - 1, 0);
  e.P[1] = xyzgen(atom - 1, 1) - wxgen.perspx;
  e.P[2] = xyzgen(atom - 1, 2) - wxgen.perspy;
  if (bc.ortviewdist > 0) {
    e.w[0] = bc.ortviewdist - e.P[0];
    e.w[1] = -e.P[1];
    e.w[2] = -e.P[2];
  } else {
    e.w[0] = 1, e.w[1] = e.w[2] = 0;
  }
}

// The quadric the rod is cut with at this end: the ellipsoid, or where the bond leaves it on its
// hidden side the silhouette cylinder (or cone, with perspective).
void cutquadric(const End& e, const double d[3], double Qc[3][3], double V[3], double& eps) {
  const double(&Q)[3][3] = bc.ortref;
  V[0] = V[1] = V[2] = 0;
  eps = 1;
  if (!(bc.ortnbond > 0 && vmv(d, Q, e.w) < 0)) {
    std::copy(&Q[0][0], &Q[0][0] + 9, &Qc[0][0]);
    return;
  }
  if (bc.ortviewdist <= 0) {
    const double h = -1 / Q[0][0];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) Qc[i][j] = i == 0 || j == 0 ? 0 : Q[i][j] + Q[0][j] * Q[0][i] * h;
    return;
  }
  const double* A = bc.elleigval;
  const double k = -std::pow(bc.ellscalcur * A[0] * A[1] * A[2], 2);
  double s[3], T[3][3];
  for (int i = 0; i < 3; ++i) {
    s[i] = -e.w[i] / bc.ortscale;
    V[i] = s[i] / bc.ellscalcur;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      T[i][j] = 0;
      for (int m = 0; m < 3; ++m) T[i][j] += bc.ellaxes[m][i] * bc.ellaxes[m][j] * A[m] * A[m];
    }
  for (int i = 1; i <= 3; ++i) {
    const int i1 = i % 3 + 1, i2 = (i + 1) % 3 + 1;
    for (int j = i; j <= 3; ++j) {
      const int j1 = j % 3, j2 = (j + 1) % 3;
      Qc[j - 1][i - 1] = Qc[i - 1][j - 1] = (s[j1] * T[j2][i2 - 1] - s[j2] * T[j1][i2 - 1]) * s[i1 - 1] +
                                            (s[j2] * T[j1][i1 - 1] - s[j1] * T[j2][i1 - 1]) * s[i2 - 1] +
                                            Q[j - 1][i - 1] * k;
    }
  }
  eps = 0;
}

// The projected points where the rod's surface lines meet the quadric of end e; false when
// one of them misses it.
bool intersect(End& e, const double d[3], double taper, const double circle[NSECT][3]) {
  double Qc[3][3], V[3], eps;
  cutquadric(e, d, Qc, V, eps);
  double D[3];
  mv(Qc, d, D);
  const double alpha = vv(d, D);
  if (!(alpha != 0) || !std::isfinite(alpha)) return false;
  double pts3[NSECT][3];
  for (int k = 0; k < NSECT; ++k) {
    double f[3], E[3];
    for (int i = 0; i < 3; ++i) {
      f[i] = taper * circle[k][i];
      E[i] = V[i] + f[i];
    }
    const double beta = vv(E, D);
    const double disc = beta * beta - (vmv(E, Qc, E) - eps) * alpha;
    if (!(disc >= 0)) return false;
    const double t = (std::sqrt(disc) - beta) / alpha;
    for (int i = 0; i < 3; ++i) pts3[k][i] = bc.ellscalcur * (f[i] + t * d[i]);
  }
  double pts2[NSECT][2];
  proj(pts3, pts2, e.P, bc.ortorg2, bc.ortviewdist, 1, NSECT, 1);
  std::copy(&pts2[0][0], &pts2[0][0] + 2 * NSECT, &e.pts[0][0]);
  return true;
}

// A closed polygon through the given points, as a path on PostScript or as point list 2.
void polygon(const double (*const* p)[2], int n) {
  if (postscript()) {
    psnewpath();
    psxmov((*p[0])[0], (*p[0])[1]);
    for (int i = 1; i < n; ++i) psxlin((*p[i])[0], (*p[i])[1]);
    return;
  }
  int m = std::min(n, NPOLYPTS);
  for (int i = 0; i < m; ++i) static_cast<void>(addsfl(2, i + 1, (*p[i])[0], (*p[i])[1]));
  bc.npolpts = m;
}

void fillwith(unsigned colour, int shade) {
  wxgen.curcolor = colour;
  bc.curcolor = static_cast<unsigned>(shade);
  if (bc.dimresult) dimcol();
  fsubnosh(0, 2, 0, 0);
}

// The fill colour of an atom's half of a two-coloured bond.
void halfcolour(int g, unsigned& colour, int& shade) {
  const _inat* in = inputatom(g);
  int s = in ? std::clamp(in->fillpat, 0, 15) : 0;
  colour = !in ? bc.whitecref : !wxgen.bwout ? in->fillcol : bc.greycref[s];
  shade = bc.ortbw ? s : 0;
}

}  // namespace

void ortbond(int a1, int a2, int, int b) {
  wxgen.calcerr = 0;
  if (!gnatom || !gnbond || b < 1 || b > bc.ngnbond || a1 < 1 || a1 > bc.ngnatom || a2 < 1 || a2 > bc.ngnatom) return;
  if (!(bc.ellscalcur > 0)) return;
  const _gnbond& g = gnbond[b - 1];
  Style st;
  if (!bondstyle(g, a1, st)) return;
  const int nbond = std::clamp(bc.ortnbond, -5, 5);
  const int ns = nbond == 0 ? 0 : 128 >> std::abs(nbond);

  End ends[2];
  setend(ends[0], a1);
  setend(ends[1], a2);
  // End 1 is the nearer atom.
  bool swap;
  if (bc.ortviewdist <= 0)
    swap = ends[1].P[0] > ends[0].P[0];
  else
    swap = vv(ends[1].w, ends[1].w) < vv(ends[0].w, ends[0].w);
  if (swap) std::swap(ends[0], ends[1]);
  End &near = ends[0], &far = ends[1];

  double axis[3], d[3] = {0, 0, 0};
  difv(far.P, near.P, axis);
  unit(axis, d, 1);
  if (vv(d, d) == 0) return;  // two atoms in one place
  double u[3];
  for (int i = 0; i < 3; ++i)
    u[i] = bc.ortref3[i][0] * bc.ortgref[0][0] + bc.ortref3[i][1] * bc.ortgref[0][1] + bc.ortref3[i][2] * bc.ortgref[0][2];
  if (bc.ortviewdist > 0)
    for (int i = 0; i < 3; ++i) u[i] = bc.ortviewdist * u[i] - (near.P[i] + far.P[i]) / 2;
  unit(u, u, 1);
  double c = std::fabs(vv(d, u));
  if (c >= 0.9994) {
    double both[3] = {near.w[0] + far.w[0], near.w[1] + far.w[1], near.w[2] + far.w[2]};
    unit(both, u, 1);
    c = std::fabs(vv(d, u));
    if (c >= 0.9994) return;  // seen end-on
  }
  double T[3][3], dd[3] = {d[0], d[1], d[2]};
  axes(dd, u, T, 1);
  for (int i = 0; i < 3; ++i) {
    bc.ortbg[0][i] = -st.radius * T[1][i];
    bc.ortbg[1][i] = -st.radius * T[2][i];
  }
  if (ns == 0) return;
  oradial(3);
  double circle[NSECT][3];
  for (int k = 0; k < NSECT; ++k) std::copy(bc.ortpts3[4 * k], bc.ortpts3[4 * k] + 3, circle[k]);

  for (int e = 0; e < 2; ++e) {
    paxes(ends[e].atom, 2);
    if (bc.orterr != 0) {
      ortreport("Error in drawing bond to ellipsoid");
      bc.orterr = 0;
      return;
    }
    double de[3];
    for (int i = 0; i < 3; ++i) de[i] = e == 0 ? d[i] : -d[i];
    const double taper = e == 0 ? 1 + bc.orttaper * c : 1 - bc.orttaper * c;
    if (!intersect(ends[e], de, taper, circle)) return;
  }

  // N the nearer end's points, F the farther end's, M their midpoints, all from circle
  // position 1 (across the line of sight) over the visible side to 65.
  const double(*N)[2] = near.pts;
  const double(*F)[2] = far.pts;
  double M[NSECT][2];
  for (int k = 0; k < NSECT; ++k)
    for (int i = 0; i < 2; ++i) M[k][i] = (N[k][i] + F[k][i]) / 2;
  const double(*ring[3 * NSECT + 1])[2];
  int n;
  const bool twocolour = bc.bocolmode && bc.curinbo != bc.nbond + 1;
  if (twocolour) {
    unsigned colour;
    int shade;
    n = 0;
    for (int k = NSECT - 1; k >= 0; --k) ring[n++] = &M[k];
    for (int k = 0; k < NSECT; ++k) ring[n++] = &F[k];
    ring[n++] = &N[NSECT - 1];
    polygon(ring, n);
    halfcolour(far.atom, colour, shade);
    fillwith(colour, shade);
    n = 0;
    for (int k = NSECT - 1; k >= 0; --k) ring[n++] = &N[k];
    for (int k = 0; k < NSECT; ++k) ring[n++] = &M[k];
    ring[n++] = &N[NSECT - 1];
    polygon(ring, n);
    halfcolour(near.atom, colour, shade);
    fillwith(colour, shade);
  }
  n = 0;
  for (int k = NSECT - 1; k >= 0; --k) ring[n++] = &N[k];
  for (int k = 0; k < NSECT; ++k) ring[n++] = &F[k];
  ring[n++] = &N[NSECT - 1];
  polygon(ring, n);
  if (postscript()) psgsave();
  if (!twocolour) fillwith(st.fill, st.shade);
  colset(st.line, st.linepattern, 0);
  if (bc.dimresult) dimcol();
  setcolin();
  if (postscript()) {
    psgrestore();
    setcolin();
    psstroke();
  } else {
    frpoly(2);
  }

  // Lengthwise lines, alternating in direction, from the middle of the visible side outward.
  const int step = ns / 4;
  for (int k = (64 - ns) / 4; k > 0;) {
    odraw(N[k], 0, 0, 3);
    odraw(F[k], 0, 0, 2);
    k -= step;
    if (k <= 0) break;
    odraw(F[k], 0, 0, 3);
    odraw(N[k], 0, 0, 2);
    k -= step;
  }
}

void bondover(int g) {
  if (bc.ngnbond == 0 || bc.bondovflag == 0 || !gnatom || !gnbond || g < 1 || g > bc.ngnatom) return;
  auto drawable = [](int a) {
    switch (gnatom[a - 1].plotcode) {
      case PlotCode::sphere: return true;
      case PlotCode::centre: return bc.ortdispopt != 4;
      case PlotCode::ligand: return bc.ligandsph != 0;
      case PlotCode::incomplete: return bc.polyatsph != 0;
      default: return false;
    }
  };
  auto depth = [](int a) { return wxgen.perspon ? gnatom[a - 1].depth : xyzgen(a - 1, 0); };
  eachsortedbond(g, [&](int b) {
    const _gnbond& bond = gnbond[b - 1];
    if (bond.at1 < 1 || bond.at1 > bc.ngnatom || bond.at2 < 1 || bond.at2 > bc.ngnatom) return true;
    if (!drawable(bond.at1) || !drawable(bond.at2)) return true;
    if (bc.dispmode == ModelMode::ellipsoids && bc.ortdispopt == 4 && gnatom[bond.at1 - 1].plotcode == PlotCode::ligand &&
        gnatom[bond.at2 - 1].plotcode == PlotCode::ligand)
      return true;
    if (bond.at1 != g && bond.at2 != g) return true;
    bc.curinbo = bond.spec;
    const _inbo* rec = inbo && bond.spec >= 1 && bond.spec <= bc.nbond ? &inbo[bond.spec - 1] : nullptr;
    // A bond of a line style ends the pass: the bonds after it are not drawn over this atom.
    if (rec && bond.length >= 0 && rec->radius == 0) return false;
    const int other = bond.at1 == g ? bond.at2 : bond.at1;
    const double delta = depth(g) - depth(other);
    const double limit = (bond.spec == -99 && bond.polycen > 0 ? 0.4 : 0.7) * bond.length;
    if (!(delta >= -wxgen.tol && delta < limit)) return true;
    // Polyhedron edges and bonds without an input record take the common width.
    psize(bc.lwbondon && rec ? rec->linewidth : bc.lwbond);
    ortbond(other, g, 1, b);
    if (bndlet.show && bndlet.sequence == 0 && bond.labeloff == 0)
      labelbo(b - 1, bond.length, (xyzgen(g - 1, 1) + xyzgen(other - 1, 1)) / 2,
              (xyzgen(g - 1, 2) + xyzgen(other - 1, 2)) / 2);
    return true;
  });
}
