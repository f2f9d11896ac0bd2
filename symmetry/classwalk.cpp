// The class walk of the powder list.
#include "symmetry/classwalk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

#include "core/keptresults.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "symmetry/keptgroup.h"
#include "symmetry/sghkl.h"
#include "symmetry/sgmatrix.h"

namespace {

bool lexless(const int* a, const int* b) {
  if (a[0] != b[0]) return a[0] < b[0];
  if (a[1] != b[1]) return a[1] < b[1];
  return a[2] < b[2];
}

long long floordiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
long long ceildiv(long long a, long long b) { return -floordiv(-a, b); }

}  // namespace

bool ClassWalk::wedge() {
  static const int tries[][3] = {{1, 3, 9}, {2, 3, 7}, {3, 5, 11}, {1, 10, 100}, {7, 11, 13}, {17, 5, 3}, {1, 4, 13}};
  for (const auto& t : tries) {
    int kept = 0;
    for (int g = 0; g < group_.n; ++g) {
      for (int i = 0; i < 3; ++i) {
        long long v = 0;
        for (int j = 0; j < 3; ++j) v += static_cast<long long>(group_.e[3 * i + j][g]) * t[j];
        gm_[i][g] = v;
      }
      kept += gm_[0][g] == t[0] && gm_[1][g] == t[1] && gm_[2][g] == t[2];
    }
    if (kept != 1) continue;
    for (int i = 0; i < 3; ++i) m_[i] = t[i];
    // Each face once: normals of one direction bound the same half-space.
    for (int g = 0; g < group_.n; ++g) {
      std::array<long long, 3> n{m_[0] - gm_[0][g], m_[1] - gm_[1][g], m_[2] - gm_[2][g]};
      if (n[0] == 0 && n[1] == 0 && n[2] == 0) continue;
      const long long common = std::gcd(std::gcd(n[0], n[1]), n[2]);
      for (long long& v : n) v /= common;
      if (std::find(normals_.begin(), normals_.end(), n) == normals_.end()) normals_.push_back(n);
    }
    return true;
  }
  return false;
}

void ClassWalk::ranges() {
  // Every member of a class with one in the box lies in the box's image under some rotation.
  for (int j = 0; j < 3; ++j) {
    lo_[j] = LLONG_MAX;
    hi_[j] = LLONG_MIN;
    for (int g = 0; g < group_.n; ++g) {
      long long a = 0, b = 0;
      for (int i = 0; i < 3; ++i) {
        const long long e = group_.e[3 * i + j][g];
        a += std::min(e * box_.lo[i], e * box_.hi[i]);
        b += std::max(e * box_.lo[i], e * box_.hi[i]);
      }
      lo_[j] = std::min(lo_[j], a);
      hi_[j] = std::max(hi_[j], b);
    }
  }
  // The sphere: 1/d^2 of the listed reflections for line 1, widened by what the group moves
  // it in this cell and by the rounding of the arithmetic.
  metric_ = walkmetric();
  const double lambda = dffrct.lambda[0];
  const double theta = std::isnan(dffrct.thetamax) ? 90.0 : std::clamp(dffrct.thetamax, 0.0, 90.0);
  const double sinmax = theta >= 90.0 ? 1.0 : std::sin(theta * wxgen.degrad);
  sphere_ = metric_.usable && lambda > 0 && std::isfinite(lambda);
  double points = 1;
  if (sphere_) {
    const double q = 4 * sinmax * sinmax / (lambda * lambda);
    qwalk_ = q * (1 + metricspread(metric_, group_) + 1e-9) + 1e-300;
    sphere_ = std::isfinite(qwalk_);
  }
  if (sphere_) {
    for (int j = 0; j < 3; ++j) {
      const double e = std::sqrt(qwalk_ * metric_.inv[j][j]);
      if (e < 4e9) {
        lo_[j] = std::max(lo_[j], static_cast<long long>(std::floor(-e)));
        hi_[j] = std::min(hi_[j], static_cast<long long>(std::ceil(e)));
      }
    }
    points = UNITSPHERE * qwalk_ * std::sqrt(qwalk_) / std::sqrt(metric_.det);
  }
  double extent[3], cell = 1;
  for (int j = 0; j < 3; ++j) {
    extent[j] = hi_[j] >= lo_[j] ? static_cast<double>(hi_[j] - lo_[j]) + 1 : 0;
    cell *= extent[j];
  }
  // The longest range innermost: the outer two give the lines of the walk.
  int inner = 0;
  for (int j = 1; j < 3; ++j)
    if (extent[j] > extent[inner]) inner = j;
  axes_[0] = (inner + 1) % 3;
  axes_[1] = (inner + 2) % 3;
  axes_[2] = inner;
  const double lines = extent[axes_[0]] * extent[axes_[1]];
  cost_ = (sphere_ ? std::min(points, cell) : cell) / group_.n + lines;
  boxpoints_ = cell;
}

void ClassWalk::reaching() {
  // The edges of the wedge: every ray along the meeting line of two faces that keeps to the
  // wedge. A point inside is a combination of all of them with positive weights, so a
  // rotation that carries every edge to one side of a bound carries the inside there too.
  std::vector<std::array<long long, 3>> rays;
  for (std::size_t i = 0; i < normals_.size(); ++i)
    for (std::size_t j = i + 1; j < normals_.size(); ++j) {
      const auto& a = normals_[i];
      const auto& b = normals_[j];
      std::array<long long, 3> c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
      if (c[0] == 0 && c[1] == 0 && c[2] == 0) continue;
      // The line is an edge one way when no face has it on both sides.
      bool above = false, below = false;
      for (std::size_t k = 0; k < normals_.size() && !(above && below); ++k) {
        const auto& n = normals_[k];
        const long long dot = c[0] * n[0] + c[1] * n[1] + c[2] * n[2];
        above = above || dot > 0;
        below = below || dot < 0;
      }
      if (above && below) continue;
      const long long common = std::gcd(std::gcd(c[0], c[1]), c[2]);
      for (int sign : {1, -1}) {
        if (sign > 0 ? below : above) continue;
        const std::array<long long, 3> ray{sign * c[0] / common, sign * c[1] / common, sign * c[2] / common};
        if (std::find(rays.begin(), rays.end(), ray) == rays.end()) rays.push_back(ray);
      }
    }
  // Faces that do not fence the wedge into a pointed cone leave a line in it: every rotation.
  bool pointed = false;
  for (std::size_t i = 0; i < rays.size() && !pointed; ++i)
    for (std::size_t j = i + 1; j < rays.size() && !pointed; ++j)
      for (std::size_t k = j + 1; k < rays.size() && !pointed; ++k) {
        const auto &a = rays[i], &b = rays[j], &c = rays[k];
        pointed = a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                      a[2] * (b[0] * c[1] - b[1] * c[0]) !=
                  0;
      }
  // In a pointed wedge a face holds two edges; a bound through an edge alone fences nothing
  // that the faces do not, and the points where it is met lie on them.
  if (pointed) {
    std::vector<std::array<long long, 3>> faces;
    for (const auto& n : normals_) {
      int edges = 0;
      for (const auto& ray : rays) edges += ray[0] * n[0] + ray[1] * n[1] + ray[2] * n[2] == 0;
      if (edges >= 2) faces.push_back(n);
    }
    normals_ = std::move(faces);
  }
  nreach_ = 0;
  for (int g = 0; g < group_.n; ++g) {
    bool reaches = true;
    for (int j = 0; j < 3 && reaches && pointed; ++j) {
      if (box_.lo[j] < 0) continue;
      long long most = LLONG_MIN;
      for (const auto& ray : rays)
        most = std::max(most, ray[0] * group_.e[j][g] + ray[1] * group_.e[3 + j][g] + ray[2] * group_.e[6 + j][g]);
      reaches = most > 0;
    }
    if (!reaches) continue;
    for (int e = 0; e < 9; ++e) reach_[e][nreach_] = group_.e[e][g];
    ++nreach_;
  }
}

bool ClassWalk::inside(const int* x, int* r) const {
  bool found = false;
  for (int g = 0; g < nreach_; ++g) {
    const int y[3] = {x[0] * reach_[0][g] + x[1] * reach_[3][g] + x[2] * reach_[6][g],
                      x[0] * reach_[1][g] + x[1] * reach_[4][g] + x[2] * reach_[7][g],
                      x[0] * reach_[2][g] + x[1] * reach_[5][g] + x[2] * reach_[8][g]};
    if (box_.holds(y) && (!found || lexless(y, r))) {
      std::copy(y, y + 3, r);
      found = true;
    }
  }
  return found;
}

int ClassWalk::consider(const int* x, int* r, int& mult) const {
  const int n = group_.n;
  int y0[MAXLAUE], y1[MAXLAUE], y2[MAXLAUE];
  long long fy[MAXLAUE];
  for (int g = 0; g < n; ++g) {
    y0[g] = x[0] * group_.e[0][g] + x[1] * group_.e[3][g] + x[2] * group_.e[6][g];
    y1[g] = x[0] * group_.e[1][g] + x[1] * group_.e[4][g] + x[2] * group_.e[7][g];
    y2[g] = x[0] * group_.e[2][g] + x[1] * group_.e[5][g] + x[2] * group_.e[8][g];
    fy[g] = gm_[0][g] * x[0] + gm_[1][g] * x[1] + gm_[2][g] * x[2];
  }
  const long long f = m_[0] * x[0] + m_[1] * x[1] + m_[2] * x[2];
  int fixed = 0, level = 0;
  for (int g = 0; g < n; ++g) {
    fixed += y0[g] == x[0] && y1[g] == x[1] && y2[g] == x[2];
    level += fy[g] == f;
  }
  // Other members where the functional is as large: the first of them in loop order stands
  // for the class.
  if (level > fixed)
    for (int g = 0; g < n; ++g) {
      const int y[3] = {y0[g], y1[g], y2[g]};
      if (fy[g] == f && lexless(y, x)) return 1;
    }
  // The representative: the first member of the box in loop order.
  int best0 = INT_MAX;
  for (int g = 0; g < n; ++g) {
    const int y[3] = {y0[g], y1[g], y2[g]};
    if (box_.holds(y)) best0 = std::min(best0, y0[g]);
  }
  if (best0 == INT_MAX) return 1;
  bool found = false;
  for (int g = 0; g < n; ++g) {
    const int y[3] = {y0[g], y1[g], y2[g]};
    if (y0[g] == best0 && box_.holds(y) && (!found || lexless(y, r))) {
      std::copy(y, y + 3, r);
      found = true;
    }
  }
  mult = n / fixed;
  // A reflection that no rotation but the identity leaves, or turns into its Friedel mate,
  // has no absence beyond the centring's, which the walk has left out.
  if (!centringfirst_ || fixed > 1) {
    int restriction;
    const int absent = IsSysAbsent_hkl(info_, r[0], r[1], r[2], &restriction);
    if (SgError != nullptr) return -1;
    if (absent != 0) return 1;
  }
  return 0;
}

int ClassWalk::walk(FoundTail& found) const {
  const double lambda = dffrct.lambda[0];
  const double theta = dffrct.thetamax;
  const double surely = theta > 0 && theta < 90 ? std::sin(theta * wxgen.degrad) * (1 - 1e-9) : -1;
  const int u = axes_[0], v = axes_[1], w = axes_[2];
  const double(&G)[3][3] = metric_.g;
  const T_LatticeInfo* lattice = info_->LatticeInfo;
  for (long long xu = lo_[u]; xu <= hi_[u]; ++xu)
    for (long long xv = lo_[v]; xv <= hi_[v]; ++xv) {
      long long lo = lo_[w], hi = hi_[w];
      if (sphere_) {
        // 1/d^2 along the line: A t^2 + 2 B t + C.
        const double A = G[w][w], B = G[w][u] * xu + G[w][v] * xv;
        const double C = G[u][u] * xu * xu + 2 * G[u][v] * xu * xv + G[v][v] * xv * xv - qwalk_;
        const double disc = B * B - A * C;
        if (!(disc >= 0)) continue;
        const double s = std::sqrt(disc), t1 = (-B - s) / A, t2 = (-B + s) / A;
        lo = std::max(lo, static_cast<long long>(std::floor(t1)));
        hi = std::min(hi, static_cast<long long>(std::ceil(t2)));
      }
      // The points of the line on a face of the wedge, where a class may have more than one
      // member in it or a member that a rotation leaves: all of it when it lies in a face.
      long long faces[MAXLAUE];
      int nfaces = 0;
      bool inface = false;
      for (const auto& n : normals_) {
        const long long c = n[u] * xu + n[v] * xv;
        if (n[w] > 0) lo = std::max(lo, ceildiv(-c, n[w]));
        else if (n[w] < 0) hi = std::min(hi, floordiv(c, -n[w]));
        else if (c < 0) hi = lo - 1;
        if (hi < lo) break;
        if (n[w] == 0) inface = inface || c == 0;
        else if (c % n[w] == 0) faces[nfaces++] = -c / n[w];
      }
      if (hi < lo) continue;
      std::sort(faces, faces + nfaces);
      const long long* nextface = faces;
      // The centring's absences are those of the identity, the list's first member, in every
      // member of a class. Along the line the indices it allows are every step-th from start.
      long long start = lo, step = 1;
      if (centringfirst_ && lattice->nTr > 1) {
        bool allowed[STBF];
        for (int t = 0; t < STBF; ++t) {
          allowed[t] = true;
          for (int j = 1; j < lattice->nTr && allowed[t]; ++j) {
            const int* c = lattice->Tr + 3 * j;
            allowed[t] = (c[u] * (xu % STBF) + c[v] * (xv % STBF) + c[w] * t) % STBF == 0;
          }
        }
        const int first = static_cast<int>(std::find(allowed, allowed + STBF, true) - allowed);
        if (first == STBF) continue;
        step = 1;
        while (step < STBF && !allowed[(first + step) % STBF]) ++step;
        start = lo + (((first - lo) % step) + step) % step;
      }
      for (long long xw = start; xw <= hi; xw += step) {
        int x[3];
        x[u] = static_cast<int>(xu);
        x[v] = static_cast<int>(xv);
        x[w] = static_cast<int>(xw);
        if (x[0] == 0 && x[1] == 0 && x[2] == 0) continue;
        while (nextface < faces + nfaces && *nextface < xw) ++nextface;
        int r[3] = {0, 0, 0}, mult = group_.n;
        if (inface || !centringfirst_ || (nextface < faces + nfaces && *nextface == xw)) {
          const int c = consider(x, r, mult);
          if (c < 0) return -1;
          if (c > 0) continue;
        } else if (!inside(x, r)) {
          continue;
        }
        double d;
        dspace(r[0], r[1], r[2], d);
        const double sintheta = lambda / d / 2.0;
        if (!(sintheta <= 1.0)) continue;  // also a zero spacing of an impossible cell
        // Well inside the limit the angle itself need not be known.
        if (!(sintheta < surely) && std::asin(sintheta) / wxgen.degrad > dffrct.thetamax) continue;
        if (!found.push_back({d, r[0], r[1], r[2], mult})) return -2;
      }
    }
  return 0;
}

namespace {

// The class walk of the kept group, kept with the box, the cell and the sphere it was made for.
// The box's lower bounds follow from the group and the upper ones.
struct WalkInputs {
  unsigned long generation;
  int hi[3];
  double cell[6], lambda, thetamax, degrad;
};

std::unique_ptr<ClassWalk> kept;
WalkInputs keptin;

void forgetwalk() { kept.reset(); }

}  // namespace

const ClassWalk& classwalk(const T_SgInfo* SgInfo, const HklBox& box) {
  WalkInputs in;
  std::memset(&in, 0, sizeof in);
  in.generation = keptgroupgeneration();
  for (int j = 0; j < 3; ++j) {
    in.hi[j] = box.hi[j];
    in.cell[j] = bc.cellabc[j];
    in.cell[3 + j] = bc.cellang[j];
  }
  in.lambda = dffrct.lambda[0];
  in.thetamax = dffrct.thetamax;
  in.degrad = wxgen.degrad;
  if (kept && std::memcmp(&in, &keptin, sizeof in) == 0) return *kept;
  kept.reset();
  kept = std::make_unique<ClassWalk>(SgInfo, box);
  keptin = in;
  keepresult(forgetwalk);
  return *kept;
}
