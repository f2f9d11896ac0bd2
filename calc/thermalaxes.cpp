// Principal axes of the thermal ellipsoids.
#include "calc/thermalaxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"

namespace {

// Factors of the temperature-factor forms: 1/(2 pi^2), ln 2/(2 pi^2), 1/(8 pi^2).
constexpr double betafac = 0.0506605918;
constexpr double base2fac = 0.0351152464;
constexpr double bisofac = 0.012665148;

// State behind ortreport. While `on` is set, `shown` holds the texts already passed on, so that a
// message caused by hundreds of atoms of one picture comes out once.
struct PictureReports {
  bool on = false;
  std::set<std::string> shown;
} reports;

// An amplitude the drawing can use: no thermal motion comes near 100 Angstrom, and drawing
// coordinates of such sizes would not fit the devices' integers.
bool usable(double a) { return std::fabs(a) >= 1e-10 && std::fabs(a) <= 100; }

// The anisotropic forms that write each cross term once, not twice.
bool singlecrossterms(int type) {
  return type == TfType::betasingle || type == TfType::base2single || type == TfType::bsingle ||
         type == TfType::usingle;
}

void copyrow(const double from[3], double to[3]) { std::copy(from, from + 3, to); }

// Sphere of radius r along the view axes of the moment: an isotropic atom, or one whose
// factors give no axes.
void sphere(_elip& e, double r) {
  // Layout of eigen: items 0 to 2 are the amplitudes, items 3 + 3k to 5 + 3k the direction of axis
  // k on the lattice axes.
  for (int k = 0; k < 3; ++k) {
    e.eigen[k] = r;
    copyrow(bc.ortref2[k], &e.eigen[3 + 3 * k]);
  }
  // Tells thermalshape that the axes are only the view axes of a sphere; prepare clears the mark
  // before it chooses a case.
  e.axesok = 1;
}

// Isotropic average of the eigenvalues left by eigen: all three equal, or not all of them
// usable as axes.
void average(_elip& e) {
  const double* l = bc.elleigval;
  // The mean is taken of the squares, not of the amplitudes: eigenvalues 0.01, 0.02 and 0.03 give
  // sqrt(0.06 / 3) = 0.141 for all three axes.
  double r = std::sqrt(std::fabs(l[0] + l[1] + l[2]) / 3);
  if (l[0] < 0) r = -r;
  for (int k = 0; k < 3; ++k) {
    e.eigen[k] = r;
    copyrow(bc.ortref2[k], &e.eigen[3 + 3 * k]);
  }
}

void extremes(_elip& e) {
  e.axmax = e.axmin = e.eigen[0];
  for (int k = 1; k < 3; ++k) {
    if (e.eigen[k] > e.axmax) e.axmax = e.eigen[k];
    if (e.eigen[k] < e.axmin) e.axmin = e.eigen[k];
  }
}

// Besides the three amplitudes, the nine direction components must be finite. A NaN amplitude
// fails too, as both comparisons in usable are then false.
bool finiteaxes(const _elip& e) {
  for (int k = 0; k < 3; ++k)
    if (!usable(e.eigen[k])) return false;
  return std::all_of(e.eigen + 3, e.eigen + 12, [](double v) { return std::isfinite(v); });
}

// Divides the scale out, so that this radius times ellscal is ortdefrad again: 0.3 at a scale of
// 1.5 gives 0.2. A scale of zero or less is not applied.
double defaultradius() { return bc.ellscal > 0 ? bc.ortdefrad / bc.ellscal : bc.ortdefrad; }

// Two equal eigenvalues: the distinct axis m (1 or 3) kept, the other two built from the first
// view axis not nearly parallel to it.
void uniaxial(_elip& e, int status) {
  // Status -4 (last two equal) gives axis 1, status -2 (first two equal) gives axis 3. The vectors
  // of the other two are zero on entry, so only this one may be read.
  const int m = status + 5;
  unit(bc.elleigvec[m - 1], bc.ortva, -1);
  // The limit lies just above 1/sqrt(3) = 0.577. Of three perpendicular unit axes at least one has
  // a cosine below it, so if the first two fail the third will do.
  int r = 0;
  while (r < 2 && !(std::fabs(vmv(bc.ortva, bc.metric, bc.ortref2[r])) < 0.58)) ++r;
  double ggg[3][3];
  // ortbg still holds tensor times metric from prepare. Multiplying by the metric again gives the
  // form whose value for a unit lattice vector is the mean square amplitude along it. This has to
  // be done before axes overwrites ortbg with the new directions.
  mm(bc.metric, bc.ortbg, ggg);
  std::copy(&ggg[0][0], &ggg[0][0] + 9, &bc.ortwork[0][0]);
  double second[3];
  copyrow(bc.ortref2[r], second);
  axes(bc.ortva, second, bc.ortbg, -1);
  for (int n = 1; n <= 3; ++n) {
    // Deals the built axes out cyclically from m, which keeps them right-handed: for m = 3 they go
    // to places 3, 1, 2, for m = 1 to 1, 2, 3.
    int j = (m + n - 2) % 3 + 1;
    copyrow(bc.ortbg[n - 1], &e.eigen[3 + 3 * (j - 1)]);
    double a = std::sqrt(std::fabs(vmv(bc.ortbg[n - 1], bc.ortwork, bc.ortbg[n - 1])));
    e.eigen[j - 1] = bc.elleigval[j - 1] < 0 ? -a : a;
  }
}

// One atom; false when it is to be listed as incorrect.
bool prepare(_elip& e, const double astar[3]) {
  // Works on a copy: the cross terms are halved below, while positivedefinite reads e.coef and
  // applies its own halving.
  double c[6];
  std::copy(e.coef, e.coef + 6, c);
  e.axesok = 0;
  const int type = e.tftype;
  if (type < TfType::beta || type > TfType::principalaxes) {
    sphere(e, defaultradius());
    return false;
  }
  // No positive first coefficient (NaN included) means no thermal parameters. The record itself is
  // turned into type sphere, and the atom is not listed as incorrect.
  if (!(c[0] > 0)) {
    e.tftype = TfType::sphere;
    sphere(e, defaultradius());
    return true;
  }
  if (TfType::onecoefficient(type)) {
    // A B value of 3 gives sqrt(3 * 0.012665) = 0.195. A sphere's coefficient is a radius already
    // and only has the scale divided out; the remaining forms are mean squares.
    const double r = type == TfType::biso     ? std::sqrt(c[0] * bisofac)
                     : type == TfType::sphere ? c[0] / bc.ellscal
                                              : std::sqrt(c[0]);
    sphere(e, r);
    return true;
  }
  // The amplitudes and directions already in e.eigen are kept; ortprep still tests them with
  // finiteaxes.
  if (type == TfType::principalaxes) return true;
  // An anisotropic type with only its first coefficient positive is read as an isotropic B.
  if (!(c[1] > 0)) {
    sphere(e, std::sqrt(c[0] * bisofac));
    return true;
  }
  if (singlecrossterms(type))
    for (int k = 3; k < 6; ++k) c[k] /= 2;
  // Brings each form to mean squares on the lattice axes. The beta and base 2 forms already
  // contain the reciprocal lengths, the B and U forms get them here. The comparisons rely on the
  // order of the TfType values: beta, base 2, B, then U.
  auto factor = [&](int i, int j) {
    if (type <= TfType::betasingle) return betafac;
    if (type <= TfType::base2single) return base2fac;
    if (type <= TfType::bsingle) return astar[i] * astar[j] * betafac * 0.25;
    return astar[i] * astar[j];
  };
  double(&w)[3][3] = bc.ortwork;
  for (int i = 0; i < 3; ++i) w[i][i] = c[i] * factor(i, i);
  static const int pair[3][3] = {{0, 1, 3}, {0, 2, 4}, {1, 2, 5}};  // (i, j) <- coefficient
  for (const auto& p : pair) w[p[0]][p[1]] = w[p[1]][p[0]] = c[p[2]] * factor(p[0], p[1]);
  // Tensor times metric: its eigenvalues are the mean square amplitudes and its eigenvectors are
  // directions on the lattice axes. The product is in general not symmetric, so eigen must not
  // assume symmetry.
  mm(w, bc.metric, bc.ortbg);
  eigen(bc.ortbg, bc.elleigval, bc.elleigvec, bc.orterr);
  const int status = bc.orterr;
  bc.orterr = 0;
  if (status == 6) {
    // No eigenvalues: those of the atom before must not give this one its size.
    sphere(e, defaultradius());
    return false;
  }
  if (!(bc.elleigval[0] > 0) || !positivedefinite(e)) {
    // No ellipsoid: drawn as an atom without thermal parameters, its amplitudes negative as
    // those of a negative eigenvalue are, which every drawing tells apart.
    sphere(e, -defaultradius());
    return false;
  }
  if (status > 0) {
    average(e);
    return false;
  }
  // Three distinct axes: only the first and third vectors are used, and axes rebuilds the set from
  // them so that it is perpendicular and right-handed despite rounding.
  if (status == 0) {
    double ax[3][3];
    axes(bc.elleigvec[0], bc.elleigvec[2], ax, -1);
    bc.orterr = 0;
    for (int k = 0; k < 3; ++k) {
      copyrow(ax[k], &e.eigen[3 + 3 * k]);
      double a = std::sqrt(std::fabs(bc.elleigval[k]));
      e.eigen[k] = bc.elleigval[k] < 0 ? -a : a;
    }
  } else if (status == -6) {
    average(e);
  } else {
    uniaxial(e, status);
  }
  return true;
}

}  // namespace

// ---- what a record gives to draw

bool positivedefinite(const _elip& e) {
  const int type = e.tftype;
  const double* c = e.coef;
  const bool tensor = (type >= TfType::beta && type <= TfType::bsingle) || type == TfType::uform || type == TfType::usingle;
  // Records without a tensor, and those prepare turns into spheres for lack of a positive
  // coefficient, have nothing to test and pass.
  if (!tensor || !(c[0] > 0) || !(c[1] > 0)) return true;
  // The factors of every form scale rows and columns by positive numbers alike, which keeps
  // the sign of the form: Sylvester's test on the coefficients themselves.
  const double h = singlecrossterms(type) ? 0.5 : 1.0;
  // Halving decides the outcome: with a = b = d = 1 and a fourth coefficient of 1.2, a single form
  // has p = 0.6 and a minor of 0.64 and passes, a double one has p = 1.2 and a minor of -0.44 and
  // fails.
  const double a = c[0], b = c[1], d = c[2], p = h * c[3], q = h * c[4], r = h * c[5];
  const double minor = a * b - p * p;
  const double det = a * (b * d - r * r) - p * (p * d - r * q) + q * (p * r - b * q);
  return minor > 0 && det > 0;
}

bool noellipsoid(const _elip& e) {
  for (int k = 0; k < 3; ++k)
    if (!(e.eigen[k] > 0) || !std::isfinite(e.eigen[k])) return true;
  return false;
}

// The order of the tests matters: sphere() sets axesok for default and given spheres as well, so
// both must be sorted out before axesok may mean an isotropic atom.
ThermalShape thermalshape(const _elip& e) {
  if (noellipsoid(e)) return ThermalShape::defaultsphere;
  if (e.tftype == TfType::sphere) return ThermalShape::givensphere;
  if (e.axesok && bc.isospheres) return ThermalShape::isosphere;
  return ThermalShape::ellipsoid;
}

bool drawnassphere(const _elip& e) { return thermalshape(e) != ThermalShape::ellipsoid; }

// ---- small routines

int docnt(double first, double last, double step) {
  // Number of passes of a counted loop with both ends included: 1 to 10 by 3 gives trunc(12 / 3) =
  // 4, for 1, 4, 7, 10. A range that runs against the step gives 0.
  if (step == 0) return 0;
  double n = std::trunc((last - first + step) / step);
  return n > 0 ? static_cast<int>(n) : 0;
}

void difv(const double a[3], const double b[3], double c[3]) {
  for (int i = 0; i < 3; ++i) c[i] = a[i] - b[i];
}

double vv(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Matrices are stored by columns, a[column][row], and c is a times b. c must not be a or b, since
// it is written while they are still read.
void mm(const double a[3][3], const double b[3][3], double c[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[j][i] = a[0][i] * b[j][0] + a[1][i] * b[j][1] + a[2][i] * b[j][2];
}

void mv(const double a[3][3], const double x[3], double y[3]) {
  for (int i = 0; i < 3; ++i) y[i] = a[0][i] * x[0] + a[1][i] * x[1] + a[2][i] * x[2];
}

// For mode 0 or below the vectors are on the lattice axes; their cross product then has reciprocal
// components, which rmetric turns back into direct ones. The length lacks the cell volume factor,
// so only the direction counts.
void norm(const double a[3], const double b[3], double c[3], int mode) {
  double p[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  if (mode > 0)
    copyrow(p, c);
  else
    mv(bc.rmetric, p, c);
}

// Mode above 0 takes the Cartesian length, otherwise the length through the metric. A vector
// without positive length leaves out as it was.
void unit(const double x[3], double out[3], int mode) {
  double l;
  if (mode > 0) {
    l = std::sqrt(vv(x, x));
  } else {
    const double(*g)[3] = bc.metric;
    l = std::sqrt(x[0] * (x[0] * g[0][0] + x[1] * (g[1][0] + g[0][1]) + x[2] * (g[2][0] + g[0][2])) +
                  x[1] * (x[1] * g[1][1] + x[2] * (g[2][1] + g[1][2])) + x[2] * x[2] * g[2][2]);
  }
  if (l > 0) {
    for (int i = 0; i < 3; ++i) out[i] = x[i] / l;
  } else {
    bc.orterr = 0;
  }
}

// The first axis is always along u. With mode 1 or -1 the second is u x v and the third u x
// second: Cartesian u = x, v = z give x, -y, -z. Other modes put the third along u x v and the
// second in the plane of u and v. Mode 0 also overwrites the caller's u and v.
void axes(double u[3], double v[3], double out[3][3], int mode) {
  if (mode == 0) {
    u[0] = 1, u[1] = 0, u[2] = 0;
    v[0] = 0, v[1] = 1, v[2] = 0;
  }
  double t[3][3];
  copyrow(u, t[0]);
  if (std::abs(mode) == 1) {
    norm(u, v, t[1], mode);
    norm(u, t[1], t[2], mode);
  } else {
    norm(u, v, t[2], mode);
    norm(t[2], u, t[1], mode);
  }
  for (int i = 0; i < 3; ++i) unit(t[i], out[i], mode > 0 ? 1 : -1);
}

// ---- eigen: characteristic cubic by bisection, vectors by cross products and one step of
// inverse iteration

void eigen(double a[3][3], double val[3], double vec[3][3], int& status) {
  // Results: 0 three distinct values, -2 the lower two equal, -4 the upper two, -6 all three; 6
  // means no eigenvalues, and val and vec are then not written.
  status = 0;
  const double tol = 5e-7;
  double s2 = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) s2 += a[r][c] * a[r][c];
  // No eigenvalue exceeds this norm in size, so -S and S enclose all roots of the cubic.
  const double S = std::sqrt(s2);
  if (!(S > 0) || !std::isfinite(S)) {
    status = 6;
    return;
  }
  auto M = [&](int r, int c) { return a[r][c]; };
  const double c2 = M(0, 0) + M(1, 1) + M(2, 2);
  const double c1 = -M(0, 0) * M(1, 1) - M(0, 0) * M(2, 2) - M(1, 1) * M(2, 2) + M(2, 0) * M(0, 2) +
                    M(2, 1) * M(1, 2) + M(1, 0) * M(0, 1);
  const double c0 = M(0, 0) * M(1, 1) * M(2, 2) + M(1, 0) * M(2, 1) * M(0, 2) + M(2, 0) * M(1, 2) * M(0, 1) -
                    M(2, 0) * M(0, 2) * M(1, 1) - M(0, 0) * M(2, 1) * M(1, 2) - M(1, 0) * M(0, 1) * M(2, 2);
  // The determinant of a - x times identity: positive below the smallest root, negative above the
  // largest.
  auto f = [&](double x) { return ((c2 - x) * x + c1) * x + c0; };
  double x = 0;
  if (c0 != 0) {
    double lo = 0, hi = S;
    // hi and lo name the sign of f, not the size of x: f is positive at hi and not at lo. For
    // roots 1, 2, 3, c0 = 6 puts hi at 0 and lo at S = 3.742. The midpoint 1.871 gives f = -0.13
    // and becomes lo, 0.935 gives a positive f and becomes hi, and the search closes in on 1.
    if (c0 > 0) {
      hi = 0;
      lo = f(S) > 0 ? -S : S;
    } else if (f(S) <= 0) {
      hi = -S;
    }
    x = (lo + hi) / 2;
    bool ended = false;
    for (int pass = 0; pass < 40 && !ended; ++pass) {
      double y = f(x);
      if (y == 0) {
        ended = true;
        break;
      }
      (y > 0 ? hi : lo) = x;
      double old = x;
      x = (lo + hi) / 2;
      double d = std::fabs(old - x);
      ended = d <= tol || (old != 0 && std::fabs(d / old) <= tol);
    }
    if (!ended) {
      status = 6;
      return;
    }
  }
  // Divides the found root out and solves the quadratic left. For roots 1, 2, 3 with x = 1: q1 =
  // 5, q0 = -6, disc = 1, giving 2 and 3. A discriminant rounded below zero counts as a double
  // root.
  const double q1 = c2 - x, q0 = q1 * x + c1, disc = q1 * q1 + 4 * q0;
  const double s = disc > 0 ? std::sqrt(disc) : 0;
  double E[3] = {(q1 - s) / 2, (q1 + s) / 2, x};
  // The first two are in order already, so these two exchanges sort all three ascending, which the
  // status codes depend on.
  for (int i = 0; i < 2; ++i)
    if (E[i] > E[2]) std::swap(E[i], E[2]);

  int prev = -2;
  // The second pass judges the refined values again and recomputes the vectors only if more of
  // them now count as distinct.
  for (int pass = 0; pass < 2; ++pass) {
    const double t = 100 * tol;
    status = 0;
    int nd = 1;
    for (int i = 1; i <= 2; ++i) {
      double d = E[i] - E[i - 1];
      // The gap must exceed 5e-5 both absolutely and relative to the lower value. 0.02, 0.02004,
      // 0.03: the first gap of 4e-5 is too small, so nd = 0, status = -2, and only vector 3 is
      // computed.
      bool distinct = d - t > 0 && (E[i - 1] == 0 || std::fabs(d / E[i - 1]) > t);
      if (!distinct) {
        --nd;
        status -= 2 * i;
      }
    }
    if (prev >= nd) return;
    prev = nd;
    for (int k = 1; k <= 3; ++k) {
      double lambda = E[k - 1];
      if (nd < 0 || (nd == 0 && k != status + 5)) {
        vec[k - 1][0] = vec[k - 1][1] = vec[k - 1][2] = 0;
      } else {
        double A[3][3];
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) A[r][c] = a[r][c] - (r == c ? lambda : 0);
        // An eigenvector is perpendicular to every row of a - lambda, so the cross product of two
        // rows points along it. The longest of the three products suffers least from rounding.
        double best[3] = {0, 0, 0}, bestlen = 0;
        for (int i = 0; i < 3; ++i) {
          int j = (i + 1) % 3;
          double u[3] = {A[0][i], A[1][i], A[2][i]}, w[3] = {A[0][j], A[1][j], A[2][j]}, C[3];
          norm(u, w, C, 1);
          double len = vv(C, C);
          if (len > bestlen) {
            bestlen = len;
            copyrow(C, best);
          }
        }
        if (!(bestlen > 0)) {
          status = 7;
        } else {
          double b[3][3] = {}, w[3][3] = {};
          double l = std::sqrt(bestlen);
          for (int i = 0; i < 3; ++i) b[0][i] = best[i] / l;
          static_cast<void>(axeqb(A, w, b, 1));  // a singular system still gives a vector
          // The nearly singular system can give huge components; scaling by the largest keeps the
          // squares in unit from overflowing.
          double big = std::max({std::fabs(w[0][0]), std::fabs(w[0][1]), std::fabs(w[0][2])});
          double v[3];
          for (int i = 0; i < 3; ++i) v[i] = big > 0 ? w[0][i] / big : b[0][i];
          unit(v, vec[k - 1], 1);
          // The value belonging to the improved vector replaces the bisection's in E, where the
          // next pass compares it.
          lambda = vmv(vec[k - 1], a, vec[k - 1]);
          E[k - 1] = lambda;
        }
      }
      val[k - 1] = lambda;
    }
  }
}

// ---- ortprep and paxes

void ortprep() {
  rdiag(bc.ortident);
  double g[3][3];
  std::copy(&bc.metric[0][0], &bc.metric[0][0] + 9, &g[0][0]);
  // Solving metric times X = identity gives the reciprocal metric, which norm and astar need
  // before the first atom is prepared.
  static_cast<void>(axeqb(g, bc.rmetric, bc.ortident, 3));
  double astar[3];
  for (int i = 0; i < 3; ++i) astar[i] = std::sqrt(std::fabs(bc.rmetric[i][i]));
  const bool generated = bc.bndoption == Boundary::inputatoms;
  if (generated)
    rdiag(bc.ortref2);
  else
    std::copy(&bc.carttox[0][0], &bc.carttox[0][0] + 9, &bc.ortref2[0][0]);
  // Metric times view axes: paxes uses the copy in ortrot to turn lattice directions into
  // components along the view axes.
  mm(bc.metric, bc.ortref2, bc.ortgref);
  std::copy(&bc.ortgref[0][0], &bc.ortgref[0][0] + 9, &bc.ortrot[0][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) bc.ortref[i][j] = bc.ortref2[j][i];
  std::copy(&bc.ortref2[0][0], &bc.ortref2[0][0] + 9, &bc.ortref3[0][0]);
  // With this boundary option the records keep their axes and ortready its value; only the
  // matrices above are renewed.
  if (generated || !elip) return;

  std::string bad;
  for (int n = 1; n <= bc.natom; ++n) {
    _elip& e = elip[n - 1];
    bool ok = prepare(e, astar);
    // Catches what prepare cannot see, such as an infinite radius from a zero scale or unusable
    // given principal axes.
    if (ok && !finiteaxes(e)) {
      sphere(e, defaultradius());
      ok = false;
    }
    if (!ok) {
      char line[64];
      std::snprintf(line, sizeof line, "Incorrect ellipsoid - input atom %d", n);
      if (!bad.empty()) bad += '\n';
      bad += line;
    }
    // Must follow the fallback above, so that the extremes belong to the amplitudes finally kept.
    extremes(e);
    bc.orterr = 0;
  }
  bc.ortready = bc.natom;
  if (!bad.empty()) painterr(bad);
}

void paxes(int genatom, int) {
  const bool generated = bc.bndoption == Boundary::inputatoms;
  const bool atomthere = gnatom && genatom >= 1 && genatom <= bc.ngnatom;
  // A missing atom gets operation 1 so as to pass this test; its input number 0 then brings the
  // atom report below.
  const int op = !atomthere ? 1 : generated ? 1 : gnatom[genatom - 1].symop;
  if (op < 1 || op > bc.nsymmat || op > MAXSYMOP) {
    bc.orterr = 4;
    ortreport("Symmetry number out of range");
    return;
  }
  const int ia = atomthere ? gnatom[genatom - 1].inatno : 0;
  if (!elip || ia < 1 || ia > bc.natom) {
    bc.orterr = 5;
    ortreport("Atom number out of range");
    return;
  }
  const _elip& e = elip[ia - 1];
  double S[3][3], dirs[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // rot is a flat array: S[0][1] comes from rot[3], S[1][0] from rot[1].
      S[i][j] = smat[op - 1].rot[3 * j + i];
      dirs[i][j] = e.eigen[3 + 3 * i + j];
    }
  tmm(dirs, S, bc.elleigvec);
  tmm(bc.elleigvec, bc.ortrot, bc.ellaxes);
  double w[3];
  for (int k = 0; k < 3; ++k) {
    // From here elleigval holds signed amplitudes, not the mean squares ortprep kept in it. The
    // weight squares them, so a negative amplitude gives the same form as a positive one.
    bc.elleigval[k] = e.eigen[k];
    w[k] = 1 / (e.eigen[k] * e.eigen[k]);
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j) {
      double q = 0;
      for (int k = 0; k < 3; ++k) q += bc.ellaxes[k][i] * bc.ellaxes[k][j] * w[k];
      // Sum over the axes of direction times direction over amplitude squared: points with value 1
      // lie on the ellipsoid. A sphere of radius 0.2 gives 25 on the diagonal and 0 elsewhere.
      bc.ortref[i][j] = bc.ortref[j][i] = q;
    }
  bc.orterr = 0;
}

// ---- reports

void ortpicture(bool on) {
  reports.on = on;
  // Cleared on switching on and off alike, so a message shown for one picture can appear again for
  // the next.
  reports.shown.clear();
}

void ortreport(const std::string& text) {
  if (!reports.on) {
    painterr(text);
    return;
  }
  // insert reports false in second when the text is already in the set: a repeat within the
  // picture ends here.
  if (!reports.shown.insert(text).second) return;
  // A box opened from a paint would paint again under it: the log, as during an animation.
  const unsigned char inanim = wxgen.inanim;
  wxgen.inanim = 1;
  painterr(text);
  wxgen.inanim = inanim;
}
