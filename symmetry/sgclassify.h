// What a completed group needs beyond arithmetic: the canonical order of its operations
// (every rotation followed by its powers), its crystal system and principal axis, and the
// Hall symbol rebuilt from the list, by which the group is matched against the settings
// table however it was entered.
#pragma once
#include "symmetry/sginfo.h"

// Puts ListSeitzMx and ListRotMxInfo into canonical order; `List_iList` has room for
// nListSeitzMx ints. Does nothing when SgError is set; errors go to SgError and leave the
// lists as they were.
void SortSgInfoList(T_SgInfo* SgInfo, int* List_iList);
// Moves the powers of every rotation behind it, in the sorted index list. 0, or -1.
[[nodiscard]] int PostSortSgInfoList(const T_SgInfo* SgInfo, int* List_iList);

// The first member of `Order` (its absolute value unless `ExactSign`) with Sense 0 and the
// axis letter and direction code given (0 any); -1 when there is none.
int FindSeitzMx(const T_SgInfo* SgInfo, int Order, int ExactSign, int AxisLetter,
                int DirCode);

// Crystal system (also into XtalSystem), principal axis and extra code; 0 when unknown.
int FindXtalSystem(T_SgInfo* SgInfo);

// The generators of the Hall symbol into Generator_iList. 0, or -1.
[[nodiscard]] int BuildGenerator_iList(T_SgInfo* SgInfo);

// The Hall symbol of the group for the origin shift in OriginShift: 1 built, 0 this shift
// gives no symbol, -1 error.
int BuildHSym(T_SgInfo* SgInfo);

// The Hall symbol, trying the origin shifts of ShiftTable (or only the current one with
// `SingleTrial`). 0, or -1.
[[nodiscard]] int BuildHallSymbol(T_SgInfo* SgInfo, int SingleTrial);
