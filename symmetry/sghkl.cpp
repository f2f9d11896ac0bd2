// Reflection conditions and hkl lists.
#include "symmetry/sghkl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "core/alerts.h"
#include "core/arrays.h"
#include "core/matrix.h"
#include "core/records.h"
#include "core/settingrecords.h"
#include "core/uimessages.h"
#include "symmetry/classwalk.h"
#include "symmetry/foundtail.h"
#include "symmetry/hklmetric.h"
#include "symmetry/keptgroup.h"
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

// The smallest spacing of the powder list: that of dffrct.thetamax for line 1 (the list takes
// every reflection up to 90 degrees when the angle is beyond).
double powderdmin() { return dffrct.lambda[0] / 2 / std::sin(std::clamp(dffrct.thetamax, 0.0, 90.0) * wxgen.degrad); }

// About how many reflections lie within `dmin`; 0 when they are no count.
std::size_t expectedreflections(const T_SgInfo* SgInfo, double dmin) {
  const double n = hklsphere(SgInfo, dmin) * 1.02 + 64;
  return std::isfinite(n) && n > 0 && n < 5e7 ? static_cast<std::size_t>(n) : 0;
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

namespace {

// The unique reflections of a region of index space of `points` lattice points: each class
// has its equivalents and Friedel mates, and the centring leaves one point in nTr.
double classesof(const T_SgInfo* SgInfo, double points) {
  const double order = 2.0 * std::max(SgInfo->nListSeitzMx, 1) * std::max(SgInfo->LatticeInfo->nTr, 1);
  return points / order;
}

}  // namespace

double hklsphere(const T_SgInfo* SgInfo, double dmin) {
  double c[3];
  for (int i = 0; i < 3; ++i) c[i] = std::cos(bc.cellang[i] * wxgen.degrad);
  const double v2 = 1 - c[0] * c[0] - c[1] * c[1] - c[2] * c[2] + 2 * c[0] * c[1] * c[2];
  const double volume = bc.cellabc[0] * bc.cellabc[1] * bc.cellabc[2] * std::sqrt(std::max(v2, 0.0));
  return classesof(SgInfo, UNITSPHERE * volume / (dmin * dmin * dmin));
}

namespace {

// The reflections counted before the walk: those of the sphere, and those of the sphere that
// fills the box the walk visits. A flat cell's sphere has next to no volume, yet the walk
// crosses whole planes of the lattice (3000 x 3000 x 1e-6 A: millions of points, and a list
// sized for the volume's few grown in small steps).
double countedreflections(const T_SgInfo* SgInfo, const ClassWalk& classes) {
  return std::max(hklsphere(SgInfo, powderdmin()), classesof(SgInfo, classes.boxpoints() * (UNITSPHERE / 8)));
}

}  // namespace

double hklbound(int Maxh, int Maxk, int Maxl) {
  const T_SgInfo* info = currentgroup();
  if (!info) return -1;
  const HklBox box = listbox(info, Maxh, Maxk, Maxl);
  return countedreflections(info, classwalk(info, box));
}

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
      if (!(countedreflections(info, classes) <= maxreflections) || !(cost <= walkbound)) {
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
