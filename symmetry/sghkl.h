// Reflection conditions of a space group: systematic absences, symmetry-equivalent reflections
// and their multiplicity, the representative of each class, and the list of unique,
// non-absent reflections of a powder pattern sorted by spacing. A reflection transforms as the
// row vector (h k l) R; its phase shift (h k l) . T is counted in twelfths.
#pragma once
#include <climits>

#include "symmetry/sginfo.h"

// 0 when (hkl) is not absent. Positive: member i (from 0) with centring vector j of n-member
// list leaves (hkl) unchanged with a non-zero phase (i + 1 + j n). Negative: the same for an
// operation that turns (hkl) into -(hkl) in a group whose centre was taken out. The phase
// restriction of a centric reflection goes to `TH_Restriction` (may be null): 0 with the centre
// taken out, else the phase in twelfths, or -1 when there is none.
int IsSysAbsent_hkl(const T_SgInfo* SgInfo, int h, int k, int l, int* TH_Restriction);

// The equivalents of (hkl) into `Eq_hkl` (null: a local record), each standing for itself and
// its Friedel mate. Returns the multiplicity (1 for 000), or 0 with an error recorded.
int BuildEq_hkl(const T_SgInfo* SgInfo, T_Eq_hkl* Eq_hkl, int h, int k, int l);

// 0 when (hkl) is the first of its equivalents in the loop order h, k, l (l innermost) inside
// the box h 0..h, k Mink..Maxk, l Minl..Maxl; otherwise the member that maps it on an earlier
// one, + 1 (negative for the Friedel mate of its image; -1 for its own Friedel mate).
int IsSuppressed_hkl(const T_SgInfo* SgInfo, int Minh, int Mink, int Minl, int Maxk, int Maxl, int h,
                     int k, int l);

// Lower bounds of the index box that holds one representative of every class.
void SetListMin_hkl(const T_SgInfo* SgInfo, int Maxk, int Maxl, int* Minh, int* Mink, int* Minl);

// Appends the unique, non-absent reflections of the box up to (Maxh, Maxk, Maxl) within
// dffrct.thetamax for dffrct.lambda[0] to the reflection list, then sorts it by decreasing d
// (equal d in loop order). Each is the first of its class in the box in loop order, as a walk
// of the whole box finds it; the walk visits one wedge of the sphere, about one point per
// class. 0, or -1 with an error recorded; a recorded error stops the list where it is. -2
// when memory ran out (told), with the list as far as it got.
int Simple_hklList(const T_SgInfo* SgInfo, int Maxh, int Maxk, int Maxl);

// About how many unique reflections of the group lie within `dmin` in the current cell: the
// reciprocal sphere over the equivalents and Friedel mates. Not finite for a sphere beyond
// counting.
double hklsphere(const T_SgInfo* SgInfo, double dmin);

// The reflections the powder list of the current group counts before its walk, for the box
// up to (Maxh, Maxk, Maxl): the larger of hklsphere's count and that of the sphere filling
// the box of indices the walk visits, which a flat cell's sphere, of almost no volume, makes
// the larger. -1 when the group cannot be built (its error shown).
double hklbound(int Maxh, int Maxk, int Maxl);

// The powder list of the current group (bc.symkind picks sghm, sghall or sgnumber): on
// success the list is rebuilt; when the group cannot be built its text is shown and the list
// stays as it was. A count of more than `maxreflections` (hklbound), or a walk of more than
// a few points per reflection of the bound (a cell far from its group's shape), is told as a
// limit before any is listed; that and memory that runs out leave the list empty and give
// false. Leaves the busy cursor on.
bool makehkl(int Maxh, int Maxk, int Maxl, int maxreflections = INT_MAX);

// The group of the precession photograph.
extern T_SgInfo MySgInfo;
// Builds MySgInfo from the current symbol: 1, or 0 after showing the error.
[[nodiscard]] int setupsginfo();
// IsSysAbsent_hkl on MySgInfo, or -1 once an error is recorded or without a group.
int testhkl(int h, int k, int l);
// Frees MySgInfo's lists; harmless when they were never made.
void killsginfo();

// The smallest n in 1..4 for which n(hkl) is not absent under the operator texts, the
// inversion and the centring of bc (the plane periodicity of a slice), or -1.
int hklfac(int h, int k, int l);
