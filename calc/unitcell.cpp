// Unit-cell atoms.
#include "calc/unitcell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/boundary.h"
#include "calc/calcoutput.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

// Centring translations per lattice type, as the program has always stored them (six
// digits in some places, seven in others). S and T have their own vectors.
struct Centring {
  int n;
  double t[4][3];
};
const Centring centrings[] = {
    {1, {{0, 0, 0}}},                                                           // P
    {2, {{0, 0, 0}, {0, 0.5, 0.5}}},                                            // A
    {2, {{0, 0, 0}, {0.5, 0, 0.5}}},                                            // B
    {2, {{0, 0, 0}, {0.5, 0.5, 0}}},                                            // C
    {4, {{0, 0, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {0.5, 0.5, 0}}},              // F
    {2, {{0, 0, 0}, {0.5, 0.5, 0.5}}},                                          // I
    {3, {{0, 0, 0}, {0.333333, 0.6666667, 0.6666667}, {0.6666667, 0.3333333, 0.3333333}}},  // R
    {3, {{0, 0, 0}, {0.333333, 0.333333, 0.6666667}, {0.6666667, 0.6666667, 0.3333333}}},   // S
    {3, {{0, 0, 0}, {0.3333333, 0.6666667, 0.3333333}, {0.6666667, 0.3333333, 0.6666667}}}, // T
};

const Centring& centringof(int lattice) {
  return centrings[lattice >= 1 && lattice <= 9 ? lattice - 1 : 0];
}

// Magnetic anti-translations by their flags in bc.sgflags (a, b, c, C, B, A, I).
constexpr int ANTIFLAG0 = 11;
const double antivectors[7][3] = {
    {0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {0.5, 0.5, 0.5},
};

struct AntiTranslation {
  double w[3];
  int sign;
};

// Entry 0 is no translation; bc.transsign gets the signs from 1.
std::vector<AntiTranslation> antitranslations() {
  std::vector<AntiTranslation> list{{{0, 0, 0}, 1}};
  bc.transsign[1] = 1;
  for (const std::array<double, 3>& w : antitranslationvectors()) {
    list.push_back({{w[0], w[1], w[2]}, -1});
    bc.transsign[list.size()] = -1;
  }
  return list;
}

constexpr double CELLLOW = -0.00001;
constexpr double CELLHIGH = 0.99999;
constexpr double SAMEPOS = 0.0002;

// Stored unit-cell atoms binned by fractional position, for the duplicate test. Along an
// axis with translation the test is periodic: 0.9999 and 0.0001 are 0.0002 apart. The bins
// are much wider than that distance: a stored atom that may match lies in the candidate's own
// bin, or in the next one along an axis where the candidate is that close to the bin's edge.
// With translations along all three axes the bins are a dense array of about one bin per
// expected atom; otherwise an open-addressed table holds the bins that are used.
class PositionBins {
 public:
  PositionBins(const int periodic[3], long long expected) {
    for (int i = 0; i < 3; ++i) periodic_[i] = periodic[i];
    expected = std::clamp(expected, 0LL, 1LL << 23);
    dense_ = periodic[0] && periodic[1] && periodic[2];
    if (dense_) {
      // A power of two: the interleaved index fills nbin_^3. At most 64, a table of 1 MB that
      // stays in the cache; a few atoms more per bin cost less than a miss per lookup.
      nbin_ = 16;
      while (nbin_ < 64 && nbin_ * nbin_ * nbin_ < expected) nbin_ *= 2;
      heads_.reserve(static_cast<size_t>(nbin_ * nbin_ * nbin_));
      advisehugepages(heads_.data(), heads_.capacity() * sizeof(int));
      heads_.assign(static_cast<size_t>(nbin_ * nbin_ * nbin_), -1);
    } else {
      // Sized for the expected atoms, so that a large cell is not rehashed on the way.
      while (shift_ > 64 - 25 && (1LL << (64 - shift_)) < 2 * expected) --shift_;
      slots_.reserve(size_t{1} << (64 - shift_));
      advisehugepages(slots_.data(), slots_.capacity() * sizeof(Slot));
      slots_.assign(size_t{1} << (64 - shift_), Slot{});
    }
    reach_ = SAMEPOS * static_cast<double>(nbin_) * (1 + 1e-9) + 1e-9;
    next_.reserve(static_cast<size_t>(expected));
    advisehugepages(next_.data(), next_.capacity() * sizeof(int));
  }

  void add(int index, const double x[3]) {
    std::int64_t b[3];
    int low[3], high[3];
    bins(x, b, low, high);
    if (next_.size() <= static_cast<size_t>(index)) next_.resize(static_cast<size_t>(index) + 1, -1);
    int* head;
    if (dense_) {
      head = &heads_[denseindex(b)];
    } else {
      const std::uint64_t key = pack(b);
      Slot& slot = slots_[slotof(key)];
      if (slot.head < 0) {
        slot.key = key;
        ++used_;
      }
      head = &slot.head;
    }
    next_[static_cast<size_t>(index)] = *head;
    *head = index;
    if (!dense_ && 2 * used_ > slots_.size()) grow();
  }

  // Calls visit(j) for every stored atom j that may lie within SAMEPOS of x.
  template <class F>
  void near(const double x[3], F&& visit) const {
    std::int64_t b[3];
    int low[3], high[3];
    bins(x, b, low, high);
    std::int64_t c[3];
    for (int da = low[0]; da <= high[0]; ++da)
      for (int db = low[1]; db <= high[1]; ++db)
        for (int dc = low[2]; dc <= high[2]; ++dc) {
          const int d[3] = {da, db, dc};
          for (int i = 0; i < 3; ++i) {
            c[i] = b[i] + d[i];
            if (periodic_[i]) c[i] = (c[i] + nbin_) % nbin_;
          }
          const int head = dense_ ? heads_[denseindex(c)] : slots_[slotof(pack(c))].head;
          for (int j = head; j >= 0; j = next_[static_cast<size_t>(j)]) visit(j);
        }
  }

 private:
  static constexpr std::int64_t BINLIMIT = (1 << 20) - 2;
  static_assert(SAMEPOS * 256 < 0.4);

  struct Slot {
    std::uint64_t key = 0;
    int head = -1;  // the last atom stored in the bin; -1 for a free slot
  };

  // The bin of each coordinate, and the neighbour bins (-1, 0, +1) that may hold a match.
  void bins(const double x[3], std::int64_t b[3], int low[3], int high[3]) const {
    const double n = static_cast<double>(nbin_);
    for (int i = 0; i < 3; ++i) {
      double v = periodic_[i] ? (x[i] - CELLLOW) * n : x[i] * n;
      if (!(v > -BINLIMIT)) v = -BINLIMIT;  // also NaN
      if (v > BINLIMIT) v = BINLIMIT;
      const double f = std::floor(v);
      b[i] = static_cast<std::int64_t>(f);
      low[i] = v - f <= reach_ ? -1 : 0;
      high[i] = f + 1 - v <= reach_ ? 1 : 0;
      if (periodic_[i]) b[i] = std::min<std::int64_t>(std::max<std::int64_t>(b[i], 0), nbin_ - 1);
    }
  }
  // Bits of the three bin numbers interleaved: bins near in space are near in memory, so atoms
  // listed near each other find their bins in the cache even when the table outgrows it.
  static size_t denseindex(const std::int64_t b[3]) {
    return (spread(b[0]) << 2) | (spread(b[1]) << 1) | spread(b[2]);
  }
  static size_t spread(std::int64_t v) {
    struct Table {
      std::uint32_t s[128];
      constexpr Table() : s() {
        for (int v = 0; v < 128; ++v)
          for (int bit = 0; bit < 7; ++bit) s[v] |= static_cast<std::uint32_t>((v >> bit) & 1) << (3 * bit);
      }
    };
    static constexpr Table table;
    return table.s[v & 127];
  }
  static std::uint64_t pack(const std::int64_t b[3]) {
    const std::uint64_t mask = (1u << 21) - 1;
    return ((static_cast<std::uint64_t>(b[0]) & mask) << 42) |
           ((static_cast<std::uint64_t>(b[1]) & mask) << 21) | (static_cast<std::uint64_t>(b[2]) & mask);
  }
  // The slot of `key`: its own, or the free one where it would go.
  size_t slotof(std::uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    // The top bits of the product depend on every bit of the key.
    for (size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);; h = (h + 1) & mask) {
      const Slot& s = slots_[h];
      if (s.head < 0 || s.key == key) return h;
    }
  }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    --shift_;
    for (const Slot& s : old)
      if (s.head >= 0) slots_[slotof(s.key)] = s;
  }

  int periodic_[3];
  bool dense_ = false;
  std::int64_t nbin_ = 256;  // bins across the cell, each many times SAMEPOS wide
  double reach_ = 0;         // SAMEPOS in bins, with room for the rounding of the bin positions
  std::vector<int> heads_;   // dense: the last atom stored in each bin, or -1
  std::vector<Slot> slots_;
  int shift_ = 64 - 10;  // 64 - log2 of the table size
  size_t used_ = 0;
  std::vector<int> next_;
};

bool sameposition(const double a[3], const double b[3], const int periodic[3]) {
  for (int i = 0; i < 3; ++i) {
    double d = std::fabs(a[i] - b[i]);
    if (periodic[i] && d > 0.5) d = 1.0 - d;
    if (!(d <= SAMEPOS)) return false;
  }
  return true;
}

// The first shift of 0, 1, -1, 2, -2 that brings v into the cell; false when none does.
bool intocell(double& v) {
  static const double shifts[5] = {0, 1, -1, 2, -2};
  for (double s : shifts) {
    double c = v + s;
    if (c >= CELLLOW && c < CELLHIGH) {
      v = c;
      return true;
    }
  }
  return false;
}

}  // namespace

const double (*primitivevectors(int lattice))[3] {
  static const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  static const double primitiveST[2][3][3] = {
      {{1.0 / 3, 1.0 / 3, 2.0 / 3}, {1, 0, 0}, {0, 0, 1}},  // S
      {{1.0 / 3, 2.0 / 3, 1.0 / 3}, {0, 1, 0}, {0, 0, 1}},  // T
  };
  if (lattice >= Lattice::primitive && lattice <= Lattice::rhombohedral) return bc.lattrans[lattice - 1];
  if (lattice == 8 || lattice == 9) return primitiveST[lattice - 8];
  return identity;
}

std::vector<std::array<double, 3>> antitranslationvectors() {
  std::vector<std::array<double, 3>> list;
  if (!bc.magsym) return list;
  for (int f = 0; f < 7; ++f)
    if (bc.sgflags[ANTIFLAG0 + f]) list.push_back({antivectors[f][0], antivectors[f][1], antivectors[f][2]});
  return list;
}

int ncentring(int lattice) { return centringof(lattice).n; }

void centring(int lattice, int k, double t[3]) {
  const Centring& c = centringof(lattice);
  if (k < 0 || k >= c.n) k = 0;
  for (int i = 0; i < 3; ++i) t[i] = c.t[k][i];
}

double min(double a, double b) { return std::fmin(a, b); }

void ucarray() {
  freeuc();
  long long n = 0;
  switch (bc.bndoption) {
    case Boundary::unitcell: case Boundary::forms: case Boundary::slice: case Boundary::celllimits:
    case Boundary::sphere: case Boundary::cellsmolecules: case Boundary::formsmolecules:
    case Boundary::slicemolecules: case Boundary::spheremolecules: {
      double v = ucvol() / 8.0;
      n = v > 5.0e7 ? 50000000LL : v > 0 ? static_cast<long long>(v) : 0;
      break;
    }
    case Boundary::molecule:
      n = static_cast<long long>(bc.natom) * (2 - bc.noncentric) * bc.nsymmat;
      break;
    case Boundary::inputatoms:
      msgbox("This branch should never be used", "Message");
      break;
    default:
      break;
  }
  n = std::max<long long>(n, bc.natom) + 50;
  if (n > 50000000LL) n = 50000000LL;
  // The estimate is by volume: a protein's cell may be sized for ten times the atoms it gets.
  // Every record is written whole when it is stored, so the block is left as it comes, and
  // its pages are touched only as far as the atoms reach.
  uc = static_cast<_uc*>(std::malloc(static_cast<size_t>(n) * sizeof(_uc)));
  advisehugepages(uc, static_cast<size_t>(n) * sizeof(_uc));
  if (!uc) {
    msgbox("Unit-cell memory allocation failed", "Message");
    return;  // nucmax stays 0: the filling grows the array itself
  }
  if (bc.showvec) {
    bc.ucaux = static_cast<double(*)[3]>(std::calloc(static_cast<size_t>(n), sizeof(double[3])));
    if (!bc.ucaux) msgbox("Unit-cell vector memory allocation failed", "Message");
  }
  bc.nucmax = static_cast<int>(n);
}

void calcunitcell() {
  const std::vector<AntiTranslation> anti = antitranslations();
  bc.nucatoms = 0;
  const bool centric = bc.noncentric == 0;
  const Centring& cen = centringof(bc.lattice);
  int periodic[3];
  for (int i = 0; i < 3; ++i) periodic[i] = bc.transoff[i] == 0;
  const long long images = static_cast<long long>(bc.natom) * bc.nsymmat * cen.n * (centric ? 2 : 1) *
                            static_cast<long long>(anti.size());
  PositionBins stored(periodic, images);
  // Messages of the whole run are shown together, not one box per atom.
  std::string report;
  auto note = [&report](const std::string& line) {
    if (!report.empty()) report += "\n";
    report += line;
  };
  char line[200];

  for (int n = 1; n <= bc.natom; ++n) {
    if (pdb.present && pdbat && pdbat[n - 1].kind == 0) continue;
    _inat& atom = inat[n - 1];
    const Vec3 position = Vec3::from(atom.xyz);
    bool duplicateShown = false;
    int pair = 0;
    for (int v = 0; v <= (centric ? 1 : 0); ++v) {
      const double g = 1 - 2 * v;
      for (int m = 1; m <= bc.nsymmat; ++m) {
        ++pair;
        const _smat& op = smat[m - 1];
        // The second pass of a centric group takes the operator times the inversion.
        const Vec3 p = g * (oprotation(op) * position) + optranslation(op.trans);
        for (int k = 0; k < cen.n; ++k) {
          const Vec3 q = p + Vec3::from(cen.t[k]);
          for (size_t e = 0; e < anti.size(); ++e) {
            double r[3];
            (q + Vec3::from(anti[e].w)).to(r);
            int s = anti[e].sign;
            bool inverted = bc.magapply == 0 ? bc.sgflags[0] == 0 : bc.sgflags[0] != 0;
            if (centric && inverted) s *= static_cast<int>(g);

            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i)
              if (periodic[i]) inside = intocell(r[i]);
            if (!inside) {
              calcprint("   Atom %d Sym. elem. %d  not in cell\n", n, m);
              continue;
            }

            const int spin = bc.magsym ? op.spin * s : 1;
            const bool withvector = bc.showvec && atom.shubnikov && atvec;
            double vec[3] = {0, 0, 0};
            if (withvector) {
              const double* c = atvec[n - 1].comp;
              for (int i = 0; i < 3; ++i) {
                if (bc.showvec == 2) {
                  vec[i] = 0;
                  for (int j = 0; j < 3; ++j) vec[i] += op.rot[3 * j + i] * g * c[j] * op.spin * s;
                } else {
                  vec[i] = c[i];
                }
              }
            }

            // Stored images of earlier input atoms all come before those of this one, so
            // the first match of each kind is the lowest index of that kind.
            int firstOther = -1, firstOwn = -1;
            stored.near(r, [&](int j) {
              if (!sameposition(uc[j].xyz, r, periodic)) return;
              int& first = uc[j].inatno == n ? firstOwn : firstOther;
              if (first < 0 || j < first) first = j;
            });
            if (firstOther >= 0 && !duplicateShown) {
              std::snprintf(line, sizeof line,
                            "Input atom %d yields the same coordinates as input atom %d - probably a duplicate", n,
                            uc[firstOther].inatno);
              note(line);
              duplicateShown = true;
            }
            if (firstOwn >= 0) {
              const _uc& same = uc[firstOwn];
              if (bc.magsym && bc.showvec == 0 && atom.shubnikov && same.spin != op.spin * s) {
                std::snprintf(line, sizeof line,
                              "Shubnikov +/- reversal not allowed in this special position - input atom %d. "
                              "Changed to non-Shubnikov.",
                              n);
                note(line);
                atom.shubnikov = 0;
              }
              if (bc.showvec == 2 && atom.shubnikov && bc.ucaux) {
                for (int i = 0; i < 3; ++i) {
                  if (std::fabs(vec[i] - bc.ucaux[firstOwn][i]) > wxgen.tol) {
                    std::snprintf(line, sizeof line,
                                  "Incorrect vector orientation in special position - input atom %d. "
                                  "Changed to non-Shubnikov.",
                                  n);
                    note(line);
                    atom.shubnikov = 0;
                    break;
                  }
                }
              }
              continue;
            }

            if (bc.nucmax < bc.nucatoms + 2 && !ialuc()) {
              toomany(bc.nucatoms, "atoms in unit cell: ");
              calcprint("Too many atoms in unit cell: %d \n", bc.nucatoms);
              if (bc.nucatoms > 0) --bc.nucatoms;
              if (!report.empty()) msgbox(report, "Message");
              return;
            }
            _uc& u = uc[bc.nucatoms];
            for (int i = 0; i < 3; ++i) u.xyz[i] = r[i];
            u.spin = spin;
            u.inatno = n;
            u.symop = m;
            u.opcount = pair;
            u.code = 5 * v + k;
            u.antitrans = static_cast<int>(e);
            if (withvector && bc.ucaux)
              for (int i = 0; i < 3; ++i) bc.ucaux[bc.nucatoms][i] = vec[i];
            stored.add(bc.nucatoms, r);
            ++bc.nucatoms;
          }
        }
      }
    }
  }
  if (!report.empty()) msgbox(report, "Message");
}
