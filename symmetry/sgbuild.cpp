// Building a space group from a Hall symbol or from single operations, and completing it.
#include "symmetry/sgbuild.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>

#include "core/records.h"
#include "symmetry/sgclassify.h"
#include "symmetry/sglookup.h"
#include "symmetry/sgmatrix.h"

int jpos = 0;

namespace {

const int UnitMx[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

bool isUnit(const int* R) { return std::memcmp(R, UnitMx, sizeof UnitMx) == 0; }
bool isMinusUnit(const int* R) {
  for (int i = 0; i < 9; ++i)
    if (R[i] != -UnitMx[i]) return false;
  return true;
}

// The identity: unit rotation, no translation, time-reversal sign +1.
T_RTMx unitOperation() {
  T_RTMx op{};
  std::memcpy(op.R, UnitMx, sizeof UnitMx);
  op.TimeRev = 1;
  return op;
}

// The entry of bc.hallrev for generator counter `pos`; the table has six fields.
bool hallRevSet(int pos) {
  return pos >= 0 && pos < static_cast<int>(sizeof bc.hallrev / sizeof bc.hallrev[0]) &&
         bc.hallrev[pos] != 0;
}

}  // namespace

// ---- lists

int AllocSgInfoLists(T_SgInfo* SgInfo) {
  SgInfo->MaxListSeitzMx = SgListCapacity;
  SgInfo->ListSeitzMx = new (std::nothrow) T_RTMx[SgListCapacity];
  SgInfo->ListRotMxInfo = new (std::nothrow) T_RotMxInfo[SgListCapacity];
  if (SgInfo->ListSeitzMx == nullptr || SgInfo->ListRotMxInfo == nullptr) {
    FreeSgInfoLists(SgInfo);
    return -1;
  }
  return 0;
}

void FreeSgInfoLists(T_SgInfo* SgInfo) {
  delete[] SgInfo->ListSeitzMx;
  delete[] SgInfo->ListRotMxInfo;
  SgInfo->ListSeitzMx = nullptr;
  SgInfo->ListRotMxInfo = nullptr;
}

void InitSgInfo(T_SgInfo* SgInfo) {
  SgInfo->Centric = 0;
  SgInfo->OffOriginInversion = 0;
  SgInfo->LatticeInfo = &LI_P;
  SgInfo->LatticeTrState = 0;
  for (int i = 0; i < 3; ++i) SgInfo->OriginShift[i] = 0;
  SgInfo->nListSeitzMx = 0;
  SgInfo->ClosedCount = -1;
  SgInfo->ClosedHash = 0;
  SgInfo->nClosureGen = -1;
  SgInfo->OrderWithLattice = 0;
  SgInfo->OrderPoint = 0;
  SgInfo->XtalSystem = XS_Unknown;
  SgInfo->UniqueAxis = 0;
  SgInfo->UniqueAxisDirCode = 0;
  SgInfo->ExtraCode = 0;
  SgInfo->nGenerators = 0;
  for (int i = 0; i < 4; ++i) SgInfo->Generator_iList[i] = 0;
  SgInfo->HallSymbol[0] = '\0';
  SgInfo->TabSgNameEntry = nullptr;
  SgInfo->CCMx = nullptr;
}

const T_LatticeInfo* LatticeInfoOfCode(int Code) {
  switch (Code) {
    case 'P': return &LI_P;
    case 'A': return &LI_A;
    case 'B': return &LI_B;
    case 'C': return &LI_C;
    case 'I': return &LI_I;
    case 'R': return &LI_R;
    case 'S': return &LI_S;
    case 'T': return &LI_T;
    case 'F': return &LI_F;
    default: return nullptr;
  }
}

// ---- comparison and special operations

int IsSMxTransl0(const T_LatticeInfo* LatticeInfo, const int* T) {
  const int* v = LatticeInfo->Tr;
  for (int iTr = 0; iTr < LatticeInfo->nTr; ++iTr, v += 3) {
    if ((T[0] + v[0]) % STBF == 0 && (T[1] + v[1]) % STBF == 0 && (T[2] + v[2]) % STBF == 0)
      return 1;
  }
  return 0;
}

int CompareSeitzMx(const T_LatticeInfo* LatticeInfo, const T_RTMx* a, const T_RTMx* b) {
  if (a->TimeRev != b->TimeRev) return 1;
  if (std::memcmp(a->R, b->R, sizeof a->R) != 0) return 1;
  const int* v = LatticeInfo->Tr;
  for (int iTr = 0; iTr < LatticeInfo->nTr; ++iTr, v += 3) {
    int i = 0;
    for (; i < 3; ++i)
      if (iModPositive(a->T[i] + v[i], STBF) != iModPositive(b->T[i], STBF)) break;
    if (i == 3) return 0;
  }
  return 1;
}

LatticeKeys::LatticeKeys(const T_LatticeInfo* LatticeInfo) : lattice_(LatticeInfo) {
  // The least of the translated copies stands for all of them only where the translations
  // are closed under addition.
  const int n = lattice_ != nullptr ? lattice_->nTr : 0;
  group_ = n >= 1;
  for (int a = 0; a < n && group_; ++a)
    for (int b = 0; b < n && group_; ++b) {
      int sum[3];
      for (int i = 0; i < 3; ++i) sum[i] = lattice_->Tr[3 * a + i] + lattice_->Tr[3 * b + i];
      group_ = IsSMxTransl0(lattice_, sum) == 1;
    }
}

bool LatticeKeys::key(const T_RTMx& op, unsigned long long& k) const {
  if (!group_) return false;
  std::uint64_t r = 0;
  for (int i = 0; i < 9; ++i) {
    if (op.R[i] < -8 || op.R[i] > 7) return false;
    r = r << 4 | static_cast<unsigned>(op.R[i] + 8);
  }
  if (op.TimeRev < -1 || op.TimeRev > 2) return false;
  int t[3];
  for (int i = 0; i < 3; ++i) t[i] = iModPositive(op.T[i], STBF);
  int best = -1;
  for (int v = 0; v < lattice_->nTr; ++v) {
    const int* w = lattice_->Tr + 3 * v;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
      int c = t[i] + iModPositive(w[i], STBF);
      if (c >= STBF) c -= STBF;
      code = code * STBF + c;
    }
    if (best < 0 || code < best) best = code;
  }
  k = (r << 11 | static_cast<unsigned>(best)) << 2 | static_cast<unsigned>(op.TimeRev + 1);
  return true;
}

int IsSpecialSeitzMx(T_SgInfo* SgInfo, const T_RTMx* SMx, int Detect) {
  int base;
  if (isUnit(SMx->R))
    base = ST_Identity;
  else if (isMinusUnit(SMx->R))
    base = ST_Inversion;
  else
    return 0;
  if (IsSMxTransl0(SgInfo->LatticeInfo, SMx->T)) return base | ST_AtOrigin;
  if (!Detect || (base == ST_Inversion && SgInfo->Centric == 0)) return base;

  // A pure translation (or an inversion met twice) that is no centring vector may be a
  // centring the lattice letter did not name.
  static const T_LatticeInfo* const FromP[] = {&LI_A, &LI_B, &LI_C, &LI_I, &LI_R,
                                               &LI_S, &LI_T, &LI_F, nullptr};
  static const T_LatticeInfo* const FromABC[] = {&LI_F, nullptr};
  const T_LatticeInfo* const* candidates = nullptr;
  switch (SgInfo->LatticeInfo->Code) {
    case 'P': candidates = FromP; break;
    case 'A':
    case 'B':
    case 'C': candidates = FromABC; break;
    default: return base;
  }
  for (; *candidates != nullptr; ++candidates) {
    if (IsSMxTransl0(*candidates, SMx->T)) {
      SgInfo->LatticeInfo = *candidates;
      SgInfo->LatticeTrState = -1;
      return base | ST_AtOrigin;
    }
  }
  return base;
}

// ---- adding operations

namespace {

// The members of a list, each packed into one word, so that the closure finds a product
// among up to 192 members without comparing it with each: the nine rotation entries (4 bits
// each, offset by 8), the three translations (4 bits each, 0..11) and the time-reversal sign.
// A list with a member that does not pack is searched member by member.
class MemberIndex {
 public:
  explicit MemberIndex(const T_SgInfo* SgInfo) {
    std::fill(std::begin(slot_), std::end(slot_), Empty);
    for (int i = 0; i < SgInfo->nListSeitzMx && packed_; ++i) insert(SgInfo->ListSeitzMx[i]);
  }
  // The list has a member equal to `op` (translations in 0..11).
  bool has(const T_SgInfo* SgInfo, const T_RTMx& op) const {
    if (!packed_) {
      for (int i = 0; i < SgInfo->nListSeitzMx; ++i)
        if (CompareSeitzMx(&LI_P, &op, &SgInfo->ListSeitzMx[i]) == 0) return true;
      return false;
    }
    std::uint64_t key;
    if (!pack(op, key)) return false;  // every member packs
    for (unsigned h = hash(key);; h = (h + 1) & (Size - 1)) {
      if (slot_[h] == Empty) return false;
      if (slot_[h] == key) return true;
    }
  }
  void insert(const T_RTMx& op) {
    std::uint64_t key;
    if (!packed_ || !pack(op, key)) {
      packed_ = false;
      return;
    }
    unsigned h = hash(key);
    while (slot_[h] != Empty) h = (h + 1) & (Size - 1);
    slot_[h] = key;
  }

 private:
  static constexpr unsigned Size = 512;  // 2^9, above twice the capacity
  static_assert(Size >= 2 * SgListCapacity);
  static constexpr std::uint64_t Empty = ~std::uint64_t{0};  // 50 bits are ever set

  // Every candidate of a closure is packed: the ranges are checked once, at the end.
  static bool pack(const T_RTMx& op, std::uint64_t& key) {
    std::uint64_t k = 0;
    unsigned outside = 0;
    for (int i = 0; i < 9; ++i) {
      const auto r = static_cast<unsigned>(op.R[i] + 8);
      outside |= r >> 4;
      k = k << 4 | (r & 15);
    }
    for (int i = 0; i < 3; ++i) {
      const auto t = static_cast<unsigned>(op.T[i]);
      outside |= t >= static_cast<unsigned>(STBF) ? 1u : 0u;
      k = k << 4 | (t & 15);
    }
    const auto s = static_cast<unsigned>(op.TimeRev + 1);
    outside |= s >> 2;
    if (outside) return false;
    key = k << 2 | s;
    return true;
  }
  // The top bits of the product, which depend on every bit of the key.
  static unsigned hash(std::uint64_t key) { return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> 55); }
  std::uint64_t slot_[Size];
  bool packed_ = true;
};

// Appends `op` unless it is a member: 1 added, 0 present, -1 error. Members compare as equal
// exactly when CompareSeitzMx against the primitive lattice says so.
int appendMember(T_SgInfo* SgInfo, const T_RTMx* NewSMx, MemberIndex* index) {
  T_RTMx op = *NewSMx;
  for (int i = 0; i < 3; ++i) op.T[i] = iModPositive(op.T[i], STBF);
  if (index != nullptr) {
    if (index->has(SgInfo, op)) return 0;
  } else {
    for (int i = 0; i < SgInfo->nListSeitzMx; ++i)
      if (CompareSeitzMx(&LI_P, &op, &SgInfo->ListSeitzMx[i]) == 0) return 0;
  }

  T_RotMxInfo info;
  if (GetRotMxInfo(op.R, &info) == 0 || SgInfo->nListSeitzMx >= SgInfo->MaxListSeitzMx ||
      SgInfo->nListSeitzMx >= SgListCapacity) {
    SetSgError("Error: Generators produce non-crystallographic operation");
    return -1;
  }
  // Stored as given (the closure gives it reduced already); only the comparison reduces.
  SgInfo->ListSeitzMx[SgInfo->nListSeitzMx] = *NewSMx;
  if (SgInfo->ListRotMxInfo != nullptr) SgInfo->ListRotMxInfo[SgInfo->nListSeitzMx] = info;
  if (index != nullptr) index->insert(op);
  ++SgInfo->nListSeitzMx;
  return 1;
}

// The members in order, as one number: a list changed since the last closure differs. The
// closure asks at every change of a list of up to 192 members: their bytes are taken eight at
// a time in four independent lanes.
std::uint64_t listhash(const T_SgInfo* SgInfo) {
  static_assert(sizeof(T_RTMx) == 13 * sizeof(int), "members without padding");
  const int n = std::max(SgInfo->nListSeitzMx, 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(SgInfo->ListSeitzMx);
  const std::size_t size = static_cast<std::size_t>(n) * sizeof(T_RTMx);
  std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(n), 0xC2B2AE3D27D4EB4Full,
                           0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  auto mix = [](std::uint64_t h, std::uint64_t w) {
    h ^= w * 0xFF51AFD7ED558CCDull;
    return (h << 29 | h >> 35) * 0xC4CEB9FE1A85EC53ull;
  };
  std::size_t k = 0;
  for (; k + 32 <= size; k += 32)
    for (int l = 0; l < 4; ++l) {
      std::uint64_t w;
      std::memcpy(&w, bytes + k + 8 * l, 8);
      lane[l] = mix(lane[l], w);
    }
  for (int l = 0; k < size; k += 8, ++l) {
    std::uint64_t w = 0;
    std::memcpy(&w, bytes + k, std::min<std::size_t>(8, size - k));
    lane[l] = mix(lane[l], w);
  }
  return mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
}

// Records that the list is a group generated by `gens` (null: generators not known).
void closedas(T_SgInfo* SgInfo, const T_RTMx* gens, int ngen) {
  SgInfo->ClosedCount = SgInfo->nListSeitzMx;
  SgInfo->ClosedHash = listhash(SgInfo);
  SgInfo->nClosureGen = gens != nullptr && ngen <= MaxClosureGen ? ngen : -1;
  for (int g = 0; g < SgInfo->nClosureGen; ++g) SgInfo->ClosureGen[g] = gens[g];
}

// Each member times each generator is a member. With the identity in it, the list then holds
// every product of the generators: it is the group they generate.
bool closedunder(const T_SgInfo* SgInfo, const T_RTMx* gens, int ngen, const MemberIndex& index) {
  for (int g = ngen - 1; g >= 0; --g)  // the newest first: the others held for the old list
    for (int i = 0; i < SgInfo->nListSeitzMx; ++i) {
      T_RTMx product;
      SeitzMxMultiply(&product, &SgInfo->ListSeitzMx[i], &gens[g]);
      if (!index.has(SgInfo, product)) return false;
    }
  return true;
}

// What a candidate of the closure says about the group when it is an identity or an inversion
// (centric, an inversion off the origin); -1 with the error of an illegal translation.
int specialOfCandidate(T_SgInfo* SgInfo, const T_RTMx& candidate) {
  const int special = IsSpecialSeitzMx(SgInfo, &candidate, 1);
  if ((special & ST_Identity) && !(special & ST_AtOrigin)) {
    SetSgError("Error: Illegal lattice translation");
    return -1;
  }
  if (special & ST_Inversion) {
    if (special & ST_AtOrigin) {
      SgInfo->Centric = 1;
      SgInfo->OffOriginInversion = 0;
    } else if (SgInfo->Centric != 0) {
      SetSgError("Error: Illegal lattice translation");
      return -1;
    } else {
      SgInfo->OffOriginInversion = 1;
    }
  }
  return 0;
}

// The pure translation c, not yet a member, of order two, and every generator h of the group
// takes it to a translation of the group or of its copy shifted by c: h^-1 c h is a member of
// the new list, so the group and its shifted copy are closed.
bool keepsTranslation(const T_SgInfo* SgInfo, const T_RTMx* gens, int ngen, const T_RTMx& c, const MemberIndex& index) {
  for (int i = 0; i < 3; ++i)
    if ((2 * c.T[i]) % STBF != 0) return false;
  if (index.has(SgInfo, c)) return false;
  for (int g = 0; g < ngen; ++g) {
    // d = R^-1 c, the inverse being the adjugate or its negative by the determinant.
    int inverse[9];
    InverseRotMx(gens[g].R, inverse);
    if (deterRotMx(gens[g].R) < 0)
      for (int& r : inverse) r = -r;
    T_RTMx shifted = unitOperation();
    RotMx_t_Vector(shifted.T, inverse, c.T, STBF);
    shifted.TimeRev = c.TimeRev;
    T_RTMx back = unitOperation();
    for (int i = 0; i < 3; ++i) back.T[i] = iModPositive(shifted.T[i] - c.T[i], STBF);
    if (!index.has(SgInfo, shifted) && !index.has(SgInfo, back)) return false;
  }
  return true;
}

// The right cosets G x of the group G that the list held when a closure began (its first
// `order` members), as the closure appends their members; G itself is coset 0. For members x
// and y, the products g x y (g in G) make up the coset of x y: once all of it is in the list,
// they give nothing new, and of them only the identities and inversions need to be formed,
// whose kind the closure notes as it meets them.
class Cosets {
 public:
  Cosets(const MemberIndex& group, int order) : group_(group), order_(order) {
    first_[0] = unitOperation();
    inverse_[0] = first_[0];
    count_[0] = order;
  }

  // Member `member` (from `order` on, in the order of appending) was appended.
  void add(const T_SgInfo* SgInfo, int member) {
    const T_RTMx& x = SgInfo->ListSeitzMx[member];
    int coset = find(SgInfo, x);
    if (coset < 0) {
      coset = ncosets_++;
      first_[coset] = x;
      inverse_[coset] = inverse(x);
    }
    ++count_[coset];
    coset_[member - order_] = coset;
  }
  int of(int member) const { return member < order_ ? 0 : coset_[member - order_]; }
  int count() const { return ncosets_; }
  bool complete(int coset) const { return count_[coset] == order_; }
  // The coset of the products of coset `coset` with member y, -1 while none of them is in the
  // list.
  int times(const T_SgInfo* SgInfo, int coset, const T_RTMx& y) const {
    T_RTMx product;
    SeitzMxMultiply(&product, &first_[coset], &y);
    return find(SgInfo, product);
  }
  // The list is closed under the generators: with every coset complete, the products of their
  // first members with the generators are members.
  bool closedunder(const T_SgInfo* SgInfo, const T_RTMx* gens, int ngen, const MemberIndex& list) const {
    for (int c = 0; c < ncosets_; ++c)
      if (!complete(c)) return false;
    for (int g = ngen - 1; g >= 0; --g)
      for (int c = 0; c < ncosets_; ++c) {
        T_RTMx product;
        SeitzMxMultiply(&product, &first_[c], &gens[g]);
        if (!list.has(SgInfo, product)) return false;
      }
    return true;
  }

 private:
  int find(const T_SgInfo* SgInfo, const T_RTMx& x) const {
    if (group_.has(SgInfo, x)) return 0;
    for (int coset = 1; coset < ncosets_; ++coset) {
      T_RTMx quotient;
      SeitzMxMultiply(&quotient, &x, &inverse_[coset]);
      if (group_.has(SgInfo, quotient)) return coset;
    }
    return -1;
  }
  static T_RTMx inverse(const T_RTMx& x) {
    T_RTMx inv;
    InverseRotMx(x.R, inv.R);
    if (deterRotMx(x.R) < 0)
      for (int& r : inv.R) r = -r;
    RotMx_t_Vector(inv.T, inv.R, x.T, 0);
    for (int& t : inv.T) t = iModPositive(-t, STBF);
    inv.TimeRev = x.TimeRev;
    return inv;
  }
  MemberIndex group_;
  int order_;
  int ncosets_ = 1;
  T_RTMx first_[SgListCapacity + 1], inverse_[SgListCapacity + 1];
  int count_[SgListCapacity + 1] = {};
  int coset_[SgListCapacity] = {};
};

// The products of the closure with one member y from the right: for each coset of the
// members from the left, the coset their products fall into, found once.
class Targets {
 public:
  void start(const T_RTMx& y) {
    y_ = y;
    InverseRotMx(y.R, inverse_);
    if (deterRotMx(y.R) < 0)
      for (int& r : inverse_) r = -r;
    for (int k = 0; k < 9; ++k) negative_[k] = -inverse_[k];
    ++round_;
  }
  // Every product of coset `coset` with y is in the list. A coset not yet met is looked for
  // again only once another has been.
  bool complete(const T_SgInfo* SgInfo, const Cosets& cosets, int coset) {
    Target& t = target_[coset];
    if (t.round != round_) t = {round_, -1, 0};
    if (t.coset < 0 && t.tried != cosets.count()) {
      t.coset = cosets.times(SgInfo, coset, y_);
      t.tried = cosets.count();
    }
    return t.coset >= 0 && cosets.complete(t.coset);
  }
  // x y is the identity or the inversion where the rotation of x is the inverse of y's or its
  // negative.
  bool special(const T_RTMx& x) const {
    return std::memcmp(x.R, inverse_, sizeof inverse_) == 0 || std::memcmp(x.R, negative_, sizeof negative_) == 0;
  }

 private:
  // The coset of the products, -1 while unknown, and the number of cosets when it was looked
  // for, valid in the round of one y.
  struct Target {
    int round, coset, tried;
  };
  T_RTMx y_;
  int inverse_[9], negative_[9];
  int round_ = 0;
  Target target_[SgListCapacity + 1] = {};
};

// Below this order the products saved do not pay for finding the cosets.
constexpr int CosetOrder = 8;

}  // namespace

namespace {
bool shortcut = true;
}  // namespace

void setclosureshortcut(bool on) { shortcut = on; }

int CoreAdd2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* NewSMx) {
  return appendMember(SgInfo, NewSMx, nullptr);
}

int Add2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* NewSMx) {
  if (SgInfo->nListSeitzMx == 0) {
    T_RTMx identity = unitOperation();
    if (CoreAdd2ListSeitzMx(SgInfo, &identity) < 0) return -1;
    closedas(SgInfo, nullptr, 0);
    SgInfo->nClosureGen = 0;
  }

  T_RTMx candidate = *NewSMx;
  for (int i = 0; i < 3; ++i) candidate.T[i] = iModPositive(candidate.T[i], STBF);

  // Members outside 0..11 (put there by direct appends) are found by the slow way only.
  bool reduced = true;
  for (int i = 0; i < SgInfo->nListSeitzMx && reduced; ++i)
    for (int k = 0; k < 3; ++k)
      if (SgInfo->ListSeitzMx[i].T[k] < 0 || SgInfo->ListSeitzMx[i].T[k] >= STBF) reduced = false;
  MemberIndex index(SgInfo);
  MemberIndex* members = reduced ? &index : nullptr;

  // When the list is still the group the last closure left, with its generators, the new
  // group is generated by those and the candidate, and its order is a multiple of the old
  // one: at each such size the list is tested, and once it is closed every product still to
  // come is a member, and the checks below would find nothing new in them either.
  const int oldorder = SgInfo->nListSeitzMx;
  T_RTMx gens[MaxClosureGen + 1];
  int ngen = -1;
  if (shortcut && members != nullptr && SgInfo->nClosureGen >= 0 && SgInfo->ClosedCount == oldorder &&
      SgInfo->ClosedHash == listhash(SgInfo)) {
    ngen = SgInfo->nClosureGen;
    std::copy(SgInfo->ClosureGen, SgInfo->ClosureGen + ngen, gens);
    gens[ngen++] = candidate;
  }
  auto done = [&]() {
    if (ngen < 0)
      closedas(SgInfo, nullptr, 0);
    else if (SgInfo->nListSeitzMx == oldorder)  // the candidate was a member
      closedas(SgInfo, gens, ngen - 1);
    else
      closedas(SgInfo, gens, ngen);
    return 0;
  };

  // A translation of order two that the group keeps (a centring): the group and its copy
  // shifted by it are the new group. The copy is appended member by member as the products
  // below give it, without testing every product of a member with a generator at its end.
  if (ngen > 0 && isUnit(candidate.R) && keepsTranslation(SgInfo, gens, ngen - 1, candidate, index)) {
    for (int t = 1;; ++t) {
      if (specialOfCandidate(SgInfo, candidate) < 0) return -1;
      if (appendMember(SgInfo, &candidate, members) < 0) return -1;
      if (t == oldorder) return done();
      SeitzMxMultiply(&candidate, &SgInfo->ListSeitzMx[t], &SgInfo->ListSeitzMx[oldorder]);
    }
  }

  // Every product of a member (from index 1) with a newer member, until nothing new comes.
  // Where the old list is a group, the products that fall into a coset already complete are
  // passed over, all but the identities and inversions among them.
  std::optional<Cosets> cosets;
  Targets targets;
  if (ngen > 0 && oldorder >= CosetOrder) cosets.emplace(index, oldorder);
  const T_RTMx* list = SgInfo->ListSeitzMx;
  int m = SgInfo->nListSeitzMx;
  int t = 1;
  for (;;) {
    if (specialOfCandidate(SgInfo, candidate) < 0) return -1;
    const int added = appendMember(SgInfo, &candidate, members);
    if (added < 0) return -1;
    if (added > 0 && cosets) cosets->add(SgInfo, SgInfo->nListSeitzMx - 1);
    if (added > 0 && ngen > 0 && SgInfo->nListSeitzMx % oldorder == 0 &&
        (cosets ? cosets->closedunder(SgInfo, gens, ngen, index) : closedunder(SgInfo, gens, ngen, index)))
      return done();
    for (;;) {
      if (t > m) {
        ++m;
        t = 1;
      }
      if (m == SgInfo->nListSeitzMx) return done();
      if (!cosets) break;
      if (t == 1) targets.start(list[m]);
      // The old members make up G, and the new ones come coset by coset.
      const int coset = cosets->of(t);
      if (!targets.complete(SgInfo, *cosets, coset)) break;
      const int next = coset == 0 ? oldorder : t + 1;
      for (; t < next; ++t) {
        if (!targets.special(list[t])) continue;
        T_RTMx special;
        SeitzMxMultiply(&special, &list[t], &list[m]);
        if (specialOfCandidate(SgInfo, special) < 0) return -1;
      }
    }
    SeitzMxMultiply(&candidate, &list[t], &list[m]);
    ++t;
  }
}

int AddMany2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* ops, int n) {
  // While the list is a group whose closure is on record, an operation that is a member
  // changes nothing but what its kind says of the group (as Add2ListSeitzMx would find): it
  // is looked up in one index kept from one change of the list to the next.
  std::optional<MemberIndex> index;
  auto recorded = [SgInfo]() {
    if (!shortcut || SgInfo->nListSeitzMx == 0 || SgInfo->nClosureGen < 0 ||
        SgInfo->ClosedCount != SgInfo->nListSeitzMx || SgInfo->ClosedHash != listhash(SgInfo))
      return false;
    for (int i = 0; i < SgInfo->nListSeitzMx; ++i)
      for (int k = 0; k < 3; ++k)
        if (SgInfo->ListSeitzMx[i].T[k] < 0 || SgInfo->ListSeitzMx[i].T[k] >= STBF) return false;
    return true;
  };
  if (recorded()) index.emplace(SgInfo);
  for (int i = 0; i < n; ++i) {
    T_RTMx op = ops[i];
    for (int k = 0; k < 3; ++k) op.T[k] = iModPositive(op.T[k], STBF);
    if (index && index->has(SgInfo, op)) {
      if (specialOfCandidate(SgInfo, op) < 0) return -1;
      continue;
    }
    if (Add2ListSeitzMx(SgInfo, &ops[i]) < 0) return -1;
    index.reset();
    if (recorded()) index.emplace(SgInfo);
  }
  return 0;
}

int AddInversion2ListSeitzMx(T_SgInfo* SgInfo) {
  T_RTMx inversion = unitOperation();
  for (int& r : inversion.R) r = -r;
  if (bc.symkind == 1) {
    if (hallRevSet(jpos)) {
      bc.sgflags[0] = 1;
      inversion.TimeRev = -1;
    }
  } else if (bc.sgflags[0] != 0) {
    inversion.TimeRev = -1;
  }
  return Add2ListSeitzMx(SgInfo, &inversion);
}

int AddLatticeTr2ListSeitzMx(T_SgInfo* SgInfo, const T_LatticeInfo* LatticeInfo) {
  T_RTMx centring = unitOperation();
  for (int iTr = 1; iTr < LatticeInfo->nTr; ++iTr) {
    std::memcpy(centring.T, &LatticeInfo->Tr[3 * iTr], sizeof centring.T);
    if (Add2ListSeitzMx(SgInfo, &centring) < 0) return -1;
  }
  SgInfo->LatticeTrState = 1;
  return 0;
}

namespace {

// The closure of the list with the translations would give the group times the translations:
// the list is a group on record without translations of its own or time reversal, and its
// rotations take each translation to one of them. Its inversions then lie at the origin of the
// new lattice, and the new lattice is the one the closure would find from P, as it does for
// every centring listed: nothing the closure notes on the way changes.
bool groupTimesTranslations(const T_SgInfo* SgInfo, const T_LatticeInfo* LatticeInfo) {
  static const T_LatticeInfo* const centred[] = {&LI_A, &LI_B, &LI_C, &LI_I, &LI_R, &LI_S, &LI_T, &LI_F};
  const int n = SgInfo->nListSeitzMx;
  if (!shortcut || std::find(std::begin(centred), std::end(centred), LatticeInfo) == std::end(centred)) return false;
  if (n < 1 || n * LatticeInfo->nTr > std::min(SgInfo->MaxListSeitzMx, SgListCapacity)) return false;
  if (SgInfo->LatticeInfo != &LI_P || SgInfo->OffOriginInversion != 0 || SgInfo->nClosureGen < 0 ||
      SgInfo->ClosedCount != n || SgInfo->ClosedHash != listhash(SgInfo))
    return false;
  for (int i = 0; i < n; ++i) {
    const T_RTMx& op = SgInfo->ListSeitzMx[i];
    if (op.TimeRev != 1) return false;
    for (int k = 0; k < 3; ++k)
      if (op.T[k] < 0 || op.T[k] >= STBF) return false;
    for (int v = 1; v < LatticeInfo->nTr; ++v) {
      int image[3];
      RotMx_t_Vector(image, op.R, &LatticeInfo->Tr[3 * v], STBF);
      if (!IsSMxTransl0(LatticeInfo, image)) return false;
    }
  }
  return true;
}

}  // namespace

int AddLatticeTrToGroup(T_SgInfo* SgInfo, const T_LatticeInfo* LatticeInfo) {
  if (!groupTimesTranslations(SgInfo, LatticeInfo)) return AddLatticeTr2ListSeitzMx(SgInfo, LatticeInfo);
  const int n = SgInfo->nListSeitzMx;
  for (int v = 1; v < LatticeInfo->nTr; ++v)
    for (int i = 0; i < n; ++i) {
      T_RTMx& op = SgInfo->ListSeitzMx[SgInfo->nListSeitzMx];
      op = SgInfo->ListSeitzMx[i];
      for (int k = 0; k < 3; ++k) op.T[k] = iModPositive(op.T[k] + LatticeInfo->Tr[3 * v + k], STBF);
      if (SgInfo->ListRotMxInfo != nullptr) SgInfo->ListRotMxInfo[SgInfo->nListSeitzMx] = SgInfo->ListRotMxInfo[i];
      ++SgInfo->nListSeitzMx;
    }
  SgInfo->LatticeInfo = LatticeInfo;
  SgInfo->LatticeTrState = 1;
  closedas(SgInfo, nullptr, 0);
  return 0;
}

// ---- Hall symbols

int LookupRotMx(T_HallGenerator* HG) {
  int axis = HG->AxisLetter;
  int dir = HG->DirCode;
  if (HG->Rotation == 1) {
    axis = 'o';
    dir = '.';
  } else if (dir == '*') {
    if (axis == 0) axis = 'o';
  } else {
    if (dir == 0) dir = '=';
    if (axis != 'x' && axis != 'y' && axis != 'z') return 0;
  }

  ++jpos;
  HG->SMx.TimeRev = 1;
  if (bc.symkind == 1 && hallRevSet(jpos)) {
    HG->SMx.TimeRev = -1;
    // The Shubnikov prime flag of the symbol position the generator stands for.
    int flag = -1;
    switch (dir) {
      case '=':
        if (axis == 'x') flag = HG->Improper ? 2 : 1;
        else if (axis == 'y') flag = HG->Improper ? 4 : 3;
        else if (axis == 'z')
          flag = HG->Improper && (HG->Rotation == 1 || HG->Rotation == 2) ? 6 : 5;
        break;
      case '"': flag = HG->Improper ? 2 : 1; break;
      case '\'': flag = HG->Improper ? 8 : 7; break;
      case '.': flag = HG->Improper ? 0 : -1; break;
      default: break;
    }
    if (flag >= 0) bc.sgflags[flag] = 1;
  }

  const T_TabXtalRotMx* row = TabXtalRotMx;
  while (row->Order != 0 && !(row->Order == HG->Rotation && row->DirCode == dir)) ++row;
  if (row->Order == 0) return 0;
  for (int i = 0; i < 9; ++i) HG->SMx.R[i] = HG->Improper ? -row->RMx[i] : row->RMx[i];
  int turns = axis == 'x' ? 1 : axis == 'y' ? 2 : 0;
  for (int i = 0; i < turns; ++i) RotateRotMx(HG->SMx.R, RMx_3_111, RMx_3i111);
  return 1;
}

namespace {

// Token classes of a Hall symbol after the lattice letter; a generator ends when a token
// of a lower class (or the same class again, translations aside) arrives.
enum {
  FT_Delimiter = 0,
  FT_Improper = 1,
  FT_Rotation = 3,
  FT_AxisLetter = 4,
  FT_DirCode = 5,
  FT_Translation = 6,
  FT_OriginShift = 7,
};

bool isHallBlank(int c) { return c == '\0' || c == ' ' || c == '_' || c == '.' || c == '\t'; }

// The translation symbol `c` of Hall notation ('n', 'a', ... 'w'), or null.
const T_HallTranslation* hallTranslation(int c) {
  for (const T_HallTranslation* ht = HallTranslations; ht->Symbol != 0; ++ht)
    if (ht->Symbol == c) return ht;
  return nullptr;
}

int toLower(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }
int toUpper(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// The state of the reader between characters.
struct HallReader {
  T_SgInfo* SgInfo;
  T_HallGenerator HG;
  bool open = false;  // a generator is being read
  int nHG = 0;        // generators completed
  int prevRotation = 0;
  int prevAxisLetter = 0;

  // Completes the open generator: default axis, matrix, screw, translation; then adds it.
  // false when an error was recorded.
  bool complete() {
    if (!open) return true;
    open = false;
    if (HG.AxisLetter == 0) {
      if (nHG == 0) {
        HG.AxisLetter = 'z';
      } else if (HG.Rotation == 2) {
        if (prevRotation == 2 || prevRotation == 4) {
          HG.AxisLetter = 'x';
        } else if (prevRotation == 3 || prevRotation == 6) {
          HG.AxisLetter = prevAxisLetter;
          if (HG.DirCode == 0) HG.DirCode = '\'';
        }
      } else if (HG.Rotation == 3) {
        if (HG.DirCode == 0) HG.DirCode = '*';
      }
    }
    if (LookupRotMx(&HG) == 0) {
      SetSgError("Error: Illegal generator or need explicit axis symbol");
      return false;
    }
    if (HG.Screw != 0) {
      int component = HG.AxisLetter == 'x' ? 0 : HG.AxisLetter == 'y' ? 1
                      : HG.AxisLetter == 'z' ? 2 : -1;
      if ((HG.DirCode != 0 && HG.DirCode != '=') || component < 0) {
        SetSgError("Error: Screw for non-principal direction");
        return false;
      }
      HG.SMx.T[component] += STBF * HG.Screw / HG.Rotation;
    }
    for (int i = 0; i < 3; ++i) HG.SMx.T[i] = iModPositive(HG.SMx.T[i], STBF);
    if (Add2ListSeitzMx(SgInfo, &HG.SMx) < 0) return false;
    if (SgInfo->LatticeTrState == -1 &&
        AddLatticeTr2ListSeitzMx(SgInfo, SgInfo->LatticeInfo) < 0)
      return false;
    prevRotation = HG.Rotation;
    prevAxisLetter = HG.AxisLetter;
    ++nHG;
    return true;
  }

  void openGenerator() {
    HG = T_HallGenerator{};
    HG.Rotation = 1;
    open = true;
  }
};

}  // namespace

int ParseHallSymbol(const char* hsym, T_SgInfo* SgInfo) {
  jpos = 0;
  HallReader reader;
  reader.SgInfo = SgInfo;
  bool haveLattice = false;
  bool haveInversion = false;
  int prevToken = FT_Delimiter;
  // Origin shift: -1 not started, 0..2 values read, 3 complete; `inShift` while between
  // the parentheses.
  int nShift = -1;
  bool inShift = false;
  int shiftSign = 1;
  bool shiftSignGiven = false;

  int pos = 0;
  for (;; ++pos) {
    int c = static_cast<unsigned char>(hsym[pos]);
    bool atEnd = c == '\0';
    if (isHallBlank(c)) c = ' ';

    if (!haveLattice) {
      if (c == '-' && !haveInversion) {
        haveInversion = true;
        if (AddInversion2ListSeitzMx(SgInfo) < 0) return pos;
      } else if (c != ' ') {
        c = toUpper(c);
        bc.latletter = static_cast<char>(c);
        const T_LatticeInfo* li = LatticeInfoOfCode(c);
        if (li == nullptr) {
          SetSgError("Error: Illegal lattice code");
          return pos;
        }
        bc.lattice = static_cast<int>(std::strchr(LatticeCodes, c) - LatticeCodes) + 1;
        SgInfo->LatticeInfo = li;
        haveLattice = true;
        if (AddLatticeTr2ListSeitzMx(SgInfo, li) < 0) return pos;
      }
      if (atEnd) break;
      continue;
    }

    if (inShift) {
      if (c == ' ' && !atEnd) continue;
      if (c == ')' || atEnd) {
        if (nShift < 3) {
          SetSgError("Error: Missing origin shift values");
          return pos;
        }
        inShift = false;
      } else if (c == '-') {
        if (shiftSignGiven) {
          SetSgError("Error: Illegal origin shift value");
          return pos;
        }
        shiftSign = -1;
        shiftSignGiven = true;
      } else if (c >= '0' && c <= '6') {
        if (nShift >= 3) {
          SetSgError("Error: Too much origin shift values");
          return pos;
        }
        SgInfo->OriginShift[nShift++] = shiftSign * (c - '0');
        shiftSign = 1;
        shiftSignGiven = false;
      } else {
        SetSgError("Error: Illegal origin shift value");
        return pos;
      }
      if (atEnd) break;
      continue;
    }

    // After the lattice letter.
    c = toLower(c);
    if (c == 'q') c = '\'';
    else if (c == '+') c = '"';

    int token;
    int digit = 0;
    if (c == ' ') {
      token = FT_Delimiter;
    } else if (c == '-') {
      token = FT_Improper;
    } else if (c >= '1' && c <= '6') {
      digit = c - '0';
      if (reader.open && digit < reader.HG.Rotation && reader.HG.Screw == 0 &&
          reader.HG.DirCode == 0) {
        token = FT_Translation;
      } else {
        if (digit == 5) {
          SetSgError("Error: Illegal 5-fold rotation");
          return pos;
        }
        token = FT_Rotation;
      }
    } else if (c == 'x' || c == 'y' || c == 'z') {
      token = FT_AxisLetter;
    } else if (c == '"' || c == '\'' || c == '*') {
      token = FT_DirCode;
    } else if (hallTranslation(c) != nullptr) {
      token = FT_Translation;
    } else if (c == '(') {
      token = FT_OriginShift;
    } else {
      SetSgError("Error: Illegal character in Hall symbol");
      return pos;
    }

    if (reader.open &&
        (token == FT_Delimiter || token == FT_OriginShift || token < prevToken ||
         (token == prevToken && token != FT_Translation)) &&
        !(token == FT_AxisLetter && reader.HG.AxisLetter == 0 && prevToken == FT_DirCode)) {
      if (!reader.complete()) return pos;
    }

    if (token == FT_OriginShift) {
      if (nShift >= 0) {
        SetSgError("Error: Too much origin shift values");
        return pos;
      }
      nShift = 0;
      inShift = true;
    } else if (token != FT_Delimiter) {
      if (!reader.open) reader.openGenerator();
      T_HallGenerator& HG = reader.HG;
      switch (token) {
        case FT_Improper: HG.Improper = 1; break;
        case FT_Rotation: HG.Rotation = digit; break;
        case FT_AxisLetter: HG.AxisLetter = c; break;
        case FT_DirCode: HG.DirCode = c; break;
        case FT_Translation:
          if (digit != 0) {
            HG.Screw = digit;
          } else if (const T_HallTranslation* ht = hallTranslation(c)) {
            for (int i = 0; i < 3; ++i) HG.SMx.T[i] += ht->Tr[i];
          }
          break;
        default: break;
      }
    }
    prevToken = token;
    if (atEnd) break;
  }

  if (!haveLattice) SetSgError("Error: Lattice type not specified");
  return pos;
}

// ---- completion

namespace {

void ApplyOriginShift(T_SgInfo* SgInfo) {
  const int* s = SgInfo->OriginShift;
  if (s[0] == 0 && s[1] == 0 && s[2] == 0) return;
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i) {
    T_RTMx& op = SgInfo->ListSeitzMx[i];
    int rs[3];
    RotMx_t_Vector(rs, op.R, s, STBF);
    for (int k = 0; k < 3; ++k) op.T[k] = iModPositive(op.T[k] - rs[k] + s[k], STBF);
  }
}

// Member j := the last member (with its classification); the list shrinks by one.
void RemoveMember(T_SgInfo* SgInfo, int j) {
  int last = --SgInfo->nListSeitzMx;
  if (j == last) return;
  SgInfo->ListSeitzMx[j] = SgInfo->ListSeitzMx[last];
  if (SgInfo->ListRotMxInfo != nullptr) SgInfo->ListRotMxInfo[j] = SgInfo->ListRotMxInfo[last];
}

void SortList(T_SgInfo* SgInfo) {
  int index[SgListCapacity];
  SortSgInfoList(SgInfo, index);
}

int RemoveLatticeTr(T_SgInfo* SgInfo) {
  if (SgInfo->LatticeInfo->Code == 'P') return 0;
  if (SgInfo->LatticeTrState == -1 &&
      AddLatticeTr2ListSeitzMx(SgInfo, SgInfo->LatticeInfo) < 0)
    return -1;
  // The members compared as keys where they have them.
  const LatticeKeys keys(SgInfo->LatticeInfo);
  unsigned long long key[SgListCapacity];
  bool keyed = SgInfo->nListSeitzMx <= SgListCapacity;
  for (int i = 0; i < SgInfo->nListSeitzMx && keyed; ++i) keyed = keys.key(SgInfo->ListSeitzMx[i], key[i]);
  auto same = [&](int i, int j) {
    return keyed ? key[i] == key[j]
                 : CompareSeitzMx(SgInfo->LatticeInfo, &SgInfo->ListSeitzMx[i], &SgInfo->ListSeitzMx[j]) == 0;
  };
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i) {
    int j = i + 1;
    while (j < SgInfo->nListSeitzMx) {
      if (same(i, j)) {
        if (keyed) key[j] = key[SgInfo->nListSeitzMx - 1];
        RemoveMember(SgInfo, j);
      } else {
        ++j;
      }
    }
  }
  SgInfo->LatticeTrState = 0;
  return 0;
}

int RemoveInversion(T_SgInfo* SgInfo) {
  bool atOrigin = false;
  bool offOrigin = false;
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i) {
    const T_RTMx& op = SgInfo->ListSeitzMx[i];
    int special = IsSpecialSeitzMx(SgInfo, &op, 0);
    if (!(special & ST_Inversion)) continue;
    if (special & ST_AtOrigin) {
      if (!atOrigin && op.TimeRev == -1) bc.sgflags[0] = 1;
      atOrigin = true;
    } else {
      offOrigin = true;
    }
  }
  if (atOrigin && offOrigin) {
    SetSgError("Internal Error: Corrupt SgInfo");
    return -1;
  }
  if (!atOrigin) {
    if (offOrigin) {
      SgInfo->Centric = 0;
      SgInfo->OffOriginInversion = 1;
    } else {
      if (SgInfo->Centric != 0) SgInfo->Centric = -1;
      SgInfo->OffOriginInversion = 0;
    }
    return 0;
  }
  SgInfo->OffOriginInversion = 0;
  int i = 0;
  while (i < SgInfo->nListSeitzMx) {
    int det = deterRotMx(SgInfo->ListSeitzMx[i].R);
    if (det == -1) {
      RemoveMember(SgInfo, i);
    } else if (det == 1) {
      ++i;
    } else {
      SetSgError("Error: Illegal SeitzMx in list");
      return -1;
    }
  }
  SgInfo->Centric = -1;
  return 0;
}

// Among the translations of a member's centring copies, the one with the most zero
// components; ties by the smaller sum, then the smaller first and second components.
void TidyTranslation(T_SgInfo* SgInfo) {
  const T_LatticeInfo* li = SgInfo->LatticeInfo;
  for (int iList = 0; iList < SgInfo->nListSeitzMx; ++iList) {
    int* T = SgInfo->ListSeitzMx[iList].T;
    int best[3], bestZeros = -1, bestSum = 0;
    for (int iTr = 0; iTr < li->nTr; ++iTr) {
      int t[3], zeros = 0, sum = 0;
      for (int i = 0; i < 3; ++i) {
        t[i] = iModPositive(T[i] + li->Tr[3 * iTr + i], STBF);
        if (t[i] == 0) ++zeros;
        sum += t[i];
      }
      bool better = iTr == 0 || zeros > bestZeros ||
                    (zeros == bestZeros &&
                     (sum < bestSum ||
                      (sum == bestSum && (t[0] < best[0] || (t[0] == best[0] && t[1] < best[1])))));
      if (better) {
        std::memcpy(best, t, sizeof best);
        bestZeros = zeros;
        bestSum = sum;
      }
    }
    std::memcpy(T, best, sizeof best);
  }
}

}  // namespace

int CompleteSgInfo(T_SgInfo* SgInfo) {
  if (SgInfo->LatticeTrState == -1 &&
      AddLatticeTr2ListSeitzMx(SgInfo, SgInfo->LatticeInfo) < 0)
    return -1;
  ApplyOriginShift(SgInfo);

  if (SgInfo->nListSeitzMx < 0 || SgInfo->nListSeitzMx > SgListCapacity) {
    SetSgError("Internal Error: CompleteSgInfo()");
    return -1;
  }
  // The first sort decides which of the centring copies of a member stays, and which of the
  // inversions the time-reversal flag is read from; the copy that stays gets its tidied
  // translation and the list its canonical order below, whichever it is: without time
  // reversal the group comes out the same without it.
  bool timereversal = false;
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i) timereversal = timereversal || SgInfo->ListSeitzMx[i].TimeRev != 1;
  if (SgInfo->nListSeitzMx > 1 && timereversal) {
    SortList(SgInfo);
    if (SgError != nullptr) return -1;
  }
  if (RemoveLatticeTr(SgInfo) < 0) return -1;
  if (RemoveInversion(SgInfo) < 0) return -1;
  TidyTranslation(SgInfo);
  if (SgInfo->nListSeitzMx > 1) {
    SortList(SgInfo);
    if (SgError != nullptr) return -1;
  }

  SgInfo->OrderPoint = SgInfo->nListSeitzMx;
  if (SgInfo->Centric == -1) SgInfo->OrderPoint *= 2;
  SgInfo->OrderWithLattice = SgInfo->OrderPoint * SgInfo->LatticeInfo->nTr;

  if (BuildHallSymbol(SgInfo, 0) < 0) return -1;

  const T_TabSgName* wanted = SgInfo->TabSgNameEntry;
  const T_TabSgName* found = nullptr;
  for (const T_TabSgName* e = TabSgName; e->Hall != nullptr; ++e) {
    if ((wanted == nullptr || e == wanted) && std::strcmp(e->Hall, SgInfo->HallSymbol) == 0) {
      found = e;
      break;
    }
  }
  if (wanted != nullptr && found == nullptr) {
    SetSgErrorF("Internal Error: Input/Output HallSymbol mismatch: %s <> %s", wanted->Hall,
                SgInfo->HallSymbol);
    return -1;
  }
  SgInfo->TabSgNameEntry = found;

  int unique = SgInfo->UniqueAxis;
  switch (SgInfo->LatticeInfo->Code) {
    case 'P': SgInfo->CCMx = CCMx_PP; break;
    case 'A': SgInfo->CCMx = CCMx_AP; break;
    case 'B': SgInfo->CCMx = CCMx_BP; break;
    case 'C': SgInfo->CCMx = CCMx_CP; break;
    case 'I': SgInfo->CCMx = CCMx_IP; break;
    case 'F': SgInfo->CCMx = CCMx_FP; break;
    case 'R':
      SgInfo->CCMx = unique == 'y' ? CCMx_RP_y : (unique == 'z' || unique == 0) ? CCMx_RP_z
                                                                                : nullptr;
      break;
    case 'S':
      SgInfo->CCMx = unique == 'x' ? CCMx_SP_x : (unique == 'y' || unique == 0) ? CCMx_SP_y
                                                                                : nullptr;
      break;
    case 'T':
      SgInfo->CCMx = (unique == 'x' || unique == 0) ? CCMx_TP_x : unique == 'z' ? CCMx_TP_z
                                                                                : nullptr;
      break;
    default: SgInfo->CCMx = nullptr; break;
  }
  if (SgInfo->CCMx == nullptr) {
    SetSgError("Internal Error: Illegal lattice code");
    return -1;
  }
  return 0;
}

// ---- the entry

int BuildSgInfo(T_SgInfo* SgInfo, const char* SgName, int kind, int MonoConv) {
  SgInfo->ListSeitzMx = nullptr;
  SgInfo->ListRotMxInfo = nullptr;
  int volLetter = (MonoConv != 0 && kind != 2) ? 'I' : 'A';
  const T_TabSgName* entry = nullptr;
  const char* hall = SgName;
  if (kind == 0 || kind == 2) {
    entry = FindTabSgNameEntry(SgName, volLetter);
    if (entry == nullptr) {
      SetSgError("Space-group symbol not found in Int. Tables list");
      return -1;
    }
    hall = entry->Hall;
  }

  if (AllocSgInfoLists(SgInfo) < 0) {
    SetSgError("Not enough core");
    return -1;
  }
  InitSgInfo(SgInfo);
  SgInfo->TabSgNameEntry = entry;
  ParseHallSymbol(hall, SgInfo);
  if (SgError != nullptr) return -1;

  if (bc.magsym && bc.symkind == 0) {
    // A Shubnikov symbol in Hermann-Mauguin form: the group is rebuilt from the members
    // whose rotations are the magnetic generator matrices, each with its prime mark.
    int nmag = bc.nmagops < 0 ? 0 : bc.nmagops > 3 ? 3 : bc.nmagops;
    T_RTMx generators[3];
    int nGen = 0;
    for (int i = 0; i < SgInfo->nListSeitzMx && nGen < 3; ++i) {
      const T_RTMx& op = SgInfo->ListSeitzMx[i];
      bool taken = false;
      for (int g = 0; g < nGen; ++g)
        if (std::memcmp(generators[g].R, op.R, sizeof op.R) == 0) taken = true;
      if (taken) continue;
      for (int k = 0; k < nmag; ++k) {
        if (std::memcmp(bc.magops[k], op.R, sizeof op.R) != 0) continue;
        generators[nGen] = op;
        generators[nGen].TimeRev = bc.magwork[k] ? -1 : 1;
        ++nGen;
        break;
      }
    }
    // The emptied list starts again without a centre; the generators bring it back.
    SgInfo->nListSeitzMx = 0;
    SgInfo->Centric = 0;
    SgInfo->OffOriginInversion = 0;
    T_RTMx identity = unitOperation();
    if (CoreAdd2ListSeitzMx(SgInfo, &identity) < 0) return -1;
    if (AddLatticeTr2ListSeitzMx(SgInfo, SgInfo->LatticeInfo) < 0) return -1;
    for (int g = 0; g < nGen; ++g)
      if (Add2ListSeitzMx(SgInfo, &generators[g]) < 0) return -1;
  }
  return CompleteSgInfo(SgInfo);
}
