// Building a space group: reading a Hall symbol into generators, adding operations while
// closing the list under multiplication (with the time-reversal sign of magnetic groups),
// and completing the list into its reduced form: centring translations and the centre of
// symmetry taken out, translations tidied, operations in canonical order, Hall symbol
// rebuilt, settings-table entry and centred-to-primitive matrix attached.
#pragma once
#include "symmetry/sginfo.h"

// Generator counter of the Hall-symbol reader; picks the time-reversal mark of the current
// generator (entry jpos of bc.hallrev, entry 0 the leading '-').
extern int jpos;

// Gives the record two lists of SgListCapacity entries (operations and their
// classifications); 0, or -1 when memory is short (nothing is recorded). The caller frees
// them with FreeSgInfoLists, whatever became of the group.
[[nodiscard]] int AllocSgInfoLists(T_SgInfo* SgInfo);
void FreeSgInfoLists(T_SgInfo* SgInfo);

// Empties the record; the lists and their capacity stay.
void InitSgInfo(T_SgInfo* SgInfo);

// Builds the group of `SgName`: kind 0 a Hermann-Mauguin symbol, 1 a Hall symbol, 2 a number.
// `MonoConv` non-zero looks symbols up with unique axis c (numbers always use b). Allocates
// the lists (the caller frees them). 0, or -1 with SgError set.
[[nodiscard]] int BuildSgInfo(T_SgInfo* SgInfo, const char* SgName, int kind, int MonoConv);

// Reads a Hall symbol into the record's list. Returns the characters processed; success is
// judged by SgError.
int ParseHallSymbol(const char* hsym, T_SgInfo* SgInfo);

// The rotation of generator HG (order, axis, direction, improper) into HG->SMx.R, with its
// time-reversal sign. 1 when the table has such a rotation, else 0.
int LookupRotMx(T_HallGenerator* HG);

// Adds `NewSMx` and every product it makes with the members, until the list is closed.
int Add2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* NewSMx);
// Add2ListSeitzMx of each of ops[0 .. n) in turn, the members among them found at once:
// 0, or -1 at the first that fails.
int AddMany2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* ops, int n);
// Tests: off, every closure runs through all products (the result must be the same).
void setclosureshortcut(bool on);
int AddInversion2ListSeitzMx(T_SgInfo* SgInfo);
// Adds the centring translations of `LatticeInfo` (sign +1); LatticeTrState becomes 1.
[[nodiscard]] int AddLatticeTr2ListSeitzMx(T_SgInfo* SgInfo, const T_LatticeInfo* LatticeInfo);
// The same members, lattice and flags as AddLatticeTr2ListSeitzMx, for a caller to whom only
// the group counts, not the order of its list (CompleteSgInfo puts it in its canonical order):
// where the list is a group of operations without time reversal whose closure is on record,
// with no translation of its own, that takes the centring translations to centring
// translations, the members times each translation are appended at once, coset by coset.
// Any other list is closed by AddLatticeTr2ListSeitzMx.
[[nodiscard]] int AddLatticeTrToGroup(T_SgInfo* SgInfo, const T_LatticeInfo* LatticeInfo);
// Appends one operation unless it is a member already: 1 added, 0 present, -1 error.
int CoreAdd2ListSeitzMx(T_SgInfo* SgInfo, const T_RTMx* NewSMx);

// 0 when a and b are equal modulo the centring translations of `LatticeInfo`.
int CompareSeitzMx(const T_LatticeInfo* LatticeInfo, const T_RTMx* a, const T_RTMx* b);
// Operations as numbers modulo the centring translations of a lattice: two keys are equal
// exactly where CompareSeitzMx finds the operations equal, so that a list of up to 192 members
// is searched by comparing numbers. An operation with a rotation entry outside -8..7, or a
// lattice whose translations are no group, has no key (false).
class LatticeKeys {
 public:
  explicit LatticeKeys(const T_LatticeInfo* LatticeInfo);
  [[nodiscard]] bool key(const T_RTMx& op, unsigned long long& k) const;

 private:
  const T_LatticeInfo* lattice_;
  bool group_ = true;
};
// 1 when `T` is a centring vector of the lattice modulo STBF.
int IsSMxTransl0(const T_LatticeInfo* LatticeInfo, const int* T);

// Bits of IsSpecialSeitzMx.
enum {
  ST_Identity = 1,    // unit rotation
  ST_Inversion = 2,   // minus the unit rotation
  ST_AtOrigin = 4,    // the translation is a centring vector
};
// With `Detect` a translation that is no centring vector may turn the lattice into a
// centred one (LatticeTrState -1 then).
int IsSpecialSeitzMx(T_SgInfo* SgInfo, const T_RTMx* SMx, int Detect);

// Finishes a group that was filled by the parser or by direct additions. 0, or -1.
[[nodiscard]] int CompleteSgInfo(T_SgInfo* SgInfo);

// The lattice of a centring letter ('P' ... 'F'), or null.
const T_LatticeInfo* LatticeInfoOfCode(int Code);
