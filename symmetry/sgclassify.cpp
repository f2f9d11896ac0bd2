// Canonical order, crystal system and the rebuilt Hall symbol of a completed group.
#include "symmetry/sgclassify.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "symmetry/sgbuild.h"
#include "symmetry/sgmatrix.h"

namespace {

int absInt(int i) { return i < 0 ? -i : i; }

// Two zeros mean a direction along a basis axis, such as [0,0,1]. The canonical order puts these
// before diagonals, and BuildHSym gives a screw digit to these alone.
int zeroCount(const int* v) { return (v[0] == 0) + (v[1] == 0) + (v[2] == 0); }
int maxAbs(const int* v) { return std::max({absInt(v[0]), absInt(v[1]), absInt(v[2])}); }

// The comparison of two classified members; -1 puts a first.
int compareMembers(const T_RTMx& sa, const T_RotMxInfo& a, const T_RTMx& sb,
                   const T_RotMxInfo& b) {
  // Each criterion counts only when all those before it tie. memberKey packs the same sequence
  // into a number, so a change of order here has to be made there too, or the two sorting paths of
  // SortSgInfoList would disagree.
  int oa = absInt(a.Order), ob = absInt(b.Order);
  if (oa == 1 && ob != 1) return -1;
  if (oa != 1 && ob == 1) return 1;
  if (oa == 1) {
    if (a.Order != b.Order) return a.Order > b.Order ? -1 : 1;  // identity first
  } else {
    if (oa != ob) return oa > ob ? -1 : 1;
    if (a.Order != b.Order) return a.Order > b.Order ? -1 : 1;  // proper first
  }
  int za = zeroCount(a.AxisVector), zb = zeroCount(b.AxisVector);
  if (za != zb) return za > zb ? -1 : 1;
  int ma = maxAbs(a.AxisVector), mb = maxAbs(b.AxisVector);
  if (ma != mb) return ma < mb ? -1 : 1;
  // Basis axes z, x, y in that order; other directions by increasing key.
  auto key = [](const int* v) { return 100 * absInt(v[2]) + 10 * absInt(v[0]) + absInt(v[1]); };
  // Basis axes have keys 100 for z, 10 for x and 1 for y, so the larger goes first. Of the face
  // diagonals, [1,1,0] has 11, [0,1,1] has 101 and [1,0,1] has 110, and there the smaller goes
  // first.
  int ka = key(a.AxisVector), kb = key(b.AxisVector);
  if (ka != kb) {
    if (za == 2) return ka > kb ? -1 : 1;
    return ka < kb ? -1 : 1;
  }
  // The key ignores signs, so [1,1,0] and [1,-1,0] still tie here; the larger component at the
  // first difference wins.
  for (int i = 0; i < 3; ++i)
    if (a.AxisVector[i] != b.AxisVector[i]) return a.AxisVector[i] > b.AxisVector[i] ? -1 : 1;
  if (a.Sense != b.Sense) return a.Sense < b.Sense ? -1 : 1;
  for (int i = 0; i < 3; ++i)
    if (sa.T[i] != sb.T[i]) return sa.T[i] < sb.T[i] ? -1 : 1;
  return 0;
}

// The order of compareMembers as one number, field by field (the smaller first), where every
// field fits: false otherwise. Equal numbers are members that compare equal.
bool memberKey(const T_RTMx& s, const T_RotMxInfo& a, unsigned long long& key) {
  // A value that does not fit its bits has to be refused, not cut off: one refusal makes
  // SortSgInfoList use compareMembers for the whole list.
  const int oa = absInt(a.Order);
  if (oa < 1 || oa > 6 || oa == 5 || (a.Sense != 0 && a.Sense != 1)) return false;
  const int z = zeroCount(a.AxisVector), m = maxAbs(a.AxisVector);
  if (m > 7) return false;
  const int direction = 100 * absInt(a.AxisVector[2]) + 10 * absInt(a.AxisVector[0]) + absInt(a.AxisVector[1]);
  if (direction > 1023) return false;
  // The fields go in from the most significant down, with 1, 3, 1, 2, 3, 10, 12, 1 and 12 bits, 45
  // in all. SortSgInfoList appends 8 more for the index, so a widened field must keep the total
  // within 64.
  unsigned long long k = oa == 1 ? 0 : 1;
  // Orders 6, 4, 3 and 2 become 0, 2, 3 and 4, which puts the higher order first.
  k = k << 3 | static_cast<unsigned>(oa == 1 ? 0 : 6 - oa);
  k = k << 1 | (a.Order > 0 ? 0u : 1u);
  k = k << 2 | static_cast<unsigned>(3 - z);
  k = k << 3 | static_cast<unsigned>(m);
  // Basis axes run by falling key, so theirs is reversed: z gives 923, x 1013 and y 1022.
  k = k << 10 | static_cast<unsigned>(z == 2 ? 1023 - direction : direction);
  // Components 7 to -7 become 1 to 15, which fits four bits and sorts the larger component first.
  for (int i = 0; i < 3; ++i) k = k << 4 | static_cast<unsigned>(8 - a.AxisVector[i]);
  k = k << 1 | static_cast<unsigned>(a.Sense);
  for (int i = 0; i < 3; ++i) {
    if (s.T[i] < 0 || s.T[i] > 15) return false;
    k = k << 4 | static_cast<unsigned>(s.T[i]);
  }
  key = k;
  return true;
}

}  // namespace

// ---- canonical order

int PostSortSgInfoList(const T_SgInfo* SgInfo, int* List_iList) {
  // List_iList must already hold every list index once, and the record's own lists must still be
  // in their old order, because only the index array is rearranged here.
  int nList = SgInfo->nListSeitzMx;
  // The powers are looked for among the members by their keys where they have them.
  const LatticeKeys keys(SgInfo->LatticeInfo);
  unsigned long long key[SgListCapacity];
  bool keyed = nList >= 0 && nList <= SgListCapacity;
  // Keys are stored by list index, not by sorted place, so they stay valid while List_iList
  // changes. A single member without a key sends every search to CompareSeitzMx.
  for (int i = 0; i < nList && keyed; ++i) keyed = keys.key(SgInfo->ListSeitzMx[i], key[i]);
  int p = 0;
  while (p < nList) {
    const T_RTMx& r = SgInfo->ListSeitzMx[List_iList[p]];
    T_RotMxInfo buf;
    const T_RotMxInfo* info = ListOrBufRotMxInfo(SgInfo, List_iList[p], &buf);
    if (info == nullptr) return -1;
    ++p;
    int order = info->Order;
    // An improper operation of odd order needs twice that order to return to the identity: the
    // cube of -3 is an inversion, so -3 counts as 6 and nPowers is 5. A fourfold has 3, and a
    // twofold has 1, for which the loop below does not run.
    if (order < 0 && order % 2 != 0) order *= 2;
    int nPowers = absInt(order) - 1;  // counting r itself
    // Each power found later in the list moves to directly behind r and its earlier
    // powers; the powers so placed are not walked themselves.
    T_RTMx power = r;
    for (int k = 1; k < nPowers; ++k) {
      // Pass k yields power k + 1, so a fourfold gives its square and its cube, and the loop stops
      // short of the identity. The target is also an operand, which SeitzMxMultiply has to
      // tolerate.
      SeitzMxMultiply(&power, &power, &r);
      unsigned long long powerkey = 0;
      const bool bykey = keyed && keys.key(power, powerkey);
      int j = p;
      if (bykey) {
        while (j < nList && key[List_iList[j]] != powerkey) ++j;
      } else {
        while (j < nList &&
               CompareSeitzMx(SgInfo->LatticeInfo, &power, &SgInfo->ListSeitzMx[List_iList[j]]) != 0)
          ++j;
      }
      // A missing power is no error: it may already stand further up behind another member, or
      // have been taken out of the list with the centre of symmetry.
      if (j == nList) continue;
      int moved = List_iList[j];
      // The entries in between shift down by one and keep their relative order: r, a, b, r2, c
      // becomes r, r2, a, b, c.
      for (int i = j; i > p; --i) List_iList[i] = List_iList[i - 1];
      List_iList[p++] = moved;
    }
  }
  return 0;
}

// The order is worked out on List_iList alone, and the record's lists are rewritten only once it
// has passed the check, so an error leaves them as they were. With SgError already set nothing
// happens, and List_iList is not filled.
void SortSgInfoList(T_SgInfo* SgInfo, int* List_iList) {
  if (SgError != nullptr) return;
  int n = SgInfo->nListSeitzMx;
  if (n < 0 || n > SgListCapacity) {
    SetSgError("Internal Error: SortSgInfoList(): Corrupt List_iList");
    return;
  }
  // The classifications once, so that the comparisons need not classify again.
  T_RotMxInfo info[SgListCapacity];
  for (int i = 0; i < n; ++i) {
    const T_RotMxInfo* p = ListOrBufRotMxInfo(SgInfo, i, &info[i]);
    if (p == nullptr) return;
    // The pointer may lead to a classification held by the record instead of the buffer; the copy
    // fills info[i] in either case.
    info[i] = *p;
    List_iList[i] = i;
  }
  const T_RTMx* list = SgInfo->ListSeitzMx;
  // By the members' keys where they all have one, the index breaking ties as the stable sort
  // would.
  unsigned long long keys[SgListCapacity];
  bool keyed = true;
  for (int i = 0; i < n && keyed; ++i) {
    keyed = memberKey(list[i], info[i], keys[i]);
    // Eight bits hold indices up to 255. A list capacity above 256 would need a wider shift here
    // and a wider mask where the index is read back.
    if (keyed) keys[i] = keys[i] << 8 | static_cast<unsigned>(i);
  }
  if (keyed) {
    std::sort(keys, keys + n);
    for (int i = 0; i < n; ++i) List_iList[i] = static_cast<int>(keys[i] & 255);
  } else {
    std::stable_sort(List_iList, List_iList + n, [&](int a, int b) {
      return compareMembers(list[a], info[a], list[b], info[b]) < 0;
    });
  }
  if (PostSortSgInfoList(SgInfo, List_iList) < 0 || SgError != nullptr) return;

  // With n entries, all in range and none repeated, the array is a permutation; otherwise the copy
  // below would lose one operation and double another.
  bool seen[SgListCapacity] = {};
  for (int i = 0; i < n; ++i) {
    int k = List_iList[i];
    if (k < 0 || k >= n || seen[k]) {
      SetSgError("Internal Error: SortSgInfoList(): Corrupt List_iList");
      return;
    }
    seen[k] = true;
  }
  T_RTMx sorted[SgListCapacity];
  for (int i = 0; i < n; ++i) sorted[i] = list[List_iList[i]];
  std::memcpy(SgInfo->ListSeitzMx, sorted, n * sizeof sorted[0]);
  // Operations and classifications share their indices, so both have to move together. The info
  // array is still in the old order and is read through the same permutation.
  if (SgInfo->ListRotMxInfo != nullptr)
    for (int i = 0; i < n; ++i) SgInfo->ListRotMxInfo[i] = info[List_iList[i]];
}

// ---- finding members and the crystal system

namespace {

// The member along the principal axis of `system` (for cubic a fourfold along a basis
// axis); -1 when there is none or the system has no such axis.
int principalAxis(const T_SgInfo* SgInfo, int system, int exact) {
  switch (system) {
    case XS_Monoclinic: return FindSeitzMx(SgInfo, 2, exact, 0, '=');
    case XS_Tetragonal:
    case XS_Cubic: return FindSeitzMx(SgInfo, 4, exact, 0, '=');
    // A threefold along a basis axis is preferred; failing that, the one along [1,1,1] is taken,
    // as found with rhombohedral axes.
    case XS_Trigonal: {
      int axis = FindSeitzMx(SgInfo, 3, exact, 0, '=');
      return axis >= 0 ? axis : FindSeitzMx(SgInfo, 3, exact, 0, '*');
    }
    case XS_Hexagonal: return FindSeitzMx(SgInfo, 6, exact, 0, '=');
    default: return -1;
  }
}

}  // namespace

int FindSeitzMx(const T_SgInfo* SgInfo, int Order, int ExactSign, int AxisLetter,
                int DirCode) {
  // The first match in list order wins, so the answer depends on how the list is sorted. Zero for
  // AxisLetter or DirCode accepts any value, and without ExactSign an Order of 2 also finds -2. A
  // result of -1 covers both no match and a failed classification.
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i) {
    T_RotMxInfo buf;
    const T_RotMxInfo* info = ListOrBufRotMxInfo(SgInfo, i, &buf);
    if (info == nullptr) return -1;
    if (ExactSign ? info->Order != Order : absInt(info->Order) != absInt(Order)) continue;
    if (info->Sense != 0) continue;
    if (AxisLetter != 0 && info->AxisLetter != AxisLetter) continue;
    if (DirCode != 0 && info->DirCode != DirCode) continue;
    if (DirCode == '*' && !(info->AxisVector[0] == 1 && info->AxisVector[1] == 1 &&
                            info->AxisVector[2] == 1))
      continue;
    return i;
  }
  return -1;
}

int FindXtalSystem(T_SgInfo* SgInfo) {
  // Cleared first, so that a failure further down leaves an unknown system instead of values from
  // an earlier run.
  SgInfo->XtalSystem = XS_Unknown;
  SgInfo->UniqueAxis = 0;
  SgInfo->UniqueAxisDirCode = 0;
  SgInfo->ExtraCode = 0;

  enum { N1, N2, N3, N4, N6, NCounts };
  int count[NCounts] = {};
  for (int i = 0; i < SgInfo->nListSeitzMx; ++i) {
    T_RotMxInfo buf;
    const T_RotMxInfo* info = ListOrBufRotMxInfo(SgInfo, i, &buf);
    if (info == nullptr) return XS_Unknown;
    int k;
    switch (absInt(info->Order)) {
      case 1: k = N1; break;
      case 2: k = N2; break;
      case 3: k = N3; break;
      case 4: k = N4; break;
      case 6: k = N6; break;
      default:
        SetSgError("Internal Error: FindXtalSystem(): Corrupt ListRotMxInfo");
        return XS_Unknown;
    }
    // Counting one sense only makes a threefold and its inverse a single axis.
    if (info->Sense == 0) ++count[k];
  }

  // An inversion off the origin stays in the list and doubles every count.
  bool honest = true;
  // For example, three twofolds and three mirrors give a count of 6, halved to 3 and so
  // orthorhombic. An odd count contradicts the doubling and leaves the system unknown.
  if (SgInfo->OffOriginInversion == 1) {
    for (int k = 0; k < NCounts && honest; ++k) {
      if (count[k] % 2 != 0)
        honest = false;
      else
        count[k] /= 2;
    }
  }

  int system = XS_Unknown;
  // The tests run from the richest symmetry down, because the larger groups contain the axes of
  // the smaller ones: a cubic group also has twofolds, and a hexagonal one also has a threefold.
  // Counts that match no system, such as two threefolds, stay unknown.
  if (honest) {
    if (count[N3] >= 4) system = XS_Cubic;
    else if (count[N3] >= 2) system = XS_Unknown;
    else if (count[N6] == 1) system = XS_Hexagonal;
    else if (count[N6] >= 1) system = XS_Unknown;
    else if (count[N3] == 1) system = XS_Trigonal;
    else if (count[N4] == 1) system = XS_Tetragonal;
    else if (count[N4] >= 1) system = XS_Unknown;
    else if (count[N2] >= 3) system = XS_Orthorhombic;
    else if (count[N2] >= 1) system = XS_Monoclinic;
    else if (count[N1] > 0) system = XS_Triclinic;
  }

  // With an inversion in the list each axis occurs both as n and as -n, so the exact sign is asked
  // for to get the proper one. Without it either sign may represent the axis, as -4 does in a
  // group that has no 4.
  int exact = FindSeitzMx(SgInfo, -1, 1, 'o', '.') >= 0 ? 1 : 0;
  int axis = principalAxis(SgInfo, system, exact);  // list index
  bool needsAxis = system == XS_Monoclinic || system == XS_Tetragonal ||
                   system == XS_Trigonal || system == XS_Hexagonal;
  // The axis must run along a basis axis, or for trigonal along [1,1,1]; a monoclinic group whose
  // twofold lies on a diagonal ends in the error below.
  if (needsAxis && axis < 0) system = XS_Unknown;
  if (system == XS_Unknown) {
    SetSgError("Error: Can't determine crystal system");
    return XS_Unknown;
  }
  SgInfo->XtalSystem = system;

  T_RotMxInfo buf;
  const T_RotMxInfo* info = axis >= 0 ? ListOrBufRotMxInfo(SgInfo, axis, &buf) : nullptr;
  if (axis >= 0 && info == nullptr) return XS_Unknown;
  // A cubic group may have a fourfold here, but none of its axes is unique, so the fields stay 0.
  // The fourfold still serves the screw test further down.
  if (info != nullptr && system != XS_Cubic) {
    SgInfo->UniqueAxis = info->AxisLetter;
    SgInfo->UniqueAxisDirCode = info->DirCode;
    // The code depends on lattice letter and axis together: along z, T gives 3 and R gives 2,
    // while S gives 0. A primitive lattice gives 0 throughout, so the screw test below overwrites
    // nothing.
    if (system == XS_Trigonal && info->DirCode == '=') {
      int lattice = SgInfo->LatticeInfo->Code;
      switch (info->AxisLetter) {
        case 'x': SgInfo->ExtraCode = lattice == 'S' ? 3 : lattice == 'T' ? 2 : 0; break;
        case 'y': SgInfo->ExtraCode = lattice == 'R' ? 3 : lattice == 'S' ? 2 : 0; break;
        case 'z': SgInfo->ExtraCode = lattice == 'T' ? 3 : lattice == 'R' ? 2 : 0; break;
        default: break;
      }
    }
  }
  // A screw axis that is not 0 or 1/2 of a turn along the principal axis of a primitive
  // lattice without inversion: the group has an enantiomorphic partner.
  if (info != nullptr && SgInfo->LatticeInfo->Code == 'P' && !exact && info->Order >= 2 &&
      system >= XS_Tetragonal) {
    const int* v = info->AxisVector;
    const int* t = SgInfo->ListSeitzMx[axis].T;
    // The dot product is the shift along the axis: a fourfold along z with translation 3 gives 3
    // and sets the code, while 6, half a turn, leaves it alone.
    if ((v[0] * t[0] + v[1] * t[1] + v[2] * t[2]) % 6 != 0) SgInfo->ExtraCode = 1;
  }
  return system;
}

// ---- generators and the Hall symbol

int BuildGenerator_iList(T_SgInfo* SgInfo) {
  SgInfo->nGenerators = 0;
  int i0 = FindSeitzMx(SgInfo, -1, 1, 'o', '.');
  // This has to come before UniqueAxis is read below, since FindXtalSystem is what fills it in.
  if (SgInfo->XtalSystem == XS_Unknown) FindXtalSystem(SgInfo);
  int exact = i0 >= 0 ? 1 : 0;
  int* gen = SgInfo->Generator_iList;
  int& n = SgInfo->nGenerators;
  // The result tells whether a member was found, so required generators can be checked and
  // optional ones ignored. Four places suffice: cubic takes three and the inversion the last.
  auto add = [&](int iList) {
    if (iList >= 0 && n < 4) gen[n++] = iList;
    return iList >= 0;
  };
  int unique = SgInfo->UniqueAxis;

  switch (SgInfo->XtalSystem) {
    case XS_Triclinic:
      // The inversion yields the identity as its own square, so it can stand alone; the identity
      // is listed only where there is no inversion.
      if (i0 >= 0)
        add(i0);
      else
        add(FindSeitzMx(SgInfo, 1, 1, 'o', '.'));
      break;
    case XS_Monoclinic:
      if (!add(principalAxis(SgInfo, XS_Monoclinic, exact))) return -1;
      break;
    case XS_Orthorhombic:
      // Two of the three axes suffice, because their product supplies the third; y is tried only
      // when z or x is missing.
      add(FindSeitzMx(SgInfo, 2, exact, 'z', '='));
      add(FindSeitzMx(SgInfo, 2, exact, 'x', '='));
      if (n < 2) add(FindSeitzMx(SgInfo, 2, exact, 'y', '='));
      if (n != 2) return -1;
      break;
    case XS_Tetragonal:
      if (!add(principalAxis(SgInfo, XS_Tetragonal, exact))) return -1;
      // One axis across the principal one is enough, and a group without any, such as point group
      // 4, keeps the principal generator alone.
      if (unique != 'x') add(FindSeitzMx(SgInfo, 2, exact, 'x', '='));
      if (n < 2 && unique != 'z') add(FindSeitzMx(SgInfo, 2, exact, 'z', '='));
      if (n < 2 && unique != 'y') add(FindSeitzMx(SgInfo, 2, exact, 'y', '='));
      break;
    case XS_Trigonal:
    case XS_Hexagonal:
      if (!add(principalAxis(SgInfo, SgInfo->XtalSystem, exact))) return -1;
      add(FindSeitzMx(SgInfo, 2, exact, 0, '\''));
      if (n < 2) add(FindSeitzMx(SgInfo, 2, exact, 0, '"'));
      break;
    case XS_Cubic: {
      // Groups without a fourfold start from the twofold along z. The threefold along [1,1,1] then
      // carries the basis axes into one another.
      int principal = FindSeitzMx(SgInfo, 4, exact, 'z', '=');
      if (principal < 0) principal = FindSeitzMx(SgInfo, 2, exact, 'z', '=');
      if (!add(principal)) return -1;
      if (!add(FindSeitzMx(SgInfo, 2, exact, 'x', '='))) return -1;
      if (!add(FindSeitzMx(SgInfo, 3, exact, 0, '*'))) return -1;
      break;
    }
    default: return -1;
  }
  // The inversion comes last, and triclinic is left out because its case has already added it.
  if (i0 >= 0 && SgInfo->XtalSystem != XS_Triclinic) add(i0);
  return 0;
}

namespace {

struct KeptGenerator {
  T_RTMx SMx;  // translation at the trial origin
  T_RotMxInfo info;
};

}  // namespace

int BuildHSym(T_SgInfo* SgInfo) {
  // Returns 1 when the symbol is complete, 0 when a translation cannot be spelled at this origin,
  // and -1 on an error. After 0 the symbol is left half written.
  if (SgInfo->nGenerators < 1) {
    SetSgError("Internal Error: BuildHSym(): Empty generator list");
    return -1;
  }
  const int* s = SgInfo->OriginShift;
  bool shifted = s[0] != 0 || s[1] != 0 || s[2] != 0;
  const T_LatticeInfo* li = SgInfo->LatticeInfo;

  // Room for four generators and the centre that may be appended below.
  KeptGenerator kept[5];
  int nKept = 0;
  bool centre = false;
  for (int g = 0; g < SgInfo->nGenerators && g < 4; ++g) {
    int iList = SgInfo->Generator_iList[g];
    T_RotMxInfo buf;
    const T_RotMxInfo* info = ListOrBufRotMxInfo(SgInfo, iList, &buf);
    if (info == nullptr) return -1;
    KeptGenerator k;
    k.SMx = SgInfo->ListSeitzMx[iList];
    k.info = *info;
    int rs[3];
    RotMx_t_Vector(rs, k.SMx.R, s, STBF);
    // Moving the origin by s turns the translation T into T + Rs - s, reduced to 0 up to STBF.
    for (int i = 0; i < 3; ++i) k.SMx.T[i] = iModPositive(k.SMx.T[i] + rs[i] - s[i], STBF);
    // An inversion exactly at the trial origin is expressed by the leading minus sign, so it is
    // not written as a generator as well.
    if (info->Order == -1 && k.SMx.T[0] == 0 && k.SMx.T[1] == 0 && k.SMx.T[2] == 0) {
      centre = true;
      continue;
    }
    kept[nKept++] = k;
  }

  if (SgInfo->Centric != 0) {
    if (!shifted) {
      centre = true;
    } else {
      // The centre at the old origin, seen from the new one.
      KeptGenerator inv{};
      for (int i = 0; i < 9; ++i) inv.SMx.R[i] = i % 4 == 0 ? -1 : 0;
      // This is the same shift rule with R = -1 and T = 0, which gives -s - s.
      for (int i = 0; i < 3; ++i) inv.SMx.T[i] = iModPositive(-2 * s[i], STBF);
      inv.SMx.TimeRev = 1;
      if (GetRotMxInfo(inv.SMx.R, &inv.info) != -1) {
        SetSgError("Internal Error: BuildHSym(): Corrupt GetRotMxInfo()");
        return -1;
      }
      // An identity generator says nothing beside the centre, so the centre takes its place if
      // there is one.
      int g = 0;
      while (g < nKept && kept[g].info.Order != 1) ++g;
      if (g < nKept)
        kept[g] = inv;
      else
        kept[nKept++] = inv;
    }
  }

  std::memset(SgInfo->HallSymbol, 0, sizeof SgInfo->HallSymbol);
  BoundedText text(SgInfo->HallSymbol, sizeof SgInfo->HallSymbol);
  text.put(centre ? '-' : ' ');
  text.put(static_cast<char>(li->Code));

  int prevOrder = 0, prevAxis = 0, prevDir = 0;
  for (int g = 0; g < nKept; ++g) {
    const T_RotMxInfo& info = kept[g].info;
    int n = absInt(info.Order);
    int axis = info.AxisLetter == 'o' ? 0 : info.AxisLetter;
    int dir = (info.DirCode == '=' || info.DirCode == '.') ? 0 : info.DirCode;
    // Axis and direction letters are left out where the Hall notation implies them: z for the
    // first generator, x for a twofold after a 2 or 4, the single prime after a 3 or 6, and
    // [1,1,1] for a later threefold.
    if (g == 0) {
      if (axis == 'z') axis = 0;
    } else if (n == 2) {
      if (prevOrder == 2 || prevOrder == 4) {
        if (axis == 'x') axis = 0;
      } else if (prevOrder == 3 || prevOrder == 6) {
        if (prevDir == '*' || info.AxisLetter == prevAxis) axis = 0;
        if (dir == '\'') dir = 0;
      }
    } else if (n == 3) {
      if (dir == '*') dir = 0;
    }
    prevOrder = n;
    prevAxis = info.AxisLetter;
    prevDir = info.DirCode;

    text.put(' ');
    if (info.Order < 0) text.put('-');
    text.put("0123456"[n]);
    if (axis != 0) text.put(static_cast<char>(axis));
    if (dir != 0) text.put(static_cast<char>(dir));

    // Translation symbols: a screw digit along a basis axis, then the letters, for the
    // first centring copy of the translation that they spell out exactly.
    const int* T = kept[g].SMx.T;
    // A pure centring vector is already covered by the lattice letter and needs no symbols.
    if (IsSMxTransl0(li, T)) continue;
    const int* v = info.AxisVector;
    int basis = -1;
    if (zeroCount(v) == 2)
      for (int i = 0; i < 3; ++i)
        if (v[i] == 1) basis = i;
    bool done = false;
    for (int iTr = 0; iTr < li->nTr && !done; ++iTr) {
      char symbols[16];
      int nSymbols = 0;
      int U[3];
      for (int i = 0; i < 3; ++i) U[i] = iModPositive(T[i] + li->Tr[3 * iTr + i], STBF);
      if (basis >= 0) {
        int q = STBF / n;
        int k = U[basis] / q;
        // In twelfths, a threefold has q = 4, so a shift of 8 gives k = 2 and the digit 2. A
        // sixfold shift of 6, or any quarter turn of a fourfold, is a multiple of 3 and is left to
        // the letters.
        if ((k * q) % 3 != 0) {
          symbols[nSymbols++] = "0123456"[k];
          U[basis] -= k * q;
        }
      }
      // Each letter is used at most once and is taken as soon as it fits, so the order of the
      // table decides the spelling. Only a remainder of zero counts as success.
      for (const T_HallTranslation* ht = HallTranslations; ht->Symbol != 0; ++ht) {
        if (U[0] >= ht->Tr[0] && U[1] >= ht->Tr[1] && U[2] >= ht->Tr[2]) {
          for (int i = 0; i < 3; ++i) U[i] -= ht->Tr[i];
          symbols[nSymbols++] = static_cast<char>(ht->Symbol);
        }
      }
      if (U[0] == 0 && U[1] == 0 && U[2] == 0) {
        for (int i = 0; i < nSymbols; ++i) text.put(symbols[i]);
        done = true;
      }
    }
    // Not an error: BuildHallSymbol can try another origin.
    if (!done) return 0;
  }

  // Only a centre was present, and the notation still needs a generator, as in "-P 1".
  if (nKept == 0) text.put(" 1");
  if (shifted) {
    text.put(" (");
    for (int i = 0; i < 3; ++i) {
      if (i > 0) text.put(' ');
      int value = iModPositive(s[i], STBF);
      // Shifts above 6 are written as the shorter negative step, so 9 becomes -3.
      if (value > 6) {
        text.put('-');
        value = STBF - value;
      }
      text.put("0123456"[value]);
    }
    text.put(')');
  }
  if (text.overflow()) {
    SetSgError("Internal Error: BuildHSym(): MaxLenHallSymbol too small");
    return -1;
  }
  return 1;
}

int BuildHallSymbol(T_SgInfo* SgInfo, int SingleTrial) {
  if (SgError != nullptr) return -1;
  // A generator list that is already filled is used as it stands, so it must belong to the current
  // order of the members.
  if (SgInfo->nGenerators == 0 && BuildGenerator_iList(SgInfo) != 0) {
    SetSgError("Error: Can't build generator list");
    return -1;
  }
  // A single trial keeps the OriginShift that the caller has set.
  if (SingleTrial) {
    int r = BuildHSym(SgInfo);
    if (r < 0) return -1;
    if (r > 0) return 0;
  } else {
    // The first shift that can be spelled ends the search and stays in OriginShift, matching the
    // symbol; z varies fastest.
    for (int sx : ShiftTable) {
      for (int sy : ShiftTable) {
        for (int sz : ShiftTable) {
          SgInfo->OriginShift[0] = sx;
          SgInfo->OriginShift[1] = sy;
          SgInfo->OriginShift[2] = sz;
          int r = BuildHSym(SgInfo);
          if (r < 0) return -1;
          if (r > 0) return 0;
        }
      }
    }
  }
  SetSgError("Error: Can't build Hall Symbol");
  return -1;
}
