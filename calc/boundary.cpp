// Boundaries by forms, unit cell and slice.
#include "calc/boundary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "calc/calcoutput.h"
#include "calc/genkey.h"
#include "calc/shape.h"
#include "calc/unitcell.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"

namespace {

// Translation range of an extent: truncated toward zero, one lower for a negative value.
int lowerbound(double v) {
  v = std::clamp(v, -1.0e6, 1.0e6);
  int t = static_cast<int>(v);
  return v < 0 ? t - 1 : t;
}

double dot3(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Time-reversal sign of the translated position p of a Shubnikov atom.
int translationsign(const double p[3], int ta, int tb, int tc, const double primitiveinv[3][3]) {
  int s = 1;
  if (bc.lattice == Lattice::primitive || bc.magaxes == 0) {
    const int t[3] = {ta, tb, tc};
    for (int i = 0; i < 3; ++i)
      if (bc.magflags[i] && (t[i] % 2) != 0) s = -s;
    return s;
  }
  double v[3], u[3];
  for (int j = 0; j < 3; ++j) v[j] = p[0] * bc.carttox[0][j] + p[1] * bc.carttox[1][j] + p[2] * bc.carttox[2][j];
  for (int j = 0; j < 3; ++j)
    u[j] = v[0] * primitiveinv[0][j] + v[1] * primitiveinv[1][j] + v[2] * primitiveinv[2][j];
  for (int j = 0; j < 3; ++j) {
    if (!bc.magflags[3 + j]) continue;
    double w = std::floor(std::fabs(u[j]) + 0.0001);
    if (std::fmod(w, 2.0) != 0.0) s = -s;
  }
  return s;
}

// Distance of face f (from 0) of the boundary set for input atom `inatno`.
double facedistance(int f, int inatno) {
  const int form = gnfc[1][f].form;
  double d = formdistance(2, f);
  // Individual distances exist for forms 1 to 6 and input atoms 1 to 60 only.
  if (bc.indivdist && form >= 1 && form <= 6 && inatno >= 1 && inatno <= 60) d = bc.indivdst[form][inatno];
  return d;
}

}  // namespace

int plotcodeof(int inatno) {
  if (!inat || inatno < 1 || inatno > bc.natom) return PlotCode::sphere;
  const double r = inat[inatno - 1].radius;
  return r == 0.0 ? PlotCode::nonplotting : r < 0.0 ? PlotCode::wireframe : PlotCode::sphere;
}

void extendbox(const double p[3]) {
  for (int i = 0; i < 3; ++i) {
    if (p[i] < bc.xyzmin[i]) bc.xyzmin[i] = p[i];
    if (p[i] > wxgen.wvec0[i]) wxgen.wvec0[i] = p[i];
  }
}

int addgenatom(const double p[3], const _uc& u, double key, int spin) {
  if (bc.ngnatom + 1 > bc.gnatommax && !ialgnatom()) return 0;
  if (!gnatom || !bc.gnxyz) return 0;
  _gnatom& g = gnatom[bc.ngnatom];
  g = _gnatom{};
  for (int i = 0; i < 3; ++i) bc.gnxyz[bc.ngnatom][i] = p[i];
  g.key = key;
  g.inatno = u.inatno;
  g.symop = u.symop;
  g.plotcode = plotcodeof(u.inatno);
  g.spin = spin;
  g.opcount = u.opcount;
  ++bc.ngnatom;
  extendbox(p);
  return 1;
}

void boundaryfaces(std::vector<double>& dist, std::vector<double>& allowance) {
  const int nface = std::clamp(bc.nfacebnd, 0, MAXFACE);
  dist.resize(nface);
  allowance.resize(nface);
  for (int f = 0; f < nface; ++f) {
    dist[f] = formdistance(2, f);
    allowance[f] = (f == 0 && bc.slicemode) ? -wxgen.tol : wxgen.tol;
  }
}

// ---- translation ranges

void limvecrange(int lo[3], int hi[3]) {
  double fmin[3] = {1000.0, 1000.0, 1000.0}, fmax[3] = {-1000.0, -1000.0, -1000.0};
  for (int c = 0; c < bc.ncorner && c < MAXCORNER; ++c) {
    for (int j = 0; j < 3; ++j) {
      const double* x = corn[c].xyz;
      double f = x[0] * bc.carttox[0][j] + x[1] * bc.carttox[1][j] + x[2] * bc.carttox[2][j];
      fmin[j] = std::min(fmin[j], f);
      fmax[j] = std::max(fmax[j], f);
    }
  }
  for (int j = 0; j < 3; ++j) {
    if (bc.transoff[j]) {
      lo[j] = hi[j] = 0;
    } else {
      lo[j] = lowerbound(fmin[j]);
      hi[j] = lowerbound(fmax[j]);
    }
  }
}

void sphererange(int lo[3], int hi[3]) {
  rdiag(bc.ortident);
  axeqb(bc.metric, bc.rmetric, bc.ortident, 3);
  for (int a = 0; a < 3; ++a) {
    if (bc.transoff[a] == 0) {
      const double reach = bc.sphradius * std::sqrt(bc.rmetric[a][a]) + 1.99999;
      const int n = reach > 1.0e6 ? 1000000 : reach > 0 ? static_cast<int>(reach) : 0;
      lo[a] = -n;
      hi[a] = n;
      double& x = bc.sphxyz[a];
      if (std::isfinite(x) && std::fabs(x) < 1.0e6) {
        while (x < 0.0) x += 1.0;
        while (x >= 1.0) x -= 1.0;
      } else if (std::isfinite(x)) {
        x -= std::floor(x);
      }
    } else {
      lo[a] = hi[a] = 0;
    }
  }
  for (int r = 0; r < 3; ++r)
    wxgen.wvec[r] = bc.sphxyz[0] * bc.xtocart[0][r] + bc.sphxyz[1] * bc.xtocart[1][r] + bc.sphxyz[2] * bc.xtocart[2][r];
}

// ---- limvec

void limvec() {
  double primitiveinv[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (bc.lattice >= Lattice::acentred && bc.lattice <= 9) {  // A to R, then S and T
    std::memcpy(primitiveinv, primitivevectors(bc.lattice), sizeof primitiveinv);
    invertmx(primitiveinv);
  }

  int lo[3], hi[3];
  limvecrange(lo, hi);

  std::vector<double> dist, allowance;
  boundaryfaces(dist, allowance);
  const int nface = static_cast<int>(dist.size());

  // Whole translated cells are classified against each face first, with a sphere around
  // the unit-cell atoms and a margin far above rounding: only the faces that can cut the
  // cell are tested per atom, so the result is that of testing every face.
  const int n = bc.nucatoms;
  double centre[3] = {0, 0, 0}, radius = 0;
  for (int a = 0; a < n; ++a)
    for (int i = 0; i < 3; ++i) centre[i] += uc[a].xyz[i] / n;
  for (int a = 0; a < n; ++a) {
    double d[3] = {uc[a].xyz[0] - centre[0], uc[a].xyz[1] - centre[1], uc[a].xyz[2] - centre[2]};
    radius = std::max(radius, std::sqrt(dot3(d, d)));
  }
  const bool classify = !bc.indivdist && n > 0;
  std::vector<int> cutting;
  cutting.reserve(nface);

  for (int tc = lo[2]; tc <= hi[2]; ++tc) {
    for (int tb = lo[1]; tb <= hi[1]; ++tb) {
      for (int ta = lo[0]; ta <= hi[0]; ++ta) {
        cutting.clear();
        bool outside = false;
        if (classify) {
          double c[3];
          for (int i = 0; i < 3; ++i)
            c[i] = centre[i] + ta * bc.xtocart[0][i] + tb * bc.xtocart[1][i] + tc * bc.xtocart[2][i];
          const double margin = 1.0e-6 + 1.0e-9 * (std::fabs(c[0]) + std::fabs(c[1]) + std::fabs(c[2]));
          for (int f = 0; f < nface && !outside; ++f) {
            const double s = dot3(gnfc[1][f].normal, c) - dist[f];
            if (s - radius - margin > allowance[f]) outside = true;
            else if (s + radius + margin > allowance[f]) cutting.push_back(f);
          }
          if (outside) continue;
        }
        for (int a = 0; a < n; ++a) {
          const _uc& u = uc[a];
          double p[3];
          for (int i = 0; i < 3; ++i)
            p[i] = u.xyz[i] + ta * bc.xtocart[0][i] + tb * bc.xtocart[1][i] + tc * bc.xtocart[2][i];
          bool inside = true;
          if (classify) {
            for (int f : cutting)
              if (dot3(gnfc[1][f].normal, p) - dist[f] > allowance[f]) {
                inside = false;
                break;
              }
          } else {
            for (int f = 0; f < nface; ++f)
              if (dot3(gnfc[1][f].normal, p) - facedistance(f, u.inatno) > allowance[f]) {
                inside = false;
                break;
              }
          }
          if (!inside) continue;

          int spin = u.spin;
          if (inat && u.inatno >= 1 && u.inatno <= bc.natom && inat[u.inatno - 1].shubnikov)
            spin *= translationsign(p, ta, tb, tc, primitiveinv);
          const double key = gnkey(u.inatno, u.symop, ta, tb, tc, u.code, u.antitrans);
          if (!addgenatom(p, u, key, spin)) {
            toomany(bc.ngnatom, "generated atoms: ");
            if (bc.noprint[3] == 0) calcprint("*** Too many atoms: %d \n", bc.ngnatom);
            return;
          }
        }
      }
    }
  }
}

// ---- volumes

double volcal() {
  double volume = 0.0;
  const int nedge = std::clamp(bc.nedge, 0, MAXEDGE);
  for (int f = 1; f <= std::clamp(bc.nfacebnd, 0, MAXFACE); ++f) {
    int apex = 0;
    double area = 0.0;
    for (int e = 1; e <= nedge; ++e) {
      if (bc.edgetab[2][e] != f && bc.edgetab[3][e] != f) continue;
      const int c1 = bc.edgetab[0][e], c2 = bc.edgetab[1][e];
      if (apex == 0) {
        apex = c1;
        continue;
      }
      if (c1 == apex || c2 == apex) continue;
      const double* o = corn[apex - 1].xyz;
      const double* p = corn[c1 - 1].xyz;
      const double* q = corn[c2 - 1].xyz;
      double u[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
      double v[3] = {q[0] - o[0], q[1] - o[1], q[2] - o[2]};
      double w[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
      area += 0.5 * std::sqrt(dot3(w, w));
    }
    volume += formdistance(2, f - 1) * area / 3.0;
  }
  return volume;
}

double ucvol() {
  double len[3] = {bc.cellabc[0], bc.cellabc[1], bc.cellabc[2]};
  for (int j = 0; j < 3; ++j) {
    if (!bc.transoff[j]) continue;
    double largest = 0.0;
    for (int i = 0; inat && i < bc.natom; ++i) largest = std::max(largest, std::fabs(inat[i].xyz[j]));
    len[j] *= largest;
  }
  const double ca = std::cos(bc.cellang[0] * wxgen.degrad), cb = std::cos(bc.cellang[1] * wxgen.degrad),
               cg = std::cos(bc.cellang[2] * wxgen.degrad);
  const double root = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  return len[0] * len[1] * len[2] * std::sqrt(std::max(root, 0.0));
}

void volatoms() {
  const double cellvolume = ucvol();
  double v = bc.nucatoms > 0 ? cellvolume / bc.nucatoms : 0.0;
  if (!(v >= 5.0)) v = 8.0;
  double n = 0.0;
  switch (bc.bndoption) {
    case Boundary::unitcell: case Boundary::forms: case Boundary::slice: case Boundary::formsmolecules:
    case Boundary::slicemolecules: case Boundary::spheremolecules:
      n = bc.ucvolume / v;
      break;
    case Boundary::celllimits: case Boundary::cellsmolecules: {
      double cells = 1.0;
      for (int j = 0; j < 3; ++j) cells *= bc.celllim[1][j] - bc.celllim[0][j] + 1.0;
      n = cells * cellvolume / v;
      break;
    }
    case Boundary::molecule:
      n = bc.nucatoms;
      break;
    case Boundary::inputatoms:
      n = bc.natom;
      break;
    case Boundary::sphere: {
      const double r = bc.sphradius;
      n = (4.189 * r * r * r + 12.57 * r * r) / 8.0;
      break;
    }
    default:
      break;
  }
  // A first allocation of more than this would only fail; the arrays grow as atoms come.
  const int count = n > 2.0e7 ? 20000000 : n > 0 ? static_cast<int>(n) : 0;
  // A first allocation that fails has said so and leaves its array empty: the arrays grow as
  // atoms come, and where they cannot the calculation reports its limit.
  static_cast<void>(nalgnatom(count + 100));
  if (bc.nbond > 0) static_cast<void>(nalgnbond(count));
  if (bc.npoly > 0) {
    static_cast<void>(nalinpol(3 * count + 300));
    static_cast<void>(nalpoco(count / 2));
  }
}
