// Added hydrogens.
#include "input/addhydrogen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <random>
#include <unordered_map>
#include <utility>

#include "calc/cellgrid.h"
#include "calc/coordination.h"
#include "calc/unitcell.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/uimessages.h"
#include "import/elements.h"
#include "input/axisturn.h"
#include "input/radii.h"
#include "symmetry/cartsym.h"
#include "symmetry/symcon.h"

double hyd[3][3];

namespace {

// ---- distances, Angstrom
constexpr double CCMAX = 1.8;        // C-C bond, longest
constexpr double CCSINGLE = 1.47;    // above: single
constexpr double CCAROMATIC = 1.365; // above (up to 1.47): aromatic
constexpr double CCDOUBLE = 1.27;    // above (up to 1.365): double; at or below the atom is skipped
constexpr double CNMAX = 1.8;
constexpr double COMAX = 1.6;
constexpr double CODOUBLE = 1.35;    // at or below: double
constexpr double RADIIFACTOR = 1.2;  // on the sum of two RADII radii for the other bonds

// Bond lengths to hydrogen by element: C 1.07, O 0.96, anything else (N) 1.0.
double hbond(int element) { return element == 6 ? 1.07 : element == 8 ? 0.96 : 1.0; }

// Templates of addrandom: unit vectors about +z; the bond to the neighbour lies along -z.
const Vec3 template1[1] = {{0, 0.94282, 0.33331}};
const Vec3 template2[2] = {{0, -0.86972, 0.50636}, {0, 0.86972, 0.50636}};
const Vec3 template3[3] = {{0, 0.94282, 0.33331}, {0.8165, -0.47141, 0.33331}, {-0.8165, -0.47141, 0.33331}};
const Vec3* const templates[4] = {nullptr, template1, template2, template3};

// ---- the random source

struct OwnRandom {
  std::mt19937 engine;
};
OwnRandom& ownrandom() {
  static OwnRandom r;
  return r;
}
RandomSource source;

void seedrandom(unsigned s) {
  if (source.seed)
    source.seed(s);
  else
    ownrandom().engine.seed(s);
}
long nextrandom() {
  if (source.next) return std::clamp<long>(source.next(), 0, 2147483647);
  return static_cast<long>(ownrandom().engine() >> 1);
}

// ---- cell

Vec3 tocart(const Vec3& f) {
  return f.x * Vec3::from(bc.xtocart[0]) + f.y * Vec3::from(bc.xtocart[1]) + f.z * Vec3::from(bc.xtocart[2]);
}
Vec3 tofrac(const Vec3& c) {
  return c.x * Vec3::from(bc.carttox[0]) + c.y * Vec3::from(bc.carttox[1]) + c.z * Vec3::from(bc.carttox[2]);
}

double radiusoftype(int type) {
  const int n = std::min(radtab.n, MNRADII);
  for (int k = 0; k < n; ++k)
    if (radtab.type[k] == type) return radtab.radius[k];
  return -1;  // not in the table: no bond by radii
}

// A unit vector perpendicular to a.
Vec3 perpendicular(const Vec3& a) {
  const Vec3 p = cross(a, Vec3{0, 0, 1});
  return normalized(norm(p) > 0.1 * norm(a) ? p : cross(a, Vec3{0, 1, 0}));
}

// ---- the neighbour search over the grid

// The metric distance of fractional vectors as a Cartesian one: c = U f with G = U^T U, so that
// the grid's distances are those of the metric tensor whatever the crystal-to-Cartesian
// matrix holds.
struct MetricFrame {
  double u[3][3] = {};
  bool ok = false;
  explicit MetricFrame(const double g[3][3]) {
    // Cholesky: G = L L^T, U = L^T.
    double l[3][3] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j <= i; ++j) {
        double s = g[i][j];
        for (int k = 0; k < j; ++k) s -= l[i][k] * l[j][k];
        if (i == j) {
          if (!(s > 0) || !std::isfinite(s)) return;
          l[i][i] = std::sqrt(s);
        } else {
          l[i][j] = s / l[j][j];
        }
      }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) u[i][j] = l[j][i];
    ok = true;
  }
  void cart(const double f[3], double c[3]) const {
    for (int i = 0; i < 3; ++i) c[i] = u[i][0] * f[0] + u[i][1] * f[1] + u[i][2] * f[2];
  }
};

// Order of the search loops: atom (original index, then 0 for itself or the place of a
// hydrogen after it), operation (centric sign, matrix, centring, extra translation), then the
// lattice translation with c innermost.
struct Candidate {
  int atom, sub, op, l[3];
  double q[3], d;
  int type;
  bool operator<(const Candidate& b) const {
    if (atom != b.atom) return atom < b.atom;
    if (sub != b.sub) return sub < b.sub;
    if (op != b.op) return op < b.op;
    if (l[0] != b.l[0]) return l[0] < b.l[0];
    if (l[1] != b.l[1]) return l[1] < b.l[1];
    return l[2] < b.l[2];
  }
};

struct CellKey {
  std::int64_t x, y, z;
  bool operator==(const CellKey& b) const { return x == b.x && y == b.y && z == b.z; }
};
struct CellKeyHash {
  std::size_t operator()(const CellKey& k) const {
    return std::hash<std::int64_t>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
  }
};

class NeighbourSearch {
 public:
  NeighbourSearch(const HydrogenSearch& s, const MetricFrame& frame) : search_(s), frame_(frame) {
    ninv_ = bc.noncentric == 1 ? 1 : 2;
    nsym_ = std::clamp(bc.nsymmat, 0, MAXSYMOP);
    ncent_ = nlatticetranslations(bc.lattice);
    nextra_ = static_cast<int>(s.extra.size());
    nops_ = ninv_ * nsym_ * ncent_ * nextra_;
    for (int i = 0; i < 3; ++i) translates_[i] = bc.transoff[i] == 0;
  }

  // The images of the input atoms as they stand, into the grid.
  void build(int natom) {
    images_.clear();
    images_.reserve(static_cast<std::size_t>(natom) * nops_);
    std::vector<std::array<double, 3>> points;
    points.reserve(images_.capacity());
    for (int j = 0; j < natom; ++j) forimages(inat[j].xyz, [&](int op, const double ce[3]) {
        Image im{j, 0, op, {}, {}};
        std::array<double, 3> c;
        place(ce, im, c.data());
        images_.push_back(im);
        points.push_back(c);
      });
    grid_.build(points, HSEARCH);
  }

  // A new hydrogen, the `sub`th place after original atom `atom`, among the neighbours.
  void addhydrogen(int atom, int sub, const double xyz[3]) {
    forimages(xyz, [&](int op, const double ce[3]) {
      Image im{atom, sub, op, {}, {}};
      double c[3];
      place(ce, im, c);
      const int index = static_cast<int>(hydrogens_.size());
      hydrogens_.push_back(im);
      cells_[keyof(c)].push_back(index);
    });
  }

  // Every image within the search radius of fractional p that the loops would list, in their
  // order. `typeof` gives the type of an image's atom.
  template <class TypeOf>
  void near(const std::array<double, 3>& p, std::vector<Candidate>& out, TypeOf&& typeofimage) const {
    out.clear();
    const double reach = HSEARCH * (1 + 1e-9) + 1e-9;
    int lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
      lo[i] = hi[i] = 0;
      if (!translates_[i]) continue;
      // Grid points lie in [0, 1) along a translating axis; the sphere reaches r a*_k there.
      const double half = reach * std::sqrt(bc.rmetric[i][i]) + 1e-9;
      if (!std::isfinite(p[i]) || !std::isfinite(half)) return;
      lo[i] = static_cast<int>(std::clamp(std::floor(p[i] - half - 1.0), -1e8, 1e8));
      hi[i] = static_cast<int>(std::clamp(std::floor(p[i] + half) + 1, -1e8, 1e8));
    }
    for (int a = lo[0]; a <= hi[0]; ++a)
      for (int b = lo[1]; b <= hi[1]; ++b)
        for (int c = lo[2]; c <= hi[2]; ++c) {
          const int shift[3] = {a, b, c};
          const double f[3] = {p[0] - a, p[1] - b, p[2] - c};
          double at[3];
          frame_.cart(f, at);
          grid_.forEachCandidate(at, reach, [&](int k) { test(images_[k], p, shift, out, typeofimage); });
          forhydrogens(at, reach, [&](int k) { test(hydrogens_[k], p, shift, out, typeofimage); });
        }
    std::sort(out.begin(), out.end());
  }

 private:
  struct Image {
    int atom, sub, op;
    double ce[3];  // image with centring and extra translation, before the lattice translation
    int w[3];      // whole cells taken off for the grid
  };

  template <class F>
  void forimages(const double x[3], F&& visit) const {
    int op = 0;
    for (int v = 0; v < ninv_; ++v) {
      const double sign = v == 0 ? 1.0 : -1.0;
      for (int k = 0; k < nsym_; ++k) {
        const _smat& s = smat[k];
        double y[3];
        // The rotation is stored transposed.
        for (int i = 0; i < 3; ++i)
          y[i] = sign * (s.rot[i] * x[0] + s.rot[3 + i] * x[1] + s.rot[6 + i] * x[2]) + s.trans[i];
        for (int c = 0; c < ncent_; ++c) {
          double cv[3];
          latticetranslation(bc.lattice, c, cv);
          for (int e = 0; e < nextra_; ++e, ++op) {
            const std::array<double, 3>& t = search_.extra[e];
            const double ce[3] = {y[0] + cv[0] + t[0], y[1] + cv[1] + t[1], y[2] + cv[2] + t[2]};
            visit(op, ce);
          }
        }
      }
    }
  }

  void place(const double ce[3], Image& im, double c[3]) const {
    double f[3];
    for (int i = 0; i < 3; ++i) {
      im.ce[i] = ce[i];
      const double w = translates_[i] && std::isfinite(ce[i]) ? std::floor(ce[i]) : 0.0;
      im.w[i] = static_cast<int>(std::clamp(w, -1e9, 1e9));
      f[i] = ce[i] - im.w[i];
    }
    frame_.cart(f, c);
  }

  CellKey keyof(const double c[3]) const {
    auto cell = [](double x) {
      return static_cast<std::int64_t>(std::floor(std::clamp(x / HSEARCH, -1e15, 1e15)));
    };
    return {cell(c[0]), cell(c[1]), cell(c[2])};
  }

  template <class F>
  void forhydrogens(const double at[3], double r, F&& visit) const {
    if (cells_.empty()) return;
    const double lo[3] = {at[0] - r, at[1] - r, at[2] - r}, hi[3] = {at[0] + r, at[1] + r, at[2] + r};
    const CellKey a = keyof(lo), b = keyof(hi);
    for (std::int64_t x = a.x; x <= b.x; ++x)
      for (std::int64_t y = a.y; y <= b.y; ++y)
        for (std::int64_t z = a.z; z <= b.z; ++z) {
          auto it = cells_.find({x, y, z});
          if (it == cells_.end()) continue;
          for (int k : it->second) visit(k);
        }
  }

  // The image at the lattice translation that the query's shift gives it, tested as the loops
  // test it: within the translation range, not the centre itself, within the search radius.
  template <class TypeOf>
  void test(const Image& im, const std::array<double, 3>& p, const int shift[3], std::vector<Candidate>& out,
            TypeOf&& typeofimage) const {
    Candidate c;
    for (int i = 0; i < 3; ++i) {
      c.l[i] = shift[i] - im.w[i];
      if (c.l[i] < -search_.range[i] || c.l[i] > search_.range[i]) return;
    }
    double dd[3];
    for (int i = 0; i < 3; ++i) {
      c.q[i] = im.ce[i] + c.l[i];
      dd[i] = c.q[i] - p[i];
    }
    const double d2 = vmv(dd, bc.metric, dd);
    if (std::fabs(d2) <= wxgen.tol) return;
    c.d = std::sqrt(d2);
    if (!(c.d <= HSEARCH)) return;
    c.atom = im.atom;
    c.sub = im.sub;
    c.op = im.op;
    c.type = typeofimage(im.atom, im.sub);
    out.push_back(c);
  }

  const HydrogenSearch& search_;
  const MetricFrame& frame_;
  int ninv_ = 1, nsym_ = 0, ncent_ = 1, nextra_ = 1, nops_ = 0;
  bool translates_[3] = {false, false, false};
  std::vector<Image> images_;
  CellGrid grid_;
  std::vector<Image> hydrogens_;
  std::unordered_map<CellKey, std::vector<int>, CellKeyHash> cells_;
};

// The hydrogens found for one original atom, in their final order (last made first).
struct NewHydrogens {
  int label;
  std::vector<std::array<double, 3>> xyz;
};

// Places the hydrogens of every centre at once: atoms move to their new places from the end, so
// each record moves once.
[[nodiscard]] bool insertall(int natom, const std::vector<NewHydrogens>& added, int total) {
  if (total == 0) return true;
  if (natom + total + 1 > bc.natommax && !ialinat(natom + total + 1)) return false;
  int to = natom + total;  // one past the last place
  for (int o = natom - 1; o >= 0; --o) {
    const NewHydrogens& h = added[o];
    const int m = static_cast<int>(h.xyz.size());
    const int centre = to - m - 1;
    if (centre != o) {
      inat[centre] = inat[o];
      if (pdb.present && pdbat) pdbat[centre] = pdbat[o];
      if (atvec) atvec[centre] = atvec[o];
      if (bc.hastfac && elip) elip[centre] = elip[o];
    }
    for (int k = 0; k < m; ++k) sethydrogenatom(centre + 1 + k, centre, h.label, h.xyz[k].data());
    to = centre;
  }
  bc.natom = natom + total;
  return true;
}

}  // namespace

void sethydrogenrandom(RandomSource s) { source = std::move(s); }

void addrandom(int n, int type, double cx, double cy, double cz, double ax, double ay, double az, bool random) {
  if (n < 1 || n > 3) return;
  const double len = hbond(type % 100);
  Mat33 turn = Mat33::identity();
  if (random) {
    const double z = nextrandom() * 360.0 / 2147483647.0;
    const double x = nextrandom() * 360.0 / 2147483647.0;
    turn = axisrotation({0, 0, 1}, z * wxgen.degrad) * axisrotation({1, 0, 0}, x * wxgen.degrad);
  } else if (std::fabs(ax) > 0.01 || std::fabs(ay) > 0.01) {
    // The shortest turn of +z onto a.
    const Vec3 a{ax, ay, az};
    turn = axisrotation({-ay, ax, 0}, std::acos(std::clamp(az / norm(a), -1.0, 1.0)));
  } else if (az < 0) {
    turn = axisrotation({1, 0, 0}, M_PI);
  }
  const Vec3 c{cx, cy, cz};
  // The two-hydrogen template is 0.6 % longer than a unit vector: only its directions count.
  for (int k = 0; k < n; ++k) (c + len * (turn * normalized(templates[n][k]))).to(hyd[k]);
}

bool hydrogenprepare(HydrogenSearch& search) {
  if (!readradii()) return false;
  seedrandom(static_cast<unsigned>(std::time(nullptr)));
  mettens();
  if (bc.cartsym) {
    if (!readcart()) return false;
  } else if (!bc.keepsymmat) {
    if (!symcon()) return false;
  }
  search.extra.assign(1, {0, 0, 0});
  for (const std::array<double, 3>& w : antitranslationvectors()) search.extra.push_back(w);
  double identity[3][3];
  rdiag(identity);
  (void)axeqb(bc.metric, bc.rmetric, identity, 3);
  for (int k = 0; k < 3; ++k) {
    search.range[k] = 0;
    if (bc.transoff[k] != 0) continue;
    const double reach = HSEARCH * std::sqrt(bc.rmetric[k][k]) + 1.9999;
    search.range[k] = std::isfinite(reach) ? static_cast<int>(std::clamp(reach, 0.0, 1000.0)) : 0;
  }
  return true;
}

std::array<double, 3> hydrogencentre(const double xyz[3]) {
  std::array<double, 3> p{xyz[0], xyz[1], xyz[2]};
  for (int i = 0; i < 3; ++i) {
    if (bc.transoff[i] != 0) continue;
    if (p[i] < 0) p[i] += 1.0;
    if (p[i] >= 1.0) p[i] -= 1.0;
  }
  return p;
}

HydrogenNeed hydrogenneed(int type, const int* neighbourtypes) {
  HydrogenNeed need;
  const int e = type % 100;
  const double rcentre = radiusoftype(e);
  int half = 0;
  for (int t = 0; t < coordlist.natbo; ++t) {
    const double d = coordlist.bdist[t];
    const int f = neighbourtypes[t] % 100;
    const double rn = radiusoftype(f);
    const bool byradii = rcentre >= 0 && rn >= 0 && d <= RADIIFACTOR * (rcentre + rn);
    int h = 0;
    if (e == 6) {
      if (f == 6) {
        if (d <= CCDOUBLE) return HydrogenNeed{};  // triple bond: nothing to add
        h = d <= CCAROMATIC ? 4 : d <= CCSINGLE ? 3 : d <= CCMAX ? 2 : 0;
      } else if (f == 7) {
        h = d <= CNMAX ? 2 : 0;
      } else if (f == 8) {
        h = d <= CODOUBLE ? 4 : d <= COMAX ? 2 : 0;
      } else {
        h = byradii ? 2 : 0;
      }
    } else if (e == 7) {
      h = byradii ? 2 : 0;
    } else if (e == 8) {
      if (f == 6)
        h = d <= CODOUBLE ? 4 : d <= COMAX ? 2 : 0;
      else
        h = byradii ? 2 : 0;
    }
    if (h == 0) continue;
    half += h;
    if (need.bonded < 9) std::memcpy(need.kept[need.bonded], coordlist.bxyz[t], sizeof need.kept[0]);
    ++need.bonded;
  }
  const int valence = half / 2;
  const int missing = (e == 6 ? 4 : e == 7 ? 3 : e == 8 ? 2 : 0) - valence;
  need.missing = std::max(missing, 0);
  return need;
}

int placehydrogens(int type, const std::array<double, 3>& p, const HydrogenNeed& need) {
  const int e = type % 100;
  const int m = need.missing, b = need.bonded;
  if (m < 1 || m > 3) return 0;
  const Vec3 centre = tocart({p[0], p[1], p[2]});
  Vec3 sum, e1, e2;
  for (int k = 0; k < std::min(b, 9); ++k) {
    const Vec3 ek = normalized(tocart(Vec3::from(need.kept[k])) - centre);
    if (k == 0) e1 = ek;
    if (k == 1) e2 = ek;
    sum += ek;
  }
  Vec3 w;
  if (b > 0) {
    // Neighbours all round that cancel: any direction off the first bond serves.
    w = norm(sum) > 1e-6 ? normalized(-sum) : perpendicular(e1);
  }
  const double len = hbond(e);
  if (m == 3) {
    addrandom(3, type, centre.x, centre.y, centre.z, w.x, w.y, w.z, false);
  } else if (m == 2 && b >= 2) {
    const Vec3 nn = normalized(cross(w, e2 - e1));
    (centre + len * (0.57785 * w + 0.81614 * nn)).to(hyd[0]);
    (centre + len * (0.57785 * w - 0.81614 * nn)).to(hyd[1]);
  } else if (m == 2) {
    addrandom(2, type, centre.x, centre.y, centre.z, w.x, w.y, w.z, b == 0);
  } else if (e == 8) {
    addrandom(1, type, centre.x, centre.y, centre.z, w.x, w.y, w.z, false);
  } else {
    (centre + len * w).to(hyd[0]);
  }
  return m;
}

void sethydrogenatom(int slot, int centreslot, int label, const double xyz[3]) {
  _inat& a = inat[slot];
  a = _inat{};
  std::snprintf(a.label, sizeof a.label, "H%d", label);
  std::memcpy(a.xyz, xyz, sizeof a.xyz);
  plainelement(slot + 1);  // type 1, radius 0.2, black rim, white fill, patterns 15 and 3, pen 1
  a.hachspace = 0.1;
  if (pdb.present && pdbat) pdbat[slot] = pdbat[centreslot];
  if (atvec) atvec[slot] = _atvec{};
  if (bc.hastfac && elip) elip[slot] = _elip{};
}

bool addhydrogenok(int action) {
  if (action == HydrogenAction::add && bc.nconnrec >= 1) {
    if (msgbox("Connectivity tables will be deleted - proceed?", "", MB_OK | MB_CANCEL) != MB_OK) return false;
    const int drop = std::clamp(bc.nconnrec, 0, std::max(bc.nbond, 0));
    if (inbo && drop > 0) std::memmove(inbo, inbo + drop, sizeof *inbo * (bc.nbond - drop));
    bc.nbond -= drop;
    bc.nconnrec = 0;
    bc.conntab = 0;
  }
  bc.addhaction = action;
  addhydrogen();
  return true;
}

void addhydrogen() {
  HydrogenSearch search;
  if (!hydrogenprepare(search)) return;
  coordlist.limitshown = false;
  const int natom = bc.natom;
  if (!inat || natom <= 0) return;
  const MetricFrame frame(bc.metric);
  if (!frame.ok) return;  // no cell, no distances
  const bool weights = bc.addhaction == HydrogenAction::weights;

  std::vector<NewHydrogens> added;
  int total = 0;
  try {
    NeighbourSearch neighbours(search, frame);
    neighbours.build(natom);
    added.resize(natom);
    std::vector<int> hbefore(natom, 0);  // hydrogens placed before each centre
    std::vector<Candidate> near;
    int types[MAXCOORD];
    const auto typeofimage = [&](int atom, int sub) { return sub == 0 ? inat[atom].type : 1; };
    for (int o = 0; o < natom; ++o) {
      hbefore[o] = total;
      const int type = inat[o].type;
      const int e = type % 100;
      if (e < 6 || e > 8) continue;
      const std::array<double, 3> p = hydrogencentre(inat[o].xyz);
      neighbours.near(p, near, typeofimage);
      coordlist.natbo = 0;
      bool full = false;
      for (const Candidate& c : near) {
        // Numbered as the atoms stand now: the hydrogens of earlier centres come before.
        const int number = c.atom + 1 + (c.atom <= o ? hbefore[c.atom] : total) + c.sub;
        const int listed = coordlist.natbo;
        if (!batlist(c.d, c.q, number)) {
          full = true;
          break;
        }
        if (coordlist.natbo > listed) types[coordlist.natbo - 1] = c.type;
      }
      if (full) break;
      const HydrogenNeed need = hydrogenneed(type, types);
      if (need.missing <= 0) continue;
      if (weights) {
        inat[o].type = e + 100 * need.missing;
        continue;
      }
      const int n = placehydrogens(type, p, need);
      NewHydrogens& h = added[o];
      h.label = o + 1 + total;
      h.xyz.resize(n);
      for (int k = 0; k < n; ++k) {
        // Each goes directly after the centre: the last made stands first.
        const Vec3 f = tofrac(Vec3::from(hyd[k]));
        h.xyz[n - 1 - k] = {f.x, f.y, f.z};
        neighbours.addhydrogen(o, n - k, h.xyz[n - 1 - k].data());
      }
      total += n;
    }
  } catch (const std::bad_alloc&) {
    msgbox("Not enough memory for the neighbours of the atoms", "Error");
  }
  if (!weights && total > 0 && added.size() == static_cast<std::size_t>(natom)) (void)insertall(natom, added, total);
}
