// Reflection conditions and hkl lists.
#include "symmetry/sghkl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <memory>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/busycursor.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "symmetry/sgbuild.h"
#include "symmetry/sgmatrix.h"
#include "symmetry/sgxyz.h"

T_SgInfo MySgInfo;

namespace {

struct Hkl {
  int h, k, l;
  bool operator==(const Hkl& o) const { return h == o.h && k == o.k && l == o.l; }
  Hkl operator-() const { return {-h, -k, -l}; }
};

// (h k l) R with R by rows.
Hkl transform(const int* R, int h, int k, int l) {
  return {R[0] * h + R[3] * k + R[6] * l, R[1] * h + R[4] * k + R[7] * l, R[2] * h + R[5] * k + R[8] * l};
}

int phase(int h, int k, int l, const int* T) { return iModPositive(h * T[0] + k * T[1] + l * T[2], STBF); }

bool inbox(const Hkl& r, int Minh, int h, int Mink, int Maxk, int Minl, int Maxl) {
  return r.h >= Minh && r.h <= h && r.k >= Mink && r.k <= Maxk && r.l >= Minl && r.l <= Maxl;
}

// r is met before (h k l) when the box is walked with h outermost and l innermost.
bool before(const Hkl& r, int h, int k, int l) {
  if (r.h != h) return r.h < h;
  if (r.k != k) return r.k < k;
  return r.l < l;
}

// One reflection found by a walk, before it joins the list.
struct Found {
  double d;
  int h, k, l, mult;
};

// The smallest spacing of the powder list: that of dffrct.thetamax for line 1 (the list takes
// every reflection up to 90 degrees when the angle is beyond).
double powderdmin() { return dffrct.lambda[0] / 2 / std::sin(std::clamp(dffrct.thetamax, 0.0, 90.0) * wxgen.degrad); }

// About how many reflections lie within `dmin`; 0 when they are no count.
std::size_t expectedreflections(const T_SgInfo* SgInfo, double dmin) {
  const double n = hklsphere(SgInfo, dmin) * 1.02 + 64;
  return std::isfinite(n) && n > 0 && n < 5e7 ? static_cast<std::size_t>(n) : 0;
}

// Grows the reflection list to `n` records at least. Failure is reported, and the list keeps
// the room it has.
bool growreflections(long long n) {
  if (n > INT_MAX - 1 || !growblock(dffrct.refl, dffrct.maxrefl, static_cast<int>(n))) {
    msgbox("Allocation of memory for diffraction hkls failed", "Message", MB_OK);
    return false;
  }
  return true;
}

// Sorts by decreasing d, records of equal d by (h, k, l), through `scratch` of as many
// records: the spacings by their bits, 11 at a time from the lowest, each pass keeping the
// order of the one before, then the indices within each run of equal spacing. A list of
// millions takes a fraction of a comparison sort's time.
void sortfound(Found* found, Found* scratch, std::size_t count) {
  constexpr int BITS = 11, PASSES = 6;
  constexpr std::size_t BUCKETS = std::size_t{1} << BITS, SHORTLIST = 512;
  auto key = [](const Found& f) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(f.d);
    // The doubles' order as unsigned numbers, turned round: the largest spacing first.
    return ~(b >> 63 ? ~b : b | (std::uint64_t{1} << 63));
  };
  // A short list is sorted by comparisons, stable as the passes are, to the same order: the
  // passes' counts alone are more than its records.
  if (count < SHORTLIST) {
    std::stable_sort(found, found + count, [&](const Found& a, const Found& b) { return key(a) < key(b); });
  } else {
    std::vector<std::size_t> counts(PASSES * BUCKETS, 0);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t k = key(found[i]);
      for (int p = 0; p < PASSES; ++p) ++counts[p * BUCKETS + ((k >> (p * BITS)) & (BUCKETS - 1))];
    }
    Found *from = found, *to = scratch;
    for (int p = 0; p < PASSES; ++p) {
      std::size_t* c = counts.data() + p * BUCKETS;
      if (std::find(c, c + BUCKETS, count) != c + BUCKETS) continue;  // one digit throughout
      std::size_t at = 0;
      for (std::size_t b = 0; b < BUCKETS; ++b) at += std::exchange(c[b], at);
      for (std::size_t i = 0; i < count; ++i) to[c[(key(from[i]) >> (p * BITS)) & (BUCKETS - 1)]++] = from[i];
      std::swap(from, to);
    }
    if (from != found) std::copy(from, from + count, found);
  }
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i + 1;
    while (j < count && found[j].d == found[i].d) ++j;
    if (j - i > 1)
      std::sort(found + i, found + j,
                [](const Found& a, const Found& b) { return std::tie(a.h, a.k, a.l) < std::tie(b.h, b.k, b.l); });
    i = j;
  }
}

// The reflections a walk finds, kept at the far end of the list's own block until they are
// sorted: a found record takes less room than the list record it becomes, so that a long
// list touches its memory once and is written in place, from the front.
class FoundTail {
 public:
  explicit FoundTail(std::size_t expected) : before_(dffrct.nrefl) {
    const long long want = static_cast<long long>(before_) + static_cast<long long>(expected) + 1;
    room_ = (dffrct.refl && want <= dffrct.maxrefl) || growreflections(std::max<long long>(want, 200));
  }
  FoundTail(const FoundTail&) = delete;
  FoundTail& operator=(const FoundTail&) = delete;

  // False once the list could not grow (told).
  bool room() const { return room_; }
  bool push_back(const Found& f) {
    // One record of the list stays spare, as the list has always kept it.
    if (!room_ || before_ + count_ + 2 > static_cast<std::size_t>(dffrct.maxrefl)) {
      if (!room_ || !grow()) return room_ = false;
    }
    ++count_;
    std::memcpy(bytes() + end() - count_ * sizeof(Found), &f, sizeof f);
    return true;
  }

  // Sorts the records found and puts them into the list behind its own: each goes behind
  // those of equal or larger d, and records of equal d keep the loop order (h, then k, then
  // l), as inserting them in loop order would.
  void finish() {
    if (!dffrct.refl || count_ == 0) return;
    Found* found = reinterpret_cast<Found*>(bytes() + end() - count_ * sizeof(Found));
    // The room behind the list's own records, which the records found take only later.
    sortfound(found, reinterpret_cast<Found*>(bytes() + before_ * sizeof(_reflec)), count_);
    // Record i is written where no record found after it lies: the found ones sit at the end.
    for (std::size_t i = 0; i < count_; ++i) {
      Found f;
      std::memcpy(&f, bytes() + end() - (count_ - i) * sizeof(Found), sizeof f);
      _reflec r{};
      r.d = f.d;
      r.h = f.h;
      r.k = f.k;
      r.l = f.l;
      r.mult = f.mult;
      std::memcpy(static_cast<void*>(dffrct.refl + before_ + i), &r, sizeof r);
    }
    dffrct.nrefl = static_cast<int>(before_ + count_);
    std::inplace_merge(dffrct.refl, dffrct.refl + before_, dffrct.refl + dffrct.nrefl,
                       [](const _reflec& a, const _reflec& b) { return a.d > b.d; });
  }

 private:
  unsigned char* bytes() const { return reinterpret_cast<unsigned char*>(dffrct.refl); }
  std::size_t end() const { return static_cast<std::size_t>(dffrct.maxrefl) * sizeof(_reflec); }
  bool grow() {
    const std::size_t oldend = end();
    const long long cap = dffrct.maxrefl;
    if (!growreflections(std::max<long long>(cap + cap / 8 + 200, static_cast<long long>(before_ + count_) + 202)))
      return false;
    std::memmove(bytes() + end() - count_ * sizeof(Found), bytes() + oldend - count_ * sizeof(Found),
                 count_ * sizeof(Found));
    return true;
  }

  std::size_t before_, count_ = 0;
  bool room_;
};

// The current symbol as bc.symkind chooses it, NUL-terminated within `size`.
void currentsymbol(char* out, int size) {
  const char* source = bc.symkind == 1 ? bc.sghall : bc.symkind == 2 ? bc.sgnumber : bc.sghm;
  const std::size_t room = bc.symkind == 1 ? sizeof bc.sghall : bc.symkind == 2 ? sizeof bc.sgnumber : sizeof bc.sghm;
  std::size_t n = strnlen(source, room);
  if (n > static_cast<std::size_t>(size - 1)) n = size - 1;
  std::memcpy(out, source, n);
  out[n] = '\0';
}

// Builds the group of the current symbol into `info` (lists allocated; the caller frees them).
// On failure shows the recorded text, or "Unknown error in SgInfo".
bool buildcurrent(T_SgInfo* info) {
  char symbol[64];
  currentsymbol(symbol, sizeof symbol);
  setwatch(1);
  ClrSgError();
  if (BuildSgInfo(info, symbol, bc.symkind, bc.itvolume) == 0) return true;
  if (SgError == nullptr) SetSgError("Unknown error in SgInfo");
  ShowSgError();
  return false;
}

// The group of the list, kept while the symbol and the records its build reads are the same:
// the powder list asks for it on every calculation, and a cubic group takes longer to build
// than a small structure's whole pattern. A hit leaves the records as the build did.
struct GroupInputs {
  char symbol[64];
  int kind, itvolume, hallrev[6], lattice, nmagops, magops[3][9], magwork[3];
  unsigned sgflags[18], magsym;
  char latletter;
};
struct GroupOutputs {
  unsigned sgflags[18];
  int lattice, jpos;
  char latletter;
};

GroupInputs groupinputs() {
  GroupInputs in;
  std::memset(&in, 0, sizeof in);  // the padding too: the records are compared as bytes
  currentsymbol(in.symbol, sizeof in.symbol);
  in.kind = bc.symkind;
  in.itvolume = bc.itvolume;
  std::memcpy(in.hallrev, bc.hallrev, sizeof in.hallrev);
  in.lattice = bc.lattice;
  in.nmagops = bc.nmagops;
  std::memcpy(in.magops, bc.magops, sizeof in.magops);
  std::memcpy(in.magwork, bc.magwork, sizeof in.magwork);
  std::memcpy(in.sgflags, bc.sgflags, sizeof in.sgflags);
  in.magsym = bc.magsym;
  in.latletter = bc.latletter;
  return in;
}

struct KeptGroup {
  bool valid = false;
  unsigned long generation = 0;  // counts the builds kept
  GroupInputs in{};
  GroupOutputs out{};
  T_SgInfo info{};
  ~KeptGroup() { FreeSgInfoLists(&info); }
};

KeptGroup& keptgroup() {
  static KeptGroup kept;
  return kept;
}

// The group of the current symbol, built or kept; null after showing the error of a build.
const T_SgInfo* currentgroup() {
  KeptGroup& kept = keptgroup();
  const GroupInputs in = groupinputs();
  if (kept.valid && std::memcmp(&in, &kept.in, sizeof in) == 0) {
    setwatch(1);
    ClrSgError();
    std::memcpy(bc.sgflags, kept.out.sgflags, sizeof bc.sgflags);
    bc.lattice = kept.out.lattice;
    bc.latletter = kept.out.latletter;
    jpos = kept.out.jpos;
    return &kept.info;
  }
  kept.valid = false;
  FreeSgInfoLists(&kept.info);
  kept.info = T_SgInfo{};
  if (!buildcurrent(&kept.info)) {
    FreeSgInfoLists(&kept.info);
    return nullptr;
  }
  kept.in = in;
  std::memset(&kept.out, 0, sizeof kept.out);
  std::memcpy(kept.out.sgflags, bc.sgflags, sizeof kept.out.sgflags);
  kept.out.lattice = bc.lattice;
  kept.out.latletter = bc.latletter;
  kept.out.jpos = jpos;
  kept.valid = true;
  ++kept.generation;
  return &kept.info;
}

// ---- one member of every class: the walk over a wedge of the sphere

// The box of the list: h Minh..Maxh, k Mink..Maxk, l Minl..Maxl.
struct HklBox {
  int lo[3], hi[3];
  bool holds(const int* x) const {
    return x[0] >= lo[0] && x[0] <= hi[0] && x[1] >= lo[1] && x[1] <= hi[1] && x[2] >= lo[2] && x[2] <= hi[2];
  }
};

bool lexless(const int* a, const int* b) {
  if (a[0] != b[0]) return a[0] < b[0];
  if (a[1] != b[1]) return a[1] < b[1];
  return a[2] < b[2];
}

// The rotations of the list and their negatives, each once: the Laue group, acting on a row
// vector as (x g)_j = sum_i x_i g[3 i + j]. Entry e of rotation g lies at e[e][g], so that a
// loop over the group streams.
constexpr int MAXLAUE = 48;
struct LaueGroup {
  int n = 0;
  int e[9][MAXLAUE];
};

// False when the rotations and their negatives are no group of at most 48 members.
bool lauegroup(const T_SgInfo* SgInfo, LaueGroup& L) {
  using Mat = std::array<int, 9>;
  Mat mats[MAXLAUE];
  int n = 0;
  auto find = [&](const Mat& m) {
    for (int j = 0; j < n; ++j)
      if (mats[j] == m) return j;
    return -1;
  };
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i)
    for (int sign : {1, -1}) {
      Mat m;
      for (int e = 0; e < 9; ++e) m[e] = sign * SgInfo->ListSeitzMx[i].R[e];
      if (find(m) >= 0) continue;
      if (n == MAXLAUE) return false;
      mats[n++] = m;
    }
  // A group when the members that the identity reaches by products with some of them, taken
  // as generators while members are left unreached, are all members and no product leaves them.
  static constexpr Mat identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  const int start = find(identity);
  if (start < 0) return false;
  bool reached[MAXLAUE] = {};
  int order[MAXLAUE], nreached = 1, generators[MAXLAUE], ngenerators = 0;
  reached[start] = true;
  order[0] = start;
  for (int s = 0; s < n; ++s) {
    if (reached[s]) continue;
    generators[ngenerators++] = s;
    for (int r = 0; r < nreached; ++r)
      for (int t = 0; t < ngenerators; ++t) {
        const Mat& a = mats[order[r]];
        const Mat& b = mats[generators[t]];
        Mat p{};
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) p[3 * i + j] += a[3 * i + k] * b[3 * k + j];
        const int q = find(p);
        if (q < 0) return false;
        if (!reached[q]) {
          reached[q] = true;
          order[nreached++] = q;
        }
      }
  }
  L.n = n;
  for (int g = 0; g < n; ++g)
    for (int e = 0; e < 9; ++e) L.e[e][g] = mats[g][e];
  return true;
}

// The reciprocal metric as dspace computes 1/d^2 = x G x^T, its inverse (the direct metric)
// and its Cholesky factor; usable when finite and positive definite.
struct Metric {
  double g[3][3] = {}, inv[3][3] = {}, chol[3][3] = {};
  bool usable = false;
};

Metric reciprocalmetric() {
  Metric M;
  const double a = bc.cellabc[0], b = bc.cellabc[1], c = bc.cellabc[2];
  const double ca = std::cos(bc.cellang[0] * wxgen.degrad), sa = std::sin(bc.cellang[0] * wxgen.degrad);
  const double cb = std::cos(bc.cellang[1] * wxgen.degrad), sb = std::sin(bc.cellang[1] * wxgen.degrad);
  const double cg = std::cos(bc.cellang[2] * wxgen.degrad), sg = std::sin(bc.cellang[2] * wxgen.degrad);
  const double v2 = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
  double (&g)[3][3] = M.g;
  g[0][0] = sa * sa / (a * a) / v2;
  g[1][1] = sb * sb / (b * b) / v2;
  g[2][2] = sg * sg / (c * c) / v2;
  g[0][1] = g[1][0] = (ca * cb - cg) / (a * b) / v2;
  g[1][2] = g[2][1] = (cb * cg - ca) / (b * c) / v2;
  g[0][2] = g[2][0] = (cg * ca - cb) / (c * a) / v2;
  double (&L)[3][3] = M.chol;
  L[0][0] = std::sqrt(g[0][0]);
  L[1][0] = g[1][0] / L[0][0];
  L[2][0] = g[2][0] / L[0][0];
  L[1][1] = std::sqrt(g[1][1] - L[1][0] * L[1][0]);
  L[2][1] = (g[2][1] - L[2][0] * L[1][0]) / L[1][1];
  L[2][2] = std::sqrt(g[2][2] - L[2][0] * L[2][0] - L[2][1] * L[2][1]);
  const double det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                     g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
      M.inv[i][j] = (g[i1][j1] * g[i2][j2] - g[i1][j2] * g[i2][j1]) / det;
    }
  M.usable = L[0][0] > 0 && L[1][1] > 0 && L[2][2] > 0 && det > 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      M.usable = M.usable && std::isfinite(g[i][j]) && std::isfinite(M.inv[i][j]) && std::isfinite(L[i][j]);
  return M;
}

// How far the group moves 1/d^2 in this cell: q(x g) <= (1 + result) q(x) for every x and g.
// 0 but for rounding in a cell that has the group's shape.
double metricspread(const Metric& M, const LaueGroup& L) {
  // The inverse of the Cholesky factor.
  const double(&C)[3][3] = M.chol;
  double Ci[3][3] = {};
  Ci[0][0] = 1 / C[0][0];
  Ci[1][1] = 1 / C[1][1];
  Ci[2][2] = 1 / C[2][2];
  Ci[1][0] = -C[1][0] * Ci[0][0] / C[1][1];
  Ci[2][1] = -C[2][1] * Ci[1][1] / C[2][2];
  Ci[2][0] = -(C[2][0] * Ci[0][0] + C[2][1] * Ci[1][0]) / C[2][2];
  double spread = 0;
  for (int n = 0; n < L.n; ++n) {
    double D[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) v += L.e[3 * i + a][n] * M.g[a][b] * L.e[3 * j + b][n];
        D[i][j] = v - M.g[i][j];
      }
    double F = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double v = 0;
        for (int a = 0; a < 3; ++a)
          for (int b = 0; b < 3; ++b) v += Ci[i][a] * D[a][b] * Ci[j][b];
        F += v * v;
      }
    spread = std::max(spread, std::sqrt(F));
  }
  return spread;
}

long long floordiv(long long a, long long b) {
  const long long q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
long long ceildiv(long long a, long long b) { return -floordiv(-a, b); }

// The walk of one wedge of index space that holds one member of every class: those of its
// class where x . m is largest, for an m that no rotation but the identity keeps. Each class
// is taken once, at the first of those members in loop order.
class ClassWalk {
 public:
  ClassWalk(const T_SgInfo* SgInfo, const HklBox& box) : info_(SgInfo), box_(box) {
    usable_ = lauegroup(SgInfo, group_) && wedge();
    if (!usable_) return;
    const T_RTMx& first = SgInfo->ListSeitzMx[0];
    static const int identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    centringfirst_ = std::equal(first.R, first.R + 9, identity) && first.T[0] == 0 && first.T[1] == 0 && first.T[2] == 0;
    ranges();
    reaching();
  }

  // Work of the walk, in visited points: a cell within the range of the box's images and,
  // where the metric is usable, the sphere that holds every class that can be listed.
  double cost() const { return usable_ ? cost_ : -1; }
  bool usable() const { return usable_; }

  // Appends every listed reflection; 0, -1 after an error recorded by the absence test, -2
  // when the list could not grow.
  int walk(FoundTail& found) const;

 private:
  bool wedge();
  void ranges();
  // 0 when x is listed (its representative into r, with its multiplicity), 1 when not, -1
  // after an error.
  int consider(const int* x, int* r, int& mult) const;
  // The representative of a point inside the wedge (no other member of its class there, no
  // rotation but the identity leaves it): the first member of the box among the images that
  // can reach it. False when none lies in the box.
  bool inside(const int* x, int* r) const;
  void reaching();

  const T_SgInfo* info_;
  HklBox box_;
  LaueGroup group_;
  bool usable_ = false, centringfirst_ = false;
  long long m_[3] = {};
  long long gm_[3][MAXLAUE] = {};  // g m: x . (g m) is the functional at x g
  std::vector<std::array<long long, 3>> normals_;  // x . n >= 0 on the wedge
  Metric metric_;
  double qwalk_ = 0;   // 1/d^2 that bounds the walk; infinite for no bound
  bool sphere_ = false;  // the walk is bounded by qwalk_
  int axes_[3] = {0, 1, 2};  // outer, middle and inner loop of the walk
  long long lo_[3] = {}, hi_[3] = {};
  double cost_ = 0;
  // The rotations that carry some point inside the wedge to the side of each bound at 0 of
  // the box, by entry as group_; all of them where the wedge holds a line.
  int nreach_ = 0;
  int reach_[9][MAXLAUE] = {};
};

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
  metric_ = reciprocalmetric();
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
    const double g = metric_.g[0][0] * (metric_.g[1][1] * metric_.g[2][2] - metric_.g[1][2] * metric_.g[2][1]) -
                     metric_.g[0][1] * (metric_.g[1][0] * metric_.g[2][2] - metric_.g[1][2] * metric_.g[2][0]) +
                     metric_.g[0][2] * (metric_.g[1][0] * metric_.g[2][1] - metric_.g[1][1] * metric_.g[2][0]);
    points = 4.18879 * qwalk_ * std::sqrt(qwalk_) / std::sqrt(g);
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

}  // namespace

// ---- absences and equivalents

int IsSysAbsent_hkl(const T_SgInfo* SgInfo, int h, int k, int l, int* TH_Restriction) {
  int restriction = -1;
  bool mismatch = false;
  if (TH_Restriction) *TH_Restriction = -1;
  const Hkl hkl{h, k, l};
  const int n = SgInfo->nListSeitzMx;
  const T_LatticeInfo* lattice = SgInfo->LatticeInfo;
  for (int i = 0; i < n; ++i) {
    const T_RTMx& smx = SgInfo->ListSeitzMx[i];
    const Hkl t = transform(smx.R, h, k, l);
    const bool same = t == hkl, opposite = t == -hkl;
    if (!same && !opposite) continue;
    for (int j = 0; j < lattice->nTr; ++j) {
      const int* v = lattice->Tr + 3 * j;
      const int T[3] = {smx.T[0] + v[0], smx.T[1] + v[1], smx.T[2] + v[2]};
      const int P = phase(h, k, l, T);
      if (opposite) {
        if (P != 0 && SgInfo->Centric == -1) return -(i + 1 + j * n);
        if (restriction < 0)
          restriction = P;
        else if (P != restriction)
          mismatch = true;
      } else if (P != 0) {
        return i + 1 + j * n;
      }
    }
  }
  if (mismatch && restriction >= 0) SetSgError("Inconsistent symmetry matrices");
  if (TH_Restriction) *TH_Restriction = SgInfo->Centric == -1 ? 0 : restriction;
  return 0;
}

int BuildEq_hkl(const T_SgInfo* SgInfo, T_Eq_hkl* Eq_hkl, int h, int k, int l) {
  T_Eq_hkl local;
  T_Eq_hkl* eq = Eq_hkl ? Eq_hkl : &local;
  eq->Multiplicity = 1;
  eq->nEq = 1;
  eq->h[0] = h;
  eq->k[0] = k;
  eq->l[0] = l;
  eq->PhaseShift[0] = 0;
  if (h == 0 && k == 0 && l == 0) return 1;
  eq->Multiplicity = 2;
  const int n = SgInfo->nListSeitzMx;
  for (int i = 1; i < n; ++i) {
    const T_RTMx& smx = SgInfo->ListSeitzMx[i];
    const Hkl t = transform(smx.R, h, k, l);
    bool listed = false;
    for (int e = 0; e < eq->nEq && !listed; ++e) {
      const Hkl m{eq->h[e], eq->k[e], eq->l[e]};
      listed = t == m || t == -m;
    }
    if (listed) continue;
    if (eq->nEq >= MaxEq_hkl) {
      SetSgError("Internal Error: Inconsistent symmetry matrices");
      return 0;
    }
    const int e = eq->nEq++;
    eq->h[e] = t.h;
    eq->k[e] = t.k;
    eq->l[e] = t.l;
    eq->PhaseShift[e] = phase(h, k, l, smx.T);
    eq->Multiplicity += 2;
  }
  if (n % eq->nEq != 0) {
    SetSgError("Internal Error: Inconsistent symmetry matrices");
    return 0;
  }
  return eq->Multiplicity;
}

// ---- the asymmetric box

void SetListMin_hkl(const T_SgInfo* SgInfo, int Maxk, int Maxl, int* Minh, int* Mink, int* Minl) {
  *Minh = 0;
  *Mink = 0;
  *Minl = 0;
  switch (SgInfo->XtalSystem) {
    case XS_Triclinic:
      *Mink = -Maxk;
      *Minl = -Maxl;
      break;
    case XS_Monoclinic:
      if (SgInfo->UniqueAxis == 'z')
        *Mink = -Maxk;
      else
        *Minl = -Maxl;
      break;
    case XS_Trigonal:
      // Every trigonal group, not only rhombohedral axes: with k >= 0 the classes of the
      // Laue groups -3 and -31m on hexagonal axes would be missed.
      *Mink = -Maxk;
      break;
    default:
      break;
  }
}

int IsSuppressed_hkl(const T_SgInfo* SgInfo, int Minh, int Mink, int Minl, int Maxk, int Maxl, int h,
                     int k, int l) {
  const Hkl mate{-h, -k, -l};
  if (inbox(mate, Minh, h, Mink, Maxk, Minl, Maxl) && before(mate, h, k, l)) return -1;
  for (int i = 1; i < SgInfo->nListSeitzMx; ++i) {
    const Hkl t = transform(SgInfo->ListSeitzMx[i].R, h, k, l);
    if (inbox(t, Minh, h, Mink, Maxk, Minl, Maxl) && before(t, h, k, l)) return i + 1;
    const Hkl m = -t;
    if (inbox(m, Minh, h, Mink, Maxk, Minl, Maxl) && before(m, h, k, l)) return -(i + 1);
  }
  return 0;
}

// ---- the reflection list

namespace {

// The whole box in loop order, each reflection against its images: for groups whose rotations
// the class walk cannot take.
int boxwalk(const T_SgInfo* SgInfo, const HklBox& box, FoundTail& found) {
  const double lambda = dffrct.lambda[0];
  const int Minh = box.lo[0], Mink = box.lo[1], Minl = box.lo[2], Maxk = box.hi[1], Maxl = box.hi[2];
  for (int h = Minh; h <= box.hi[0]; ++h)
    for (int k = Mink; k <= Maxk; ++k)
      for (int l = Minl; l <= Maxl; ++l) {
        if (h == 0 && k == 0 && l == 0) continue;
        int restriction;
        const int absent = IsSysAbsent_hkl(SgInfo, h, k, l, &restriction);
        if (SgError != nullptr) return -1;
        const int mult = BuildEq_hkl(SgInfo, nullptr, h, k, l);
        if (SgError != nullptr) return -1;
        if (absent != 0 || IsSuppressed_hkl(SgInfo, Minh, Mink, Minl, Maxk, Maxl, h, k, l) != 0) continue;
        double d;
        dspace(h, k, l, d);
        const double sintheta = lambda / d / 2.0;
        if (!(sintheta <= 1.0)) continue;  // also a zero spacing of an impossible cell
        if (std::asin(sintheta) / wxgen.degrad > dffrct.thetamax) continue;
        if (!found.push_back({d, h, k, l, mult})) return -2;
      }
  return 0;
}

HklBox listbox(const T_SgInfo* SgInfo, int Maxh, int Maxk, int Maxl) {
  HklBox box{{0, 0, 0}, {Maxh, Maxk, Maxl}};
  SetListMin_hkl(SgInfo, Maxk, Maxl, &box.lo[0], &box.lo[1], &box.lo[2]);
  return box;
}

// The work of a walk of the whole box, counted as points of the class walk: a point of the
// box walk costs some times more.
double boxcost(const HklBox& box) {
  double points = 8;
  for (int j = 0; j < 3; ++j) points *= std::max(0.0, static_cast<double>(box.hi[j]) - box.lo[j] + 1);
  return points;
}

// The class walk where it can be had and costs less than the box walk, as in a cell that has
// the shape of its group; the box walk in a small box that the cell's shape makes the class
// walk's range large for.
bool walksclasses(const ClassWalk& classes, const HklBox& box) { return classes.usable() && classes.cost() <= boxcost(box); }

// The list of the box by the walk that costs less.
int listbywalk(const T_SgInfo* SgInfo, const HklBox& box, const ClassWalk& classes) {
  FoundTail found(expectedreflections(SgInfo, powderdmin()));
  int status = -2;
  try {
    status = walksclasses(classes, box) ? classes.walk(found) : boxwalk(SgInfo, box, found);
  } catch (const std::bad_alloc&) {
    msgbox("Allocation of memory for diffraction hkls failed", "Message", MB_OK);
  }
  found.finish();
  return found.room() ? status : -2;
}

bool centringknown(const T_SgInfo* SgInfo) {
  if (SgInfo->LatticeInfo->Code == 'P' || (SgInfo->CCMx != nullptr && deterRotMx(SgInfo->CCMx) >= 1)) return true;
  SetSgError("Internal Error: Simple_hklList()");
  return false;
}

}  // namespace

int Simple_hklList(const T_SgInfo* SgInfo, int Maxh, int Maxk, int Maxl) {
  if (!centringknown(SgInfo)) return -1;
  const HklBox box = listbox(SgInfo, Maxh, Maxk, Maxl);
  try {
    const ClassWalk classes(SgInfo, box);
    return listbywalk(SgInfo, box, classes);
  } catch (const std::bad_alloc&) {
    msgbox("Allocation of memory for diffraction hkls failed", "Message", MB_OK);
    return -2;
  }
}

double hklsphere(const T_SgInfo* SgInfo, double dmin) {
  double c[3];
  for (int i = 0; i < 3; ++i) c[i] = std::cos(bc.cellang[i] * wxgen.degrad);
  const double v2 = 1 - c[0] * c[0] - c[1] * c[1] - c[2] * c[2] + 2 * c[0] * c[1] * c[2];
  const double volume = bc.cellabc[0] * bc.cellabc[1] * bc.cellabc[2] * std::sqrt(std::max(v2, 0.0));
  const double order = 2.0 * std::max(SgInfo->nListSeitzMx, 1) * std::max(SgInfo->LatticeInfo->nTr, 1);
  return 4.18879 * volume / (dmin * dmin * dmin) / order;
}

namespace {

// The class walk of the kept group, kept with the box, the cell and the sphere it was made for.
struct WalkInputs {
  unsigned long generation;
  int lo[3], hi[3];
  double cell[6], lambda, thetamax, degrad;
};

const ClassWalk& classwalk(const T_SgInfo* SgInfo, const HklBox& box) {
  static std::unique_ptr<ClassWalk> kept;
  static WalkInputs keptin;
  WalkInputs in;
  std::memset(&in, 0, sizeof in);
  in.generation = keptgroup().generation;
  for (int j = 0; j < 3; ++j) {
    in.lo[j] = box.lo[j];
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
  return *kept;
}

}  // namespace

bool makehkl(int Maxh, int Maxk, int Maxl, int maxreflections) {
  bool usable = true;
  if (const T_SgInfo* info = currentgroup()) {
    dffrct.nrefl = 0;
    // Told before the walk: a cell too large for the range would take minutes and gigabytes.
    // The walk is bounded with the list: a few points per reflection, whatever the group.
    const double walkbound = 5.0 * maxreflections + 1e6;
    const HklBox box = listbox(info, Maxh, Maxk, Maxl);
    try {
      const ClassWalk& classes = classwalk(info, box);
      const double cost = walksclasses(classes, box) ? classes.cost() : boxcost(box);
      if (!(hklsphere(info, powderdmin()) <= maxreflections) || !(cost <= walkbound)) {
        toomany(maxreflections, "reflections");
        usable = false;
      } else {
        usable = (dffrct.maxrefl >= 200 || growblock(dffrct.refl, dffrct.maxrefl, 200)) &&
                 (!centringknown(info) || listbywalk(info, box, classes) != -2);
      }
    } catch (const std::bad_alloc&) {
      msgbox("Allocation of memory for diffraction hkls failed", "Message", MB_OK);
      usable = false;
    }
  }
  if (!usable) dffrct.nrefl = 0;
  return usable;
}

// ---- the precession photograph's group

int setupsginfo() {
  killsginfo();
  if (buildcurrent(&MySgInfo)) return 1;
  FreeSgInfoLists(&MySgInfo);
  return 0;
}

int testhkl(int h, int k, int l) {
  if (SgError != nullptr || MySgInfo.ListSeitzMx == nullptr) return -1;
  int restriction;
  const int absent = IsSysAbsent_hkl(&MySgInfo, h, k, l, &restriction);
  return SgError != nullptr ? -1 : absent;
}

void killsginfo() { FreeSgInfoLists(&MySgInfo); }

// ---- plane periodicity

int hklfac(int h, int k, int l) {
  ClrSgError();
  T_SgInfo info{};
  if (AllocSgInfoLists(&info) < 0) {
    SetSgError("Not enough core");
    return -1;
  }
  InitSgInfo(&info);
  const T_LatticeInfo* lattice = std::strchr("ABCFIPRST", bc.latletter) && bc.latletter != '\0'
                                     ? LatticeInfoOfCode(bc.latletter)
                                     : nullptr;
  if (lattice == nullptr) {
    SetSgError("Error: Illegal lattice code");
    FreeSgInfoLists(&info);
    return -1;
  }
  // The centring goes in first: products of the operators of a centred group give its
  // centring translations, which the list refuses until the centring is a member.
  info.LatticeInfo = lattice;
  if (AddLatticeTr2ListSeitzMx(&info, lattice) < 0) {
    FreeSgInfoLists(&info);
    return -1;
  }
  // One report of each kind per call, however many texts fail.
  bool parsereported = false, addreported = false;
  const int nsymop = std::clamp(bc.nsymop, 0, MAXSYMOP);
  for (int i = 0; i < nsymop; ++i) {
    char text[SYMOPLEN + 1];
    const std::size_t len = SymopText(i, text);
    // The stretches ended by ';' are operations. A text without one is a single operation,
    // as the readers and the symmetry input store them; otherwise no operation of an
    // imported structure would count and every slice would get the centring's factor alone.
    std::size_t start = 0;
    const bool single = std::memchr(text + 1, ';', len > 1 ? len - 1 : 0) == nullptr && len > 0;
    if (single) text[len] = ';';
    for (std::size_t p = 1; p < len + (single ? 1 : 0); ++p) {
      if (text[p] != ';') continue;
      text[p] = '\0';
      T_RTMx smx;
      if (ParseSymXYZ(text + start, &smx, STBF) != 0 && !parsereported) {
        msgbox("Error in ParseSymXYZ", "Message", MB_OK);
        parsereported = true;
      }
      smx.TimeRev = 1;  // an ordinary operation, as the identity and the centring are
      if (Add2ListSeitzMx(&info, &smx) < 0 && !addreported) {
        msgbox("Error in Add2ListSeitzMx", "Message", MB_OK);
        addreported = true;
      }
      start = p + 1;
    }
  }
  if (bc.noncentric == 0 && AddInversion2ListSeitzMx(&info) < 0)
    msgbox("Error AddInversion2ListSeitzMx", "Message", MB_OK);
  int result = -1;
  for (int n = 1; n <= 4 && result < 0; ++n)
    if (IsSysAbsent_hkl(&info, n * h, n * k, n * l, nullptr) == 0) result = n;
  if (result < 0) msgbox("IsSysAbsent failed", "Message", MB_OK);
  FreeSgInfoLists(&info);
  return result;
}
