// Unit-cell atoms.
#include "calc/unitcell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "calc/boundary.h"
#include "calc/calcoutput.h"
#include "calc/nearpairs.h"
#include "core/alerts.h"
#include "core/arrays.h"
#include "core/geom.h"
#include "core/records.h"
#include "core/uimessages.h"

namespace {

// The translations of each lattice type, as the program has always stored them (six digits
// in some places, seven in others). S and T have their own vectors.
struct LatticeTranslations {
  int n;
  double t[4][3];
};
const LatticeTranslations latticetranslationtable[] = {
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

const LatticeTranslations& latticetranslationsof(int lattice) {
  return latticetranslationtable[lattice >= 1 && lattice <= 9 ? lattice - 1 : 0];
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

inline bool sameposition(const double a[3], const double b[3], const int periodic[3]) {
  auto close = [&](int i) {
    double d = std::fabs(a[i] - b[i]);
    if (periodic[i] && d > 0.5) d = 1.0 - d;
    return d <= SAMEPOS;
  };
  return close(0) && close(1) && close(2);
}

// A coordinate two cells or more away: v - floor(v) is exact for |v| >= 1 and lies in [0, 1);
// the top of that range belongs just below 0.
[[gnu::noinline]] bool farintocell(double& v) {
  const double c = v - std::floor(v);
  for (double u : {c, c - 1.0}) {
    if (u >= CELLLOW && u < CELLHIGH) {
      v = u;
      return true;
    }
  }
  return false;
}

// The first shift of 0, 1, -1, 2, -2 that brings v into the cell, or for a coordinate further
// out (files write y = 8.12 for 0.12) its whole cells taken off; false only when v is no number.
inline bool intocell(double& v) {
  static const double shifts[5] = {0, 1, -1, 2, -2};
  // Most images need none; the shift of 0 is added all the same (-0 becomes 0).
  if (v >= CELLLOW && v < CELLHIGH) {
    v = v + 0.0;
    return true;
  }
  for (double s : shifts) {
    double c = v + s;
    if (c >= CELLLOW && c < CELLHIGH) {
      v = c;
      return true;
    }
  }
  return farintocell(v);
}


// ---- the duplicate test
// A candidate that matches a stored image of its own input atom lies on a special position and
// is dropped; one that matches an image of an earlier input atom only says so. The first test
// needs the images of one atom alone, which were stored last and are still in the cache; the
// second is made once all images are known, in an order of positions, so that neither walks
// the whole array at random.

// The images stored so far of the input atom being expanded: a few are compared one by one,
// more through bins of their own, few enough to stay in the cache.
class OwnImages {
 public:
  OwnImages(const int periodic[3], long long most) {
    for (int i = 0; i < 3; ++i) periodic_[i] = periodic[i];
    if (most <= LINEAR) return;
    nbin_ = 4;
    while (nbin_ < 32 && nbin_ * nbin_ * nbin_ < most) nbin_ *= 2;
    reach_ = SAMEPOS * static_cast<double>(nbin_) * (1 + 1e-9) + 1e-9;
    heads_.assign(static_cast<size_t>(nbin_ * nbin_ * nbin_), -1);
    next_.assign(static_cast<size_t>(std::min<long long>(most, 1 << 24)), -1);
  }

  // A new input atom, whose images are stored from index `base` on.
  void start(int base) {
    for (int h : touched_) heads_[static_cast<size_t>(h)] = -1;
    touched_.clear();
    base_ = base;
    count_ = 0;
    nrecent_ = nextrecent_ = 0;
  }

  // Image `index` (the next one of the atom) is stored at x.
  void add(int index, const double x[3]) {
    ++count_;
    if (heads_.empty()) return;
    const size_t local = static_cast<size_t>(index - base_);
    if (local >= next_.size()) next_.resize(local + 1, -1);
    int b[3], low[3], high[3];
    bins(x, b, low, high);
    int& head = heads_[cellindex(b)];
    if (head < 0) touched_.push_back(static_cast<int>(cellindex(b)));
    next_[local] = head;
    head = static_cast<int>(local);
  }

  // The lowest index of a stored image of the atom (in `stored`) within SAMEPOS of x, or -1.
  int first(const double x[3], const _uc* stored) const {
    if (!heads_.empty()) return binnedfirst(x, stored);
    for (int j = base_; j < base_ + count_; ++j)
      if (sameposition(stored[j].xyz, x, periodic_)) return j;
    return -1;
  }

  // The index of a stored image of the atom within SAMEPOS of x, or -1: where only whether
  // there is one counts, the few that its last special-position images fell on are tried first.
  int any(const double x[3], const _uc* stored) {
    for (int h = 0; h < nrecent_; ++h)
      if (sameposition(stored[recent_[h]].xyz, x, periodic_)) return recent_[h];
    const int hit = first(x, stored);
    if (hit >= 0) {
      recent_[nextrecent_] = hit;
      nextrecent_ = (nextrecent_ + 1) % RECENT;
      nrecent_ = std::min(nrecent_ + 1, RECENT);
    }
    return hit;
  }

 private:
  static constexpr long long LINEAR = 24;
  static constexpr double BINLIMIT = 1 << 20;

  // The same through the bins, for the many images of a large group, out of the way of the few.
  [[gnu::noinline]] int binnedfirst(const double x[3], const _uc* stored) const {
    int found = -1;
    int b[3], low[3], high[3];
    bins(x, b, low, high);
    for (int da = low[0]; da <= high[0]; ++da)
      for (int db = low[1]; db <= high[1]; ++db)
        for (int dc = low[2]; dc <= high[2]; ++dc) {
          const int c[3] = {b[0] + da, b[1] + db, b[2] + dc};
          for (int j = heads_[cellindex(c)]; j >= 0; j = next_[static_cast<size_t>(j)])
            if ((found < 0 || base_ + j < found) && sameposition(stored[base_ + j].xyz, x, periodic_)) found = base_ + j;
        }
    return found;
  }

  // Bins of nbin_ across the cell along each axis, taken modulo nbin_: along an axis without
  // translation far positions share bins, which only costs comparisons.
  void bins(const double x[3], int b[3], int low[3], int high[3]) const {
    const double n = static_cast<double>(nbin_);
    for (int i = 0; i < 3; ++i) {
      double v = periodic_[i] ? (x[i] - CELLLOW) * n : x[i] * n;
      if (!(v > -BINLIMIT)) v = -BINLIMIT;  // also NaN
      if (v > BINLIMIT) v = BINLIMIT;
      const double f = static_cast<double>(floorwithin(v));
      b[i] = static_cast<int>(f);
      low[i] = v - f <= reach_ ? -1 : 0;
      high[i] = f + 1 - v <= reach_ ? 1 : 0;
      if (periodic_[i]) b[i] = std::clamp(b[i], 0, nbin_ - 1);
    }
  }
  size_t cellindex(const int b[3]) const {
    const int m = nbin_ - 1;
    return static_cast<size_t>(((b[0] & m) * nbin_ + (b[1] & m)) * nbin_ + (b[2] & m));
  }

  int periodic_[3];
  int nbin_ = 0;
  double reach_ = 0;
  std::vector<int> heads_, next_, touched_;
  int base_ = 0, count_ = 0;
  static constexpr int RECENT = 8;
  int recent_[RECENT] = {}, nrecent_ = 0, nextrecent_ = 0;
};

// An image that was not stored (a special position, or the one for which the array could not
// grow), with its place in the order of the images of its atom.
struct Unstored {
  double xyz[3];
  int inatno;
  int ordinal;
};

// The image of an earlier input atom that an input atom's image first falls on: the image's
// place among those of its atom, and the earlier atom (the lowest of them); -1 for none.
struct CrossMatch {
  int ordinal = -1;
  int other = -1;
};

// Place of a stored image among those of its atom: inversion, matrix, centring, anti-translation.
int ordinalof(const _uc& u, int ncen, int nanti) {
  return ((u.code / 5 * bc.nsymmat + u.symop - 1) * ncen + u.code % 5) * nanti + u.antitrans;
}

// For each input atom (from 1) the first of its images that lies on a stored image of an
// earlier atom, from the images in `images`.
std::vector<CrossMatch> crossmatches(const int periodic[3], NearPairs& images, const std::vector<Unstored>& unstored,
                                     int ncen, int nanti) {
  std::vector<CrossMatch> match(static_cast<size_t>(bc.natom) + 1);
  auto position = [&](int ref) { return ref >= 0 ? uc[ref].xyz : unstored[static_cast<size_t>(-1 - ref)].xyz; };
  auto atomof = [&](int ref) { return ref >= 0 ? uc[ref].inatno : unstored[static_cast<size_t>(-1 - ref)].inatno; };
  auto ordinal = [&](int ref) {
    return ref >= 0 ? ordinalof(uc[ref], ncen, nanti) : unstored[static_cast<size_t>(-1 - ref)].ordinal;
  };
  // The image of the later atom falls on the earlier one's where that one was stored.
  images.pairs([&](int a, int b) {
    if (!sameposition(position(a), position(b), periodic)) return;
    if (atomof(a) > atomof(b)) std::swap(a, b);
    if (a < 0) return;
    const int o = ordinal(b);
    CrossMatch& m = match[static_cast<size_t>(atomof(b))];
    if (m.ordinal < 0 || o < m.ordinal) {
      m = {o, atomof(a)};
    } else if (o == m.ordinal && atomof(a) < m.other) {
      m.other = atomof(a);
    }
  });
  return match;
}

// One operation of the expanded list: rotation (times the inversion) and translation (with
// the centring and the anti-translation), as a candidate of the loop gets it.
struct Operation {
  int rot[9];  // row by row, whole numbers
  double t[3];
};

// The test against the stored images of earlier atoms. When the operations are a group of
// whole-number rotations and every axis repeats, an image of atom n falls on an image of atom
// m only if an image of n lies within L x SAMEPOS of m itself (L the largest row sum of the
// rotations): the candidates are then looked up among the input atoms, a table the size of
// the input, and only the pairs of atoms found are compared image by image. Otherwise every
// image goes into the buckets of NearPairs.
class OtherAtoms {
 public:
  OtherAtoms(const int periodic[3], const std::vector<Operation>& ops, long long expected) {
    for (int i = 0; i < 3; ++i) periodic_[i] = periodic[i];
    alone_ = bc.natom < 2;
    if (alone_) return;
    if (useorbits(periodic, ops)) {
      buildtargets();
    } else {
      images_.emplace(periodic, SAMEPOS, expected);
    }
    ucbegin_.assign(static_cast<size_t>(bc.natom) + 2, 0);
    unbegin_.assign(static_cast<size_t>(bc.natom) + 2, 0);
  }

  // Atom n is expanded now: its stored images begin at uc index `stored`, its unstored ones at
  // `unstored`.
  void atom(int n, int stored, int unstored) {
    if (alone_) return;
    for (; next_ <= n; ++next_) {
      ucbegin_[static_cast<size_t>(next_)] = stored;
      unbegin_[static_cast<size_t>(next_)] = unstored;
    }
    current_ = n;
  }

  // A candidate of the current atom in the cell: stored as uc[ref], or unstored -1 - ref.
  void candidate(const double r[3], int ref) {
    if (alone_) return;
    if (!orbits_) {
      images_->add(r, current_, ref);
      return;
    }
    // The look into the map waits for a few later candidates, so that its memory is on its way
    // meanwhile: the candidates are looked at in their order all the same.
    Pending& p = pending_[npending_++ & (LOOKAHEAD - 1)];
    if (npending_ > LOOKAHEAD) look(p);
    p.r[0] = r[0];
    p.r[1] = r[1];
    p.r[2] = r[2];
    p.atom = current_;
    p.slot = slotof(r);
    __builtin_prefetch(&marks_[p.slot >> 2]);
  }

  // A candidate fell in no cell: its atom may lack an image the shortcut relies on.
  void incomplete() { complete_ = false; }

  // For each input atom the first of its images on a stored image of an earlier atom, the
  // images being uc[0 .. nstored) and `unstored`.
  std::vector<CrossMatch> matches(int nstored, const std::vector<Unstored>& unstored, int ncen, int nanti);

 private:
  struct Pending {
    double r[3];
    int atom;
    size_t slot;
  };
  static constexpr unsigned LOOKAHEAD = 16;  // a power of two

  // Candidate p of its atom against the input atoms near it.
  void look(const Pending& p) {
    const unsigned mark = marks_[p.slot >> 2] >> (2 * (p.slot & 3)) & 3;
    if (mark == 0) return;
    // Most candidates lie near no input atom, or near their own atom alone: the small map
    // says so without a look into the larger table.
    if (mark == ONE && within(target_[static_cast<size_t>(p.atom - 1)].data(), p.r)) return;
    lookclose(p);
  }
  // The same near input atoms, in the larger table.
  [[gnu::noinline]] void lookclose(const Pending& p) {
    if (p.atom != foundfor_) {
      found_.clear();
      foundfor_ = p.atom;
    }
    int b[3], low[3], high[3];
    bins(p.r, b, low, high);
    for (int da = low[0]; da <= high[0]; ++da)
      for (int db = low[1]; db <= high[1]; ++db)
        for (int dc = low[2]; dc <= high[2]; ++dc) {
          const int c[3] = {b[0] + da, b[1] + db, b[2] + dc};
          for (int j = heads_[cell(c)]; j >= 0; j = chain_[static_cast<size_t>(j)]) {
            if (j + 1 >= p.atom || !within(target_[static_cast<size_t>(j)].data(), p.r)) continue;
            if (std::find(found_.begin(), found_.end(), j + 1) == found_.end()) {
              found_.push_back(j + 1);
              pairs_.push_back({j + 1, p.atom});
            }
          }
        }
  }
  // The candidates still waiting.
  void flush() {
    const unsigned long long first = npending_ > LOOKAHEAD ? npending_ - LOOKAHEAD : 0;
    for (unsigned long long k = first; k < npending_; ++k) look(pending_[k & (LOOKAHEAD - 1)]);
    npending_ = 0;
  }

  bool useorbits(const int periodic[3], const std::vector<Operation>& ops);
  void buildtargets();
  // The bins of a position of the cell, [-0.00001, 1) along each axis, or of one wrapped into
  // [0, 1): no rounding down below zero is needed.
  void bins(const double x[3], int b[3], int low[3], int high[3]) const {
    for (int i = 0; i < 3; ++i) {
      const double u = (x[i] < 0 ? x[i] + 1.0 : x[i]) * nbin_;
      const int f = std::min(static_cast<int>(u), nbin_ - 1);
      b[i] = f;
      low[i] = u - f <= reachbins_ ? -1 : 0;
      high[i] = f + 1 - u <= reachbins_ ? 1 : 0;
    }
  }
  size_t cell(const int b[3]) const {
    const int m = nbin_ - 1;
    return static_cast<size_t>(((b[0] & m) * nbin_ + (b[1] & m)) * nbin_ + (b[2] & m));
  }
  // The slot of the map of a position of the cell, wrapped as bins() wraps it: the cube of
  // edge 1 / ncube_ it lies in, hashed, so that atoms set in a regular pattern (the images of
  // one lying near another's cube) fill the slots no more than atoms anywhere.
  size_t cubeslot(int a, int b, int c) const {
    const int m = ncube_ - 1;
    const uint64_t key = (static_cast<uint64_t>(a & m) * static_cast<uint64_t>(ncube_) + static_cast<uint64_t>(b & m)) *
                             static_cast<uint64_t>(ncube_) +
                         static_cast<uint64_t>(c & m);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - slotbits_));
  }
  size_t slotof(const double x[3]) const {
    auto cube = [&](int i) { return static_cast<int>((x[i] < 0 ? x[i] + 1.0 : x[i]) * cubescale_); };
    return cubeslot(cube(0), cube(1), cube(2));
  }
  void markfine(const double x[3], std::vector<size_t>& slots) const;
  bool within(const double* a, const double* b) const {
    auto close = [&](int i) {
      double d = std::fabs(a[i] - b[i]);
      // The nearest copy along a repeating axis; d is below 2, so the floor is a truncation.
      d -= static_cast<double>(static_cast<int>(d + 0.5));
      return std::fabs(d) <= reach_;
    };
    return close(0) && close(1) && close(2);
  }

  std::optional<NearPairs> images_;
  int periodic_[3];
  bool alone_ = false, orbits_ = false, complete_ = true;
  double reach_ = 0, reachbins_ = 0;
  int nbin_ = 8;
  std::vector<std::array<double, 3>> target_;  // atom j + 1 wrapped into the cell
  std::vector<int> heads_, chain_;
  // Per slot: no input atom within reach of its cubes, one, or more, in two bits; the slots
  // are many more than the atoms, so that a look falls on an empty one as a rule.
  static constexpr unsigned ONE = 1, MORE = 3;
  int ncube_ = 8, slotbits_ = 6;
  double cubescale_ = 8;  // ncube_
  std::vector<uint8_t> marks_;
  std::vector<int> ucbegin_, unbegin_;
  int next_ = 1, current_ = 0;
  Pending pending_[LOOKAHEAD];
  unsigned long long npending_ = 0;
  int foundfor_ = 0;
  std::vector<int> found_;                    // earlier atoms found for atom foundfor_
  std::vector<std::pair<int, int>> pairs_;    // (earlier atom, later atom)
};

bool OtherAtoms::useorbits(const int periodic[3], const std::vector<Operation>& ops) {
  orbits_ = false;
  if (!periodic[0] || !periodic[1] || !periodic[2] || ops.empty() || ops.size() > 48) return false;
  // The check of the products costs as much as the candidates of as many atoms as operations.
  if (bc.natom < static_cast<long long>(ops.size())) return false;
  for (int i = 0; i < bc.natom; ++i)
    for (int k = 0; k < 3; ++k)
      if (!(std::fabs(inat[i].xyz[k]) < 1000.0)) return false;
  // Closed under products, translations compared modulo whole cells.
  auto sameop = [](const int rot[9], const double t[3], const Operation& o) {
    if (std::memcmp(rot, o.rot, sizeof o.rot) != 0) return false;
    for (int i = 0; i < 3; ++i) {
      const double d = t[i] - o.t[i];
      if (std::fabs(d - std::round(d)) > 1e-6) return false;
    }
    return true;
  };
  int largest = 0;
  for (const Operation& a : ops) {
    for (int r = 0; r < 3; ++r)
      largest = std::max(largest, std::abs(a.rot[3 * r]) + std::abs(a.rot[3 * r + 1]) + std::abs(a.rot[3 * r + 2]));
    for (const Operation& b : ops) {
      int rot[9];
      double t[3];
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
          rot[3 * r + c] = a.rot[3 * r] * b.rot[c] + a.rot[3 * r + 1] * b.rot[3 + c] + a.rot[3 * r + 2] * b.rot[6 + c];
        t[r] = a.rot[3 * r] * b.t[0] + a.rot[3 * r + 1] * b.t[1] + a.rot[3 * r + 2] * b.t[2] + a.t[r];
      }
      bool found = false;
      for (const Operation& c : ops) found = found || sameop(rot, t, c);
      if (!found) return false;
    }
  }
  reach_ = largest * SAMEPOS * (1 + 1e-9) + 1e-9;
  nbin_ = 8;
  while (nbin_ < 32 && nbin_ * nbin_ * nbin_ < bc.natom) nbin_ *= 2;
  if (!(reach_ * nbin_ < 0.5)) return false;
  reachbins_ = reach_ * nbin_ * (1 + 1e-9) + 1e-9;
  // Cubes of eight times the reach or more, so that an atom marks two along an axis at most,
  // and most often one; some 32 slots to each of its cubes.
  ncube_ = 8;
  while (ncube_ < 1024 && 8.0 * (reach_ + 1e-7) * (2 * ncube_) <= 1.0) ncube_ *= 2;
  cubescale_ = ncube_;
  const double cubesperatom = std::pow(1.0 + 2.0 * (reach_ + 1e-7) * ncube_, 3);
  slotbits_ = 6;
  while (slotbits_ < 23 && static_cast<double>(1LL << slotbits_) < 32.0 * cubesperatom * bc.natom) ++slotbits_;
  orbits_ = true;
  return true;
}

void OtherAtoms::buildtargets() {
  std::vector<size_t> slots;
  reservehugepages(slots, static_cast<size_t>(bc.natom) * 2);
  reservehugepages(target_, static_cast<size_t>(bc.natom));
  target_.resize(static_cast<size_t>(bc.natom));
  heads_.assign(static_cast<size_t>(nbin_ * nbin_ * nbin_), -1);
  chain_.assign(static_cast<size_t>(bc.natom), -1);
  for (int j = 0; j < bc.natom; ++j) {
    std::array<double, 3>& x = target_[static_cast<size_t>(j)];
    for (int k = 0; k < 3; ++k) {
      // The coordinates are below 1000 in size: the floor is a truncation, one lower below it.
      const double v = inat[j].xyz[k], whole = static_cast<double>(static_cast<long long>(v));
      x[static_cast<size_t>(k)] = v - (v < whole ? whole - 1.0 : whole);
    }
    if (pdb.present && pdbat && pdbat[j].kind == 0) continue;  // no image of its own
    int b[3], low[3], high[3];
    bins(x.data(), b, low, high);
    int& head = heads_[cell(b)];
    chain_[static_cast<size_t>(j)] = head;
    head = j;
    markfine(x.data(), slots);
  }
  // The slots are marked in the order of their atoms; each is on its way a few slots before.
  reservehugepages(marks_, static_cast<size_t>(1) << (slotbits_ - 2));
  marks_.assign(static_cast<size_t>(1) << (slotbits_ - 2), 0);
  constexpr size_t AHEAD = 64;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (k + AHEAD < slots.size()) __builtin_prefetch(&marks_[slots[k + AHEAD] >> 2], 1);
    const size_t slot = slots[k];
    uint8_t& byte = marks_[slot >> 2];
    const int shift = static_cast<int>(2 * (slot & 3));
    const unsigned mark = (byte >> shift & 3) == 0 ? ONE : MORE;
    byte = static_cast<uint8_t>((byte & ~(3u << shift)) | mark << shift);
  }
}

// The slots of the cubes that a position within reach of x (wrapped as a candidate is) can
// fall in, with a margin far above the rounding of either side.
void OtherAtoms::markfine(const double x[3], std::vector<size_t>& slots) const {
  const double slack = reach_ + 1e-7;
  int from[3], to[3];
  for (int i = 0; i < 3; ++i) {
    from[i] = static_cast<int>(floorwithin((x[i] - slack) * cubescale_));
    to[i] = static_cast<int>(floorwithin((x[i] + slack) * cubescale_));
  }
  for (int a = from[0]; a <= to[0]; ++a)
    for (int b = from[1]; b <= to[1]; ++b)
      for (int c = from[2]; c <= to[2]; ++c) slots.push_back(cubeslot(a, b, c));
}

std::vector<CrossMatch> OtherAtoms::matches(int nstored, const std::vector<Unstored>& unstored, int ncen, int nanti) {
  if (alone_) return std::vector<CrossMatch>(static_cast<size_t>(std::max(bc.natom, 0)) + 1);
  if (!orbits_) return crossmatches(periodic_, *images_, unstored, ncen, nanti);
  flush();
  for (; next_ <= bc.natom + 1; ++next_) {
    ucbegin_[static_cast<size_t>(next_)] = nstored;
    unbegin_[static_cast<size_t>(next_)] = static_cast<int>(unstored.size());
  }
  if (!complete_) {
    // Every image into the buckets after all.
    NearPairs all(periodic_, SAMEPOS, static_cast<long long>(nstored) + static_cast<long long>(unstored.size()));
    for (int k = 0; k < nstored; ++k) all.add(uc[k].xyz, uc[k].inatno, k);
    for (size_t k = 0; k < unstored.size(); ++k)
      all.add(unstored[k].xyz, unstored[k].inatno, -1 - static_cast<int>(k));
    return crossmatches(periodic_, all, unstored, ncen, nanti);
  }
  std::vector<CrossMatch> match(static_cast<size_t>(bc.natom) + 1);
  for (const std::pair<int, int>& found : pairs_) {
    const int m = found.first, n = found.second;
    const int sb = ucbegin_[static_cast<size_t>(m)], se = ucbegin_[static_cast<size_t>(m) + 1];
    auto test = [&](const double* c, int ordinal) {
      for (int k = sb; k < se; ++k) {
        if (!sameposition(uc[k].xyz, c, periodic_)) continue;
        CrossMatch& best = match[static_cast<size_t>(n)];
        if (best.ordinal < 0 || ordinal < best.ordinal) {
          best = {ordinal, m};
        } else if (ordinal == best.ordinal && m < best.other) {
          best.other = m;
        }
        return;
      }
    };
    for (int k = ucbegin_[static_cast<size_t>(n)]; k < ucbegin_[static_cast<size_t>(n) + 1]; ++k)
      test(uc[k].xyz, ordinalof(uc[k], ncen, nanti));
    for (int k = unbegin_[static_cast<size_t>(n)]; k < unbegin_[static_cast<size_t>(n) + 1]; ++k)
      test(unstored[static_cast<size_t>(k)].xyz, unstored[static_cast<size_t>(k)].ordinal);
  }
  return match;
}

// ---- take an operator, apply it

// One operation of the expanded list, in the order the images of an atom are numbered: the
// inversion (a centric group applies every matrix a second time, negated), the matrix, the
// lattice translation, the anti-translation.
struct ImageOperation {
  int m;             // matrix, from 1
  int pair;          // the running number of (inversion, matrix), from 1
  int ordinal;       // place among the images of an atom, from 0
  signed char v;     // inversion: 0, or 1 for the inverted copy
  signed char k, e;  // lattice translation and anti-translation, from 0
  signed char sign;  // time-reversal sign of the anti-translation, times g where the group says so
  double g() const { return v ? -1.0 : 1.0; }
};

// The operations of the structure: smat, the lattice translations and the anti-translations.
class Operators {
 public:
  explicit Operators(const std::vector<AntiTranslation>& anti) : anti_(anti) {
    const LatticeTranslations& lattice = latticetranslationsof(bc.lattice);
    nlattice_ = lattice.n;
    for (int k = 0; k < lattice.n; ++k) lattice_[k] = Vec3::from(lattice.t[k]);
    const bool centric = bc.noncentric == 0;
    const int nsymmat = std::max(bc.nsymmat, 0);
    const bool inverted = centric && (bc.magapply == 0 ? bc.sgflags[0] == 0 : bc.sgflags[0] != 0);
    for (int m = 0; m < nsymmat; ++m) {
      rotations_.push_back(oprotation(smat[m]));
      translations_.push_back(optranslation(smat[m].trans));
    }
    turned_.resize(rotations_.size());
    for (int v = 0; v <= (centric ? 1 : 0); ++v)
      for (int m = 1; m <= nsymmat; ++m)
        for (int k = 0; k < nlattice_; ++k)
          for (int e = 0; e < nanti(); ++e) {
            const int g = 1 - 2 * v;
            const int sign = anti_[static_cast<size_t>(e)].sign * (inverted ? g : 1);
            list_.push_back({m, v * nsymmat + m, static_cast<int>(list_.size()), static_cast<signed char>(v),
                             static_cast<signed char>(k), static_cast<signed char>(e), static_cast<signed char>(sign)});
          }
  }

  const std::vector<ImageOperation>& list() const { return list_; }
  int nlattice() const { return nlattice_; }
  int nanti() const { return static_cast<int>(anti_.size()); }

  // R x of every matrix for the atom at x, which the images of its operations take in turn.
  void turn(const double x[3]) {
    const Vec3 position = Vec3::from(x);
    for (size_t m = 0; m < rotations_.size(); ++m) turned_[m] = rotations_[m] * position;
  }

  // The image under o of the atom turned last: the translations are added one after the
  // other, so that an image is the same to the last bit wherever it is computed.
  void apply(const ImageOperation& o, double r[3]) const {
    const size_t m = static_cast<size_t>(o.m - 1);
    const Vec3 p = o.g() * turned_[m] + translations_[m];
    (p + lattice_[o.k] + Vec3::from(anti_[static_cast<size_t>(o.e)].w)).to(r);
  }

  // The atom's vector after o: turned with the matrix, its time reversal and the sign of the
  // translation for showvec 2, as it is for any other showvec.
  void turnvector(const ImageOperation& o, const double c[3], int showvec, double vec[3]) const {
    const _smat& op = smat[o.m - 1];
    for (int i = 0; i < 3; ++i) {
      if (showvec != 2) {
        vec[i] = c[i];
        continue;
      }
      vec[i] = 0;
      for (int j = 0; j < 3; ++j) vec[i] += op.rot[3 * j + i] * o.g() * c[j] * op.spin * o.sign;
    }
  }

  // The list with whole-number rotations, for the test against the images of other atoms;
  // empty where a rotation is not whole, and not made where that test would not take it
  // (more operations than 48 or than atoms, OtherAtoms::useorbits) or a single atom has no
  // other atoms' images to meet.
  std::vector<Operation> wholenumbered() const {
    std::vector<Operation> ops;
    if (bc.natom < 2 || list_.size() > 48 || static_cast<long long>(list_.size()) > bc.natom) return ops;
    for (const ImageOperation& io : list_) {
      Operation o;
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          const double value = io.g() * smat[io.m - 1].rot[3 * c + r];
          o.rot[3 * r + c] = static_cast<int>(std::lround(value));
          if (!(std::fabs(value - o.rot[3 * r + c]) < 1e-9)) return {};
        }
        o.t[r] = smat[io.m - 1].trans[r] + lattice_[io.k][r] + anti_[static_cast<size_t>(io.e)].w[r];
      }
      ops.push_back(o);
    }
    return ops;
  }

 private:
  std::vector<AntiTranslation> anti_;
  Vec3 lattice_[4];
  int nlattice_ = 1;
  std::vector<Mat33> rotations_;
  std::vector<Vec3> translations_, turned_;
  std::vector<ImageOperation> list_;
};

// ---- bring the image into the cell

class Cell {
 public:
  Cell() {
    for (int i = 0; i < 3; ++i) periodic_[i] = bc.transoff[i] == 0;
    allperiodic_ = periodic_[0] && periodic_[1] && periodic_[2];
  }
  const int* periodic() const { return periodic_; }

  // r shifted into the cell along every axis whose translation is on; false when a
  // coordinate is no number.
  bool into(double r[3]) const {
    if (allperiodic_ && r[0] >= CELLLOW && r[0] < CELLHIGH && r[1] >= CELLLOW && r[1] < CELLHIGH &&
        r[2] >= CELLLOW && r[2] < CELLHIGH) {
      // As intocell leaves them (-0 becomes 0).
      r[0] = r[0] + 0.0;
      r[1] = r[1] + 0.0;
      r[2] = r[2] + 0.0;
      return true;
    }
    for (int i = 0; i < 3; ++i)
      if (periodic_[i] && !intocell(r[i])) return false;
    return true;
  }

 private:
  int periodic_[3];
  bool allperiodic_ = true;
};

// ---- the messages

// Messages of the whole run are shown together, not one box per atom, in the order of the
// images that gave them; those about the images of other atoms are found at the end.
class Notes {
 public:
  void add(int inatno, int ordinal, const std::string& text) { notes_.push_back({inatno, ordinal, text}); }

  // With the matches of images of other atoms, all in one box.
  void show(const std::vector<CrossMatch>& cross) {
    char line[200];
    for (int n = 1; n <= bc.natom; ++n) {
      const CrossMatch& m = cross[static_cast<size_t>(n)];
      if (m.ordinal < 0) continue;
      std::snprintf(line, sizeof line,
                    "Input atom %d yields the same coordinates as input atom %d - probably a duplicate", n, m.other);
      add(n, m.ordinal, line);
    }
    // The message about another atom comes first of those of one image.
    std::stable_sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) {
      if (a.inatno != b.inatno) return a.inatno < b.inatno;
      if (a.ordinal != b.ordinal) return a.ordinal < b.ordinal;
      return a.text.compare(0, 10, "Input atom") == 0 && b.text.compare(0, 10, "Input atom") != 0;
    });
    std::string text;
    for (const Note& n : notes_) {
      if (!text.empty()) text += "\n";
      text += n.text;
    }
    if (!text.empty()) msgbox(text, "Message");
  }

 private:
  struct Note {
    int inatno, ordinal;
    std::string text;
  };
  std::vector<Note> notes_;
};

// ---- the filling

// The images of every input atom, in the order of the atoms and of the expanded list, each
// compared with the stored images before it is stored.
class CellFill {
 public:
  CellFill(const Cell& cell, Operators& operators)
      : cell_(cell),
        operators_(operators),
        own_(cell_.periodic(), perimage()),
        others_(cell_.periodic(), operators_.wholenumbered(), allimages()) {
    // A high group's special positions leave most images unstored: room for all those of a
    // small input at once, rather than growing through copies.
    if (allimages() <= 1 << 14) unstored_.reserve(static_cast<size_t>(allimages()));
  }

  // Every atom's images; false when the array could not grow (reported). Without magnetic
  // symmetry or atom vectors (`plain`) every image has the spin 1 and a special position
  // says nothing.
  template <bool plain>
  bool fill();

  long long perimage() const { return static_cast<long long>(operators_.list().size()); }
  long long allimages() const { return static_cast<long long>(std::max(bc.natom, 0)) * perimage(); }

  // The messages of the run, with those about images of other atoms.
  void report() { notes_.show(others_.matches(bc.nucatoms, unstored_, operators_.nlattice(), operators_.nanti())); }

 private:
  // An image not stored, for the test against other atoms.
  void notstored(const double r[3], int n, int ordinal) {
    others_.candidate(r, -1 - static_cast<int>(unstored_.size()));
    unstored_.push_back({{r[0], r[1], r[2]}, n, ordinal});
  }
  // An image on a special position that has, bit for bit, the coordinates of the stored image
  // of its atom it fell on meets the images of other atoms exactly where that one does, which
  // came earlier: the test against them need not see it. (A high group's special positions
  // give hundreds of such images, all on a few points.)
  void onstored(const double r[3], int n, int ordinal, const _uc& same) {
    if (std::memcmp(same.xyz, r, sizeof same.xyz) != 0) {
      notstored(r, n, ordinal);
      return;
    }
    unstored_.push_back({{r[0], r[1], r[2]}, n, ordinal});
  }
  // The image's time-reversal sign and vector: none for a plain group.
  struct Moment {
    int spin = 1;
    bool withvector = false;
    double vec[3] = {0, 0, 0};
  };
  template <bool plain>
  Moment momentof(const _inat& atom, int n, const ImageOperation& o) const {
    Moment moment;
    if constexpr (!plain) {
      if (bc.magsym) moment.spin = smat[o.m - 1].spin * o.sign;
      moment.withvector = bc.showvec && atom.shubnikov && atvec;
      if (moment.withvector) operators_.turnvector(o, atvec[n - 1].comp, bc.showvec, moment.vec);
    }
    return moment;
  }

  // An image that fits no cell is dropped, with a line in the calculation output.
  void notincell(int n, const ImageOperation& o) {
    calcprint("   Atom %d Sym. elem. %d  not in cell\n", n, o.m);
    others_.incomplete();
  }

  // A special position of an atom with a moment: the stored image's spin or vector must be
  // the candidate's, or the atom loses its Shubnikov flag, with a note why.
  void checkmoment(_inat& atom, int n, const ImageOperation& o, const Moment& moment, int same) {
    auto unflag = [&](const char* why) {
      char line[200];
      std::snprintf(line, sizeof line, "%s - input atom %d. Changed to non-Shubnikov.", why, n);
      notes_.add(n, o.ordinal, line);
      atom.shubnikov = 0;
    };
    if (bc.magsym && bc.showvec == 0 && atom.shubnikov && uc[same].spin != moment.spin)
      unflag("Shubnikov +/- reversal not allowed in this special position");
    if (bc.showvec == 2 && atom.shubnikov && bc.ucaux) {
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(moment.vec[i] - bc.ucaux[same][i]) > wxgen.tol) {
          unflag("Incorrect vector orientation in special position");
          break;
        }
      }
    }
  }
  // The image as unit-cell atom `index`.
  void store(int index, const double r[3], int n, const ImageOperation& o, const Moment& moment) {
    _uc& u = uc[index];
    u.xyz[0] = r[0];
    u.xyz[1] = r[1];
    u.xyz[2] = r[2];
    u.spin = moment.spin;
    u.inatno = n;
    u.symop = o.m;
    u.opcount = o.pair;
    u.code = 5 * o.v + o.k;
    u.antitrans = o.e;
    if (moment.withvector && bc.ucaux)
      for (int i = 0; i < 3; ++i) bc.ucaux[index][i] = moment.vec[i];
    own_.add(index, r);
    others_.candidate(r, index);
  }

  // The array full: grown, or the limit reported and the filling ended.
  bool grow(int count, const double r[3], int n, int ordinal) {
    bc.nucatoms = count;
    if (ialuc()) return true;
    notstored(r, n, ordinal);
    toomany(count, "atoms in unit cell");
    calcprint("Too many atoms in unit cell: %d \n", count);
    report();
    if (bc.nucatoms > 0) --bc.nucatoms;
    return false;
  }

  const Cell& cell_;
  Operators& operators_;
  OwnImages own_;
  OtherAtoms others_;
  std::vector<Unstored> unstored_;
  Notes notes_;
};

// Each image: take its operator and apply it, bring the image into the cell, compare it with
// the stored images of its atom, and store it unless it falls on one. The count and the room
// of the array are kept in locals: the stores to the records could be to the records' counts.
template <bool plain>
bool CellFill::fill() {
  int count = bc.nucatoms, room = bc.nucmax;
  for (int n = 1; n <= bc.natom; ++n) {
    if (pdb.present && pdbat && pdbat[n - 1].kind == 0) continue;
    _inat& atom = inat[n - 1];
    own_.start(count);
    others_.atom(n, count, static_cast<int>(unstored_.size()));
    operators_.turn(atom.xyz);
    for (const ImageOperation& o : operators_.list()) {
      double r[3];
      operators_.apply(o, r);
      if (!cell_.into(r)) {
        notincell(n, o);
        continue;
      }
      const Moment moment = momentof<plain>(atom, n, o);
      // Only whether an image is there counts for a plain group; else the first one, whose
      // moment the candidate's must be.
      const int same = plain ? own_.any(r, uc) : own_.first(r, uc);
      if (same >= 0) {
        if constexpr (!plain) checkmoment(atom, n, o, moment, same);
        onstored(r, n, o.ordinal, uc[same]);
        continue;
      }
      if (room < count + 2) {
        if (!grow(count, r, n, o.ordinal)) return false;
        room = bc.nucmax;
      }
      store(count++, r, n, o, moment);
    }
  }
  bc.nucatoms = count;
  return true;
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

int nlatticetranslations(int lattice) { return latticetranslationsof(lattice).n; }

void latticetranslation(int lattice, int k, double t[3]) {
  const LatticeTranslations& c = latticetranslationsof(lattice);
  if (k < 0 || k >= c.n) k = 0;
  for (int i = 0; i < 3; ++i) t[i] = c.t[k][i];
}

double min(double a, double b) { return std::fmin(a, b); }

namespace {

// The images one atom gives at most: one for each operation the filling takes.
long long imagesperatom() {
  const long long centric = bc.noncentric == 0 ? 2 : 1;
  return centric * std::max(bc.nsymmat, 0) * nlatticetranslations(bc.lattice) *
         (static_cast<long long>(antitranslationvectors().size()) + 1);
}

}  // namespace

void ucarray() {
  freeuc();
  long long n = 0;
  switch (bc.bndoption) {
    case Boundary::unitcell: case Boundary::forms: case Boundary::slice: case Boundary::celllimits:
    case Boundary::sphere: case Boundary::cellsmolecules: case Boundary::formsmolecules:
    case Boundary::slicemolecules: case Boundary::spheremolecules: {
      double v = ucvol() / 8.0;
      n = v > 5.0e7 ? 50000000LL : v > 0 ? static_cast<long long>(v) : 0;
      // No more than the images of the atoms, however large the cell: the block of a sparse
      // structure's estimate, untouched, would push the blocks of the calculation beyond it
      // onto fresh pages.
      n = std::min(n, static_cast<long long>(bc.natom) * imagesperatom());
      break;
    }
    // Input atoms (or fragments) have no cell of their own: the powder pattern, the precession
    // photograph, the cavities and the removal of the symmetry still fill one from them.
    case Boundary::molecule: case Boundary::inputatoms:
      n = static_cast<long long>(bc.natom) * (2 - bc.noncentric) * bc.nsymmat;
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
  const Cell cell;
  Operators operators(antitranslations());
  bc.nucatoms = 0;
  CellFill fill(cell, operators);
  const bool plain = !bc.magsym && bc.showvec == 0;
  if (!(plain ? fill.fill<true>() : fill.fill<false>())) return;
  fill.report();
}
